#pragma once
// Small level maps written by tests: the smallest good level and ways to change it.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "support/TiledMap.h"

namespace level_maps {

using nlohmann::json;

inline constexpr auto& Prop = test_support::TiledProperty;

inline constexpr int kSkyId = 50;

// The smallest good level: a sky that the win camera stays inside, a floor, a stickman, a saw
// between two points and a win object.
inline json GoodLevel() {
    const json objects = json::array({
        {{"id", 1}, {"name", "Floor"}, {"type", ""}, {"x", 0}, {"y", 1700}, {"width", 1080}, {"height", 220}},
        {{"id", 2}, {"name", "Stickman"}, {"type", "Stickman"}, {"x", 300}, {"y", 1564}, {"point", true}},
        {{"id", 3}, {"name", "Left end"}, {"type", ""}, {"x", 200}, {"y", 900}, {"point", true}},
        {{"id", 4}, {"name", "Right end"}, {"type", ""}, {"x", 880}, {"y", 900}, {"point", true}},
        {{"id", 5},
         {"name", "Saw"},
         {"type", "Saw"},
         {"x", 200},
         {"y", 900},
         {"point", true},
         {"properties",
          json::array({Prop("pos1", "object", 3), Prop("pos2", "object", 4), Prop("speed", "float", 2.5)})}},
        {{"id", 6}, {"name", "Banner"}, {"type", ""}, {"x", 540}, {"y", 300}, {"point", true}},
        {{"id", kSkyId},
         {"name", "Sky"},
         {"type", ""},
         {"x", -50},
         {"y", -50},
         {"width", 1180},
         {"height", 2020},
         {"properties", json::array({Prop("color", "color", "#ff90caf9"), Prop("collider", "bool", false),
                                     Prop("sortingOrder", "int", -100)})}},
    });
    return test_support::TiledMap(
        "level", objects,
        json::array({Prop("components", "string", "LevelController"), Prop("levelName", "string", "Test"),
                     Prop("winShows[0]", "object", 6)}));
}

inline json& Object(json& map, int id) {
    for (json& o : map["layers"][0]["objects"])
        if (o["id"] == id) return o;
    throw std::out_of_range("no object " + std::to_string(id));
}

// The good level without its saw: nothing can break the stickman.
inline json Harmless() {
    json map = GoodLevel();
    auto& objects = map["layers"][0]["objects"];
    for (size_t i = objects.size(); i-- > 0;)
        if (objects[i]["id"] != 1 && objects[i]["id"] != 2 && objects[i]["id"] != 6 &&
            objects[i]["id"] != kSkyId)
            objects.erase(i);
    return map;
}

// A switch that lights a fire over the floor right of the stickman: only after a press on it
// does a throw to the right burn him.
inline json Switched() {
    json map = Harmless();
    auto& objects = map["layers"][0]["objects"];
    objects.push_back({{"id", 7},
                       {"name", "Switch"},
                       {"type", "ActiveTrap"},
                       {"x", 900},
                       {"y", 300},
                       {"width", 80},
                       {"height", 80},
                       {"properties", json::array({Prop("activeObj", "object", 8)})}});
    objects.push_back(
        {{"id", 8},
         {"name", "Flames"},
         {"type", "BoxCollider2D"},
         {"x", 450},
         {"y", 1500},
         {"width", 630},
         {"height", 200},
         {"properties", json::array({Prop("tag", "string", "Fire"), Prop("isTrigger", "bool", true),
                                     Prop("active", "bool", false)})}});
    return map;
}

inline std::filesystem::path WriteMap(const std::filesystem::path& dir, const json& map,
                                      const std::string& name = "Level_1.tmj") {
    const std::filesystem::path p = dir / name;
    std::ofstream(p) << map.dump(1);
    return p;
}

}  // namespace level_maps
