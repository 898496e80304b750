/*
 * Builds a tree of game objects under a given root from a Tiled map saved as JSON, and reports bad
 * input by file, object and field. A Builder reads the map's own properties, then walks the layers
 * and gives each object its components, shape and field values. Class names are looked up in the
 * hooks' class table, and names not found there are prefab maps, built in place by a nested
 * Builder. References and parents wait in a deferred list until the whole file is read. The hooks
 * must be filled in before the first load.
 */
#include "level/TiledLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Paths.h"
#include "engine/Resources.h"

namespace Zorvin::Levels {
namespace fs = std::filesystem;
using nlohmann::json;

// One shared set, made on first use, so code that fills it during static initialisation does not
// depend on the order in which source files are initialised.
LoaderHooks& Hooks() {
    static LoaderHooks h;
    return h;
}

// The name is the one written as an object's class: "bush" leads to prefabs/bush.tmj in the assets
// folder.
fs::path PrefabFile(const std::string& name) {
    return engine::Paths::AssetsDir() / "prefabs" / (name + ".tmj");
}

namespace {

// Names that BuildObject handles itself and ApplyFields passes over. Keep the two in step: a name
// handled there but missing here would also be looked up as a component field and fail as unknown.
// A component field that shares one of these names can still be set as Class.field.
const std::set<std::string> kReserved = {"tag",   "layer", "active", "parent",       "z",       "flipX",
                                         "flipY", "color", "sprite", "sortingOrder", "collider"};

// A property value as Tiled stores it: {"name", "type", "value"}.
struct PropertyValue {
    std::string type;  // bool, int, float, string, color, object, file
    json value;
};

// The objects of one file by id, for the references resolved once every object exists.
class ObjectTable {
public:
    // Ids are unique within one file only. If an id is added twice, the later object replaces the
    // earlier one.
    void Add(int id, engine::GameObject* go) { byId_[id] = go; }
    engine::GameObject* Find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::map<int, engine::GameObject*> byId_;
};

using Deferred = std::vector<std::function<void(const ObjectTable&)>>;

// --- Tiled values to field values -------------------------------------------------------------

[[noreturn]] void Wrong(const PropertyValue& v, const FieldSource& s, const char* want) {
    // Shows the value as JSON, so a quoted number is easy to spot: expected a float, got a string
    // property ("3").
    s.Fail(std::string("expected ") + want + ", got a " + v.type + " property (" + v.value.dump() + ")");
}

// Splits on commas and allows spaces around each number, so "1.5, -2" gives two entries. Empty
// text gives an empty list, which callers catch by its size; an empty part between two commas is
// an error.
std::vector<float> Numbers(const std::string& text, const FieldSource& s) {
    std::vector<float> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stof(part, &used));
            while (used < part.size() && part[used] == ' ') ++used;
            // Caught just below, so "2x", where only one of two characters is read, gets the same
            // message as text that is no number at all.
            if (used != part.size()) throw std::invalid_argument(part);
        } catch (const std::exception&) {
            s.Fail("'" + text + "' is not a list of numbers like \"1.5,-2\"");
        }
    }
    return out;
}

