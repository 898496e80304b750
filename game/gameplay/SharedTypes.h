#pragma once
// Types that gameplay, the store and the screens share.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// SkinType lives with the skin catalogue, which names the art keys.
#include "game/data/SkinDataSO.h"

namespace Zorvin {

// Play state of the level on screen. Gameplay sets only Playing (level created) and Win.
enum class GameplayStatus : std::int32_t {
    Idle = 0,
    Playing = 1,
    Pause = 2,
    Win = 3,
    Lose = 4,
};

// Difficulty labels of levels; declared for the level data, read by no code.
enum class LevelType : std::int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    SuperHard = 3,
    Bonus = 4,
};

// The members of an enumeration that lists them with EnumMembers, by name: for field lists.
template <class E>
std::vector<std::pair<std::string, E>> MemberNames() {
    std::vector<std::pair<std::string, E>> out;
    for (const auto& m : EnumMembers(E{})) out.emplace_back(std::string(m.name), m.value);
    return out;
}

}  // namespace Zorvin
