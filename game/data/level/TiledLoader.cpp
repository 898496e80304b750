/*
 * Builds a tree of game objects under a given root from a Tiled JSON map. A Builder reads the map
 * properties first for scale and centre, adds the root's components, then walks layers and
 * objects. Last it sets the root's fields and runs the deferred steps, since an object may refer
 * to one that stands later in the file. A class name that is not registered is taken as a prefab,
 * whose file is built by a nested Builder with its own id table but a shared object budget. Bad
 * input ends in an exception, after which the load takes the children off the root.
 */
#include "game/data/level/TiledLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/level/TiledValues.h"

namespace Zorvin::Levels {
namespace fs = std::filesystem;
using nlohmann::json;

// The static is made on the first call, so hooks can be set even from the start-up code of another
// file. Callers get the one shared object, and a change shows in later loads.
LoaderHooks& Hooks() {
    static LoaderHooks h;
    return h;
}

// "Door" gives prefabs/Door.tmj under the assets folder. The name is joined as it stands;
// AddClasses runs IsPrefabName on it first.
fs::path PrefabFile(const std::string& name) {
    return engine::Paths::AssetsDir() / "prefabs" / (name + ".tmj");
}

namespace {

// Properties that BuildObject reads itself and ApplyFields skips. A new one handled there must be
// added here too, or ApplyFields rejects it as an unknown field. The whole property name is
// compared, so "Door.color" is not reserved and still reaches a field of the component Door.
const std::set<std::string> kReserved = {"tag",   "layer", "active", "parent",       "z",        "flipX",
                                         "flipY", "color", "sprite", "sortingOrder", "collider", "moves"};

using engine::Json::Excerpt;
using engine::Json::ShortText;

// The objects of one file by id, for the references resolved once every object exists.
class ObjectTable {
public:
    // An id added twice would replace the earlier object, so BuildObject looks the id up before
    // adding it.
    void Add(int id, engine::GameObject* go) { byId_[id] = go; }
    // Null for an id the file does not hold. That includes 0, since BuildObject refuses objects
    // with an id below 1.
    engine::GameObject* Find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::map<int, engine::GameObject*> byId_;
};

using Deferred = std::vector<std::function<void(const ObjectTable&)>>;

using convert::ToBool;
using convert::ToColor;
using convert::ToFloat;
using convert::ToInt;
using convert::ToObjectId;
using convert::ToString;
using convert::ToVector2;
using convert::ToVector3;

// Each named case returns, so the last line is reached only by a type value outside them.
engine::FieldValue ToValue(engine::ValueType type, const PropertyValue& v, const FieldSource& s) {
    switch (type) {
        case engine::ValueType::Bool:
            return ToBool(v, s);
        case engine::ValueType::Int:
            return ToInt(v, s);
        case engine::ValueType::Float:
            return ToFloat(v, s);
        case engine::ValueType::String:
            return ToString(v, s);
        case engine::ValueType::Color:
            return ToColor(v, s);
        case engine::ValueType::Vector2:
            return ToVector2(v, s);
        case engine::ValueType::Vector3:
            return ToVector3(v, s);
    }
    s.Fail("a field of an unknown type");
}

// An enum field is written by member name, matched exactly. With members Left and Right, the text
// "left" fails with "'left' is not one of Left, Right"; the list for that message is gathered
// while searching.
int ToMember(const engine::FieldInfo& field, const PropertyValue& v, const FieldSource& s) {
    const std::string text = ToString(v, s);
    std::string all;
    for (const engine::EnumMember& m : field.members) {
        if (m.name == text) return m.value;
        all += (all.empty() ? "" : ", ") + m.name;
    }
    s.Fail("'" + ShortText(text) + "' is not one of " + all);
}

// Sets one field of `c` from a property; references wait in `later` until every object of the
// file exists. `index` is the entry of a list field.
void SetField(const engine::FieldInfo& field, engine::Component& c, const PropertyValue& v, size_t index,
              const FieldSource& s, Deferred& later) {
    if (field.isReference()) {
        // Id 0 means unset. For a single reference it clears the field at once; for a list entry
        // it goes on to the deferred step and fails there, because no object has id 0.
        const int id = ToObjectId(v, s);
        // An unset entry of a list is a gap; an unset single reference is none.
        if (id == 0 && field.kind == engine::FieldKind::Ref) {
            field.setRef(c, nullptr, 0);
            return;
        }
        // The step runs after the objects are built, so the component is held through a Ref and
        // tested before use. The id and source are copied, but `field` is captured by reference:
        // the FieldInfo must stay alive until the steps have run.
        engine::Ref<engine::Component> owner = &c;
        later.push_back([&field, owner, index, id, s](const ObjectTable& table) {
            engine::GameObject* go = table.Find(id);
            if (!go) s.Fail("refers to object id " + std::to_string(id) + ", which is not in the file");
            if (owner && !field.setRef(*owner, go, index))
                s.Fail("object '" + go->name() + "' has no " + field.target);
        });
        return;
    }
    // An enum goes through its member names; other fields are converted by their value type.
    const engine::FieldValue value = field.kind == engine::FieldKind::Enum
                                         ? engine::FieldValue(ToMember(field, v, s))
                                         : ToValue(field.type, v, s);
    try {
        field.set(c, value);
    } catch (const LevelError&) {
        // A LevelError already tells where it arose, so it passes unchanged instead of being
        // wrapped again below.
        throw;
    } catch (const std::exception& e) {
        // A value the component refuses, or a resource it cannot find.
        s.Fail(e.what());
    }
}

// " Door, ,Lamp " gives "Door" and "Lamp": outer spaces are trimmed and blank pieces dropped. The
// order is kept, and AddClasses adds the components in that order.
std::vector<std::string> SplitClasses(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ',')) {
        const auto b = part.find_first_not_of(' ');
        const auto e = part.find_last_not_of(' ');
        if (b != std::string::npos) out.push_back(part.substr(b, e - b + 1));
    }
    return out;
}

