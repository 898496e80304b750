#include "level/TiledLoader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Paths.h"
#include "engine/Resources.h"

namespace Zorvin::Levels {
namespace fs = std::filesystem;
using nlohmann::json;

LoaderHooks& Hooks() {
    static LoaderHooks h;
    return h;
}

fs::path PrefabFile(const std::string& name) {
    return engine::Paths::AssetsDir() / "prefabs" / (name + ".tmj");
}

namespace {

const std::set<std::string> kReserved = {"tag",   "layer", "active", "parent",       "z",        "flipX",
                                         "flipY", "color", "sprite", "sortingOrder", "collider", "moves"};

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

struct Builder {
    fs::path file;
    std::string fileText;  // for messages
    float upp = 0.01f;
    float originX = 0, originY = 0;
    ObjectTable table;
    Deferred later;
    std::set<std::string> prefabStack;

    engine::Vector2 ToWorld(float px, float py) const {
        return {(px - originX) * upp, -(py - originY) * upp};
    }

    // Applies fields to the components listed for this object.
    void ApplyFields(engine::GameObject& go, const std::vector<const ClassBinding*>& classes,
                     const std::vector<Property>& props, FieldSource where) {
        for (const Property& p : props) {
            if (kReserved.count(p.name) || p.name == "components" || p.name == "unitsPerPixel") continue;
            where.field = p.name;
            std::string cls, field = p.name;
            if (auto dot = p.name.find('.'); dot != std::string::npos) {
                cls = p.name.substr(0, dot);
                field = p.name.substr(dot + 1);
            }
            std::string key = field;
            if (auto br = field.find('['); br != std::string::npos) {
                if (field.back() != ']') where.Fail("a list entry is written name[0], name[1], ...");
                key = field.substr(0, br) + "[]";
                try {
                    if (std::stoi(field.substr(br + 1)) < 0) throw std::out_of_range("negative");
                } catch (const std::exception&) {
                    where.Fail("the list index must be a number from 0");
                }
            }
            const ClassBinding* target = nullptr;
            const FieldSetter* setter = nullptr;
            for (const ClassBinding* b : classes) {
                if (!cls.empty() && b->name != cls) continue;
                if (auto f = b->fields.find(key); f != b->fields.end()) {
                    if (setter)
                        where.Fail(
                            "more than one component of this object has this field; write Class.field");
                    target = b;
                    setter = &f->second;
                }
            }
            if (!setter) {
                if (!cls.empty() && std::none_of(classes.begin(), classes.end(),
                                                 [&](const ClassBinding* b) { return b->name == cls; }))
                    where.Fail("the object has no component '" + cls + "'");
                where.Fail("unknown field");
            }
            engine::Component* c = target->find(go);
            FieldSource s = where;
            s.field = field;
            (*setter)(*c, p.value, s, later);
        }
    }

