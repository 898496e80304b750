#pragma once
// The two records the player store keeps in its save files. Both are written as compact JSON
// with the members in field order, and read back "defaults first, then the members present":
// a missing member keeps its default (an older file without `SkinId` reads -1) and a member
// with another name is ignored. A member of the wrong kind (text for a number, a number too big
// for 32 bits, 1.5 for a level) throws, naming the member.
#include <nlohmann/json.hpp>
#include <vector>

namespace Zorvin {

// Progress. Level numbers are 1-based, 0 = no level in progress; skin ids are catalogue ids,
// -1 = no skin chosen.
struct PlayerData {
    int Level = 1;
    std::vector<int> PlayedLevels;  // finished levels in the order finished; may repeat
    int SkinId = -1;
    std::vector<int> UnlockedSkins;

    bool operator==(const PlayerData&) const = default;
};

// Device settings; all false on a fresh install (music and sound on, vibration allowed).
struct PlayerSetting {
    bool isMuteMusic = false;
    bool isMuteSound = false;
    bool isOffVibration = false;

    bool operator==(const PlayerSetting&) const = default;
};

void to_json(nlohmann::ordered_json& j, const PlayerData& data);
void from_json(const nlohmann::ordered_json& j, PlayerData& data);
void to_json(nlohmann::ordered_json& j, const PlayerSetting& setting);
void from_json(const nlohmann::ordered_json& j, PlayerSetting& setting);

}  // namespace Zorvin