// A prefab is a file directly in the prefab folder: its name holds no folder, and is not hidden.
bool IsPrefabName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be
    // negative there and count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// The members Tiled writes for a map, a layer or an object, read with their kind checked:
// anything else names the file, the object and the member.
struct Members {
    // Both are references, so a Members must not outlive the JSON value or the source it was made
    // from.
    const json& j;
    const FieldSource& where;

    // The pointer leads into `j` itself, not into this Members, so it stays usable after a
    // temporary Members is gone.
    const json* Find(const char* key) const {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // Call this only for a key that is present: indexing a const json object with a missing key is
    // undefined.
    [[noreturn]] void Wrong(const char* key, const std::string& want) const {
        FieldSource s = where;
        s.field = key;
        s.Fail("must be " + want + ", not " + Excerpt(j[key]));
    }
    // As in the readers below, an absent member gives the fallback, while a present one of the
    // wrong kind, null included, is an error.
    std::string Text(const char* key, const std::string& fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_string()) Wrong(key, "a text");
        return v->get<std::string>();
    }
    bool Flag(const char* key, bool fallback) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Wrong(key, "true or false");
        return v->get<bool>();
    }
    // A number no further from 0 than `limit`.
    double Number(const char* key, double fallback, double limit) const {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) Wrong(key, "a number");
        const double d = v->get<double>();
        // The negated test also refuses NaN, for which a plain `>` would be false.
        if (!(std::fabs(d) <= limit)) Wrong(key, "a number from -" + Short(limit) + " to " + Short(limit));
        return d;
    }
    std::int64_t Whole(const char* key, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const {
        const json* v = Find(key);
        if (!v) return fallback;
        // Unsigned values are tested first because the library counts them as integers too, and
        // one above the signed range would turn negative when read as int64. That branch compares
        // with `hi` alone, so `lo` must be 0 or less and `hi` 0 or more. A number written 3.0 is a
        // float and is refused.
        const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                          : v->is_number_integer()
                              ? v->get<std::int64_t>() >= lo && v->get<std::int64_t>() <= hi
                              : false;
        if (!fits) Wrong(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        const std::int64_t n = v->get<std::int64_t>();
        return n;
    }
    // Null when absent.
    const json* List(const char* key) const {
        const json* v = Find(key);
        if (v && !v->is_array()) Wrong(key, "a list");
        return v;
    }
    // A stream prints six significant digits by default: 0.01 stays "0.01", and 1234567 becomes
    // "1.23457e+06". That suits messages, not values to be read back.
    static std::string Short(double d) {
        std::ostringstream o;
        o << d;
        return o.str();
    }
};

struct Property {
    std::string name;
    PropertyValue value;
};

// Returns the properties in file order with duplicates kept, so of two with the same name the
// later is applied last. An owner without properties gives an empty list.
std::vector<Property> ReadProperties(const json& owner, const FieldSource& where) {
    std::vector<Property> out;
    const json* list = Members{owner, where}.List("properties");
    if (!list) return out;
    for (const json& p : *list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            where.Fail("a property without name or value: " + Excerpt(p));
        Property prop;
        prop.name = p["name"].get<std::string>();
        FieldSource s = where;
        s.field = prop.name;
        // A property without a type counts as a string.
        prop.value.type = Members{p, s}.Text("type", "string");
        prop.value.value = p["value"];
        out.push_back(std::move(prop));
    }
    return out;
}

// Objects built for one level file, its prefabs' objects included.
struct Budget {
    // Only ever counts up, and layers count as well as objects, since both come from Create.
    std::size_t objects = 0;
};

// One Builder serves one file: its ids, origin and deferred steps belong to that file alone. A
// nested Builder for a prefab gets a copy of the prefab stack and shares the budget.
struct Builder {
    fs::path file;
    // World units per map pixel. Build fails unless the map states the value, so this default is
    // replaced before anything is placed.
    double upp = 0.01;
    // The map pixel that becomes the root's origin: the middle of the map, shifted by BuildLayers
    // while the objects of an offset layer are built.
    double originX = 0, originY = 0;
    ObjectTable table;
    Deferred later;
    // The prefabs being built right now, from the outermost in. Finished ones are taken off, so a
    // prefab may be used many times in a level.
    std::set<std::string> prefabStack;
    std::shared_ptr<Budget> budget = std::make_shared<Budget>();

    engine::GameObject* Create(const std::string& name, engine::Transform* parent, const FieldSource& where) {
        // Counted before the object is made: number kMaxObjects still passes and the next one
        // fails.
        if (++budget->objects > kMaxObjects)
            where.Fail("the level builds more than " + std::to_string(kMaxObjects) +
                       " objects with its prefabs; that is far more than a level needs");
        return engine::GameObject::Create(name, parent);
    }

    // World units of a map pixel, checked to lie within the world.
    engine::Vector2 ToWorld(double px, double py, const FieldSource& where) const {
        // Map y grows downward and world y upward, hence the minus. On an 800 by 600 pixel map at
        // 0.01 units per pixel the origin is (400, 300), so pixel (500, 200) lands at (1, 1).
        const double x = (px - originX) * upp, y = -(py - originY) * upp;
        // Pixel values may be as large as a double holds, so the sums before this can reach
        // infinity or NaN. The negated test refuses both.
        if (!(std::fabs(x) <= kWorldExtent && std::fabs(y) <= kWorldExtent)) {
            FieldSource s = where;
            s.field = std::fabs(x) > kWorldExtent ? "x" : "y";
            s.Fail("lies " + Members::Short(std::max(std::fabs(x), std::fabs(y))) +
                   " units from the centre; the world reaches " + Members::Short(kWorldExtent));
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // A length in map pixels as world units.
    float Length(double px, const FieldSource& where, const char* field) const {
        // 250 pixels at 0.01 give 2.5 units. Zero is allowed, since a box may be flat in one
        // direction.
        const double units = px * upp;
        if (!(units >= 0 && units <= kWorldExtent)) {
            FieldSource s = where;
            s.field = field;
            s.Fail(px < 0
                       ? "must be 0 or more"
                       : "is " + Members::Short(units) + " units; at most " + Members::Short(kWorldExtent));
        }
        return static_cast<float>(units);
    }

    // "name[12]" is entry 12 of the list "name": digits only, below kMaxListEntries. True for a
    // list entry, with `key` its list's name and `index` its number; false for a plain field.
    static bool ListEntry(const std::string& field, const FieldSource& where, std::string& key,
                          size_t& index) {
        const auto br = field.find('[');
        key = field.substr(0, br);
        if (br == std::string::npos) return false;
        if (field.back() != ']') where.Fail("a list entry is written name[0], name[1], ...");
        // For "doors[12]" the bracket is at 5 and the size is 9, so two characters are taken from
        // 6: "12". The checks above ensure both brackets are there, so the count cannot drop below
        // 0; "doors[]" gives an empty text and fails next.
        const std::string digits = field.substr(br + 1, field.size() - br - 2);
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            where.Fail("the list index must be a number from 0");
        // At most nine digits get here, and 999999999 fits even a 32-bit long, so stol cannot
        // overflow.
        const long n = std::stol(digits);
        if (n >= kMaxListEntries)
            where.Fail("the list index must be below " + std::to_string(kMaxListEntries));
        index = static_cast<size_t>(n);
        return true;
    }

    // Applies fields to the components listed for this object.
    void ApplyFields(engine::GameObject& go, const std::vector<const LevelClass*>& classes,
                     const std::vector<Property>& props, FieldSource where) {
        // Each property must match exactly one authored field among the object's components.
        // "Door.speed" looks only at Door; a bare "speed" looks at them all and fails if two have
        // it.
        for (const Property& p : props) {
            // "components" and "unitsPerPixel" are read by Build from the map's own properties, so
            // they are no component fields.
            if (kReserved.count(p.name) || p.name == "components" || p.name == "unitsPerPixel") continue;
            where.field = p.name;
            std::string cls, field = p.name;
            // Split at the first dot, before the index is read: "Door.targets[2]" gives the class
            // "Door" and the field "targets[2]", from which ListEntry takes the key "targets" and
            // the index 2.
            if (auto dot = p.name.find('.'); dot != std::string::npos) {
                cls = p.name.substr(0, dot);
                field = p.name.substr(dot + 1);
            }
            std::string key;
            size_t index = 0;
            const bool entry = ListEntry(field, where, key, index);
            const LevelClass* target = nullptr;
            const engine::FieldInfo* info = nullptr;
            for (const LevelClass* c : classes) {
                if (!cls.empty() && c->name() != cls) continue;
                const engine::FieldInfo* f = c->fields->Find(key);
                // The form must fit the kind: a reference list needs an index and other fields
                // must have none. A mismatch counts as not found and ends as an unknown field.
                if (!f || !f->authored || (f->kind == engine::FieldKind::RefList) != entry) continue;
                // The search goes on past the first match precisely to find a second one, so there
                // is no early break.
                if (info)
                    where.Fail("more than one component of this object has this field; write Class.field");
                target = c;
                info = f;
            }
            if (!info) {
                // Tells a component the object lacks from a field its components lack, so the
                // message points at the wrong half of "Class.field".
                if (!cls.empty() && std::none_of(classes.begin(), classes.end(),
                                                 [&](const LevelClass* c) { return c->name() == cls; }))
                    where.Fail("the object has no component '" + ShortText(cls) + "'");
                where.Fail("unknown field");
            }
            FieldSource s = where;
            s.field = field;
            SetField(*info, *target->find(go), p.value, index, s, later);
        }
    }

    // Adds the object's classes: level classes, or prefabs built in place.
    std::vector<const LevelClass*> AddClasses(engine::GameObject& go, const std::string& list,
                                              const FieldSource& where) {
        std::vector<const LevelClass*> out;
        FieldSource s = where;
        s.field = "type";
        const std::vector<std::string> names = SplitClasses(list);
        if (names.size() > kMaxClassesPerObject)
            s.Fail(std::to_string(names.size()) + " classes; an object takes at most " +
                   std::to_string(kMaxClassesPerObject));
        for (const std::string& name : names) {
            // A registered class wins over a prefab of the same name. Without a class registry
            // each name is tried as a prefab.
            if (const LevelClass* c = Hooks().classes ? Hooks().classes->Find(name) : nullptr) {
                c->add(go);
                out.push_back(c);
                continue;
            }
            if (!IsPrefabName(name))
                s.Fail("unknown class '" + ShortText(name) +
                       "' (not a component, and a prefab is named by its file in assets/prefabs, without "
                       "folders)");
            const fs::path prefab = PrefabFile(name);
            if (!fs::is_regular_file(prefab))
                s.Fail("unknown class '" + ShortText(name) + "' (not a component and no prefab " +
                       ShortText(prefab.string(), 200) + ")");
            // If A places B and B places A, the stack holds both when A comes up again, and the
            // load stops here. The object budget could not replace this: a prefab naming itself in
            // its map's components would recurse without creating an object.
            if (prefabStack.count(name)) where.Fail("prefab '" + ShortText(name) + "' contains itself");
            prefabStack.insert(name);
            // A fresh Builder, so ids need to be unique only within each file and references do
            // not cross between a prefab and the file that places it. Scale and centre come from
            // the prefab's own map.
            Builder inner;
            inner.prefabStack = prefabStack;
            inner.budget = budget;
            // The prefab is built onto `go` itself, with its layers as children. Its own field
            // values are set during this call.
            auto roots = inner.Build(go, prefab);
            // Handing these on lets the placing object's properties set fields of the prefab's
            // root components. That happens after the prefab set its own values, so the placing
            // file overrides them.
            for (const LevelClass* c : roots) out.push_back(c);
            // Taken off again so that a sibling can use the same prefab. If the build throws, this
            // is skipped, but then the whole load is abandoned.
            prefabStack.erase(name);
        }
        return out;
    }

    // Creates the object, places it, reads the reserved properties, adds the components, runs the
    // shape hook, then sets fields and the active state. Until name and id are read, errors
    // identify the object by its index within the layer.
    void BuildObject(engine::GameObject& layerGo, const json& o, const std::string& layerLabel,
                     std::size_t index) {
        FieldSource where{file.string(), "number " + std::to_string(index) + " of " + layerLabel, ""};
        if (!o.is_object()) where.Fail("an object must be a JSON object, not " + Excerpt(o));
        const Members m{o, where};
        // The upper bound is that of a 32-bit int, because ids are narrowed to int for the table.
        const std::int64_t id = m.Whole("id", 0, 0, std::numeric_limits<std::int32_t>::max());
        const std::string name = m.Text("name", "");
        // Tiled has written the class under either member name. When "type" is present it is used,
        // even if it is empty.
        const std::string type = o.contains("type") ? m.Text("type", "") : m.Text("class", "");
        where.object = "'" + ShortText(name.empty() ? type : name) + "' (id " + std::to_string(id) + ")";
        // An absent id reads as 0 and fails here too. Zero must stay free, as references use it
        // for unset.
        if (id <= 0) where.Fail("an object without an id");
        if (engine::GameObject* other = table.Find(static_cast<int>(id))) {
            FieldSource s = where;
            s.field = "id";
            s.Fail("the id of object '" + ShortText(other->name()) + "' too; ids are unique in a file");
        }
        engine::GameObject* go =
            Create(name.empty() ? (type.empty() ? "object" : type) : name, layerGo.transform(), where);
        table.Add(static_cast<int>(id), go);
        // Pixel coordinates are only read here; where they land is checked in world units.
        constexpr double kAnyPixel = std::numeric_limits<double>::max();
        const double x = m.Number("x", 0, kAnyPixel), y = m.Number("y", 0, kAnyPixel);
        const double w = m.Number("width", 0, kAnyPixel), h = m.Number("height", 0, kAnyPixel);
        const double rot = m.Number("rotation", 0, kMaxRotation);
        const double r = rot * engine::kDeg2Rad;
        ObjectShape shape;
        double anchorX = x, anchorY = y;
        if (o.contains("polygon") || o.contains("polyline")) {
            const bool closed = o.contains("polygon");
            const char* field = closed ? "polygon" : "polyline";
            FieldSource s = where;
            s.field = field;
            shape.kind = closed ? ObjectShape::Polygon : ObjectShape::Polyline;
            // The list is known to exist from the test above, so the pointer is not null.
            const json& pts = *m.List(field);
            // A closed outline needs three points, an open one two.
            if (pts.size() < (closed ? 3u : 2u)) s.Fail("too few points");
            if (pts.size() > kMaxOutlinePoints)
                s.Fail(std::to_string(pts.size()) + " points; an outline has at most " +
                       std::to_string(kMaxOutlinePoints));
            for (std::size_t i = 0; i < pts.size(); ++i) {
                FieldSource at = where;
                at.field = std::string(field) + "[" + std::to_string(i) + "]";
                if (!pts[i].is_object())
                    at.Fail("a point is {\"x\": ..., \"y\": ...}, not " + Excerpt(pts[i]));
                const Members point{pts[i], at};
                const double px = point.Number("x", 0, kAnyPixel) * upp,
                             py = point.Number("y", 0, kAnyPixel) * upp;
                if (!(std::fabs(px) <= kWorldExtent && std::fabs(py) <= kWorldExtent))
                    at.Fail("lies " + Members::Short(std::max(std::fabs(px), std::fabs(py))) +
                            " units from the object; the world reaches " + Members::Short(kWorldExtent));
                // Points are relative to the object, so they are scaled but not shifted by the
                // origin. At 0.01 units per pixel, {"x": 50, "y": -20} becomes (0.5, 0.2).
                shape.points.push_back({static_cast<float>(px), static_cast<float>(-py)});
            }
        } else if (m.Flag("point", false) || (w == 0 && h == 0)) {
            // Only an object with both sides 0 becomes a point here without the flag; with one
            // side 0 it stays a flat box.
            shape.kind = ObjectShape::Point;
        } else {
            shape.kind = m.Flag("ellipse", false) ? ObjectShape::Ellipse : ObjectShape::Rectangle;
            shape.size = {Length(w, where, "width"), Length(h, where, "height")};
            // Tiled places rectangles by their top-left corner and turns them about it.
            anchorX = x + std::cos(r) * w / 2 - std::sin(r) * h / 2;
            // A 40 by 20 box at (100, 100) turned by 90 degrees gets its centre at (100 - 10, 100
            // + 20), that is (90, 120).
            anchorY = y + std::sin(r) * w / 2 + std::cos(r) * h / 2;
        }
        const engine::Vector2 world = ToWorld(anchorX, anchorY, where);
        // Map coordinates are local to the map's root (a prefab sits where it is placed).
        go->transform()->SetLocalPosition({world.x, world.y, 0});
        // Tiled counts clockwise turns as positive; with y pointing up the sense is reversed,
        // hence the minus.
        go->transform()->SetLocalEulerZ(static_cast<float>(-rot));

        const auto props = ReadProperties(o, where);
        ObjectLook look;
        // "visible" is only the starting value: an "active" property replaces it in either
        // direction.
        bool active = m.Flag("visible", true);
        for (const Property& p : props) {
            FieldSource s = where;
            s.field = p.name;
            if (p.name == "tag") {
                go->SetTag(ToString(p.value, s));
            } else if (p.name == "layer") {
                const std::string ln = ToString(p.value, s);
                const int l = Hooks().layerByName ? Hooks().layerByName(ln) : -1;
                // Without a layerByName hook each layer name ends here, as the index stays -1.
                if (l < 0) s.Fail("unknown layer '" + ShortText(ln) + "'");
                go->SetLayer(l);
            } else if (p.name == "active") {
                active = ToBool(p.value, s);
            } else if (p.name == "z") {
                // Reads the position back so that the x and y set above are kept.
                auto pos = go->transform()->localPosition();
                pos.z = ToFloat(p.value, s);
                go->transform()->SetLocalPosition(pos);
            } else if (p.name == "flipX" || p.name == "flipY") {
                if (ToBool(p.value, s)) {
                    auto sc = go->transform()->localScale();
                    (p.name == "flipX" ? sc.x : sc.y) *= -1;
                    go->transform()->SetLocalScale(sc);
                }
            } else if (p.name == "color") {
                // Lets the shape hook tell a colour given in the file from the default one.
                look.hasColor = true;
                look.color = ToColor(p.value, s);
            } else if (p.name == "sprite") {
                look.sprite = ToString(p.value, s);
            } else if (p.name == "sortingOrder") {
                look.sortingOrder = ToInt(p.value, s);
            } else if (p.name == "collider") {
                look.collider = ToBool(p.value, s);
            } else if (p.name == "moves") {
                look.moves = ToBool(p.value, s);
            } else if (p.name == "parent") {
                const int pid = ToObjectId(p.value, s);
                engine::Ref<engine::GameObject> child = go;
                // Deferred because the parent may stand later in the file than its child.
                later.push_back([child, pid, s](const ObjectTable& t) {
                    engine::GameObject* parent = t.Find(pid);
                    if (!parent)
                        s.Fail("refers to object id " + std::to_string(pid) + ", which is not in the file");
                    // Steps run in turn, so earlier parent links already count. If A names B and B
                    // names A, A is put under B first, and then B finds A among its descendants
                    // and fails.
                    if (parent == child.get() || parent->transform()->IsChildOf(child->transform()))
                        s.Fail("an object cannot be its own parent");
                    child->transform()->SetParent(parent->transform(), true);
                });
            }
        }
        // Components first, so the shape hook sees the body they declare.
        const auto classes = AddClasses(*go, type, where);
        if (Hooks().shape) {
            try {
                Hooks().shape(*go, shape, look, where);
            } catch (const LevelError&) {
                throw;
            } catch (const std::exception& e) {
                FieldSource s = where;
                // The hook's error is reported under the member that gave the geometry; a
                // rectangle, an ellipse and a point all use "width".
                s.field = shape.kind == ObjectShape::Polygon    ? "polygon"
                          : shape.kind == ObjectShape::Polyline ? "polyline"
                                                                : "width";
                s.Fail(e.what());
            }
        }
        // Set after the hook, so a value from the file is written over what the hook may have put
        // in the same field.
        ApplyFields(*go, classes, props, where);
        // Switched off last, when the object is complete but for the deferred steps.
        if (!active) go->SetActive(false);
    }

    // Each layer becomes an object under its parent, without a position of its own. Offsets are
    // summed on the way down instead: a layer with offsetx 5 in a group with 10 passes 15 to its
    // objects.
    void BuildLayers(engine::GameObject& parent, const json& layers, double offX, double offY) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const json& layer = layers[i];
            FieldSource where{file.string(), "layer number " + std::to_string(i), ""};
            if (!layer.is_object()) where.Fail("a layer must be a JSON object, not " + Excerpt(layer));
            const Members m{layer, where};
            const std::string lname = m.Text("name", "layer");
            where.object = "layer '" + ShortText(lname) + "'";
            const std::string ltype = m.Text("type", "");
            engine::GameObject* lgo = Create(lname, parent.transform(), where);
            if (!m.Flag("visible", true)) lgo->SetActive(false);
            // An offset moves every object of the layer; ToWorld checks where they land.
            const double ox = offX + m.Number("offsetx", 0, std::numeric_limits<double>::max()),
                         oy = offY + m.Number("offsety", 0, std::numeric_limits<double>::max());
            if (ltype == "group") {
                if (const json* inner = m.List("layers")) BuildLayers(*lgo, *inner, ox, oy);
            } else if (ltype == "objectgroup") {
                // Moving the origin back by the offset moves the objects forward by it: with
                // origin 400 and offset 15 the origin is 385, so an object at 400 lies 15 pixels
                // right of the centre. The old origin is put back afterwards, or the next layer
                // would inherit the shift.
                const double saveX = originX, saveY = originY;
                originX -= ox;
                originY -= oy;
                if (const json* objects = m.List("objects"))
                    for (std::size_t k = 0; k < objects->size(); ++k)
                        BuildObject(*lgo, (*objects)[k], where.object, k);
                originX = saveX;
                originY = saveY;
            } else {
                where.field = "type";
                where.Fail("only object layers and groups are used; found '" + ShortText(ltype) + "'");
            }
        }
    }

    // Returns the bindings of the root's components.
    std::vector<const LevelClass*> Build(engine::GameObject& root, const fs::path& path) {
        std::string text;
        try {
            text = engine::Json::ReadFile(path, kMaxFileBytes);
        } catch (const engine::JsonError& e) {
            // Turned into a LevelError, so that callers see one kind of error for reading, parsing
            // and content.
            throw LevelError(e.what());
        }
        return Build(root, path, text);
    }

    std::vector<const LevelClass*> Build(engine::GameObject& root, const fs::path& path,
                                         std::string_view text) {
        // Kept for the messages of BuildLayers and BuildObject, which are not given the path.
        file = path;
        json map;
        try {
            map =
                engine::Json::Parse(text, path.string(), {.maxBytes = kMaxFileBytes, .maxDepth = kMaxDepth});
        } catch (const engine::JsonError& e) {
            throw LevelError(e.what());
        }
        FieldSource where{path.string(), "(the map)", ""};
        if (!map.is_object()) where.Fail("not a Tiled map");
        const Members m{map, where};
        if (m.Text("type", "") != "map") where.Fail("not a Tiled map");
        if (m.Text("orientation", "orthogonal") != "orthogonal") {
            where.field = "orientation";
            where.Fail("must be orthogonal");
        }
        const auto props = ReadProperties(map, where);
        std::string components;
        bool haveUpp = false;
        for (const Property& p : props) {
            FieldSource s = where;
            s.field = p.name;
            if (p.name == "unitsPerPixel") {
                const PropertyValue& v = p.value;
                if (!v.value.is_number() || (v.type != "float" && v.type != "int")) ToFloat(v, s);
                // Read as a double because a float holds 0.01 only as about 0.0099999998, which
                // would carry into each coordinate.
                upp = v.value.get<double>();
                if (!(upp >= kMinUnitsPerPixel && upp <= kMaxUnitsPerPixel))
                    s.Fail("must be from " + Members::Short(kMinUnitsPerPixel) + " to " +
                           Members::Short(kMaxUnitsPerPixel) + " (levels use 0.01), not " +
                           Members::Short(upp));
                haveUpp = true;
            } else if (p.name == "components") {
                components = ToString(p.value, s);
            }
        }
        if (!haveUpp) {
            where.field = "unitsPerPixel";
            where.Fail("missing: say how many world units one pixel is (for example 0.01)");
        }
        // Whole numbers of at most kMaxMapPixels each, so their products fit.
        auto pixels = [&](const char* count, const char* size) {
            const std::int64_t n = m.Whole(count, 0, 0, kMaxMapPixels) * m.Whole(size, 0, 0, kMaxMapPixels);
            if (n > kMaxMapPixels) {
                FieldSource s = where;
                s.field = count;
                s.Fail(std::string(count) + " x " + size + " is " + std::to_string(n) + " pixels; at most " +
                       std::to_string(kMaxMapPixels));
            }
            return static_cast<double>(n);
        };
        // 40 tiles of 32 pixels make 1280, so the origin lies at 640. A missing count or size
        // reads as 0 and puts the origin at pixel 0.
        originX = pixels("width", "tilewidth") / 2;
        originY = pixels("height", "tileheight") / 2;
        // Needs the scale and components read above. The root's components are added before its
        // layers are built, and their fields are set after.
        auto rootClasses = AddClasses(root, components, where);
        if (const json* layers = m.List("layers")) BuildLayers(root, *layers, 0, 0);
        ApplyFields(root, rootClasses, props, where);
        // Now the table holds each object of this file, so references and parents can be resolved
        // in the order they were queued. A prefab has run its own steps by then, in its nested
        // Build.
        for (auto& step : later) step(table);
        later.clear();
        return rootClasses;
    }
};

}  // namespace

