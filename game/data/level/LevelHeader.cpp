/*
 * Parses only the map-level properties of a Tiled map and turns them into a name and a skin. One
 * pass over the properties fills the header and notes whether a name and the level component were
 * seen. Both are checked after the pass, so the order of the properties in the file does not
 * matter. The overload that takes a number only locates the file and hands it to the path
 * overload.
 */
#include "game/data/level/LevelHeader.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/data/level/TiledLoader.h"
#include "game/data/level/TiledValues.h"

namespace Zorvin::Levels {

LevelHeader ReadLevelHeader(const std::filesystem::path& file) {
    // Read within the bounds the level loader keeps, so the lists refuse what a level refuses.
    nlohmann::json map;
    try {
        // Only what the lists show is built; the objects are read past.
        map = engine::Json::ParseFileMembers(file, {"type", "properties"},
                                             {.maxBytes = kMaxFileBytes, .maxDepth = kMaxDepth});
    } catch (const engine::JsonError& e) {
        throw LevelError(e.what());
    }
    FieldSource where{file.string(), "(the map)", ""};
    if (!map.is_object() || map.value("type", std::string()) != "map") where.Fail("not a Tiled map");
    const auto props = map.find("properties");
    if (props != map.end() && !props->is_array()) where.Fail("'properties' must be a list");
    LevelHeader header;
    bool named = false, isLevel = false;
    // A map without properties runs the loop over an empty list and then fails below, as no
    // component was named.
    for (const nlohmann::json& p : props != map.end() ? *props : nlohmann::json::array()) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            where.Fail("a property without name or value");
        FieldSource s = where;
        s.field = p["name"].get<std::string>();
        const PropertyValue value{p.value("type", std::string("string")), p["value"]};
        if (s.field == "levelName") {
            header.levelName = convert::ToString(value, s);
            named = true;
        } else if (s.field == "skinType") {
            const std::string skin = convert::ToString(value, s);
            const auto type = SkinTypeFromName(skin);
            if (!type) s.Fail("'" + skin + "' is not a skin name");
            header.skinType = *type;
        } else if (s.field == "components") {
            std::stringstream classes(convert::ToString(value, s));
            // "Hud, LevelController" splits into "Hud" and " LevelController"; trimming the spaces
            // first lets the second piece match. A blank piece is erased whole and matches
            // nothing.
            for (std::string c; std::getline(classes, c, ',');)
                if (c.erase(0, c.find_first_not_of(' ')).erase(c.find_last_not_of(' ') + 1) ==
                    "LevelController")
                    isLevel = true;
        }
    }
    where.field = "components";
    // Tested before the name, so a map that is no level is reported as such and not as a level
    // lacking a name.
    if (!isLevel) where.Fail("not a level: the map's components do not name LevelController");
    where.field = "levelName";
    if (!named) where.Fail("missing: the level lists show this name");
    return header;
}

LevelHeader ReadLevelHeader(int level) {
    return ReadLevelHeader(engine::Resources::Find("levels/Level_" + std::to_string(level), {".tmj"}));
}

}  // namespace Zorvin::Levels
