// The player store: its files, preferences, switches and what it does with an unreadable save.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "StoreFixture.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/services/bridge/BridgeController.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Brisalt::Bridge::BridgeController;
using store_test::kNewProgress;
using store_test::kNewSettings;
using store_test::kPass;
using Zorvin::Manager;

// Adds a search for files moved aside. The tests compare Plain, which gives the record as JSON
// text, when the content matters, and ReadFile on the same file when the stored bytes must not
// change.
class ManagerTest : public store_test::StoreFixture {
protected:
    // Files of the data folder whose names say they were moved aside from `name`.
    std::vector<fs::path> SetAside(const char* name) const {
        // The whole file name has to match, with an optional number after the eight and six
        // digits. The name goes into the pattern unescaped, so it must hold no characters special
        // to a regular expression.
        const std::regex pattern(std::string(name) + R"(\.txt\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(data_))
            if (std::regex_match(e.path().filename().string(), pattern)) out.push_back(e.path());
        return out;
    }
};

TEST_F(ManagerTest, FirstRunCreatesBothFilesWithNewRecords) {
    auto* hub = engine::GameObject::Create("Bridge")->AddComponent<BridgeController>();
    // Shows that the flag is off until the store wakes; the hub has to exist first, because waking
    // is what sets its flag.
    ASSERT_FALSE(hub->isLoadGameSuccess);
    Manager* store = WakeStore();

    EXPECT_EQ(Manager::instance.get(), store);
    EXPECT_TRUE(hub->isLoadGameSuccess);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(Plain("PlayerData"), kNewProgress);
    EXPECT_EQ(Plain("PlayerSettings"), kNewSettings);
    EXPECT_EQ(store->playerSetting, Manager::PlayerSetting{});
    EXPECT_EQ(store->Level(), 1);
    EXPECT_EQ(store->SkinId(), -1);
    EXPECT_TRUE(store->PlayedLevels().empty());
    EXPECT_TRUE(store->UnlockedSkins().empty());
    EXPECT_FALSE(store->IsUseSkin());
    EXPECT_EQ(store->LevelWin(), 0);
    EXPECT_EQ(store->CountInitLevel(), 0);
    EXPECT_EQ(Manager::TotalLevel, 108);

    // A second store keeps the first as the instance and leaves the files as they are.
    const std::string progress = ReadFile(SaveFile("PlayerData"));
    Manager* second = WakeStore();
    EXPECT_EQ(Manager::instance.get(), store);
    EXPECT_NE(second, store);
    EXPECT_EQ(ReadFile(SaveFile("PlayerData")), progress);
}

TEST_F(ManagerTest, ReadsBeforeTheProgressFileExistsGiveANewRecordAndWriteNothing) {
    Manager store;  // not woken: no files yet
    EXPECT_EQ(store.Level(), 1);
    EXPECT_EQ(store.SkinId(), -1);
    EXPECT_TRUE(store.PlayedLevels().empty());
    EXPECT_TRUE(store.UnlockedSkins().empty());
    EXPECT_FALSE(SaveSystem::Exists("PlayerData"));
    EXPECT_FALSE(SaveSystem::Exists("PlayerSettings"));
}

TEST_F(ManagerTest, EveryWriteRewritesTheWholeRecordInFieldOrder) {
    Manager* store = WakeStore();
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* stored;
    };
    // The cases run in order on one store, so each expected text also carries what the earlier
    // ones wrote: the 0 from Level -3 stays until the last case sets 108. This is what shows that
    // changing one field keeps the others.
    const Case cases[] = {
        {"Level 12", [&] { store->SetLevel(12); },
         R"({"Level":12,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})"},
        {"Level -3 stores 0", [&] { store->SetLevel(-3); },
         R"({"Level":0,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})"},
        {"PlayedLevels may repeat",
         [&] {
             store->SetPlayedLevels({4, 4, 9});
         },
         R"({"Level":0,"PlayedLevels":[4,4,9],"SkinId":-1,"UnlockedSkins":[]})"},
        {"SkinId", [&] { store->SetSkinId(7); },
         R"({"Level":0,"PlayedLevels":[4,4,9],"SkinId":7,"UnlockedSkins":[]})"},
        {"UnlockedSkins",
         [&] {
             store->SetUnlockedSkins({7, 2});
         },
         R"({"Level":0,"PlayedLevels":[4,4,9],"SkinId":7,"UnlockedSkins":[7,2]})"},
        {"Level 108", [&] { store->SetLevel(108); },
         R"({"Level":108,"PlayedLevels":[4,4,9],"SkinId":7,"UnlockedSkins":[7,2]})"},
    };
    for (const Case& c : cases) {
        c.write();
        // Compared as text, so member order and the lack of spaces count as well as the values.
        EXPECT_EQ(Plain("PlayerData"), c.stored) << c.name;
    }
    EXPECT_EQ(store->Level(), 108);
    EXPECT_EQ(store->PlayedLevels(), (std::vector<int>{4, 4, 9}));
    EXPECT_EQ(store->SkinId(), 7);
    EXPECT_EQ(store->UnlockedSkins(), (std::vector<int>{7, 2}));
}

