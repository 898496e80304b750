/*
 * Converts Tiled property values into the typed values that the registry's field setters store in
 * components. Each converter checks the declared type and the JSON kind together, then either
 * returns a value or throws a LevelError through FieldSource::Fail, so a setter never stores a
 * half-read value. The registry is one shared instance, and its lookups find only what Class has
 * bound before.
 */
#include "level/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/Json.h"

namespace Zorvin::Levels {

ComponentRegistry& ComponentRegistry::Get() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static ComponentRegistry r;
    return r;
}

std::string ReadableTypeName(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                     &std::free);
    std::string name = status == 0 && full ? full.get() : t.name();
    // The class itself is what a designer knows; its namespaces are not.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    // The map keeps its keys ordered, so the names come out sorted.
    for (const auto& [n, b] : bindings_) out.push_back(n);
    return out;
}

namespace convert {
namespace {
// Never returns, which is why the converters can end with this call and no return statement.
[[noreturn]] void Wrong(const PropertyValue& v, const FieldSource& s, const char* want) {
    s.Fail(std::string("expected ") + want + ", got a " + engine::Json::ShortText(v.type) + " property (" +
           engine::Json::Excerpt(v.value) + ")");
}
std::vector<float> Numbers(const std::string& text, const FieldSource& s) {
    std::vector<float> out;
    std::stringstream ss(text);
    std::string part;
    // "1.5,-2" gives {1.5, -2}. An empty text gives an empty list, left to the callers' count
    // checks, while an empty part as in "1,,2" makes stof throw.
    while (std::getline(ss, part, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stof(part, &used));
            while (used < part.size() && part[used] == ' ') ++used;
            // Thrown only to reach the handler below, so trailing junk as in "1x" gets the same
            // message as text that is no number or is out of range.
            if (used != part.size()) throw std::invalid_argument(part);
        } catch (const std::exception&) {
            s.Fail("'" + text + "' is not a list of numbers like \"1.5,-2\"");
        }
    }
    return out;
}
}  // namespace

float ToFloat(const PropertyValue& v, const FieldSource& s) {
    // Whole numbers are accepted for float fields; ToInt is stricter and refuses a float property.
    if ((v.type == "float" || v.type == "int") && v.value.is_number()) return v.value.get<float>();
    Wrong(v, s, "a float");
}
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
engine::Color ToColor(const PropertyValue& v, const FieldSource& s) {
    if (v.type != "color" || !v.value.is_string()) Wrong(v, s, "a color");
    const std::string t = v.value.get<std::string>();
    // Alpha starts opaque because the six-digit form leaves it untouched: "#ff0000" gives (1, 0,
    // 0, 1), while "#80ff0000" gives an alpha of 128/255, about 0.5.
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
engine::Vector2 ToVector2(const PropertyValue& v, const FieldSource& s) {
    const auto n = Numbers(ToString(v, s), s);
    // The count must be checked before indexing, as Numbers returns a list of whatever length the
    // text holds.
    if (n.size() != 2) s.Fail("expected two numbers \"x,y\"");
    return {n[0], n[1]};
}
engine::Vector3 ToVector3(const PropertyValue& v, const FieldSource& s) {
    const auto n = Numbers(ToString(v, s), s);
    if (n.size() != 2 && n.size() != 3) s.Fail("expected \"x,y\" or \"x,y,z\"");
    // A missing z becomes 0: "3,4" gives (3, 4, 0).
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}
int ToObjectId(const PropertyValue& v, const FieldSource& s) {
    // The id is not looked up here, since its object may not exist yet. Zero passes through, and a
    // single reference field takes it as null.
    if (v.type == "object" && v.value.is_number_integer()) return v.value.get<int>();
    Wrong(v, s, "an object reference");
}
}  // namespace convert

}  // namespace Zorvin::Levels
