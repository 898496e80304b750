#pragma once
// Level maps written by tests, in the JSON the Tiled editor saves: a portrait map of 9 x 16
// tiles of 120 px at 0.01 world units per pixel, with one object layer.
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

// One custom property: {"name", "type", "value"}.
inline nlohmann::json TiledProperty(const std::string& name, const std::string& type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// The map's properties are unitsPerPixel and then `properties`.
inline nlohmann::json TiledMap(const std::string& layer, nlohmann::json objects,
                               const nlohmann::json& properties = nlohmann::json::array()) {
    nlohmann::json props = nlohmann::json::array({TiledProperty("unitsPerPixel", "float", 0.01)});
    for (const auto& p : properties) props.push_back(p);
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 9},
            {"height", 16},
            {"tilewidth", 120},
            {"tileheight", 120},
            {"properties", props},
            {"layers", nlohmann::json::array(
                           {{{"type", "objectgroup"}, {"name", layer}, {"objects", std::move(objects)}}})}};
}

}  // namespace test_support