// Takes int properties too, so a whole number need not be retyped as a float in the editor.
float ToFloat(const PropertyValue& v, const FieldSource& s) {
    if ((v.type == "float" || v.type == "int") && v.value.is_number()) return v.value.get<float>();
    Wrong(v, s, "a float");
}
// Strict the other way round: a float property is refused even when its value is whole, rather
// than rounded.
int ToInt(const PropertyValue& v, const FieldSource& s) {
    if (v.type == "int" && v.value.is_number_integer()) return v.value.get<int>();
    Wrong(v, s, "an int");
}
bool ToBool(const PropertyValue& v, const FieldSource& s) {
    if (v.type == "bool" && v.value.is_boolean()) return v.value.get<bool>();
    Wrong(v, s, "a bool");
}
std::string ToString(const PropertyValue& v, const FieldSource& s) {
    if ((v.type == "string" || v.type == "file") && v.value.is_string()) return v.value.get<std::string>();
    Wrong(v, s, "a string");
}
// The length is tested before the scan because "#ffcc0000" would also match the three-pair pattern
// and be read with its alpha as red. For example, "#80ff0000" gives alpha 128/255, about 0.5, and
// full red. An empty string, an unset colour, becomes clear.
engine::Color ToColor(const PropertyValue& v, const FieldSource& s) {
    if (v.type != "color" || !v.value.is_string()) Wrong(v, s, "a color");
    const std::string t = v.value.get<std::string>();
    unsigned a = 255, r = 0, g = 0, b = 0;
    // Tiled writes #AARRGGBB, or #RRGGBB when the colour is opaque.
    if (t.size() == 9 && std::sscanf(t.c_str(), "#%2x%2x%2x%2x", &a, &r, &g, &b) == 4) {
    } else if (t.size() == 7 && std::sscanf(t.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (t.empty()) {
        return engine::Color::clear();
    } else {
        s.Fail("'" + t + "' is not a colour like #ffcc0000");
    }
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Vectors are written as string properties, so ToString checks the type before the text is split.
engine::Vector2 ToVector2(const PropertyValue& v, const FieldSource& s) {
    const auto n = Numbers(ToString(v, s), s);
    if (n.size() != 2) s.Fail("expected two numbers \"x,y\"");
    return {n[0], n[1]};
}
engine::Vector3 ToVector3(const PropertyValue& v, const FieldSource& s) {
    const auto n = Numbers(ToString(v, s), s);
    if (n.size() != 2 && n.size() != 3) s.Fail("expected \"x,y\" or \"x,y,z\"");
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}
// The id may be 0, which stands for no object; callers decide whether that is allowed.
int ToObjectId(const PropertyValue& v, const FieldSource& s) {
    if (v.type == "object" && v.value.is_number_integer()) return v.value.get<int>();
    Wrong(v, s, "an object reference");
}

// A new ValueType needs a case here, or its fields end in the error after the switch.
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

// The match is exact, including case; a miss lists the accepted names in the message.
int ToMember(const engine::FieldInfo& field, const PropertyValue& v, const FieldSource& s) {
    const std::string text = ToString(v, s);
    std::string all;
    for (const engine::EnumMember& m : field.members) {
        if (m.name == text) return m.value;
        all += (all.empty() ? "" : ", ") + m.name;
    }
    s.Fail("'" + text + "' is not one of " + all);
}

// Sets one field of `c` from a property; references wait in `later` until every object of the
// file exists. `index` is the entry of a list field.
void SetField(const engine::FieldInfo& field, engine::Component& c, const PropertyValue& v, size_t index,
              const FieldSource& s, Deferred& later) {
    if (field.isReference()) {
        const int id = ToObjectId(v, s);
        // An unset entry of a list is a gap; an unset single reference is none.
        if (id == 0 && field.kind == engine::FieldKind::Ref) {
            // Clearing needs no other object, so it is done at once and can also undo a reference
            // that a prefab has set.
            field.setRef(c, nullptr, 0);
            return;
        }
        engine::Ref<engine::Component> owner = &c;
        // `field` is captured by address, so the class's field list must outlive the load; `s` is
        // copied because the caller's is gone by then. An id of 0 in a list entry ends up here and
        // fails, since no object may have that id.
        later.push_back([&field, owner, index, id, s](const ObjectTable& table) {
            engine::GameObject* go = table.Find(id);
            if (!go) s.Fail("refers to object id " + std::to_string(id) + ", which is not in the file");
            if (owner && !field.setRef(*owner, go, index))
                s.Fail("object '" + go->name() + "' has no " + field.target);
        });
        return;
    }
    const engine::FieldValue value = field.kind == engine::FieldKind::Enum
                                         ? engine::FieldValue(ToMember(field, v, s))
                                         : ToValue(field.type, v, s);
    try {
        field.set(c, value);
    } catch (const LevelError&) {
        // This error already names its place; the wider handler below would wrap it a second time.
        throw;
    } catch (const std::exception& e) {
        // A value the component refuses, or a resource it cannot find.
        s.Fail(e.what());
    }
}

// Blank parts are dropped and spaces trimmed: "A, B,,C" gives A, B and C.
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

struct Property {
    std::string name;
    PropertyValue value;
};

// Keeps the file's order. A missing list counts as empty, and a property without a type is taken
// as a string, which is Tiled's default. The value may be any JSON here; the converters check it
// against the type later.
std::vector<Property> ReadProperties(const json& owner, const FieldSource& where) {
    std::vector<Property> out;
    auto it = owner.find("properties");
    if (it == owner.end()) return out;
    if (!it->is_array()) where.Fail("'properties' must be a list");
    for (const json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            where.Fail("a property without name or value");
        Property prop;
        prop.name = p["name"].get<std::string>();
        prop.value.type = p.value("type", std::string("string"));
        prop.value.value = p["value"];
        out.push_back(std::move(prop));
    }
    return out;
}

// Reads one file. Each prefab gets a Builder of its own, so ids, scale and origin of different
// files do not mix; only the stack of prefab names is handed down.
struct Builder {
    fs::path file;
    std::string fileText;  // for messages
    // Build replaces this value before anything is placed, as it refuses a map without
    // unitsPerPixel.
    float upp = 0.01f;
    float originX = 0, originY = 0;
    ObjectTable table;
    Deferred later;
    // Prefabs now being built around this file, used to stop a prefab that contains itself through
    // any number of steps.
    std::set<std::string> prefabStack;

    // Tiled counts y downwards, the world upwards. With 0.01 units per pixel and the origin at
    // (960, 540), pixel (1060, 440) becomes (1, 1).
    engine::Vector2 ToWorld(float px, float py) const {
        return {(px - originX) * upp, -(py - originY) * upp};
    }

    // Applies fields to the components listed for this object.
    void ApplyFields(engine::GameObject& go, const std::vector<const LevelClass*>& classes,
                     const std::vector<Property>& props, FieldSource where) {
        // Properties are applied in file order, so of two with the same name the later one wins.
        for (const Property& p : props) {
            if (kReserved.count(p.name) || p.name == "components" || p.name == "unitsPerPixel") continue;
            where.field = p.name;
            std::string cls, field = p.name;
            // "MoveCarTrap.rbs[2]" is split into class MoveCarTrap, key rbs and index 2; without a
            // dot, every component of the object is searched.
            if (auto dot = p.name.find('.'); dot != std::string::npos) {
                cls = p.name.substr(0, dot);
                field = p.name.substr(dot + 1);
            }
            std::string key = field;
            const bool entry = field.find('[') != std::string::npos;
            size_t index = 0;
            if (entry) {
                const auto br = field.find('[');
                if (field.back() != ']') where.Fail("a list entry is written name[0], name[1], ...");
                key = field.substr(0, br);
                try {
                    const int n = std::stoi(field.substr(br + 1));
                    // Joins the handler below, so a negative index and one that is not a number
                    // give the same message.
                    if (n < 0) throw std::out_of_range("negative");
                    index = static_cast<size_t>(n);
                } catch (const std::exception&) {
                    where.Fail("the list index must be a number from 0");
                }
            }
            const LevelClass* target = nullptr;
            const engine::FieldInfo* info = nullptr;
            for (const LevelClass* c : classes) {
                if (!cls.empty() && c->name() != cls) continue;
                const engine::FieldInfo* f = c->fields->Find(key);
                // A list field must be written with an index and a plain field without one; a
                // mismatch is passed over and ends as an unknown field, as does a field not marked
                // as authored.
                if (!f || !f->authored || (f->kind == engine::FieldKind::RefList) != entry) continue;
                if (info)
                    where.Fail("more than one component of this object has this field; write Class.field");
                target = c;
                info = f;
            }
            if (!info) {
                // Tells a wrong class name from a wrong field name, so the message points to the
                // right half of "Class.field".
                if (!cls.empty() && std::none_of(classes.begin(), classes.end(),
                                                 [&](const LevelClass* c) { return c->name() == cls; }))
                    where.Fail("the object has no component '" + cls + "'");
                where.Fail("unknown field");
            }
            FieldSource s = where;
            s.field = field;
            // The dereference relies on `classes` holding only classes that AddClasses has put on
            // this very object.
            SetField(*info, *target->find(go), p.value, index, s, later);
        }
    }

    // Adds the object's classes: level classes, or prefabs built in place.
    std::vector<const LevelClass*> AddClasses(engine::GameObject& go, const std::string& list,
                                              const FieldSource& where) {
        std::vector<const LevelClass*> out;
        for (const std::string& name : SplitClasses(list)) {
            // Components come first, so a prefab with the same name as a component is never
            // reached.
            if (const LevelClass* c = Hooks().classes ? Hooks().classes->Find(name) : nullptr) {
                c->add(go);
                out.push_back(c);
                continue;
            }
            const fs::path prefab = PrefabFile(name);
            if (!fs::is_regular_file(prefab)) {
                FieldSource s = where;
                s.field = "type";
                s.Fail("unknown class '" + name + "' (not a component and no prefab " + prefab.string() +
                       ")");
            }
            if (prefabStack.count(name)) where.Fail("prefab '" + name + "' contains itself");
            // Entered before the copy handed to the inner Builder, so that a prefab A that uses B,
            // which uses A again, is caught. It is taken out afterwards, so the same prefab may
            // appear again beside this one.
            prefabStack.insert(name);
            Builder inner;
            inner.prefabStack = prefabStack;
            // The prefab's root is this object itself, not a child. The inner Build has set the
            // prefab's own fields and references by the time it returns, and handing its root
            // classes to the caller lets the placing object's properties override them.
            auto roots = inner.Build(go, prefab);
            for (const LevelClass* c : roots) out.push_back(c);
            prefabStack.erase(name);
        }
        return out;
    }

    // Creates one object and sets it up in a fixed order: placement, reserved properties,
    // components, shape hook, then component fields.
    void BuildObject(engine::GameObject& layerGo, const json& o) {
        const int id = o.value("id", 0);
        const std::string name = o.value("name", std::string());
        // Tiled has used both keys for an object's class, so "class" is read when "type" is
        // absent.
        const std::string type = o.value("type", o.value("class", std::string()));
        FieldSource where{file.string(),
                          "'" + (name.empty() ? type : name) + "' (id " + std::to_string(id) + ")", ""};
        // Zero must stay free, as a reference with id 0 means none.
        if (id <= 0) where.Fail("an object without an id");
        engine::GameObject* go = engine::GameObject::Create(
            name.empty() ? (type.empty() ? "object" : type) : name, layerGo.transform());
        table.Add(id, go);
        const float x = o.value("x", 0.0f), y = o.value("y", 0.0f);
        const float w = o.value("width", 0.0f), h = o.value("height", 0.0f);
        const float rot = o.value("rotation", 0.0f);
        const float r = rot * engine::kDeg2Rad;
        ObjectShape shape;
        engine::Vector2 anchorPx{x, y};
        // Tested before the size, because polygons and polylines have no width or height and would
        // otherwise be taken for points.
        if (o.contains("polygon") || o.contains("polyline")) {
            const bool closed = o.contains("polygon");
            shape.kind = closed ? ObjectShape::Polygon : ObjectShape::Polyline;
            const json& pts = closed ? o["polygon"] : o["polyline"];
            if (!pts.is_array() || pts.size() < (closed ? 3u : 2u)) {
                where.field = closed ? "polygon" : "polyline";
                where.Fail("too few points");
            }
            // Points are relative to the object's position, so they are scaled and flipped in y,
            // but the map origin is not subtracted.
            for (const json& p : pts)
                shape.points.push_back({p.value("x", 0.0f) * upp, -p.value("y", 0.0f) * upp});
        } else if (o.value("point", false) || (w == 0 && h == 0)) {
            shape.kind = ObjectShape::Point;
        } else {
            shape.kind = o.value("ellipse", false) ? ObjectShape::Ellipse : ObjectShape::Rectangle;
            shape.size = {w * upp, h * upp};
            // Tiled places rectangles by their top-left corner and turns them about it.
            anchorPx = {x + std::cos(r) * w / 2 - std::sin(r) * h / 2,
                        y + std::sin(r) * w / 2 + std::cos(r) * h / 2};
        }
        // With rectangles the anchor is now the centre: a 40 by 20 one at (100, 100) gives (120,
        // 110) unturned and (90, 120) when turned by 90 degrees.
        const engine::Vector2 world = ToWorld(anchorPx.x, anchorPx.y);
        // Map coordinates are local to the map's root (a prefab sits where it is placed).
        go->transform()->SetLocalPosition({world.x, world.y, 0});
        // Tiled turns clockwise for positive angles, the engine the other way.
        go->transform()->SetLocalEulerZ(-rot);

        const auto props = ReadProperties(o, where);
        ObjectLook look;
        // The editor's visibility is only the default; an "active" property overrides it.
        bool active = o.value("visible", true);
        for (const Property& p : props) {
            FieldSource s = where;
            s.field = p.name;
            if (p.name == "tag") {
                go->SetTag(ToString(p.value, s));
            } else if (p.name == "layer") {
                const std::string ln = ToString(p.value, s);
                // Without a layer hook every name counts as unknown, so a map that uses "layer"
                // does not load.
                const int l = Hooks().layerByName ? Hooks().layerByName(ln) : -1;
                if (l < 0) s.Fail("unknown layer '" + ln + "'");
                go->SetLayer(l);
            } else if (p.name == "active") {
                active = ToBool(p.value, s);
            } else if (p.name == "z") {
                // Changes only the depth of the position set above.
                auto pos = go->transform()->localPosition();
                pos.z = ToFloat(p.value, s);
                go->transform()->SetLocalPosition(pos);
            } else if (p.name == "flipX" || p.name == "flipY") {
                if (ToBool(p.value, s)) {
                    // Mirrors through the scale, so flipX and flipY can be combined; a false value
                    // leaves the scale as it is.
                    auto sc = go->transform()->localScale();
                    (p.name == "flipX" ? sc.x : sc.y) *= -1;
                    go->transform()->SetLocalScale(sc);
                }
            } else if (p.name == "color") {
                look.hasColor = true;
                look.color = ToColor(p.value, s);
            } else if (p.name == "sprite") {
                look.sprite = ToString(p.value, s);
            } else if (p.name == "sortingOrder") {
                look.sortingOrder = ToInt(p.value, s);
            } else if (p.name == "collider") {
                look.collider = ToBool(p.value, s);
            } else if (p.name == "parent") {
                const int pid = ToObjectId(p.value, s);
                engine::Ref<engine::GameObject> child = go;
                // Waits because the parent may come later in the file. An id of 0 is an error
                // here, as it is never in the table.
                later.push_back([child, pid, s](const ObjectTable& t) {
                    engine::GameObject* parent = t.Find(pid);
                    if (!parent)
                        s.Fail("refers to object id " + std::to_string(pid) + ", which is not in the file");
                    // Also catches loops across several objects: once A is placed under B, a
                    // request to place B under A finds that A is already a child of B.
                    if (parent == child.get() || parent->transform()->IsChildOf(child->transform()))
                        s.Fail("an object cannot be its own parent");
                    child->transform()->SetParent(parent->transform(), true);
                });
            }
        }
        // Components first, so the shape hook sees the body they declare.
        const auto classes = AddClasses(*go, type, where);
        // Runs before this object's own fields are applied, so the hook cannot count on their
        // values.
        if (Hooks().shape) Hooks().shape(*go, shape, look, where);
        ApplyFields(*go, classes, props, where);
        // Done after the setup above but before deferred references and parents are bound, so
        // those steps also run on inactive objects.
        if (!active) go->SetActive(false);
    }

    void BuildLayers(engine::GameObject& parent, const json& layers, float offX, float offY) {
        for (const json& layer : layers) {
            const std::string lname = layer.value("name", std::string("layer"));
            const std::string ltype = layer.value("type", std::string());
            // Layer objects are not entered in the id table, so references cannot name them.
            engine::GameObject* lgo = engine::GameObject::Create(lname, parent.transform());
            if (!layer.value("visible", true)) lgo->SetActive(false);
            const float ox = offX + layer.value("offsetx", 0.0f), oy = offY + layer.value("offsety", 0.0f);
            if (ltype == "group") {
                // Offsets add up on the way down: a layer offset by 10 in a group offset by 50 is
                // moved by 60.
                BuildLayers(*lgo, layer.value("layers", json::array()), ox, oy);
            } else if (ltype == "objectgroup") {
                const float saveX = originX, saveY = originY;
                // The offset goes into the origin, not into the layer object's position. With the
                // origin at 960 and an offset of 50, pixel 960 is measured from 910 and lands 50
                // pixels to the right.
                originX -= ox;
                originY -= oy;
                for (const json& o : layer.value("objects", json::array())) BuildObject(*lgo, o);
                // Put back for the next layer, which must not inherit this one's offset.
                originX = saveX;
                originY = saveY;
            } else {
                // Tile and image layers are refused rather than skipped, so artwork placed on them
                // does not vanish unnoticed.
                FieldSource{file.string(), "layer '" + lname + "'", "type"}.Fail(
                    "only object layers and groups are used; found '" + ltype + "'");
            }
        }
    }

    // Returns the bindings of the root's components.
    std::vector<const LevelClass*> Build(engine::GameObject& root, const fs::path& path) {
        // The order matters: scale and origin are needed to place objects, root components must
        // exist before their fields are set, and deferred steps need the complete id table.
        file = path;
        std::ifstream in(path);
        if (!in) throw LevelError(path.string() + ": cannot be read");
        json map;
        try {
            map = json::parse(in);
        } catch (const json::exception& e) {
            throw LevelError(path.string() + ": not valid JSON: " + e.what());
        }
        FieldSource where{path.string(), "(the map)", ""};
        if (!map.is_object() || map.value("type", std::string()) != "map") where.Fail("not a Tiled map");
        if (map.value("orientation", std::string("orthogonal")) != "orthogonal") {
            where.field = "orientation";
            where.Fail("must be orthogonal");
        }
        const auto props = ReadProperties(map, where);
        std::string components;
        bool haveUpp = false;
        for (const Property& p : props) {
            FieldSource s = where;
            s.field = p.name;
            // These two are picked out early because they control how the rest is built;
            // ApplyFields skips them later.
            if (p.name == "unitsPerPixel") {
                upp = ToFloat(p.value, s);
                // Written as a negation so that NaN is refused as well.
                if (!(upp > 0)) s.Fail("must be above 0");
                haveUpp = true;
            } else if (p.name == "components") {
                components = ToString(p.value, s);
            }
        }
        if (!haveUpp) {
            where.field = "unitsPerPixel";
            where.Fail("missing: say how many world units one pixel is (for example 0.01)");
        }
        // Puts the root at the centre of the map: 30 tiles of 64 pixels give an origin of 960.
        originX = map.value("width", 0) * map.value("tilewidth", 0) / 2.0f;
        originY = map.value("height", 0) * map.value("tileheight", 0) / 2.0f;
        const auto rootClasses = AddClasses(root, components, where);
        BuildLayers(root, map.value("layers", json::array()), 0, 0);
        ApplyFields(root, rootClasses, props, where);
        // The table holds only this file's objects, so a reference cannot reach into a prefab or
        // out of it. Steps must not add to `later` while this loop walks it.
        for (auto& step : later) step(table);
        later.clear();
        return rootClasses;
    }
};

}  // namespace

// Give it a root without children of its own, since a failed load removes every child found there.
// The original error is passed on to the caller after the cleanup.
void LoadTiledMap(engine::GameObject& root, const fs::path& file) {
    Builder b;
    try {
        b.Build(root, file);
    } catch (...) {
        // Leave nothing half-built behind.
        while (root.transform()->childCount() > 0) {
            engine::GameObject* child = root.transform()->GetChild(0)->gameObject();
            // Detached first, so the child count falls with each pass and the loop ends even if
            // Destroy does not remove the object at once.
            child->transform()->SetParent(nullptr, false);
            engine::Destroy(child);
        }
        throw;
    }
}

// Checks a file by really loading it into a throwaway template, so it applies the same rules and
// hooks as a normal load, prefabs included. It returns quietly if the file is good and throws the
// loader's error if not.
void ValidateTiledMap(const fs::path& file) {
    engine::Prefab tpl(engine::GameObject::CreateTemplate("validate"),
                       [](engine::GameObject* g) { engine::Destroy(g); });
    LoadTiledMap(*tpl, file);
}

}  // namespace Zorvin::Levels
