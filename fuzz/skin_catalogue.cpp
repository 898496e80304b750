// The skin catalogue: refused with a CatalogueError naming the file and the field, or read into
// entries whose ids are unique, none -1, and which the lookups find.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "game/data/SkinDataSO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Zorvin::SkinDataSO catalogue;
    try {
        catalogue = Zorvin::SkinDataSO::Parse(text, "skins.json");
    } catch (const Zorvin::CatalogueError& e) {
        fuzz::RequireGoodMessage(e.what(), "skins.json: ");
        return 0;
    }
    std::set<int> ids;
    for (const Zorvin::SkinData& skin : catalogue.skinDatas) {
        fuzz::Require(skin.id != -1 && ids.insert(skin.id).second, "ids are unique and never -1");
        fuzz::Require(catalogue.GetSkinTypeById(skin.id) == skin.type, "the first entry of an id is found");
        fuzz::Require(!Zorvin::SkinTypeName(skin.type).empty(), "every type has a name");
    }
    return 0;
}
