#pragma once
// The classes a level file may name, and where a level error happened. A level class is a
// component class whose fields come from its own field list (engine/Fields.h): the loader sets
// a property through the field of that name, so the class table is only a list of classes.
// The game's table is in gameplay/Registration.cpp.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Json.h"

namespace Zorvin::Levels {

class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One property being applied: where it came from, for error messages.
struct FieldSource {
    std::string file;
    std::string object;  // "name (id N)"
    std::string field;
    // The names and the reason come from the file and are cut short, whatever their length.
    [[noreturn]] void Fail(const std::string& why) const {
        throw LevelError(file + ": object " + engine::Json::ShortText(object, 120) + ": field '" +
                         engine::Json::ShortText(field, 80) + "': " + engine::Json::ShortText(why, 400));
    }
};

struct LevelClass {
    const engine::ClassFields* fields = nullptr;
    // Adds the component to the object, or returns the one a prefab already put there.
    engine::Component* (*add)(engine::GameObject&) = nullptr;
    engine::Component* (*find)(engine::GameObject&) = nullptr;

    const std::string& name() const { return fields->name(); }
};

template <class C>
LevelClass Class() {
    return {&engine::FieldsOf<C>(),
            [](engine::GameObject& go) -> engine::Component* {
                if (C* existing = go.GetComponent<C>()) return existing;
                return go.AddComponent<C>();
            },
            [](engine::GameObject& go) -> engine::Component* { return go.GetComponent<C>(); }};
}

class ClassTable {
public:
    ClassTable() = default;
    // Throws std::logic_error when two classes share a name.
    explicit ClassTable(std::vector<LevelClass> classes);

    const LevelClass* Find(std::string_view name) const;
    // In the order given.
    const std::vector<LevelClass>& classes() const { return classes_; }

private:
    std::vector<LevelClass> classes_;
};

}  // namespace Zorvin::Levels
