#pragma once
// Builds scene objects from a map of the Tiled editor (.tmj, Tiled 1.8 JSON). The format is
// described for designers in assets/levels/README.md. Every error names the file, the object
// and the field; nothing half-built escapes a failed load (the caller's root is left empty).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "level/LevelClasses.h"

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

// Builds the map's objects under `root`; root components come from the map property
// "components" and take the map's other properties as fields.
void LoadTiledMap(engine::GameObject& root, const std::filesystem::path& file);

// Parses and builds into a throw-away template, to report the first error of a file.
void ValidateTiledMap(const std::filesystem::path& file);

}  // namespace Zorvin::Levels