TEST_F(ManagerTest, ListsAreCopiesAndEveryReadGoesToTheFile) {
    Manager* store = WakeStore();
    store->SetPlayedLevels({1, 2});
    const std::string before = ReadFile(SaveFile("PlayerData"));

    std::vector<int> played = store->PlayedLevels();
    played.push_back(3);
    std::vector<int> unlocked = store->UnlockedSkins();
    unlocked.push_back(5);
    EXPECT_EQ(ReadFile(SaveFile("PlayerData")), before);
    EXPECT_EQ(store->PlayedLevels(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(store->UnlockedSkins().empty());

    // A file changed behind the store's back is what the next read sees.
    SaveSystem::WriteString("PlayerData", R"({"Level":40,"PlayedLevels":[8],"SkinId":3,"UnlockedSkins":[3]})",
                            kPass);
    EXPECT_EQ(store->Level(), 40);
    EXPECT_EQ(store->PlayedLevels(), std::vector<int>{8});
    EXPECT_EQ(store->SkinId(), 3);
}

TEST_F(ManagerTest, EachSwitchFlipsItsOwnSettingAndStoresIt) {
    struct Case {
        const char* name;
        // Returns the setting's new value, so the first call gives true and the second false.
        bool (Manager::*flip)();
        bool Manager::PlayerSetting::*field;
        const char* storedOn;
    };
    const Case cases[] = {
        {"SetSound", &Manager::SetSound, &Manager::PlayerSetting::isMuteSound,
         R"({"isMuteMusic":false,"isMuteSound":true,"isOffVibration":false})"},
        {"SetMusic", &Manager::SetMusic, &Manager::PlayerSetting::isMuteMusic,
         R"({"isMuteMusic":true,"isMuteSound":false,"isOffVibration":false})"},
        {"SetVibration", &Manager::SetVibration, &Manager::PlayerSetting::isOffVibration,
         R"({"isMuteMusic":false,"isMuteSound":false,"isOffVibration":true})"},
    };
    Manager* store = WakeStore();
    // Each switch is flipped on and off again on the same store, so the next case starts from new
    // settings and storedOn can hold a single true member.
    for (const Case& c : cases) {
        EXPECT_TRUE((store->*c.flip)()) << c.name;
        EXPECT_TRUE(store->playerSetting.*c.field) << c.name;
        EXPECT_EQ(Plain("PlayerSettings"), c.storedOn) << c.name;
        EXPECT_FALSE((store->*c.flip)()) << c.name;
        EXPECT_FALSE(store->playerSetting.*c.field) << c.name;
        EXPECT_EQ(Plain("PlayerSettings"), kNewSettings) << c.name;
    }
    EXPECT_FALSE(store->isMuteSound());

    // The next run wakes with what was stored.
    store->SetMusic();
    store->SetVibration();
    // Ends the first run. Without it the new store would be a second one beside the first, which
    // stays the instance.
    engine::Loop::Reset();
    Manager* next = WakeStore();
    EXPECT_TRUE(next->isMuteMusic());
    EXPECT_FALSE(next->isMuteSound());
    EXPECT_TRUE(next->isOffVibration());
}

TEST_F(ManagerTest, PreferencesUseTheirKeysAndIsUseSkinIsAnyNonZero) {
    Manager* store = WakeStore();
    store->SetIsUseSkin(true);
    // The default of -5 cannot be mistaken for a stored value, so getting 0 below proves that
    // false is written as 0 and not by removing the key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUseSkin", -5), 1);
    store->SetIsUseSkin(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUseSkin", -5), 0);
    engine::PlayerPrefs::SetInt("IsUseSkin", 7);
    EXPECT_TRUE(store->IsUseSkin());

    store->SetLevelWin(3);
    store->SetCountInitLevel(11);
    // The stored key is LevelWon although the methods say LevelWin; renaming the key would lose
    // the values already stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelWon"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CountInitLevel"), 11);
    engine::PlayerPrefs::SetInt("LevelWon", 20);
    EXPECT_EQ(store->LevelWin(), 20);
}

TEST_F(ManagerTest, NotificationSwitchBelongsToTheHub) {
    Manager* store = WakeStore();
    // With no hub there is nothing to switch: the call reports false and must not leave a
    // preference behind.
    EXPECT_FALSE(store->SetNotification());
    EXPECT_FALSE(store->isNotification());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsNotification"));

    auto* hub = engine::GameObject::Create("Bridge")->AddComponent<BridgeController>();
    // A new hub starts with notifications on, so the first flip below gives false and the second
    // true. Store and hub must agree, as the hub holds the state.
    ASSERT_TRUE(hub->IsNotification());
    EXPECT_TRUE(store->isNotification());
    EXPECT_FALSE(store->SetNotification());
    EXPECT_FALSE(hub->IsNotification());
    EXPECT_TRUE(store->SetNotification());
    EXPECT_TRUE(store->isNotification());
}

TEST_F(ManagerTest, RecordsReadDefaultsFirstThenTheMembersPresent) {
    struct Case {
        const char* text;
        Manager::PlayerData expected;
    };
    // Members missing from the text keep the value of a new record: the first case has no SkinId
    // and gets -1. Member order does not matter, an unknown member is skipped, and the last case
    // holds the largest and smallest 32-bit integers, which must still be accepted.
    const Case cases[] = {
        // An older layout without SkinId and UnlockedSkins.
        {R"({"Level":5,"PlayedLevels":[1,2]})", {5, {1, 2}, -1, {}}},
        {R"({"SkinId":2,"Unknown":[true],"Level":9})", {9, {}, 2, {}}},
        {"{}", {}},
        {R"({"Level":0,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[2147483647,-2147483648]})",
         {0, {}, -1, {2147483647, -2147483648}}},
    };
    Manager* store = WakeStore();
    for (const Case& c : cases) {
        SaveSystem::WriteString("PlayerData", c.text, kPass);
        EXPECT_EQ(Manager::LoadPlayerData(), c.expected) << c.text;
        EXPECT_EQ(store->SkinId(), c.expected.SkinId) << c.text;
    }
    // A write brings an old record up to the whole layout.
    SaveSystem::WriteString("PlayerData", R"({"Level":5})", kPass);
    // A setter reads the record, changes one member and writes the whole of it, so the missing
    // ones are filled in from the defaults while Level stays 5.
    store->SetSkinId(3);
    EXPECT_EQ(Plain("PlayerData"), R"({"Level":5,"PlayedLevels":[],"SkinId":3,"UnlockedSkins":[]})");

    SaveSystem::WriteString("PlayerSettings", R"({"isMuteSound":true})", kPass);
    // Settings are kept in the store's playerSetting, so a changed file is picked up by waking a
    // store in a new run, unlike progress, which is read from the file on each call.
    engine::Loop::Reset();
    EXPECT_EQ(WakeStore()->playerSetting, (Manager::PlayerSetting{false, true, false}));
}

TEST_F(ManagerTest, AMemberOfTheWrongKindFailsNamingTheFileAndMember) {
    struct Case {
        const char* text;
        const char* member;
    };
    // No value is converted: a numeric string, a fraction and null are refused, and 4294967296,
    // which is 2 to the power 32, must fail rather than wrap to 0. An error in a list names the
    // index, and a record that is not an object has no member to name, so the message is checked
    // for the word object.
    const Case cases[] = {
        {R"({"Level":"3"})", "'Level'"},
        {R"({"Level":1.5})", "'Level'"},
        {R"({"Level":4294967296})", "'Level'"},
        {R"({"SkinId":null})", "'SkinId'"},
        {R"({"PlayedLevels":[1,"x"]})", "'PlayedLevels[1]'"},
        {R"({"UnlockedSkins":7})", "'UnlockedSkins'"},
        {R"([1,2])", "object"},
    };
    Manager* store = WakeStore();
    for (const Case& c : cases) {
        SaveSystem::WriteString("PlayerData", c.text, kPass);
        const std::string file = ReadFile(SaveFile("PlayerData"));
        try {
            // Sets Level whichever member is bad. The setter has to read the whole record before
            // it writes, so a wrong SkinId stops it too.
            store->SetLevel(2);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const SaveError& e) {
            EXPECT_NE(std::string(e.what()).find(SaveFile("PlayerData").string()), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
        // A failed write must leave the old bytes, or a damaged record would be replaced by
        // defaults and lost.
        EXPECT_EQ(ReadFile(SaveFile("PlayerData")), file) << c.text;
    }
}

TEST_F(ManagerTest, AWrongPassPhraseFailsAndLeavesTheFileUntouched) {
    Manager* store = WakeStore();
    SaveSystem::WriteString("PlayerData", R"({"Level":33})", "0ther");
    const std::string file = ReadFile(SaveFile("PlayerData"));
    // Setters fail as well as getters, because they read the old record before writing the new
    // one.
    const std::function<void()> calls[] = {
        [&] { store->Level(); },      [&] { store->PlayedLevels(); },
        [&] { store->SetLevel(4); },  [&] { store->SetPlayedLevels({1}); },
        [&] { store->SetSkinId(1); }, [&] { store->SetUnlockedSkins({1}); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "a file of another pass phrase was read";
        } catch (const SaveError& e) {
            const std::string what = e.what();
            // The path is available apart from the message, and neither pass phrase may show up in
            // the message.
            EXPECT_EQ(e.file(), SaveFile("PlayerData"));
            EXPECT_NE(what.find("wrong pass phrase"), std::string::npos) << what;
            EXPECT_EQ(what.find(kPass), std::string::npos) << what;
            EXPECT_EQ(what.find("0ther"), std::string::npos) << what;
        }
        EXPECT_EQ(ReadFile(SaveFile("PlayerData")), file);
    }
}

TEST_F(ManagerTest, AnUnreadableFileIsMovedAsideOnWakeAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> spoil;
        const char* reason;
    };
    // The damage ranges over the layers a save passes through: Base64, the pass phrase, JSON and
    // the kinds of the members. Cutting the settings to 101 characters leaves 25 groups of four
    // and one over, a length Base64 cannot have.
    const Case cases[] = {
        {"progress is not Base64", "PlayerData",
         [](const fs::path& p) { WriteFile(p, "this is not a save file"); }, "not valid Base64"},
        {"progress of another pass phrase", "PlayerData",
         [](const fs::path&) { SaveSystem::WriteString("PlayerData", kNewProgress, "0ther"); },
         "wrong pass phrase"},
        {"progress is not JSON", "PlayerData",
         [](const fs::path&) { SaveSystem::WriteString("PlayerData", R"({"Level":)", kPass); },
         "not valid JSON"},
        {"progress holds nothing", "PlayerData",
         [](const fs::path&) { SaveSystem::WriteString("PlayerData", "", kPass); }, "holds no record"},
        {"progress nests 31,163 arrays deep", "PlayerData",
         [](const fs::path&) {
             // The brackets match, so this is valid JSON and the depth limit is what has to refuse
             // it.
             SaveSystem::WriteString("PlayerData",
                                     R"({"Level":)" + std::string(31163, '[') + std::string(31163, ']') + "}",
                                     kPass);
         },
         "nested deeper than 16 levels"},
        {"settings cut short", "PlayerSettings",
         [](const fs::path& p) { WriteFile(p, ReadFile(p).substr(0, 101)); }, "not valid Base64"},
        {"settings of the wrong kind", "PlayerSettings",
         [](const fs::path&) {
             SaveSystem::WriteString("PlayerSettings", R"({"isMuteSound":"yes"})", kPass);
         },
         "'isMuteSound'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's run before its files are deleted, so each case starts with an
        // empty folder and no living store.
        engine::Loop::Reset();
        for (const auto& e : fs::directory_iterator(data_)) fs::remove_all(e.path());
        // A real earlier run: the files exist, one of them is then spoilt.
        WakeStore()->SetMusic();
        engine::Loop::Reset();
        const char* other = std::string_view(c.file) == "PlayerData" ? "PlayerSettings" : "PlayerData";
        c.spoil(SaveFile(c.file));
        // Read after the damage, since the file moved aside must hold these spoilt bytes, not the
        // good save.
        const std::string spoilt = ReadFile(SaveFile(c.file));
        const std::string untouched = ReadFile(SaveFile(other));

        // Starts capturing after the first run, so the single line expected below comes from this
        // wake alone.
        engine::LogCapture log;
        Manager* store = WakeStore();
        ASSERT_EQ(Manager::instance.get(), store);

        const auto aside = SetAside(c.file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), spoilt);
        EXPECT_EQ(ReadFile(SaveFile(other)), untouched);
        EXPECT_TRUE(SetAside(other).empty());
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines[0].text;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(line.find(SaveFile(c.file).string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].filename().string()), std::string::npos) << line;
        EXPECT_EQ(line.find(kPass), std::string::npos) << line;
        EXPECT_EQ(line.find("0ther"), std::string::npos) << line;

        // A new record in place of the damaged one; the game reads and writes as usual.
        if (std::string_view(c.file) == "PlayerData") {
            EXPECT_EQ(Plain("PlayerData"), kNewProgress);
            // The earlier run muted the music, so true shows that the intact settings survived; in
            // the other branch false shows that the spoilt ones gave way to new settings.
            EXPECT_TRUE(store->isMuteMusic());
        } else {
            EXPECT_EQ(Plain("PlayerSettings"), kNewSettings);
            EXPECT_FALSE(store->isMuteMusic());
        }
        EXPECT_EQ(store->Level(), 1);
        store->SetLevel(6);
        EXPECT_EQ(store->Level(), 6);
    }
}

TEST_F(ManagerTest, WakingClearsWhatASaveCutShortLeftAndKeepsTheSave) {
    Manager* first = WakeStore();
    first->SetLevel(7);
    engine::Loop::Reset();
    // A write killed before its rename: the temporary file is there, the save is the old one.
    WriteFile(data_ / ".PlayerData.txt.Q7xK2p", "half a save");

    engine::LogCapture log;
    Manager* store = WakeStore();
    EXPECT_FALSE(fs::exists(data_ / ".PlayerData.txt.Q7xK2p"));
    EXPECT_EQ(store->Level(), 7);
    ASSERT_EQ(log.lines.size(), 1u);
    // Level 7 survived, so this is a warning and not the error logged for an unreadable save.
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find((data_ / ".PlayerData.txt.Q7xK2p").string()), std::string::npos)
        << log.lines[0].text;
}

// The built snapdoll-save program, run the way a developer would.
class SaveShowTest : public store_test::StoreFixture {
protected:
    using Result = test_support::RunResult;
    // Runs the program on this test's folders and returns its exit code and both output streams.
    // Extra arguments go after the options, so a bare word there is one the program has no place
    // for.
    Result Show(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"show", "--data-dir", data_.string(), "--assets", assets_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test_support::RunProgram(test_support::Tool("snapdoll-save"), args,
                                        {.env = {{"SNAPDOLL_SAVE_PASS", ""}}});
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data_)) names.push_back(e.path().filename().string());
        // Directory order is unspecified, and the listings are compared as vectors.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveShowTest, PrintsBothRecordsAndThePreferencesOfAFreshDataFolder) {
    WakeStore();
    // Closed before the listing is taken, as an open SQLite database can have side files that
    // would come and go between the two listings.
    engine::PlayerPrefs::Close();
    const auto before = Listing();

    const Result r = Show();
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto shown = nlohmann::ordered_json::parse(r.out);
    // ordered_json keeps the members in the order printed, so this checks their order too, while
    // parsing and dumping again drops any whitespace between them.
    EXPECT_EQ(shown.dump(), std::string(R"({"PlayerData":)") + kNewProgress + R"(,"PlayerSettings":)" +
                                kNewSettings +
                                R"(,"preferences":{"IsUseSkin":0,"LevelWon":0,"CountInitLevel":0}})");
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(r.out.find(kPass), std::string::npos);
}

TEST_F(SaveShowTest, ShowsWhatTheStoreWroteAndNullForMissingFiles) {
    // Nothing there yet: no records, default preferences, and nothing created.
    Result r = Show();
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(
        nlohmann::ordered_json::parse(r.out).dump(),
        R"({"PlayerData":null,"PlayerSettings":null,"preferences":{"IsUseSkin":0,"LevelWon":0,"CountInitLevel":0}})");
    EXPECT_TRUE(Listing().empty());

    Manager* store = WakeStore();
    store->SetLevel(14);
    store->SetPlayedLevels({3, 8});
    store->SetSound();
    store->SetIsUseSkin(true);
    store->SetLevelWin(2);
    store->SetCountInitLevel(5);
    // The program is a separate process, so the store's preferences are closed before it reads
    // them.
    engine::PlayerPrefs::Close();
    r = Show();
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto shown = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(shown["PlayerData"].dump(),
              R"({"Level":14,"PlayedLevels":[3,8],"SkinId":-1,"UnlockedSkins":[]})");
    EXPECT_EQ(shown["PlayerSettings"]["isMuteSound"], true);
    EXPECT_EQ(shown["preferences"].dump(), R"({"IsUseSkin":1,"LevelWon":2,"CountInitLevel":5})");
}

TEST_F(SaveShowTest, AnUnreadableFileOrAStrayArgumentFailsClearly) {
    WakeStore();
    WriteFile(SaveFile("PlayerSettings"), "damaged");
    Result r = Show();
    EXPECT_EQ(r.exit, 1);
    // One unreadable record suppresses the whole output, including PlayerData, whose file is
    // intact.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(SaveFile("PlayerSettings").string()), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(kPass), std::string::npos) << r.err;
    // The program looks without repairing; moving a bad file aside is left to the store's wake.
    EXPECT_EQ(ReadFile(SaveFile("PlayerSettings")), "damaged");

    // The settings are still damaged here, yet the exit code is 2 and not 1: a stray argument is
    // reported ahead of an unreadable file.
    r = Show({"PlayerData"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("not expected: PlayerData"), std::string::npos) << r.err;
}

TEST_F(SaveShowTest, DamagedPreferencesShowAsNullAndTheRecordsStillShow) {
    WakeStore()->SetLevel(4);
    engine::PlayerPrefs::Close();
    // A write-ahead log left in place would belong to the old database and could affect how the
    // replaced file is read. Removing a file that is not there is no error.
    for (const char* side : {"prefs.sqlite-wal", "prefs.sqlite-shm"}) fs::remove(data_ / side);
    WriteFile(data_ / "prefs.sqlite", "file is not a database, not even close");
    const auto before = Listing();

    const Result r = Show();
    // Unlike an unreadable record, damaged preferences still let the rest be printed, but the exit
    // code is 1 all the same.
    EXPECT_EQ(r.exit, 1);
    const auto shown = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(shown["PlayerData"]["Level"], 4);
    EXPECT_TRUE(shown["preferences"].is_null());
    EXPECT_NE(r.err.find((data_ / "prefs.sqlite").string()), std::string::npos) << r.err;
    // Only looked at: the file stays where it is for the game to deal with.
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(ReadFile(data_ / "prefs.sqlite"), "file is not a database, not even close");
}

}  // namespace