    // Adds the object's classes: registered components, or prefabs built in place.
    std::vector<const ClassBinding*> AddClasses(engine::GameObject& go, const std::string& list,
                                                const FieldSource& where) {
        std::vector<const ClassBinding*> out;
        for (const std::string& name : SplitClasses(list)) {
            if (const ClassBinding* b = ComponentRegistry::Get().Find(name)) {
                b->add(go);
                out.push_back(b);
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
            prefabStack.insert(name);
            Builder inner;
            inner.prefabStack = prefabStack;
            auto roots = inner.Build(go, prefab);
            for (const ClassBinding* b : roots) out.push_back(b);
            prefabStack.erase(name);
        }
        return out;
    }

    void BuildObject(engine::GameObject& layerGo, const json& o) {
        const int id = o.value("id", 0);
        const std::string name = o.value("name", std::string());
        const std::string type = o.value("type", o.value("class", std::string()));
        FieldSource where{file.string(),
                          "'" + (name.empty() ? type : name) + "' (id " + std::to_string(id) + ")", ""};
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
        if (o.contains("polygon") || o.contains("polyline")) {
            const bool closed = o.contains("polygon");
            shape.kind = closed ? ObjectShape::Polygon : ObjectShape::Polyline;
            const json& pts = closed ? o["polygon"] : o["polyline"];
            if (!pts.is_array() || pts.size() < (closed ? 3u : 2u)) {
                where.field = closed ? "polygon" : "polyline";
                where.Fail("too few points");
            }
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
        const engine::Vector2 world = ToWorld(anchorPx.x, anchorPx.y);
        // Map coordinates are local to the map's root (a prefab sits where it is placed).
        go->transform()->SetLocalPosition({world.x, world.y, 0});
        go->transform()->SetLocalEulerZ(-rot);

        const auto props = ReadProperties(o, where);
        ObjectLook look;
        bool active = o.value("visible", true);
        for (const Property& p : props) {
            FieldSource s = where;
            s.field = p.name;
            if (p.name == "tag") {
                go->SetTag(convert::ToString(p.value, s));
            } else if (p.name == "layer") {
                const std::string ln = convert::ToString(p.value, s);
                const int l = Hooks().layerByName ? Hooks().layerByName(ln) : -1;
                if (l < 0) s.Fail("unknown layer '" + ln + "'");
                go->SetLayer(l);
            } else if (p.name == "active") {
                active = convert::ToBool(p.value, s);
            } else if (p.name == "z") {
                auto pos = go->transform()->localPosition();
                pos.z = convert::ToFloat(p.value, s);
                go->transform()->SetLocalPosition(pos);
            } else if (p.name == "flipX" || p.name == "flipY") {
                if (convert::ToBool(p.value, s)) {
                    auto sc = go->transform()->localScale();
                    (p.name == "flipX" ? sc.x : sc.y) *= -1;
                    go->transform()->SetLocalScale(sc);
                }
            } else if (p.name == "color") {
                look.hasColor = true;
                look.color = convert::ToColor(p.value, s);
            } else if (p.name == "sprite") {
                look.sprite = convert::ToString(p.value, s);
            } else if (p.name == "sortingOrder") {
                look.sortingOrder = convert::ToInt(p.value, s);
            } else if (p.name == "collider") {
                look.collider = convert::ToBool(p.value, s);
            } else if (p.name == "moves") {
                look.moves = convert::ToBool(p.value, s);
            } else if (p.name == "parent") {
                const int pid = convert::ToObjectId(p.value, s);
                engine::Ref<engine::GameObject> child = go;
                later.push_back([child, pid, s](const ObjectTable& t) {
                    engine::GameObject* parent = t.Find(pid);
                    if (!parent)
                        s.Fail("refers to object id " + std::to_string(pid) + ", which is not in the file");
                    if (parent == child.get() || parent->transform()->IsChildOf(child->transform()))
                        s.Fail("an object cannot be its own parent");
                    child->transform()->SetParent(parent->transform(), true);
                });
            }
        }
        // Components first, so the shape hook sees the body they declare.
        const auto classes = AddClasses(*go, type, where);
        if (Hooks().shape) Hooks().shape(*go, shape, look, where);
        ApplyFields(*go, classes, props, where);
        if (!active) go->SetActive(false);
    }

    void BuildLayers(engine::GameObject& parent, const json& layers, float offX, float offY) {
        for (const json& layer : layers) {
            const std::string lname = layer.value("name", std::string("layer"));
            const std::string ltype = layer.value("type", std::string());
            engine::GameObject* lgo = engine::GameObject::Create(lname, parent.transform());
            if (!layer.value("visible", true)) lgo->SetActive(false);
            const float ox = offX + layer.value("offsetx", 0.0f), oy = offY + layer.value("offsety", 0.0f);
            if (ltype == "group") {
                BuildLayers(*lgo, layer.value("layers", json::array()), ox, oy);
            } else if (ltype == "objectgroup") {
                const float saveX = originX, saveY = originY;
                originX -= ox;
                originY -= oy;
                for (const json& o : layer.value("objects", json::array())) BuildObject(*lgo, o);
                originX = saveX;
                originY = saveY;
            } else {
                FieldSource{file.string(), "layer '" + lname + "'", "type"}.Fail(
                    "only object layers and groups are used; found '" + ltype + "'");
            }
        }
    }

    // Returns the bindings of the root's components.
    std::vector<const ClassBinding*> Build(engine::GameObject& root, const fs::path& path) {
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
            if (p.name == "unitsPerPixel") {
                upp = convert::ToFloat(p.value, s);
                if (!(upp > 0)) s.Fail("must be above 0");
                haveUpp = true;
            } else if (p.name == "components") {
                components = convert::ToString(p.value, s);
            }
        }
        if (!haveUpp) {
            where.field = "unitsPerPixel";
            where.Fail("missing: say how many world units one pixel is (for example 0.01)");
        }
        originX = map.value("width", 0) * map.value("tilewidth", 0) / 2.0f;
        originY = map.value("height", 0) * map.value("tileheight", 0) / 2.0f;
        const auto rootClasses = AddClasses(root, components, where);
        BuildLayers(root, map.value("layers", json::array()), 0, 0);
        ApplyFields(root, rootClasses, props, where);
        for (auto& step : later) step(table);
        later.clear();
        return rootClasses;
    }
};

}  // namespace

void LoadTiledMap(engine::GameObject& root, const fs::path& file) {
    Builder b;
    try {
        b.Build(root, file);
    } catch (...) {
        // Leave nothing half-built behind.
        while (root.transform()->childCount() > 0) {
            engine::GameObject* child = root.transform()->GetChild(0)->gameObject();
            child->transform()->SetParent(nullptr, false);
            engine::Destroy(child);
        }
        throw;
    }
}

void ValidateTiledMap(const fs::path& file) {
    engine::Prefab tpl(engine::GameObject::CreateTemplate("validate"),
                       [](engine::GameObject* g) { engine::Destroy(g); });
    LoadTiledMap(*tpl, file);
}

}  // namespace Zorvin::Levels
