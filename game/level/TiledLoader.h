#pragma once
// Builds scene objects from a map of the Tiled editor (.tmj, Tiled 1.8 JSON). The format is
// described for designers in assets/levels/README.md. Every error names the file, the object
// and the field; nothing half-built escapes a failed load (the caller's root is left empty).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "level/ComponentRegistry.h"

namespace Zorvin::Levels {

// An object's geometry in world units, relative to its object's position (y up).
struct ObjectShape {
    enum Kind { Point, Rectangle, Ellipse, Polygon, Polyline } kind = Point;
    engine::Vector2 size;                 // rectangle and ellipse
    std::vector<engine::Vector2> points;  // polygon and polyline
};

// The reserved properties every object may carry, read before its components' fields.
struct ObjectLook {
    bool hasColor = false;
    engine::Color color;
    std::string sprite;  // a resource path, or empty
    int sortingOrder = 0;
    bool collider = true;  // false: the shape is only drawn
};

struct LoaderHooks {
    // Adds colliders and drawing for an object's shape and look (set by the game).
    std::function<void(engine::GameObject&, const ObjectShape&, const ObjectLook&, const FieldSource&)> shape;
    // Layer number for a layer name, or -1 when unknown.
    std::function<int(const std::string&)> layerByName;
};
LoaderHooks& Hooks();

// The names a class entry may take besides registered components: prefabs in assets/prefabs.
std::filesystem::path PrefabFile(const std::string& name);

// A level or prefab file larger than this is refused unread (the largest level is under
// 100 KB), and one nesting arrays and objects deeper than kMaxDepth is refused unparsed (a map
// needs 7 levels, and 2 more for each group layer it is inside).
inline constexpr std::size_t kMaxFileBytes = 8 << 20;
inline constexpr int kMaxDepth = 64;

// Builds the map's objects under `root`; root components come from the map property
// "components" and take the map's other properties as fields.
void LoadTiledMap(engine::GameObject& root, const std::filesystem::path& file);
// The same with the map's text at hand; `file` names it in errors (its prefabs are still read
// from the assets).
void LoadTiledMapText(engine::GameObject& root, std::string_view text, const std::filesystem::path& file);

// Parses and builds into a throw-away template, to report the first error of a file.
void ValidateTiledMap(const std::filesystem::path& file);

}  // namespace Zorvin::Levels
