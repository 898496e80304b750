/*
 * Loads a level file into a template and collects what would keep it from being played, as
 * messages that name the file, the object and the field. CheckLevelFile sets up the labels, loads
 * the map, then runs CheckLevel and CheckMapConventions, which append to the same CheckResult. The
 * labels must be in place before loading, because Labels::Of later turns an object pointer back
 * into its place in the file. Walk carries the per-object checks down the whole tree.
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
#include "gameplay/ActiveTrap.h"
#include "gameplay/LevelController.h"
#include "gameplay/StickmanController.h"
#include "gameplay/traps/AudioPlay.h"
#include "gameplay/traps/AudioTrap.h"
#include "gameplay/traps/DoShakeTrap.h"
#include "gameplay/traps/MoveCarTrap.h"
#include "gameplay/traps/MoveTrap.h"
#include "gameplay/traps/TrapBonCau.h"
#include "gameplay/traps/TrapBoom.h"
#include "level/TiledLoader.h"

namespace level_tool {
namespace fs = std::filesystem;
using namespace Zorvin::RagdollBreak;
using Zorvin::Levels::FieldSource;

namespace {

std::string Message(const FieldSource& s, const std::string& why) {
    return s.file + ": object " + s.object + ": field '" + s.field + "': " + why;
}

// A reference field that the component cannot work without.
struct Required {
    const char* cls;
    const char* field;
    std::function<bool(const engine::GameObject&)>
        missing;  // true when the object has the class and lacks it
};

// Ties a class to one of its reference members through a member pointer, so one generic test
// serves each row of the table. An object without the class gives false; true needs both the
// component and an empty reference. The two names are kept as bare pointers, so pass string
// literals.
template <class C, class F>
Required Needs(const char* cls, const char* field, F C::*member) {
    return {cls, field, [member](const engine::GameObject& go) {
                const C* c = go.GetComponent<C>();
                return c && !(c->*member);
            }};
}

// Built on the first call and reused for each object walked. One row stands for one field, so a
// MoveCarTrap with both wheels and impactFx unset yields three errors.
const std::vector<Required>& RequiredReferences() {
    static const std::vector<Required> r = {
        Needs("AudioPlay", "audioSource", &AudioPlay::audioSource),
        Needs("AudioTrap", "audioSource", &AudioTrap::audioSource),
        Needs("DoShakeTrap", "shake", &DoShakeTrap::shake),
        Needs("MoveCarTrap", "afterWheel", &MoveCarTrap::afterWheel),
        Needs("MoveCarTrap", "frontWheel", &MoveCarTrap::frontWheel),
        Needs("MoveCarTrap", "impactFx", &MoveCarTrap::impactFx),
        Needs("MoveTrap", "pos1", &MoveTrap::pos1),
        Needs("MoveTrap", "pos2", &MoveTrap::pos2),
        Needs("MoveTrap", "trapMove", &MoveTrap::trapMove),
        Needs("TrapBonCau", "waterFx", &TrapBonCau::waterFx),
        Needs("TrapBoom", "audioSource", &TrapBoom::audioSource),
        Needs("ActiveTrap", "activeObj", &ActiveTrap::activeObj),
    };
    return r;
}

// `where` comes by value because its field is overwritten for each gap. With three winShows
// entries and the middle one empty, the message names winShows[1].
template <class T>
void EmptyEntries(FieldSource where, const char* name, const std::vector<engine::Ref<T>>& list,
                  CheckResult& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]) continue;
        where.field = std::string(name) + "[" + std::to_string(i) + "]";
        out.errors.push_back(Message(where, "empty entry: number the list from 0 without gaps"));
    }
}

// Visits a parent before its children, root included, so errors come out in hierarchy order.
void Walk(const engine::GameObject& go, const std::function<void(const engine::GameObject&)>& visit) {
    visit(go);
    for (const engine::Transform* child : go.transform()->children()) Walk(*child->gameObject(), visit);
}

// Takes the place of Labels::Of where a problem belongs to the map as a whole. EmptyEntries can be
// given an empty field, since it fills in its own.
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
    if (!map.is_object()) return;
    // Pixels are tiles times tile size: 27 x 48 tiles of 40 px give 1080 x 1920. A missing key
    // counts as 0 and so ends in the warning. A key holding text makes value() throw past the
    // catch above, and CheckLevelFile turns that into an error.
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
        return;
    }
    EmptyEntries(MapField(file, ""), "winShows", level->winShows, out);
    EmptyEntries(MapField(file, ""), "winHides", level->winHides, out);

    // The cases run from no stickman, to several, to a single one that level->stickman does not
    // point at. The position is tested only when none of these applies; an unset level->stickman
    // passes the third case.
    const auto stickmen = root.GetComponentsInChildren<StickmanController>(true);
    if (stickmen.empty()) {
        out.errors.push_back(Message(MapField(file, "stickman"),
                                     "the level has no stickman: place one object of class Stickman"));
    } else if (stickmen.size() > 1) {
        out.errors.push_back(Message(Labels::Of(stickmen[1]->gameObject(), "type"),
                                     "a second stickman; a level has exactly one"));
    } else if (level->stickman && level->stickman.get() != stickmen[0]) {
        out.errors.push_back(
            Message(MapField(file, "stickman"), "refers to a stickman that is not in this level"));
    } else {
        // The limits are inclusive: x = 5.4 passes and x = 5.5 is an error. The point tested is
        // that of the object holding the StickmanController, not of its limbs.
        const engine::Vector3 p = stickmen[0]->transform()->position();
        if (std::abs(p.x) > kHalfWidth || std::abs(p.y) > kHalfHeight)
            out.errors.push_back(Message(Labels::Of(stickmen[0]->gameObject(), "x"),
                                         "the stickman starts outside the picture (10.8 x 19.2 units "
                                         "around the map's centre)"));
    }

    Walk(root, [&](const engine::GameObject& go) {
        for (const Required& r : RequiredReferences())
            if (r.missing(go))
                out.errors.push_back(Message(Labels::Of(&go, r.field),
                                             std::string(r.cls) + " cannot work without it: set it"));
        if (const auto* boom = go.GetComponent<TrapBoom>()) {
            EmptyEntries(Labels::Of(&go, ""), "vfxShow", boom->vfxShow, out);
            EmptyEntries(Labels::Of(&go, ""), "vfxHide", boom->vfxHide, out);
        }
        if (const auto* car = go.GetComponent<MoveCarTrap>())
            EmptyEntries(Labels::Of(&go, ""), "rbs", car->rbs, out);
        // Pictures are decoded when first drawn, so a file broken after its header would
        // only show as a hole in the game: decode each one here.
        for (const auto* sr : go.GetComponents<engine::SpriteRenderer>()) {
            const engine::Texture2D* tex = sr->sprite ? sr->sprite->texture().get() : nullptr;
            if (!tex || tex->decoded()) continue;
            // A new capture opened just before pixels() ties the collected lines to this one
            // texture. Lines of other levels than Error are dropped.
            engine::LogCapture log;
            tex->pixels();
            for (const auto& line : log.lines)
                if (line.level == engine::LogLevel::Error)
                    out.errors.push_back(Message(Labels::Of(&go, "sprite"), line.text));
        }
    });
}

// If loading throws, no check runs; if a check throws, the errors gathered before it stay and the
// exception's text is added last. The messages are plain strings, so they outlive the world that
// is emptied at the end.
CheckResult CheckLevelFile(const fs::path& file) {
    Labels::Install();
    // Labels are keyed by object address, so an entry left from an earlier file could be taken for
    // an object of this one.
    Labels::Clear();
    CheckResult out;
    engine::GameObject* root = engine::GameObject::CreateTemplate("check");
    try {
        Zorvin::Levels::LoadTiledMap(*root, file);
        CheckLevel(*root, file, out);
        CheckMapConventions(file, out);
    } catch (const std::exception& e) {
        out.errors.push_back(e.what());
    }
    // Templates are never woken; emptying the world frees this one.
    engine::Loop::Reset();
    return out;
}

}  // namespace level_tool
