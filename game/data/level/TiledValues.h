#pragma once
// A custom property as the Tiled editor stores it ({"name", "type", "value"}) and its reading
// as the value a field takes. Every refusal names the file, object and field, quotes at most an
// excerpt of what the file holds, and keeps numbers finite and well inside what a float holds.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math.h"
#include "game/data/level/LevelClasses.h"

namespace Zorvin::Levels {

struct PropertyValue {
    std::string type;  // bool, int, float, string, color, object, file
    nlohmann::json value;
};

namespace convert {
// Numbers of a field lie within -kMaxNumber..kMaxNumber: far above any speed, force or size a
// level uses (the largest is 3000).
inline constexpr double kMaxNumber = 1e9;

float ToFloat(const PropertyValue& v, const FieldSource& s);  // a float or int property
int ToInt(const PropertyValue& v, const FieldSource& s);      // within 32 bits
bool ToBool(const PropertyValue& v, const FieldSource& s);
std::string ToString(const PropertyValue& v, const FieldSource& s);       // a string or file property
engine::Color ToColor(const PropertyValue& v, const FieldSource& s);      // "#AARRGGBB" or "#RRGGBB"
engine::Vector2 ToVector2(const PropertyValue& v, const FieldSource& s);  // "x,y"
engine::Vector3 ToVector3(const PropertyValue& v, const FieldSource& s);  // "x,y[,z]"
// 0 for none, else 1 to 2147483647.
int ToObjectId(const PropertyValue& v, const FieldSource& s);
}  // namespace convert

}  // namespace Zorvin::Levels
