#pragma once
// Live cameras and renderers in creation order. Components register in their constructors
// (copies too) and leave in their destructors; drawing filters on isActiveAndEnabled.
#include <cstdint>
#include <map>

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace engine::render {

std::uint64_t NextSequence();
std::map<std::uint64_t, Camera*>& Cameras();
std::map<std::uint64_t, Renderer*>& Renderers();

}  // namespace engine::render
