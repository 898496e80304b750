#pragma once
// Built-in resources by path ("maps/Cave", "Pictures/arm", "Effects/Hit"), looked up in the
// assets folder. Prefabs and texts are read again on every load; pictures are decoded once
// (engine/TextureCache.h). A missing resource throws ResourceError naming the path.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A template object loaded from the resources; the template is destroyed with the handle.
using Prefab = std::shared_ptr<GameObject>;

namespace Resources {
// The file for `path` with the first of `extensions` that exists ("" = as given).
std::filesystem::path Find(std::string_view path, std::initializer_list<std::string_view> extensions);
bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions);
std::string LoadText(std::string_view path);  // .txt, .json or as given

// Prefabs come from a builder registered for the path (objects made by code) or from a
// loader registered for a file extension (map files).
using PrefabBuilder = std::function<void(GameObject& root)>;
using PrefabFileLoader = std::function<void(GameObject& root, const std::filesystem::path& file)>;
void RegisterPrefab(std::string path, PrefabBuilder builder);
void RegisterPrefabLoader(std::string extension, PrefabFileLoader loader);
Prefab LoadPrefab(std::string_view path);
// Whether LoadPrefab would find something for the path (without building it).
bool HasPrefab(std::string_view path);
void ClearRegistry();
}  // namespace Resources

}  // namespace engine
