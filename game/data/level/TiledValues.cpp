/*
 * Turns a Tiled property, a type name paired with a JSON value, into the C++ value a field takes.
 * The readers test the type name together with the JSON kind, since a file can pair the two
 * wrongly, then any range, and pass a refusal to the field's FieldSource. The vector readers go
 * through ToString and a shared comma splitter, and the two integer readers share one bounded
 * conversion. Nothing is kept between calls.
 */
#include "game/data/level/TiledValues.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/Json.h"

namespace Zorvin::Levels::convert {
namespace {

// Reports a mismatch of type or JSON kind. It does not return, which is why ToBool and ToString
// can end on a call to it without a value.
[[noreturn]] void Wrong(const PropertyValue& v, const FieldSource& s, const char* want) {
    s.Fail(std::string("expected ") + want + ", got a " + engine::Json::ShortText(v.type) + " property (" +
           engine::Json::Excerpt(v.value) + ")");
}

// Splits at commas and reads each part as a double, so "1.5,-2" gives {1.5, -2}. Empty text gives
// an empty list; checking the count is left to the callers.
std::vector<float> Numbers(const std::string& text, const FieldSource& s) {
    std::vector<float> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        try {
            size_t used = 0;
            // stod throws for text that starts with no number and for one too large for a double;
            // the catch below gives both the same message as a refused part.
            const double d = std::stod(part, &used);
            while (used < part.size() && part[used] == ' ') ++used;
            // stod stops at the first character it cannot use, so `used` must have reached the end
            // of the part: "2 " passes, "2x" does not. The negated comparison refuses NaN too, for
            // which a plain `> kMaxNumber` would be false.
            if (used != part.size() || !(std::fabs(d) <= kMaxNumber)) throw std::invalid_argument(part);
            out.push_back(static_cast<float>(d));
        } catch (const std::exception&) {
            s.Fail("'" + engine::Json::ShortText(text) +
                   "' is not a list of numbers like \"1.5,-2\" (each within -1e9 to 1e9)");
        }
    }
    return out;
}

// A whole number of the value within lo..hi, or nothing.
std::optional<std::int64_t> Whole(const nlohmann::json& v, std::int64_t lo, std::int64_t hi) {
    // The comparison is made unsigned, before narrowing, so a value of 2^63 or more cannot wrap to
    // a negative one. `lo` is not tested on this path: it must not be above 0, nor `hi` below 0,
    // as holds for both callers.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) ? std::optional(v.get<std::int64_t>())
                                                                        : std::nullopt;
    if (v.is_number_integer() && v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi)
        return v.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

float ToFloat(const PropertyValue& v, const FieldSource& s) {
    if (!((v.type == "float" || v.type == "int") && v.value.is_number())) Wrong(v, s, "a float");
    const double d = v.value.get<double>();
    if (!(std::fabs(d) <= kMaxNumber)) s.Fail(engine::Json::Excerpt(v.value) + " is beyond -1e9 to 1e9");
    // Within 1e9 the cast cannot overflow, but it rounds to the nearest float: 16777217 becomes
    // 16777216.
    return static_cast<float>(d);
}

int ToInt(const PropertyValue& v, const FieldSource& s) {
    // A value written as 1.0 is refused here, because the JSON library holds it as a
    // floating-point number.
    if (v.type != "int" || !v.value.is_number_integer()) Wrong(v, s, "an int");
    const auto n =
        Whole(v.value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!n) s.Fail(engine::Json::Excerpt(v.value) + " does not fit in 32 bits");
    return static_cast<int>(*n);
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
    if (t.empty()) return engine::Color::clear();
    // Tiled writes #AARRGGBB, or #RRGGBB when the colour is opaque: hex digits only (no sign,
    // no blank, which a scanf conversion would let through).
    const bool digits = t.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if ((t.size() != 9 && t.size() != 7) || t[0] != '#' || !digits)
        s.Fail("'" + engine::Json::ShortText(t) + "' is not a colour like #ffcc0000");
    const auto byte = [&t](std::size_t at) {
        return static_cast<float>(std::stoul(t.substr(at, 2), nullptr, 16));
    };
    // Alpha leads in the nine-character form, so red starts at 3 there and at 1 otherwise.
    // "#80ff0000" gives red 1 and alpha 128/255, about 0.5; "#ff0000" takes alpha 255 and so is
    // opaque.
    const std::size_t rgb = t.size() == 9 ? 3 : 1;
    const float a = t.size() == 9 ? byte(1) : 255;
    return {byte(rgb) / 255.0f, byte(rgb + 2) / 255.0f, byte(rgb + 4) / 255.0f, a / 255.0f};
}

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

int ToObjectId(const PropertyValue& v, const FieldSource& s) {
    if (v.type != "object" || !v.value.is_number_integer()) Wrong(v, s, "an object reference");
    const auto id = Whole(v.value, 0, std::numeric_limits<std::int32_t>::max());
    if (!id)
        s.Fail(engine::Json::Excerpt(v.value) + " is not an object id (0 for none, else 1 to 2147483647)");
    return static_cast<int>(*id);
}

}  // namespace Zorvin::Levels::convert
