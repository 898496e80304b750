/*
 * Checks how the promotion catalogue picks an app and one of its clips, and how it keeps that
 * position between launches. Most tests give a list of videos to Launch, step by day or by click,
 * and compare the shown address with the JSON record stored under CrossVideoInfo. The record holds
 * both indices and the counts they wrap at, so many cases store one first and see what SetUp makes
 * of it. The rest cover the switches, the single instance, the store link and the query for
 * installed apps.
 */
#include <gtest/gtest.h>

#include "FakePhone.h"
#include "PromoFixture.h"
#include "engine/Log.h"
#include "nlohmann/json.hpp"
#include "sdk/sim/Services.h"

namespace promo_test {
namespace {

using Info = CrossPromotionManager::CrossInfo;

// App A with three clips and app B with one; no pictures, so nothing downloads.
constexpr const char* kAB = R"({"A":["a0","a1","a2"],"B":["b0"]})";

class CatalogueTest : public PromoFixture {
protected:
    // The list has to be in place before SetUp, which reads it. A test that launches twice must
    // destroy the first catalogue and run a frame in between, or the second one destroys itself as
    // a duplicate.
    CrossPromotionManager* Launch(const std::string& videos, bool newDay) {
        SetNewDay(newDay);
        CrossPromotionManager* cross = MakeCatalogue();
        cross->videoConfigStr = videos;
        cross->SetUp();
        return cross;
    }
    // The default tells a record that was never written from one stored as an empty text.
    static std::string Stored(const char* key) { return engine::PlayerPrefs::GetString(key, "<none>"); }
};

TEST_F(CatalogueTest, FirstLaunchStoresTheFirstAppAndMakesNoDailyStep) {
    // The launch opens a new day and still shows a0: a record made in this very SetUp is not
    // stepped as well. Of the counts, 2 stands for the apps A and B, and 3 for the clips of A.
    CrossPromotionManager* cross = Launch(kAB, true);
    EXPECT_EQ(
        Stored("CrossVideoInfo"),
        R"({"crossApp":"A","indexContent":0,"indexCross":0,"contentUrl":"a0","countCross":2,"countContent":3})");
    EXPECT_EQ(cross->GetVideoURL(), "a0");
    EXPECT_EQ(cross->GetCurrentCrossAppByVideo(), "A");
}

TEST_F(CatalogueTest, EachNewDayStepsOnceAndWrapsToTheFirstApp) {
    CrossPromotionManager* cross = Launch(kAB, true);
    std::vector<std::string> seen{cross->GetVideoURL()};
    for (int day = 0; day < 5; ++day) {
        // SetUp on the same object stands for the next day's launch, as the new-day flag stays on.
        // The first call only made the record, so the five calls here give five steps: a1, a2, b0,
        // then a0 by the wrap after the last app, and a1.
        cross->SetUp();
        seen.push_back(cross->GetVideoURL());
        // The position in memory and the stored one must agree after each step, or the next launch
        // would resume elsewhere.
        EXPECT_EQ(Info::FromJson(Stored("CrossVideoInfo")), cross->CurrentCrossVideoInfo);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "a2", "b0", "a0", "a1"}));
}

TEST_F(CatalogueTest, ALaunchOnTheSameDayRestoresTheRecordWithoutWritingIt) {
    // Stored with spaces: a rewrite would come back compact.
    const std::string stored =
        R"({"crossApp": "A", "indexContent": 1, "indexCross": 0, "contentUrl": "a1", "countCross": 2, "countContent": 3})";
    engine::PlayerPrefs::SetString("CrossVideoInfo", stored);
    CrossPromotionManager* cross = Launch(kAB, false);
    EXPECT_EQ(cross->GetVideoURL(), "a1");
    EXPECT_EQ(Stored("CrossVideoInfo"), stored);
}

