#pragma once
// Which component classes a level file may name, and how each field is set from a Tiled
// custom property. Every game and engine component a designer places is bound here once;
// the binding checks the property's type and names the file, object and field when it is
// wrong.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace Zorvin::Levels {

class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves object-reference properties once every object of the file exists.
class ObjectTable {
public:
    void Add(int id, engine::GameObject* go) { byId_[id] = go; }
    engine::GameObject* Find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::map<int, engine::GameObject*> byId_;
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

// A property value as Tiled stores it: {"name", "type", "value"}.
struct PropertyValue {
    std::string type;  // bool, int, float, string, color, object, file
    nlohmann::json value;
};

// Deferred work: object references are bound after all objects exist.
using Deferred = std::vector<std::function<void(const ObjectTable&)>>;

using FieldSetter =
    std::function<void(engine::Component&, const PropertyValue&, const FieldSource&, Deferred&)>;

struct ClassBinding {
    std::string name;
    // Adds the component to the object (or returns the one a prefab already put there).
    std::function<engine::Component*(engine::GameObject&)> add;
    std::function<engine::Component*(engine::GameObject&)> find;
    std::map<std::string, FieldSetter> fields;
};

// Conversions from Tiled values to field types.
namespace convert {
float ToFloat(const PropertyValue& v, const FieldSource& s);
int ToInt(const PropertyValue& v, const FieldSource& s);
bool ToBool(const PropertyValue& v, const FieldSource& s);
std::string ToString(const PropertyValue& v, const FieldSource& s);
engine::Color ToColor(const PropertyValue& v, const FieldSource& s);
engine::Vector2 ToVector2(const PropertyValue& v, const FieldSource& s);  // "x,y"
engine::Vector3 ToVector3(const PropertyValue& v, const FieldSource& s);  // "x,y[,z]"
int ToObjectId(const PropertyValue& v, const FieldSource& s);
}  // namespace convert

// The thing an object reference names, as the field wants it: the object, its transform,
// or a component of it.
template <class T>
T* Resolve(engine::GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, engine::Transform>)
        return go->transform();
    else
        return go->GetComponent<T>();
}

// A class's name for messages ("SkeletonAnimation", not the compiler's mangled name).
std::string ReadableTypeName(const std::type_info& t);

template <class T>
struct FieldTraits;

#define SNAPDOLL_PLAIN_FIELD(Type, Fn)                                                      \
    template <>                                                                             \
    struct FieldTraits<Type> {                                                              \
        static void Set(Type& f, const PropertyValue& v, const FieldSource& s, Deferred&) { \
            f = convert::Fn(v, s);                                                          \
        }                                                                                   \
    };
SNAPDOLL_PLAIN_FIELD(float, ToFloat)
SNAPDOLL_PLAIN_FIELD(int, ToInt)
SNAPDOLL_PLAIN_FIELD(bool, ToBool)
SNAPDOLL_PLAIN_FIELD(std::string, ToString)
SNAPDOLL_PLAIN_FIELD(engine::Color, ToColor)
SNAPDOLL_PLAIN_FIELD(engine::Vector2, ToVector2)
SNAPDOLL_PLAIN_FIELD(engine::Vector3, ToVector3)
#undef SNAPDOLL_PLAIN_FIELD

template <class T>
struct FieldTraits<engine::Ref<T>> {
    static void Set(engine::Ref<T>& f, const PropertyValue& v, const FieldSource& s, Deferred& later) {
        const int id = convert::ToObjectId(v, s);
        if (id == 0) {
            f = nullptr;
            return;
        }
        // The component outlives loading; the reference is bound once every object exists.
        later.push_back([&f, id, s](const ObjectTable& table) {
            engine::GameObject* go = table.Find(id);
            if (!go) s.Fail("refers to object id " + std::to_string(id) + ", which is not in the file");
            T* target = Resolve<T>(go);
            if (!target) s.Fail("object '" + go->name() + "' has no " + ReadableTypeName(typeid(T)));
            f = target;
        });
    }
};

template <class T>
struct FieldTraits<std::vector<engine::Ref<T>>> {
    // Lists are numbered properties: name[0], name[1], ...; the index comes in via the setter.
};

// Enumerations are set from their member names.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

class ComponentRegistry;

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassBinding& b) : b_(b) {}

    template <class F>
    ClassBuilder& Field(const std::string& name, F C::*member) {
        b_.fields[name] = [member](engine::Component& c, const PropertyValue& v, const FieldSource& s,
                                   Deferred& later) {
            FieldTraits<F>::Set(static_cast<C&>(c).*member, v, s, later);
        };
        return *this;
    }
    // A list of references, written name[0], name[1], ... in the file.
    template <class T>
    ClassBuilder& List(const std::string& name, std::vector<engine::Ref<T>> C::*member) {
        b_.fields[name + "[]"] = [member](engine::Component& c, const PropertyValue& v, const FieldSource& s,
                                          Deferred& later) {
            const int id = convert::ToObjectId(v, s);
            auto& list = static_cast<C&>(c).*member;
            const size_t index = static_cast<size_t>(std::stoi(s.field.substr(s.field.find('[') + 1)));
            if (list.size() <= index) list.resize(index + 1);
            // Bind by index: the list may grow (and move) before the references are resolved.
            C* owner = &static_cast<C&>(c);
            later.push_back([owner, member, index, id, s](const ObjectTable& table) {
                engine::GameObject* go = table.Find(id);
                if (!go) s.Fail("refers to object id " + std::to_string(id) + ", which is not in the file");
                T* target = Resolve<T>(go);
                if (!target) s.Fail("object '" + go->name() + "' has no " + ReadableTypeName(typeid(T)));
                (owner->*member)[index] = target;
            });
        };
        return *this;
    }
    template <class E>
    ClassBuilder& Enum(const std::string& name, E C::*member, EnumNames<E> names) {
        b_.fields[name] = [member, names](engine::Component& c, const PropertyValue& v, const FieldSource& s,
                                          Deferred&) {
            const std::string text = convert::ToString(v, s);
            for (const auto& [n, e] : names)
                if (n == text) {
                    static_cast<C&>(c).*member = e;
                    return;
                }
            std::string all;
            for (const auto& [n, e] : names) all += (all.empty() ? "" : ", ") + n;
            s.Fail("'" + text + "' is not one of " + all);
        };
        return *this;
    }
    // A field set through code (a property with a setter).
    template <class F>
    ClassBuilder& Setter(const std::string& name, std::function<void(C&, F)> set) {
        b_.fields[name] = [set](engine::Component& c, const PropertyValue& v, const FieldSource& s,
                                Deferred& later) {
            F value{};
            FieldTraits<F>::Set(value, v, s, later);
            set(static_cast<C&>(c), value);
        };
        return *this;
    }

private:
    ClassBinding& b_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <class C>
    ClassBuilder<C> Class(const std::string& name) {
        auto& b = bindings_[name];
        b.name = name;
        b.add = [](engine::GameObject& go) -> engine::Component* {
            if (C* existing = go.GetComponent<C>()) return existing;
            return go.AddComponent<C>();
        };
        b.find = [](engine::GameObject& go) -> engine::Component* { return go.GetComponent<C>(); };
        return ClassBuilder<C>(b);
    }
    const ClassBinding* Find(const std::string& name) const {
        auto it = bindings_.find(name);
        return it == bindings_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ClassBinding> bindings_;
};

}  // namespace Zorvin::Levels
