#pragma once
// Field lists: every component class declares, in one place beside its class, the fields that
// data files may set by name and the references it holds to other objects. Three readers use
// that one list, so a field cannot be known to one and forgotten by another:
//   - Instantiate points every reference field of a copy at the copied objects;
//   - a loader of data files sets authored fields by name, checking their types;
//   - tools list the classes and their fields.
//
// How a component declares its fields (inline in its header, or in its source file):
//
//   class Lamp : public engine::Component {
//       ENGINE_COMPONENT(Lamp)
//   public:
//       float brightness = 0;
//       LampMode mode = LampMode::Steady;
//       engine::Ref<engine::Transform> socket;
//       std::vector<engine::Ref<engine::GameObject>> bulbs;
//       engine::Ref<engine::Transform> facing;  // where it points now
//       static void DeclareFields(engine::FieldList<Lamp>& f);
//   };
//
//   void Lamp::DeclareFields(engine::FieldList<Lamp>& f) {
//       f.Value("brightness", &Lamp::brightness);
//       f.Enum("mode", &Lamp::mode, {{"Steady", LampMode::Steady}, {"Blink", LampMode::Blink}});
//       f.Ref("socket", &Lamp::socket).Required();   // checkers of data files report it unset
//       f.RefList("bulbs", &Lamp::bulbs);
//       f.Ref("facing", &Lamp::facing).State();  // remapped in copies, never read from files
//   }
//
// Rules:
//   - Every Ref and list of Refs of a component belongs in its list, authored or not: a
//     reference missing from it keeps pointing at the original's object in a copy.
//   - A field behind an accessor is declared with its setter (`&Body::SetMass`, or a lambda
//     taking the class and the value); a reference behind a setter names both the member
//     (what a copy remaps) and the setter (what a loader calls).
//   - A subclass starts its list with `f.Inherit<Base>()`; a class that declares nothing takes
//     its nearest base's list.
//   - Names are unique within a class; two names for one member are two entries.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RefRemapper.h"

namespace engine {

class GameObject;
class Transform;

template <class C>
class FieldList;

enum class FieldKind {
    Value,    // a plain value of a ValueType
    Enum,     // one of a list of named members
    Ref,      // a reference to an object, its transform or one of its components
    RefList,  // a list of such references
};

enum class ValueType { Bool, Int, Float, String, Color, Vector2, Vector3 };

// A value as a loader hands it to a field: the alternative of the field's ValueType (Int for
// an enumeration's member).
using FieldValue = std::variant<bool, int, float, std::string, Color, Vector2, Vector3>;

// "bool", "int", "float", "string", "color", "vector2", "vector3".
const char* ValueTypeName(ValueType t);

struct EnumMember {
    std::string name;
    int value;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Value;
    ValueType type = ValueType::Float;  // Value
    std::vector<EnumMember> members;    // Enum
    std::string target;                 // Ref, RefList: "GameObject", "Transform" or a component class
    // False for run-time state that copies remap but data files cannot set.
    bool authored = true;
    // A reference the component cannot work without; checkers of data files report it unset.
    bool required = false;

    // Value and Enum: sets the field from a value of its type (an Enum from its member's value).
    std::function<void(Component&, const FieldValue&)> set;
    // Ref and RefList: points the field (entry `index` of a list, which grows to hold it) at
    // `target`'s object, transform or component; null clears it. False, and nothing changes,
    // when `target` has no component of the wanted class.
    std::function<bool(Component&, GameObject* target, std::size_t index)> setRef;
    // Ref and RefList: what the field points at, in list order; null where unset or destroyed.
    std::function<std::vector<const Object*>(const Component&)> targets;
    std::function<void(Component&, const RefRemapper&)> remap;

    bool isReference() const { return kind == FieldKind::Ref || kind == FieldKind::RefList; }
    FieldInfo& State() {
        authored = false;
        return *this;
    }
    FieldInfo& Required() {
        required = true;
        return *this;
    }
};

// The field list of one class, built once from its DeclareFields.
class ClassFields {
public:
    // Throws std::logic_error when two fields share a name.
    ClassFields(std::string name, std::vector<FieldInfo> fields);

