#pragma once
// The skin catalogue: which skins the player can choose, in shop order, each with the catalogue
// id the player store remembers (`SkinId`, `UnlockedSkins`), the skin it shows, a display name
// and a price. It is authored data, assets/skins.json:
//   {"skinDatas": [{"id": 0, "type": "basic", "name": "Classic", "price": 0}, ...]}
// Loading checks every entry and throws CatalogueError naming the file and the field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/toolkit/Tamblor.h"

namespace Zorvin {

// The twelve skins. The member name is also the key of the skin's art (skeleton skin and
// "Skins/<name>/body" and friends), so "wolverrine" keeps its double r.
enum class SkinType : std::int32_t {
    basic = 0,
    captain = 1,
    deadpool = 2,
    hulk = 3,
    ironman = 4,
    luffy = 5,
    spiderman = 6,
    thanos = 7,
    wolverrine = 8,
    capybara = 9,
    doge = 10,
    panda = 11,
};

// Every member once, in value order: walk this to enumerate the skin types.
constexpr std::array<Brisalt::EnumMember<SkinType>, 12> EnumMembers(SkinType) {
    return {{{SkinType::basic, "basic"},
             {SkinType::captain, "captain"},
             {SkinType::deadpool, "deadpool"},
             {SkinType::hulk, "hulk"},
             {SkinType::ironman, "ironman"},
             {SkinType::luffy, "luffy"},
             {SkinType::spiderman, "spiderman"},
             {SkinType::thanos, "thanos"},
             {SkinType::wolverrine, "wolverrine"},
             {SkinType::capybara, "capybara"},
             {SkinType::doge, "doge"},
             {SkinType::panda, "panda"}}};
}

// The look every stickman starts in: owned from the first launch, so it is never locked, never
// offered and never stored as unlocked.
inline constexpr SkinType kDefaultSkin = SkinType::basic;

// The art key of a skin type; empty for a value outside the enumeration.
std::string_view SkinTypeName(SkinType type);
// The type whose art key is exactly `name` (letter case counts, as in the art).
std::optional<SkinType> SkinTypeFromName(std::string_view name);

struct SkinData {
    int id = 0;  // never -1, which stands for no skin
    SkinType type = SkinType::basic;
    std::string name;  // display name
    int price = 0;     // authored with the entry; nothing reads it

    bool operator==(const SkinData&) const = default;
};

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkinDataSO {
public:
    // A catalogue of every skin is under 1 KB and nests 3 deep; larger or deeper text is refused.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 16;

    std::vector<SkinData> skinDatas;

    // assets/skins.json of the assets folder; read again on every call.
    static SkinDataSO Load();
    static SkinDataSO LoadFile(const std::filesystem::path& file);
    // `source` names the text in errors.
    static SkinDataSO Parse(std::string_view text, const std::string& source);

    // Linear searches from the first entry; the first match wins.
    SkinType GetSkinTypeById(int skinId) const;    // basic when no entry has the id
    int GetSkinIdByType(SkinType type) const;      // -1 when no entry shows the type
    std::string GetSkinName(SkinType type) const;  // empty when no entry shows the type
};

}  // namespace Zorvin
