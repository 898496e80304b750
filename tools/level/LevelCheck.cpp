/*
 * Builds a level as a template that is never woken and reads the result without playing a frame.
 * CheckLevelFile loads the map, passes the tree to CheckLevel, then parses the file again as plain
 * JSON for its overall size. Findings gather in one CheckResult, with errors kept apart from
 * warnings. A message takes its place from a FieldSource: Labels supplies it for placed objects,
 * MapField for the map itself, so Labels must be installed before loading.
 */
#include "LevelCheck.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "LevelSession.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"

namespace level_tool {
namespace fs = std::filesystem;
using namespace Zorvin::RagdollBreak;
using Zorvin::Levels::FieldSource;

namespace {

std::string Message(const FieldSource& s, const std::string& why) {
    return s.file + ": object " + s.object + ": field '" + s.field + "': " + why;
}

// What the field lists say every placed component needs: its required references set, and its
// lists numbered without gaps.
void CheckFields(const engine::Component& c, const FieldSource& where, CheckResult& out) {
    // Looks at authored reference fields only. A single reference is an error when it is required
    // and unset; an optional one may stay empty.
    for (const engine::FieldInfo& f : c.Fields().fields()) {
        if (!f.authored || !f.isReference()) continue;
        const auto targets = f.targets(c);
        FieldSource at = where;
        if (f.kind == engine::FieldKind::Ref) {
            if (f.required && !targets[0]) {
                at.field = f.name;
                out.errors.push_back(Message(at, c.Fields().name() + " cannot work without it: set it"));
            }
            continue;
        }
        // An empty slot is an error whether or not the list is required, while a list with no
        // entries passes. Targets of A, none, C report the field as "name[1]".
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]) continue;
            at.field = f.name + "[" + std::to_string(i) + "]";
            out.errors.push_back(Message(at, "empty entry: number the list from 0 without gaps"));
        }
    }
}

// Visits a parent before its children, so errors come out in tree order.
void Walk(const engine::GameObject& go, const std::function<void(const engine::GameObject&)>& visit) {
    visit(go);
    for (const engine::Transform* child : go.transform()->children()) Walk(*child->gameObject(), visit);
}

FieldSource MapField(const fs::path& file, const std::string& field) {
    return FieldSource{file.string(), "(the map)", field};
}

// Map-wide conventions: the size and scale the camera and the README assume.
void CheckMapConventions(const fs::path& file, CheckResult& out) {
    nlohmann::json map;
    try {
        map = engine::Json::ParseFile(
            file, {.maxBytes = Zorvin::Levels::kMaxFileBytes, .maxDepth = Zorvin::Levels::kMaxDepth});
    } catch (const engine::JsonError&) {
        return;  // the loader has said why
    }
    // value() throws on JSON that is not an object, so such a file must leave here.
    if (!map.is_object()) return;
    // A missing number counts as 0 and so leads to the warning. A map of 27 x 48 tiles of 40 px
    // gives 1080 x 1920 and passes.
    const int w = map.value("width", 0) * map.value("tilewidth", 0);
    const int h = map.value("height", 0) * map.value("tileheight", 0);
    if (w != 1080 || h != 1920)
        out.warnings.push_back(Message(MapField(file, "width"), "the map is " + std::to_string(w) + " x " +
                                                                    std::to_string(h) +
                                                                    " px; levels are 1080 x 1920 px"));
}

}  // namespace

void CheckLevel(const engine::GameObject& root, const fs::path& file, CheckResult& out) {
    const auto* level = root.GetComponent<LevelController>();
    if (!level) {
        out.errors.push_back(
            Message(MapField(file, "components"), "the map's components must include LevelController"));
        // The checks below read the controller's fields, so nothing more can be checked without
        // it.
        return;
    }
    const auto stickmen = root.GetComponentsInChildren<StickmanController>(true);
    if (stickmen.empty()) {
        out.errors.push_back(Message(MapField(file, "stickman"),
                                     "the level has no stickman: place one object of class Stickman"));
    } else if (stickmen.size() > 1) {
        out.errors.push_back(Message(Labels::Of(stickmen[1]->gameObject(), "type"),
                                     "a second stickman; a level has exactly one"));
    } else if (level->stickman && level->stickman.get() != stickmen[0]) {
        // Reached only when the controller's reference is set and differs from the one stickman
        // found. An unset reference passes here and is left to CheckFields.
        out.errors.push_back(
            Message(MapField(file, "stickman"), "refers to a stickman that is not in this level"));
    } else {
        // Tests the position of the stickman's own object, not the reach of his limbs. The edges
        // count as inside: x = 5.4 passes, x = 5.5 does not.
        const engine::Vector3 p = stickmen[0]->transform()->position();
        if (std::abs(p.x) > kHalfWidth || std::abs(p.y) > kHalfHeight)
            out.errors.push_back(Message(Labels::Of(stickmen[0]->gameObject(), "x"),
                                         "the stickman starts outside the picture (10.8 x 19.2 units "
                                         "around the map's centre)"));
    }

    Walk(root, [&](const engine::GameObject& go) {
        // The root is the map and not a placed object, so its errors are put down to the map.
        const FieldSource where = &go == &root ? MapField(file, "") : Labels::Of(&go, "");
        for (const auto& c : go.components()) CheckFields(*c, where, out);
        // Pictures are decoded when first drawn, so a file broken after its header would
        // only show as a hole in the game: decode each one here.
        for (const auto* sr : go.GetComponents<engine::SpriteRenderer>()) {
            const engine::Texture2D* tex = sr->sprite ? sr->sprite->texture().get() : nullptr;
            if (!tex || tex->decoded()) continue;
            // Must be in place before pixels() runs: a failed decoding is read from the log here,
            // not from a return value.
            engine::LogCapture log;
            tex->pixels();
            for (const auto& line : log.lines)
                if (line.level == engine::LogLevel::Error)
                    out.errors.push_back(Message(Labels::Of(&go, "sprite"), line.text));
        }
    });
}

CheckResult CheckLevelFile(const fs::path& file) {
    // Must come before the load, because the checks ask Labels for the file and name of each
    // object they report.
    Labels::Install();
    Labels::Clear();
    CheckResult out;
    engine::GameObject* root = engine::GameObject::CreateTemplate("check");
    try {
        Zorvin::Levels::LoadTiledMap(*root, file);
        CheckLevel(*root, file, out);
        CheckMapConventions(file, out);
    } catch (const std::exception& e) {
        // When loading throws, neither check has run, so the loader's message is the only error.
        out.errors.push_back(e.what());
    }
    // Templates are never woken; emptying the world frees this one.
    engine::Loop::Reset();
    // The result holds text only, so it outlives the emptied world.
    return out;
}

}  // namespace level_tool