// The catalogue moved its files (another server, the files inside the game): a stored position
// whose app and index are still there shows the new address and stores it.
TEST_F(CatalogueTest, AStoredPositionTakesTheCataloguesCurrentAddress) {
    engine::PlayerPrefs::SetString(
        "CrossVideoInfo",
        R"({"crossApp":"A","indexContent":1,"indexCross":0,"contentUrl":"http://old.example/a1","countCross":2,"countContent":3})");
    // No new day, so the indices stay at 0 and 1 and only contentUrl changes. The record is found
    // again by its app and index, not by its address.
    CrossPromotionManager* cross = Launch(kAB, false);
    EXPECT_EQ(cross->GetVideoURL(), "a1");
    EXPECT_EQ(
        Stored("CrossVideoInfo"),
        R"({"crossApp":"A","indexContent":1,"indexCross":0,"contentUrl":"a1","countCross":2,"countContent":3})");
}

// The catalogue is set up as soon as the remote values come, which may be before the time
// service knows whether this launch opens a new day: the day's step comes when it does, once.
TEST_F(CatalogueTest, TheDailyStepWaitsForTheTimeServiceToKnowTheDay) {
    engine::Destroy(Launch(kAB, false)->gameObject());  // a first launch: the position is at a0
    // From the stored a0, the launch on a new day steps to a1; the next launch, on the same day,
    // stays there.
    const struct {
        bool newDay;
        const char* after;
    } launches[] = {{true, "a1"}, {false, "a1"}};
    for (const auto& l : launches) {
        SCOPED_TRACE(l.newDay);
        // Lets the destruction of the previous catalogue take effect, so that the new one is not
        // taken for a duplicate.
        engine::Loop::RunFrames(1);
        // Both flags go back to the state before the time service has an answer; a new-day flag
        // left from the previous round would spoil the next one.
        MyTime::instance->isDoneStart = false;
        MyTime::instance->isFirstLoginNewDay = false;
        CrossPromotionManager* cross = MakeCatalogue();
        cross->videoConfigStr = kAB;
        const std::string before = Stored("CrossVideoInfo");
        cross->SetUp();
        engine::Loop::RunFrames(3);
        EXPECT_EQ(Stored("CrossVideoInfo"), before) << "the day is not known yet";
        // The answer is set before the flag that declares it ready, so isDoneStart never stands
        // for an old answer.
        MyTime::instance->isFirstLoginNewDay = l.newDay;
        MyTime::instance->isDoneStart = true;
        // Several frames on purpose: a step repeated in each frame would run past a1.
        engine::Loop::RunFrames(3);
        EXPECT_EQ(cross->GetVideoURL(), l.after) << "one step at most";
        EXPECT_EQ(Info::FromJson(Stored("CrossVideoInfo")), cross->CurrentCrossVideoInfo);
        engine::Destroy(cross->gameObject());
    }
}

TEST_F(CatalogueTest, AGrownCatalogueStillWrapsAtTheStoredCount) {
    Launch(kAB, false);
    Destroy(CrossPromotionManager::instance->gameObject());
    engine::Loop::Frame(1.0 / 60);
    // The stored record still says two apps. The new day steps it from a0 to a1, and the later
    // steps pass a2 and b0 and wrap to a0, so C is not reached although the catalogue has it.
    CrossPromotionManager* cross = Launch(R"({"A":["a0","a1","a2"],"B":["b0"],"C":["c0"]})", true);
    std::vector<std::string> seen{cross->GetVideoURL()};
    for (int day = 0; day < 4; ++day) {
        cross->NextCrossVideoByDay();
        seen.push_back(cross->GetVideoURL());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b0", "a0", "a1"}));
    EXPECT_EQ(cross->CurrentCrossVideoInfo->countCross, 2);
}

TEST_F(CatalogueTest, AClickJumpsToTheNextAppsFirstContent) {
    CrossPromotionManager* cross = Launch(kAB, false);
    cross->NextCrossVideoByDay();  // A1
    // A click leaves the rest of the app's clips: from a1 it goes to b0 and skips a2. The next
    // click wraps from the last app to a0, with the content index at 0 again.
    cross->NextCrossVideoByClick();
    EXPECT_EQ(cross->GetVideoURL(), "b0");
    cross->NextCrossVideoByClick();
    EXPECT_EQ(cross->GetVideoURL(), "a0");
    EXPECT_EQ(
        Stored("CrossVideoInfo"),
        R"({"crossApp":"A","indexContent":0,"indexCross":0,"contentUrl":"a0","countCross":2,"countContent":3})");
}

TEST_F(CatalogueTest, CatalogueMembersKeepTheirOrder) {
    // The names are out of alphabetical order on purpose, as a sorted map would put alpha first.
    // indexCross counts places in this order, so sorting would make stored positions point at
    // other apps.
    const auto catalogue =
        CrossPromotionManager::ParseCatalogue(R"({"zeta":["z"],"alpha":["a","b"]})", "videoUrls");
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].first, "zeta");
    EXPECT_EQ(catalogue[1].first, "alpha");
    EXPECT_EQ(catalogue[1].second, (std::vector<std::string>{"a", "b"}));
}

