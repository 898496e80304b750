#pragma once
// Binds the traps and their fields for the level files (class names as in the code).
namespace Zorvin::RagdollBreak {

void RegisterTraps();

}  // namespace Zorvin::RagdollBreak