    // The class's own name, without namespaces ("Rigidbody2D").
    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* Find(std::string_view field) const;
    // Points every reference of `c` that names an object of the copied tree at its copy;
    // references to objects outside the copy stay as they are.
    void RemapReferences(Component& c, const RefRemapper& map) const;

private:
    std::string name_;
    std::vector<FieldInfo> fields_;
};

namespace detail {
// A class's name as written in code, without namespaces.
std::string ClassName(const std::type_info& type);

template <class T>
T* ResolveTarget(Deferred<T, GameObject>* go) {
    if constexpr (std::is_same_v<T, GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, Transform>)
        return go->transform();
    else
        return go->template GetComponent<T>();
}

template <class F>
constexpr ValueType ValueTypeOf() {
    if constexpr (std::is_same_v<F, bool>)
        return ValueType::Bool;
    else if constexpr (std::is_same_v<F, int>)
        return ValueType::Int;
    else if constexpr (std::is_same_v<F, float>)
        return ValueType::Float;
    else if constexpr (std::is_same_v<F, std::string>)
        return ValueType::String;
    else if constexpr (std::is_same_v<F, Color>)
        return ValueType::Color;
    else if constexpr (std::is_same_v<F, Vector2>)
        return ValueType::Vector2;
    else if constexpr (std::is_same_v<F, Vector3>)
        return ValueType::Vector3;
    else
        static_assert(sizeof(F) == 0,
                      "a field value is a bool, int, float, string, Color, Vector2 or Vector3");
}

template <class P>
struct FieldOwner;
template <class C>
struct FieldOwner<void (*)(FieldList<C>&)> {
    using type = C;
};

template <class T>
concept DeclaresFields = requires {
    &T::DeclareFields;
};
}  // namespace detail

template <class C>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}

    // Takes the fields `Base` declares (or inherits), first.
    template <class Base>
    void Inherit() {
        static_assert(std::is_base_of_v<Base, C>);
        if constexpr (detail::DeclaresFields<Base>) {
            using Owner = typename detail::FieldOwner<decltype(&Base::DeclareFields)>::type;
            FieldList<Owner> base(out_);
            Owner::DeclareFields(base);
        }
    }

    // A plain member of this class or a base.
    template <class F, class B>
    requires(!std::is_function_v<F>) FieldInfo& Value(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        return AddValue<F>(std::move(name), [member](C& c, F v) { c.*member = std::move(v); });
    }
    // A value behind a setter of this class or a base.
    template <class F, class B>
    FieldInfo& Value(std::string name, void (B::*setter)(F)) {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::remove_cvref_t<F>;
        return AddValue<V>(std::move(name), [setter](C& c, V v) { (c.*setter)(std::move(v)); });
    }
    // A value that code turns into the component's state: f.Value<Vector2>("limits", [](C& c,
    // Vector2 v) { ... }).
    template <class F>
    FieldInfo& Value(std::string name, std::function<void(C&, F)> set) {
        return AddValue<F>(std::move(name), std::move(set));
    }

    // An enumeration member, set from its name.
    template <class E, class B>
    requires std::is_enum_v<E> FieldInfo& Enum(std::string name, E B::*member,
                                               std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_base_of_v<B, C>);
        return AddEnum<E>(std::move(name), std::move(names), [member](C& c, E e) { c.*member = e; });
    }
    template <class E, class B>
    FieldInfo& Enum(std::string name, void (B::*setter)(E), std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<B, C>);
        return AddEnum<E>(std::move(name), std::move(names), [setter](C& c, E e) { (c.*setter)(e); });
    }

    // A reference: the object itself (Ref<GameObject>), its transform, or a component of it.
    template <class T, class B>
    FieldInfo& Ref(std::string name, engine::Ref<T> B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        return AddRef<T>(std::move(name), member, [member](C& c, T* t) { c.*member = t; });
    }
    // A reference that is set through a setter (which may act on it: a joint links its bodies).
    template <class T, class B, class S>
    FieldInfo& Ref(std::string name, engine::Ref<T> B::*member, void (S::*setter)(T*)) {
        static_assert(std::is_base_of_v<B, C> && std::is_base_of_v<S, C>);
        return AddRef<T>(std::move(name), member, [setter](C& c, T* t) { (c.*setter)(t); });
    }

    // A list of references; a loader sets its entries one by one.
    template <class T, class B>
    FieldInfo& RefList(std::string name, std::vector<engine::Ref<T>> B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        FieldInfo& f = Add(std::move(name), FieldKind::RefList);
        f.target = TargetName<T>();
        f.setRef = [member](Component& c, GameObject* go, std::size_t index) {
            T* t = go ? detail::ResolveTarget<T>(go) : nullptr;
            if (go && !t) return false;
            auto& list = Self(c).*member;
            if (list.size() <= index) list.resize(index + 1);
            list[index] = t;
            return true;
        };
        f.targets = [member](const Component& c) {
            std::vector<const Object*> out;
            for (const auto& r : Self(c).*member) out.push_back(r.get());
            return out;
        };
        f.remap = [member](Component& c, const RefRemapper& map) { map(Self(c).*member); };
        return f;
    }

