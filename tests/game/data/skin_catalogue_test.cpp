// The skin catalogue: the shipped file, the three lookups and what a bad catalogue says.
#include <gtest/gtest.h>

#include <set>

#include "engine/Paths.h"
#include "game/data/SkinDataSO.h"
#include "game/data/toolkit/Tamblor.h"

namespace {

namespace fs = std::filesystem;
using Zorvin::SkinData;
using Zorvin::SkinDataSO;
using Zorvin::SkinType;

// SNAPDOLL_SOURCE_DIR comes from the build, so the real assets folder is found whatever the
// working directory is.
TEST(SkinCatalogueTest, TheShippedCatalogueOffersEverySkinOnceUnderItsOwnId) {
    engine::Paths::SetAssetsDir(fs::path(SNAPDOLL_SOURCE_DIR) / "assets");
    const SkinDataSO catalogue = SkinDataSO::Load();
    // The path is put back before the first assertion, because a failing ASSERT leaves the test at
    // once and would skip a later reset. The catalogue is held by value and no longer needs the
    // path.
    engine::Paths::Reset();

    ASSERT_EQ(catalogue.skinDatas.size(), 12u);
    std::set<SkinType> types;
    std::set<int> ids;
    for (const SkinData& skin : catalogue.skinDatas) {
        // insert().second is false when the value is already in the set, which is how a repeated
        // type or id is caught.
        EXPECT_TRUE(types.insert(skin.type).second) << Zorvin::SkinTypeName(skin.type) << " twice";
        EXPECT_TRUE(ids.insert(skin.id).second) << "id " << skin.id << " twice";
        EXPECT_FALSE(skin.name.empty());
        // Each id leads back to its own entry, so the store's ids round-trip.
        EXPECT_EQ(catalogue.GetSkinTypeById(skin.id), skin.type);
        EXPECT_EQ(catalogue.GetSkinIdByType(skin.type), skin.id);
    }
    // The order in the file matters as well: basic has to be the first entry.
    EXPECT_EQ(catalogue.skinDatas.front().type, SkinType::basic);
}

// Lookup by type walks the entries in order: hulk gives id 20 and "Brute", not the later id 9.
// Lookup by id still reaches that later entry, so 9 gives hulk, and going on from there by type
// leads to 20.
TEST(SkinCatalogueTest, LookupsTakeTheFirstMatchAndFallBackWhenNoneMatches) {
    // Two entries show hulk; panda and doge are not offered.
    const SkinDataSO catalogue{{{20, SkinType::hulk, "Brute", 5},
                                {4, SkinType::captain, "Shield", 1},
                                {9, SkinType::hulk, "Brute Again", 5}}};
    struct Case {
        SkinType type;
        int id;
        const char* name;
    };
    // A type without an entry gives id -1 and an empty name. basic gets the same treatment, since
    // this catalogue has no entry for it.
    for (const Case& c : {Case{SkinType::hulk, 20, "Brute"}, Case{SkinType::captain, 4, "Shield"},
                          Case{SkinType::panda, -1, ""}, Case{SkinType::basic, -1, ""}}) {
        EXPECT_EQ(catalogue.GetSkinIdByType(c.type), c.id) << c.name;
        EXPECT_EQ(catalogue.GetSkinName(c.type), c.name);
    }
    struct IdCase {
        int id;
        SkinType type;
    };
    // -1 (no skin) and an id removed from the catalogue both turn into basic.
    for (const IdCase& c : {IdCase{9, SkinType::hulk}, IdCase{4, SkinType::captain},
                            IdCase{-1, SkinType::basic}, IdCase{11, SkinType::basic}})
        EXPECT_EQ(catalogue.GetSkinTypeById(c.id), c.type) << c.id;
    // An empty catalogue still answers, here for id 0, so callers need no separate check before
    // looking up.
    EXPECT_EQ(SkinDataSO{}.GetSkinTypeById(0), SkinType::basic);
}

TEST(SkinCatalogueTest, TypeNamesAreTheArtKeys) {
    // EnumMembers is found through the namespace of its argument, and the value passed just
    // selects the enum. The loop checks that name to value and value to name agree for each listed
    // member.
    for (const auto& m : EnumMembers(SkinType{})) {
        EXPECT_EQ(Zorvin::SkinTypeFromName(Zorvin::SkinTypeName(m.value)), m.value) << m.name;
        EXPECT_EQ(Brisalt::Tamblor::GetEnumName(m.value), std::string(m.name));
    }
    // Pins the last value at 11, which makes 12 below the first number past the end; it gets an
    // empty name and not an error.
    EXPECT_EQ(static_cast<int>(EnumMembers(SkinType{}).back().value), 11);
    // The double r is part of the key. Correcting the spelling in the enum would break the match
    // with this name.
    EXPECT_EQ(Zorvin::SkinTypeName(SkinType::wolverrine), "wolverrine");
    // Matching is exact: a different spelling, a capital letter, an empty text and a trailing
    // space each find nothing.
    for (const char* wrong : {"wolverine", "Basic", "", "hulk "})
        EXPECT_FALSE(Zorvin::SkinTypeFromName(wrong)) << wrong;
    EXPECT_EQ(Zorvin::SkinTypeName(static_cast<SkinType>(12)), "");
}

TEST(SkinCatalogueTest, ABadCatalogueNamesTheFileAndTheField) {
    const std::string good = R"({"id": 0, "type": "basic", "name": "Classic", "price": 0})";
    // Puts the tested entry after a valid one, so its errors must carry index 1, and id 0 is
    // already taken when it is read.
    auto with = [&](const std::string& second) { return R"({"skinDatas": [)" + good + ", " + second + "]}"; };
    struct Case {
        std::string text;
        const char* message;
    };
    // 3000000000 is above 2,147,483,647, the largest 32-bit int, so it must be refused and not
    // wrapped. -1 is refused because lookups return it for "no skin". The entries with
    // 10,000-character texts check that a long key or value is shortened in the message.
    const Case cases[] = {
        {"{\"skinDatas\": [", "not valid JSON"},
        {"[]", "must be an object"},
        {"{}", "skinDatas is missing"},
        {R"({"skinDatas": {}})", "skinDatas must be an array"},
        {with("7"), "skinDatas[1] must be an object"},
        {with(R"({"type": "hulk", "name": "Brute", "price": 1})"), "skinDatas[1].id is missing"},
        {with(R"({"id": "3", "type": "hulk", "name": "Brute", "price": 1})"),
         "skinDatas[1].id must be a whole"},
        {with(R"({"id": 2.5, "type": "hulk", "name": "Brute", "price": 1})"),
         "skinDatas[1].id must be a whole"},
        {with(R"({"id": 3000000000, "type": "hulk", "name": "Brute", "price": 1})"),
         "skinDatas[1].id must be"},
        {with(R"({"id": -1, "type": "hulk", "name": "Brute", "price": 1})"),
         "skinDatas[1].id must not be -1"},
        {with(R"({"id": 0, "type": "hulk", "name": "Brute", "price": 1})"), "skinDatas[1].id 0 is used"},
        {with(R"({"id": 3, "type": "wolverine", "name": "Beast", "price": 1})"),
         "skinDatas[1].type 'wolverine' is not a skin type"},
        {with(R"({"id": 3, "type": 3, "name": "Brute", "price": 1})"), "skinDatas[1].type must be a text"},
        {with(R"({"id": 3, "type": "hulk", "price": 1})"), "skinDatas[1].name is missing"},
        {with(R"({"id": 3, "type": "hulk", "name": "", "price": 1})"), "skinDatas[1].name is empty"},
        {with(R"({"id": 3, "type": "hulk", "name": "Brute"})"), "skinDatas[1].price is missing"},
        {with(R"({"id": 3, "type": "hulk", "name": "Brute", "prise": 1, "price": 1})"),
         "skinDatas[1].prise is not a field"},
        // An entry nested 5,000 deep once crashed the game while the error was written.
        {with(std::string(5000, '[') + std::string(5000, ']')), "nested deeper than 16 levels"},
        {with("{\"" + std::string(10000, 'k') + "\": 1}"), "skinDatas[1].kkkkkkkkkk"},
        {with(R"({"id": 3, "type": ")" + std::string(10000, 'h') + R"(", "name": "Brute", "price": 1})"),
         "skinDatas[1].type 'hhhhhhhhhh"},
    };
    for (const Case& c : cases) {
        // Only CatalogueError is caught, so a JSON library exception that escaped Parse would fail
        // the test.
        try {
            SkinDataSO::Parse(c.text, "assets/skins.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const Zorvin::CatalogueError& e) {
            const std::string what = e.what();
            // rfind with position 0 matches at the very start or not at all, so the source name
            // has to lead the message.
            EXPECT_EQ(what.rfind("assets/skins.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // Keeps messages short whatever the file holds; the 10,000-character key and type name
            // would break this if they were quoted whole.
            EXPECT_LT(what.size(), 200u) << what;
        }
    }
    // A negative price is accepted, and unlike the id it has no reserved value. Comparing the
    // whole entry also shows that the fields land in their places.
    EXPECT_EQ(SkinDataSO::Parse(with(R"({"id": 3, "type": "hulk", "name": "Brute", "price": -4})"), "x")
                  .skinDatas.back(),
              (SkinData{3, SkinType::hulk, "Brute", -4}));
}

TEST(SkinCatalogueTest, AMissingCatalogueFileIsNamed) {
    // The parent folder is not created either, so opening the file fails at the first missing part
    // of the path.
    const fs::path missing = fs::temp_directory_path() / "snapdoll-no-such-folder" / "skins.json";
    try {
        SkinDataSO::LoadFile(missing);
        ADD_FAILURE() << "a missing catalogue was read";
    } catch (const Zorvin::CatalogueError& e) {
        // The failure has to arrive as a CatalogueError carrying the path, not as a plain file
        // system error.
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

}  // namespace
