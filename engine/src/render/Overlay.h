#pragma once
// Runs the overlay passes registered with Graphics::AddOverlayPass (after the world).
namespace engine::render {
void RunOverlayPasses();
void ClearOverlayPasses();
}  // namespace engine::render