// Stored records and catalogues that do not fit each other: nothing out of range, and a record
// that names what the catalogue no longer has is made again from it.
TEST_F(CatalogueTest, RecordsThatNoLongerFitTheCatalogueAreMadeAgain) {
    const std::string fresh =
        R"({"crossApp":"A","indexContent":0,"indexCross":0,"contentUrl":"a0","countCross":2,"countContent":3})";
    // Each record breaks one thing the indices rely on. Against kAB, content index 4 is past the
    // single clip of B, and app index 7 is past the two apps.
    struct Case {
        const char* what;
        const char* stored;
    } cases[] = {
        {"an app the catalogue dropped",
         R"({"crossApp":"Gone","indexContent":0,"indexCross":1,"contentUrl":"g0","countCross":2,"countContent":1})"},
        {"a content index past the app's list",
         R"({"crossApp":"B","indexContent":4,"indexCross":1,"contentUrl":"b4","countCross":2,"countContent":5})"},
        {"an app index past the catalogue",
         R"({"crossApp":"B","indexContent":0,"indexCross":7,"contentUrl":"b0","countCross":9,"countContent":1})"},
        {"a record that is not JSON", "{crossApp"},
        {"a record missing members", R"({"crossApp":"A"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetString("CrossVideoInfo", c.stored);
        // Launched on a new day, so a rebuilt record that was also stepped would show a1 instead
        // of a0.
        CrossPromotionManager* cross = Launch(kAB, true);
        EXPECT_EQ(Stored("CrossVideoInfo"), fresh);
        EXPECT_EQ(cross->GetVideoURL(), "a0");
        Destroy(cross->gameObject());
        engine::Loop::Frame(1.0 / 60);
    }
}

TEST_F(CatalogueTest, ACatalogueWithoutAppsPromotesNothingAndKeepsTheStoredPosition) {
    const std::string stored =
        R"({"crossApp":"B","indexContent":0,"indexCross":1,"contentUrl":"b0","countCross":2,"countContent":1})";
    // Empty text, valid JSON of the wrong kind, broken JSON, and an app whose value is a string
    // where a list is needed: each must count as a catalogue with no apps.
    for (const char* text : {"", "[]", "{}", "not json", R"({"A":"a0"})", "42"}) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::SetString("CrossVideoInfo", stored);
        CrossPromotionManager* cross = Launch(text, true);
        EXPECT_EQ(cross->GetVideoURL(), "");
        EXPECT_EQ(cross->GetCurrentCrossAppByVideo(), "");
        EXPECT_EQ(cross->GetCurrentUrlStoreCrossAppByVideo(), "");
        // Steps with nothing to step through must neither fail nor write. The record stays at B,
        // so a later catalogue that has the app can go on from there.
        cross->NextCrossVideoByDay();
        cross->NextCrossVideoByClick();
        EXPECT_EQ(Stored("CrossVideoInfo"), stored);
        Destroy(cross->gameObject());
        engine::Loop::Frame(1.0 / 60);
    }
}

TEST_F(CatalogueTest, AnAppWithoutAddressesShowsNothingAndRotationGoesOn) {
    CrossPromotionManager* cross = Launch(R"({"Empty":[],"B":["b0","b1"]})", false);
    EXPECT_EQ(cross->GetVideoURL(), "");
    EXPECT_EQ(cross->GetCurrentCrossAppByVideo(), "Empty");
    // An app with no clips takes one turn in the rotation. The steps go from Empty to b0, then b1,
    // and the third wraps to Empty again.
    cross->NextCrossVideoByDay();
    EXPECT_EQ(cross->GetVideoURL(), "b0");
    cross->NextCrossVideoByDay();
    cross->NextCrossVideoByDay();
    EXPECT_EQ(cross->GetCurrentCrossAppByVideo(), "Empty");
}

TEST_F(CatalogueTest, ACatalogueThatShrankStartsAgainAtItsFirstApp) {
    engine::PlayerPrefs::SetString(
        "CrossVideoInfo",
        R"({"crossApp":"B","indexContent":0,"indexCross":1,"contentUrl":"b0","countCross":3,"countContent":1})");
    // B still fits at index 1, but its only clip has been shown, so the new day moves to the next
    // app. Under the stored count of 3 that is index 2, where a catalogue of two apps has nothing;
    // the record is made again at a0 with a count of 2.
    CrossPromotionManager* cross = Launch(kAB, true);  // C is gone; B was the last that is left
    EXPECT_EQ(cross->GetVideoURL(), "a0");
    EXPECT_EQ(cross->CurrentCrossVideoInfo->countCross, 2);
}