namespace {

// Passes on either a path, or a path and a text, and so picks the matching Build overload.
template <class... Source>
void LoadInto(engine::GameObject& root, const Source&... source) {
    Builder b;
    try {
        b.Build(root, source...);
    } catch (...) {
        // Leave nothing half-built behind.
        while (root.transform()->childCount() > 0) {
            engine::GameObject* child = root.transform()->GetChild(0)->gameObject();
            // Detaching is what lowers childCount and lets the loop end, whenever Destroy takes
            // effect. The loop removes children that were there before the load as well, so pass a
            // root without children.
            child->transform()->SetParent(nullptr, false);
            engine::Destroy(child);
        }
        throw;
    }
}

}  // namespace

void LoadTiledMap(engine::GameObject& root, const fs::path& file) {
    LoadInto(root, file);
}

// The map comes from `text` instead of the disk; `file` serves to name it in errors. Prefabs it
// uses are still read from their files.
void LoadTiledMapText(engine::GameObject& root, std::string_view text, const fs::path& file) {
    LoadInto(root, file, text);
}

// Checks a map by really building it, prefabs and references included, so it refuses what a load
// with the same hooks refuses. The outcome is an exception or nothing.
void ValidateTiledMap(const fs::path& file) {
    // The holder owns the throwaway root and destroys it on leaving the function, also when the
    // load throws.
    engine::Prefab tpl(engine::GameObject::CreateTemplate("validate"),
                       [](engine::GameObject* g) { engine::Destroy(g); });
    LoadTiledMap(*tpl, file);
}

}  // namespace Zorvin::Levels
