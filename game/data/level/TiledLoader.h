#pragma once
// Builds scene objects from a map of the Tiled editor (.tmj, Tiled 1.8 JSON). The format is
// described for designers in assets/levels/README.md. Every error names the file, the object
// and the field; nothing half-built escapes a failed load (the caller's root is left empty).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "game/data/level/LevelClasses.h"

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
    // The designer says the object moves by itself (a swing, a floating crate). The game does
    // nothing with it; the level checks let such an object leave its place while idle.
    bool moves = false;
};

struct LoaderHooks {
    // The classes an object may name (set by the game); prefabs need no entry.
    const ClassTable* classes = nullptr;
    // Adds colliders and drawing for an object's shape and look (set by the game).
    std::function<void(engine::GameObject&, const ObjectShape&, const ObjectLook&, const FieldSource&)> shape;
    // Layer number for a layer name, or -1 when unknown.
    std::function<int(const std::string&)> layerByName;
};
LoaderHooks& Hooks();

// The names a class entry may take besides registered components: prefabs in assets/prefabs.
std::filesystem::path PrefabFile(const std::string& name);

// What a level or prefab file may hold. Each bound is far beyond a real level (1080 x 1920 px
// at 0.01 units per pixel, at most 240 objects with their prefabs, outlines of at most 31
// points, lists of 3 entries) and keeps the physics engine's assumptions: finite numbers,
// coordinates and sizes it can hold without losing its precision.
// A file larger than this is refused unread (the largest level is under 100 KB).
inline constexpr std::size_t kMaxFileBytes = 8 << 20;
// Nesting of arrays and objects (a map needs 7 levels, 2 more for each group layer around it).
inline constexpr int kMaxDepth = 64;
// Every point and size lies within this many units of the origin (a level is 10.8 x 19.2).
inline constexpr double kWorldExtent = 10000;
inline constexpr double kMinUnitsPerPixel = 1e-4, kMaxUnitsPerPixel = 1;  // levels use 0.01
// width x tilewidth and height x tileheight, in pixels (levels are 1080 x 1920).
inline constexpr std::int64_t kMaxMapPixels = 1000000;
inline constexpr double kMaxRotation = 100000;  // degrees; Tiled writes -360 to 360
// Points of one polygon or polyline (splitting it into the convex pieces of at most 8 corners
// the physics takes costs more than the square of this).
inline constexpr std::size_t kMaxOutlinePoints = 256;
// Entries of a list field: name[0] to name[kMaxListEntries - 1].
inline constexpr long kMaxListEntries = 1000;
inline constexpr std::size_t kMaxClassesPerObject = 16;
// Objects one level file builds, its prefabs' objects included.
inline constexpr std::size_t kMaxObjects = 20000;

// Builds the map's objects under `root`; root components come from the map property
// "components" and take the map's other properties as fields.
void LoadTiledMap(engine::GameObject& root, const std::filesystem::path& file);
// The same with the map's text at hand; `file` names it in errors (its prefabs are still read
// from the assets).
void LoadTiledMapText(engine::GameObject& root, std::string_view text, const std::filesystem::path& file);

// Parses and builds into a throw-away template, to report the first error of a file.
void ValidateTiledMap(const std::filesystem::path& file);

}  // namespace Zorvin::Levels