TEST_F(CatalogueTest, SwitchesAreIntegersUnderTheirOwnNames) {
    CrossPromotionManager* cross = MakeCatalogue();
    // Member pointers let one loop check every getter and setter against its own key, so a pair
    // that shares a wrong key is caught.
    struct Switch {
        const char* key;
        bool (CrossPromotionManager::*get)() const;
        void (CrossPromotionManager::*set)(bool);
    } switches[] = {
        {"EnableIconOnMenu", &CrossPromotionManager::EnableIconOnMenu,
         &CrossPromotionManager::SetEnableIconOnMenu},
        {"EnableIconOnEndgame", &CrossPromotionManager::EnableIconOnEndgame,
         &CrossPromotionManager::SetEnableIconOnEndgame},
        {"EnableVideoOnStart", &CrossPromotionManager::EnableVideoOnStart,
         &CrossPromotionManager::SetEnableVideoOnStart},
        {"EnableVideoOnEndgame", &CrossPromotionManager::EnableVideoOnEndgame,
         &CrossPromotionManager::SetEnableVideoOnEndgame},
        {"EnableBannerOnSetting", &CrossPromotionManager::EnableBannerOnSetting,
         &CrossPromotionManager::SetEnableBannerOnSetting},
        {"EnableBannerOnEndGame", &CrossPromotionManager::EnableBannerOnEndGame,
         &CrossPromotionManager::SetEnableBannerOnEndGame},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.key);
        EXPECT_FALSE((cross->*s.get)());  // absent
        (cross->*s.set)(true);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, -1), 1);
        EXPECT_TRUE((cross->*s.get)());
        // Only a stored 1 reads as on; any other number, such as this 2, is off.
        engine::PlayerPrefs::SetInt(s.key, 2);
        EXPECT_FALSE((cross->*s.get)());
        (cross->*s.set)(false);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, -1), 0);
    }
}

TEST_F(CatalogueTest, ASecondCatalogueDestroysItself) {
    engine::LogCapture log;
    CrossPromotionManager* first = MakeCatalogue();
    CrossPromotionManager* second = MakeCatalogue();
    // The duplicate is gone only after a frame; before that Find could still meet both objects, as
    // they share a name.
    engine::Loop::Frame(1.0 / 60);
    EXPECT_EQ(CrossPromotionManager::instance.get(), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Destroy Cross"));
    EXPECT_EQ(engine::GameObject::Find("CrossPromotion"), first->gameObject());
    (void)second;
}

TEST_F(CatalogueTest, TheStoreLinkEncodesTheBundleId) {
    struct Case {
        const char* app;
        const char* link;
    } cases[] = {
        {"io.snapdoll.mossrocket", "io.snapdoll.mossrocket"},
        {"a b&id=evil#x", "a%20b%26id%3Devil%23x"},
        {"../../x?y", "..%2F..%2Fx%3Fy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        // The nested braces make an object with the app as key and a list of one clip, such as {"a
        // b&id=evil#x":["v"]}. Building it with the library leaves the escaping of the name to
        // dump.
        nlohmann::json catalogue = {{c.app, {"v"}}};
        CrossPromotionManager* cross = Launch(catalogue.dump(), false);
        // Letters and dots stay, while a space becomes %20 and a slash %2F. An unescaped & would
        // begin another parameter of the link, and a # would cut it off.
        EXPECT_EQ(cross->GetCurrentUrlStoreCrossAppByVideo(), std::string(kStorePrefix) + c.link);
        Destroy(cross->gameObject());
        // Clears the stored position too, so the next app starts from a first launch.
        engine::PlayerPrefs::DeleteAll();
        engine::Loop::Frame(1.0 / 60);
    }
}

TEST_F(CatalogueTest, InstallationIsThePhonesLaunchIntent) {
    CrossPromotionManager* cross = MakeCatalogue();
    EXPECT_FALSE(cross->CheckAppInstallation("io.snapdoll.mossrocket"));  // no phone services
    auto phone = std::make_unique<FakePhone>();
    // The phone services take ownership below; this plain pointer still steers the fake, and must
    // not be used after Reset.
    FakePhone* fake = phone.get();
    fake->installed = {"io.snapdoll.mossrocket"};
    sdk::Services::SetAndroid(std::move(phone));
    EXPECT_TRUE(cross->CheckAppInstallation("io.snapdoll.mossrocket"));
    EXPECT_FALSE(cross->CheckAppInstallation("io.snapdoll.not.installed"));
    // A failing query has to answer "not installed" and log an error, even for an app that the
    // fake lists.
    fake->queryFails = true;
    engine::LogCapture log;
    EXPECT_FALSE(cross->CheckAppInstallation("io.snapdoll.mossrocket"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "launch intent query failed"));
    sdk::Services::Reset();
}

}  // namespace
}  // namespace promo_test
