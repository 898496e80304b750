/*
 * Keeps a checked list of a class's named fields, which can be looked up by name and have their
 * object references redirected after a copy. Duplicate names are refused on construction, so the
 * first match in Find is the only one. The helpers turn value types and C++ type information into
 * readable names.
 */
#include "engine/Fields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace engine {

const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::Bool:
            return "bool";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::Color:
            return "color";
        case ValueType::Vector2:
            return "vector2";
        case ValueType::Vector3:
            return "vector3";
    }
    return "?";
}

ClassFields::ClassFields(std::string name, std::vector<FieldInfo> fields)
    : name_(std::move(name)), fields_(std::move(fields)) {
    for (size_t i = 0; i < fields_.size(); ++i)
        for (size_t j = i + 1; j < fields_.size(); ++j)
            if (fields_[i].name == fields_[j].name)
                throw std::logic_error(name_ + " declares the field '" + fields_[i].name + "' twice");
}

const FieldInfo* ClassFields::Find(std::string_view field) const {
    for (const FieldInfo& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

// Fields without a remap function hold nothing to redirect and are passed over.
void ClassFields::RemapReferences(Component& c, const RefRemapper& map) const {
    for (const FieldInfo& f : fields_)
        if (f.remap) f.remap(c, map);
}

namespace detail {
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails the raw type name stands in.
    std::string name = status == 0 && full ? full.get() : type.name();
    // The class itself is what a reader knows; its namespaces are not.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}
}  // namespace detail

}  // namespace engine