private:
    static C& Self(Component& c) { return static_cast<C&>(c); }
    static const C& Self(const Component& c) { return static_cast<const C&>(c); }

    template <class T>
    static std::string TargetName() {
        return detail::ClassName(typeid(T));
    }

    FieldInfo& Add(std::string name, FieldKind kind) {
        FieldInfo& f = out_.emplace_back();
        f.name = std::move(name);
        f.kind = kind;
        return f;
    }

    template <class F>
    FieldInfo& AddValue(std::string name, std::function<void(C&, F)> set) {
        FieldInfo& f = Add(std::move(name), FieldKind::Value);
        f.type = detail::ValueTypeOf<F>();
        f.set = [set = std::move(set)](Component& c, const FieldValue& v) { set(Self(c), std::get<F>(v)); };
        return f;
    }

    template <class E>
    FieldInfo& AddEnum(std::string name, std::vector<std::pair<std::string, E>> names,
                       std::function<void(C&, E)> set) {
        FieldInfo& f = Add(std::move(name), FieldKind::Enum);
        f.type = ValueType::Int;
        for (auto& [n, e] : names) f.members.push_back({std::move(n), static_cast<int>(e)});
        f.set = [set = std::move(set)](Component& c, const FieldValue& v) {
            set(Self(c), static_cast<E>(std::get<int>(v)));
        };
        return f;
    }

    template <class T, class B>
    FieldInfo& AddRef(std::string name, engine::Ref<T> B::*member, std::function<void(C&, T*)> set) {
        FieldInfo& f = Add(std::move(name), FieldKind::Ref);
        f.target = TargetName<T>();
        f.setRef = [set = std::move(set)](Component& c, GameObject* go, std::size_t) {
            T* t = go ? detail::ResolveTarget<T>(go) : nullptr;
            if (go && !t) return false;
            set(Self(c), t);
            return true;
        };
        f.targets = [member](const Component& c) {
            return std::vector<const Object*>{(Self(c).*member).get()};
        };
        f.remap = [member](Component& c, const RefRemapper& map) { map(Self(c).*member); };
        return f;
    }

    std::vector<FieldInfo>& out_;
};

// The field list of component class T: what T (or its nearest base that declares fields)
// lists in DeclareFields, or none. Built on first use.
template <class T>
const ClassFields& FieldsOf() {
    static const ClassFields fields = [] {
        std::vector<FieldInfo> list;
        if constexpr (detail::DeclaresFields<T>) {
            using Owner = typename detail::FieldOwner<decltype(&T::DeclareFields)>::type;
            FieldList<Owner> f(list);
            Owner::DeclareFields(f);
        }
        return ClassFields(detail::ClassName(typeid(T)), std::move(list));
    }();
    return fields;
}

}  // namespace engine
