/*
 * Writes a level's object tree as indented text, with each object's components listed beneath it,
 * so that two levels can be compared line by line. DumpLevelFile loads the map into a template and
 * DumpObject walks it, asking TypeName and Details for each component's line. Numbers pass through
 * Num, which fixes them at three decimals. The world is emptied on both ways out of DumpLevelFile,
 * so it must not be called while a level is in play.
 */
#include "LevelDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>

#include "LevelSession.h"
#include "engine/AudioSource.h"
#include "engine/HingeJoint2D.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/data/level/TiledLoader.h"

namespace level_tool {
namespace {

// typeid on the reference gives the component's actual class. The demangled name is cut after its
// last "::", so "engine::HingeJoint2D" lists as "HingeJoint2D"; if demangling fails, the raw name
// is used.
std::string TypeName(const engine::Component& c) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && name ? name.get() : typeid(c).name();
    if (auto colon = n.rfind("::"); colon != std::string::npos) n = n.substr(colon + 2);
    return n;
}

// Rounded so that a value written as text and read back lists the same.
std::string Num(float v) {
    std::ostringstream s;
    const float r = std::round(v * 1000.0f) / 1000.0f;
    // A small negative such as -0.0004 rounds to minus zero, which compares equal to 0 and is
    // replaced, so the listing shows 0.000 and never -0.000.
    s << std::fixed << std::setprecision(3) << (r == 0 ? 0.0f : r);
    return s.str();
}
std::string Vec(engine::Vector2 v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ")";
}
std::string Name(const engine::Object* o) {
    return o ? "'" + o->name() + "'" : "none";
}

// The first matching type wins, so the hinge branch must stay ahead of the one for Joint2D, which
// would list a hinge without its motor and limits. A type with no branch gives an empty text.
std::string Details(const engine::Component& c) {
    std::ostringstream s;
    if (const auto* rb = dynamic_cast<const engine::Rigidbody2D*>(&c)) {
        // Indexed by the enum's value, so the order of the names must follow RigidbodyType2D.
        const char* types[] = {"Dynamic", "Kinematic", "Static"};
        s << types[static_cast<int>(rb->bodyType())] << " mass " << Num(rb->mass()) << " gravity "
          << Num(rb->gravityScale());
    } else if (const auto* col = dynamic_cast<const engine::Collider2D*>(&c)) {
        s << (col->isTrigger() ? "trigger" : "solid") << " density " << Num(col->density()) << " friction "
          << Num(col->friction()) << " bounce " << Num(col->bounciness());
        // A collider that cannot build its shape gets the reason on its line, and the rest of the
        // level is still listed.
        try {
            // The shape is built at the object's scale in the world, so scaling a parent changes
            // the listed sizes.
            for (const auto& piece : col->Shape(col->transform()->lossyScale().xy())) {
                s << " [";
                if (piece.kind == engine::ShapePiece2D::Circle)
                    s << "circle " << Vec(piece.center) << " r " << Num(piece.radius);
                for (auto p : piece.points) s << Vec(p);
                s << "]";
            }
        } catch (const std::exception& e) {
            s << " no shape: " << e.what();
        }
    } else if (const auto* hinge = dynamic_cast<const engine::HingeJoint2D*>(&c)) {
        s << "to " << Name(hinge->connectedBody() ? hinge->connectedBody()->gameObject() : nullptr)
          << " anchor " << Vec(hinge->anchor()) << " break " << Num(hinge->breakForce()) << " motor "
          << (hinge->useMotor() ? "on " : "off ") << Num(hinge->motor().motorSpeed) << " limits "
          << (hinge->useLimits() ? "on " : "off ") << Num(hinge->limits().min) << ".."
          << Num(hinge->limits().max);
    } else if (const auto* joint = dynamic_cast<const engine::Joint2D*>(&c)) {
        s << "to " << Name(joint->connectedBody() ? joint->connectedBody()->gameObject() : nullptr)
          << " break " << Num(joint->breakForce());
    } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&c)) {
        s << "colour " << Num(sprite->color.r) << "," << Num(sprite->color.g) << "," << Num(sprite->color.b)
          << "," << Num(sprite->color.a) << " order " << sprite->sortingOrder;
        if (sprite->sprite) s << " size " << Vec(sprite->sprite->size());
    } else if (const auto* audio = dynamic_cast<const engine::AudioSource*>(&c)) {
        s << "clip " << (audio->clip ? audio->clip->name() : "none") << (audio->loop ? " looping" : "");
    }
    return s.str();
}

}  // namespace

// Indents by two spaces a level, and components by two more: at depth 2 the object starts after 4
// spaces and its components after 6.
void DumpObject(std::ostream& out, const engine::GameObject& go, int depth) {
    const engine::Transform* t = go.transform();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << "'" << go.name() << "'"
        << (go.activeSelf() ? "" : " (off)") << " tag " << go.tag() << " layer " << go.layer() << " at "
        << Vec(t->localPosition().xy()) << " z " << Num(t->localPosition().z) << " turn "
        << Num(t->localEulerZ()) << " scale " << Vec(t->localScale().xy()) << "\n";
    for (const auto& c : go.components()) {
        // The transform's values are already on the object's own line.
        if (c.get() == t) continue;
        out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << "+ " << TypeName(*c);
        const std::string d = Details(*c);
        if (!d.empty()) out << ": " << d;
        out << "\n";
    }
    for (const engine::Transform* child : t->children()) DumpObject(out, *child->gameObject(), depth + 1);
}

void DumpLevelFile(std::ostream& out, const std::filesystem::path& file) {
    Labels::Install();
    engine::GameObject* root = engine::GameObject::CreateTemplate("level");
    try {
        Zorvin::Levels::LoadTiledMap(*root, file);
        DumpObject(out, *root);
    } catch (...) {
        // The template must be freed on failure too; the same exception then goes on to the
        // caller.
        engine::Loop::Reset();
        throw;
    }
    engine::Loop::Reset();
}

}  // namespace level_tool
