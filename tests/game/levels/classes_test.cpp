// The level classes' field lists as their three readers see them: a copy points every
// reference into itself, the loader takes every listed field with its type, and
// `snapdoll-level classes` lists exactly those fields. Everything here walks the lists, so a
// field added to a class is covered without touching this file.
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "LevelToolFixture.h"
#include "engine/Fields.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/Registration.h"
#include "support/TiledMap.h"

using namespace level_test;
using nlohmann::json;
using Zorvin::Levels::LevelClass;

namespace {

// Handed out by reference, since a Target keeps a pointer to one of the elements.
const std::vector<LevelClass>& Classes() {
    return Zorvin::RagdollBreak::LevelClasses().classes();
}

// A reference may hold an object or one of its components, and both lead to the object here. Null,
// or an object of another kind, gives null.
const engine::GameObject* ObjectOf(const engine::Object* o) {
    if (const auto* go = dynamic_cast<const engine::GameObject*>(o)) return go;
    if (const auto* c = dynamic_cast<const engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

// The root counts as within itself. A null object is within nothing, so a lost reference fails a
// check that it is inside the copy but passes a check that it is outside the original.
bool Within(const engine::GameObject* go, const engine::GameObject* root) {
    return go && (go == root || go->transform()->IsChildOf(root->transform()));
}

// Where each kind of field points in the tests below: an object `field`, under `under`, that a
// reference field accepts: a bare object when it wants an object or a place, else one holding
// the first level class it takes. Empty when nothing the game places will do.
struct Target {
    engine::GameObject* go = nullptr;
    const LevelClass* cls = nullptr;  // what the object holds, none for a bare object
};

// Finds a target by trial: setRef tells whether the field accepts an object, and the first one
// accepted stays set on `owner`. Candidates that were refused remain under `under`. Each is named
// after the field, which lets a test recognise the target by name later.
Target MakeTarget(engine::Component& owner, const engine::FieldInfo& field, engine::GameObject* under) {
    engine::GameObject* bare = engine::GameObject::Create(field.name, under->transform());
    // Index 0 is the first entry when the field is a list.
    if (field.setRef(owner, bare, 0)) return {bare, nullptr};
    for (const LevelClass& c : Classes()) {
        engine::GameObject* holder = engine::GameObject::Create(field.name, under->transform());
        c.add(*holder);
        if (field.setRef(owner, holder, 0)) return {holder, &c};
    }
    return {};
}

// A value of the field's type as Tiled writes it, that the component takes.
json Sample(const engine::FieldInfo& f) {
    // 2 is the id of the target object in the map that WriteMap makes.
    if (f.isReference()) return {{"type", "object"}, {"value", 2}};
    if (f.kind == engine::FieldKind::Enum) return {{"type", "string"}, {"value", f.members.back().name}};
    switch (f.type) {
        case engine::ValueType::Bool:
            return {{"type", "bool"}, {"value", true}};
        case engine::ValueType::Int:
            return {{"type", "int"}, {"value", 1}};
        case engine::ValueType::Float:
            return {{"type", "float"}, {"value", 1.5}};
        case engine::ValueType::Color:
            return {{"type", "color"}, {"value", "#ff336699"}};
        case engine::ValueType::Vector2:
            return {{"type", "string"}, {"value", "1,2"}};
        case engine::ValueType::Vector3:
            return {{"type", "string"}, {"value", "1,2,3"}};
        // Leaves the switch, as the right text depends on the field's name.
        case engine::ValueType::String:
            break;
    }
    // Strings that name resources must name real ones.
    if (f.name == "sprite") return {{"type", "string"}, {"value", "Effects/spikes"}};
    if (f.name == "clip") return {{"type", "string"}, {"value", "Sounds/hit"}};
    return {{"type", "string"}, {"value", "idle"}};
}

// A value of another type, which the loader must refuse.
json Wrong(const engine::FieldInfo& f) {
    // The text looks like an id, but a reference has to be an object property.
    if (f.isReference()) return {{"type", "string"}, {"value", "7"}};
    // The property type is the right one for an enum, so only the unknown member name can cause
    // the refusal.
    if (f.kind == engine::FieldKind::Enum) return {{"type", "string"}, {"value", "NoSuchMember"}};
    // Bool fields need something other than the bool that serves as the wrong value for the
    // remaining types.
    if (f.type == engine::ValueType::String || f.type == engine::ValueType::Bool)
        return {{"type", "int"}, {"value", 7}};
    return {{"type", "bool"}, {"value", true}};
}

// The property name in a map: an entry of a list is written with its index, so a list called
// winShows gives winShows[0]. The loader's error is expected to use the same name.
std::string PropertyName(const engine::FieldInfo& f) {
    return f.kind == engine::FieldKind::RefList ? f.name + "[0]" : f.name;
}

class LevelClasses : public LevelToolTest {
protected:
    // The tests load maps in this process as well as through the tool, so the assets folder and
    // the level classes have to be set up here too.
    void SetUp() override {
        LevelToolTest::SetUp();
        engine::Paths::SetAssetsDir(kAssets);
        Zorvin::RagdollBreak::RegisterGameplay();
    }

    // A map whose one object (id 1) has class `cls` and the property, and, for a reference,
    // the object it names (id 2) of class `targetClass`.
    fs::path WriteMap(const std::string& cls, const std::string& property, json value,
                      const std::string& targetClass = "") const {
        // `value` arrives with only its type and value; the name makes it a whole Tiled property.
        // It is passed by copy, so the caller's json stays as it was.
        value["name"] = property;
        json objects = json::array(
            {{{"id", 1},
              {"name", "subject"},
              {"type", cls},
              {"x", 540},
              {"y", 960},
              {"point", true},
              {"properties", json::array({value})}},
             {{"id", 2}, {"name", "target"}, {"type", targetClass}, {"x", 0}, {"y", 0}, {"point", true}}});
        // The layer's name is the first part of the path "layer/subject" by which the loader test
        // finds the object.
        const json map = test_support::TiledMap("layer", objects);
        // Every call writes the same file, so a map has to be loaded before the next one is
        // written.
        const fs::path file = dir_ / "classes.tmj";
        test_support::WriteFile(file, map.dump());
        return file;
    }
};

}  // namespace

TEST_F(LevelClasses, ACopyPointsEveryReferenceOfEveryClassIntoItself) {
    for (const LevelClass& cls : Classes()) {
        SCOPED_TRACE(cls.name());
        engine::GameObject* tpl = engine::GameObject::CreateTemplate("template");
        engine::GameObject* holder = engine::GameObject::Create("holder", tpl->transform());
        engine::Component* c = cls.add(*holder);
        std::vector<std::pair<const engine::FieldInfo*, std::string>> set;
        for (const engine::FieldInfo& f : c->Fields().fields()) {
            if (!f.isReference()) continue;
            const Target t = MakeTarget(*c, f, tpl);
            ASSERT_NE(t.go, nullptr) << f.name << ": no level class can be its " << f.target;
            // The name is kept because the copy's target is another object, which can't be
            // compared with this one by pointer.
            set.emplace_back(&f, t.go->name());
        }
        engine::GameObject* copy = engine::Instantiate(tpl);
        const engine::Component* copied = cls.find(*copy->transform()->Find("holder")->gameObject());
        ASSERT_NE(copied, nullptr);
        for (const auto& [f, name] : set) {
            const auto targets = f->targets(*copied);
            // Run-time state may be gathered afresh when the copy wakes; what it holds is the copy's.
            if (!f->authored) {
                for (const engine::Object* t : targets) EXPECT_TRUE(Within(ObjectOf(t), copy)) << f->name;
                continue;
            }
            ASSERT_FALSE(targets.empty()) << f->name;
            const engine::GameObject* go = ObjectOf(targets[0]);
            ASSERT_NE(go, nullptr) << f->name << " lost its target";
            EXPECT_TRUE(Within(go, copy)) << f->name << " still points into the original";
            // Targets carry the name of their own field, so a reference that landed on another
            // field's target inside the copy is caught as well.
            EXPECT_EQ(go->name(), name) << f->name;
        }
        engine::Loop::Reset();
    }
}

TEST_F(LevelClasses, TheLoaderTakesEveryListedFieldOfItsTypeAndRefusesOthers) {
    for (const LevelClass& cls : Classes()) {
        for (const engine::FieldInfo& f : cls.fields->fields()) {
            // Fields that are not authored hold run-time state and are not set from a map.
            if (!f.authored) continue;
            SCOPED_TRACE(cls.name() + "." + f.name);
            std::string targetClass;
            if (f.isReference()) {
                // A throwaway owner, used only to learn which class the target in the map must
                // have. The class name is copied out before the reset.
                engine::GameObject* probe = engine::GameObject::CreateTemplate("probe");
                const Target t = MakeTarget(*cls.add(*probe), f, probe);
                ASSERT_NE(t.go, nullptr);
                if (t.cls) targetClass = t.cls->name();
                engine::Loop::Reset();
            }
            engine::GameObject* root = engine::GameObject::CreateTemplate("root");
            ASSERT_NO_THROW(Zorvin::Levels::LoadTiledMap(
                *root, WriteMap(cls.name(), PropertyName(f), Sample(f), targetClass)));
            // For other fields it is enough that the load did not throw; a reference must also
            // have arrived at object 2.
            if (f.isReference()) {
                const engine::Component* c =
                    cls.find(*root->transform()->Find("layer/subject")->gameObject());
                const auto targets = f.targets(*c);
                ASSERT_FALSE(targets.empty());
                const engine::GameObject* go = ObjectOf(targets[0]);
                EXPECT_TRUE(go && go->name() == "target") << "the reference reached its object";
            }
            // The target's class stays the same as in the good map, so the property's value is the
            // only thing that differs.
            const fs::path wrong = WriteMap(cls.name(), PropertyName(f), Wrong(f), targetClass);
            try {
                Zorvin::Levels::LoadTiledMap(*engine::GameObject::CreateTemplate("again"), wrong);
                // Reached only when the load did not throw.
                ADD_FAILURE() << "a value of another type was taken";
            } catch (const Zorvin::Levels::LevelError& e) {
                // The message must name the field, so an error about something else in the map
                // does not pass for the expected refusal.
                EXPECT_NE(std::string(e.what()).find("field '" + PropertyName(f) + "'"), std::string::npos)
                    << e.what();
            }
            engine::Loop::Reset();
        }
    }
}

TEST_F(LevelClasses, TheClassesListingShowsExactlyTheListedFields) {
    const Result r = Run({"classes"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::map<std::string, std::vector<std::string>> listed;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        // A line with fields reads "Name: field (type)" and so on; one without ": " gives its
        // first word as the name, or the whole line when it has no space.
        const std::string name = line.substr(0, colon == std::string::npos ? line.find(' ') : colon);
        // Makes the entry even when no fields follow, so a class without fields still counts as
        // listed.
        auto& fields = listed[name];
        if (colon == std::string::npos) continue;
        // Captures the name before a bracketed description, with a literal [N] for lists: "speed
        // (float)" gives "speed".
        static const std::regex field(R"(([A-Za-z0-9]+(?:\[N\])?) \([^)]*\))");
        const std::string rest = line.substr(colon + 2);
        for (std::sregex_iterator m(rest.begin(), rest.end(), field), end; m != end; ++m)
            fields.push_back((*m)[1].str());
    }
    for (const LevelClass& cls : Classes()) {
        std::vector<std::string> want;
        for (const engine::FieldInfo& f : cls.fields->fields())
            if (f.authored) want.push_back(f.kind == engine::FieldKind::RefList ? f.name + "[N]" : f.name);
        // Checked before the lookup below, which would add a missing class as an empty entry and
        // hide that it was not listed.
        ASSERT_TRUE(listed.count(cls.name())) << cls.name() << " is not listed";
        // Compares the order too: the listing has to follow the class's own field list.
        EXPECT_EQ(listed[cls.name()], want) << cls.name();
        // Names already matched are taken out, so whatever remains at the end has to be explained
        // by a prefab.
        listed.erase(cls.name());
    }
    // What is left are the prefabs, one for each file.
    for (const auto& e : fs::directory_iterator(kAssets / "prefabs")) {
        if (e.path().extension() != ".tmj") continue;
        // Erase returns how many entries went, so 0 means that the prefab file was not listed.
        EXPECT_EQ(listed.erase(e.path().stem().string()), 1u) << e.path();
    }
    EXPECT_TRUE(listed.empty()) << listed.begin()->first << " is listed but is no level class or prefab";
}

TEST_F(LevelClasses, ACopyOfEveryStarterLevelKeepsNoReferenceIntoTheOriginal) {
    for (int n = 1; n <= kStarterLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        engine::GameObject* tpl = engine::GameObject::CreateTemplate("Level");
        Zorvin::Levels::LoadTiledMap(*tpl, LevelFile(n));
        engine::GameObject* copy = engine::Instantiate(tpl);
        int references = 0;
        // Every object has a transform, so going through the transforms reaches the components of
        // each object in the copy.
        for (const engine::Transform* t : copy->GetComponentsInChildren<engine::Transform>(true))
            for (const auto& c : t->gameObject()->components())
                for (const engine::FieldInfo& f : c->Fields().fields()) {
                    if (!f.isReference()) continue;
                    for (const engine::Object* target : f.targets(*c)) {
                        // A reference that the level leaves unset is fine and is not counted.
                        if (!target) continue;
                        ++references;
                        // Asks only that the target is not in the original; one that belongs to no
                        // object at all passes.
                        EXPECT_FALSE(Within(ObjectOf(target), tpl))
                            << t->gameObject()->name() << ": " << c->Fields().name() << "." << f.name;
                    }
                }
        // Without a minimum, a walk that found no references would pass without having checked
        // anything.
        EXPECT_GT(references, 20) << "the stickman alone holds more";
        engine::Loop::Reset();
    }
}
