/*
 * Converts the two save records to and from JSON through the to_json and from_json overloads that
 * nlohmann's library finds by argument type. Writing starts from a fresh object; reading passes
 * each member it finds through a checking reader, which throws with the member's name when the
 * value does not fit. The member names are the file format, so the strings must stay the same on
 * both sides.
 */
#include "game/data/PlayerData.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace Zorvin {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Wrong(std::string_view member, const std::string& what, const Json& value) {
    throw std::runtime_error("member '" + std::string(member) + "' " + what + ", not " +
                             engine::Json::Excerpt(value));
}

// Checks kind and size, not meaning: a negative level passes. 1.0 is refused because the parser
// makes it a floating-point value; 2147483647 is accepted and 2147483648 is not.
int ReadInt(const Json& value, std::string_view member) {
    if (!value.is_number_integer()) Wrong(member, "must be a whole number", value);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned first: a huge unsigned value would wrap if read as signed.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) Wrong(member, "must fit in 32 bits", value);
    return static_cast<int>(value.get<std::int64_t>());
}

std::vector<int> ReadIntList(const Json& value, std::string_view member) {
    if (!value.is_array()) Wrong(member, "must be an array of whole numbers", value);
    std::vector<int> out;
    out.reserve(value.size());
    // Each element is named by its index, so a bad third entry is reported as PlayedLevels[2]. One
    // bad entry rejects the whole list.
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadInt(value[i], std::string(member) + "[" + std::to_string(i) + "]"));
    return out;
}

bool ReadBool(const Json& value, std::string_view member) {
    // The numbers 0 and 1 are not accepted as booleans.
    if (!value.is_boolean()) Wrong(member, "must be true or false", value);
    return value.get<bool>();
}

// The records are objects; SaveSystem rejects other kinds before this is reached, but the
// members are looked up by name, so check here as well for direct callers.
void NeedObject(const Json& j) {
    if (!j.is_object())
        throw std::runtime_error(std::string("the record must be an object, not ") + j.type_name());
}

}  // namespace

void to_json(Json& j, const PlayerData& data) {
    // ordered_json keeps insertion order, so these assignments fix the order in the file.
    j = Json::object();
    j["Level"] = data.Level;
    j["PlayedLevels"] = data.PlayedLevels;
    j["SkinId"] = data.SkinId;
    j["UnlockedSkins"] = data.UnlockedSkins;
}

void from_json(const Json& j, PlayerData& data) {
    NeedObject(j);
    // Filled separately and moved over at the end, so a member that throws leaves the caller's
    // record untouched.
    PlayerData out;
    if (auto it = j.find("Level"); it != j.end()) out.Level = ReadInt(*it, "Level");
    if (auto it = j.find("PlayedLevels"); it != j.end()) out.PlayedLevels = ReadIntList(*it, "PlayedLevels");
    if (auto it = j.find("SkinId"); it != j.end()) out.SkinId = ReadInt(*it, "SkinId");
    if (auto it = j.find("UnlockedSkins"); it != j.end())
        out.UnlockedSkins = ReadIntList(*it, "UnlockedSkins");
    data = std::move(out);
}

void to_json(Json& j, const PlayerSetting& setting) {
    j = Json::object();
    j["isMuteMusic"] = setting.isMuteMusic;
    j["isMuteSound"] = setting.isMuteSound;
    j["isOffVibration"] = setting.isOffVibration;
}

void from_json(const Json& j, PlayerSetting& setting) {
    NeedObject(j);
    // Starts from defaults, so old values in the caller's record do not survive for absent
    // members.
    PlayerSetting out;
    if (auto it = j.find("isMuteMusic"); it != j.end()) out.isMuteMusic = ReadBool(*it, "isMuteMusic");
    if (auto it = j.find("isMuteSound"); it != j.end()) out.isMuteSound = ReadBool(*it, "isMuteSound");
    if (auto it = j.find("isOffVibration"); it != j.end())
        out.isOffVibration = ReadBool(*it, "isOffVibration");
    setting = out;
}

}  // namespace Zorvin
