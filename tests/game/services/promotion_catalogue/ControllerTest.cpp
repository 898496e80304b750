/*
 * Tests the controller that takes its lists as text joined by dashes and moves on by one clip a
 * day. A fixed clock replaces the system's, so a test can move the date by hand, and the index and
 * the day of the last check are kept in PlayerPrefs. SetUrl fills the lists and the switches;
 * GetVideoURL then compares the day, steps if it changed, and picks the app that belongs to the
 * clip.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "PromoFixture.h"
#include "engine/Log.h"
#include "engine/SystemClock.h"
#include "game/services/promotion_catalogue/CrossPromotionController.h"

namespace promo_test {
namespace {

using Brisalt::CrossPromotion::CrossPromotionController;
using namespace std::chrono;

class ControllerTest : public PromoFixture {
protected:
    // The clock stands at 02:00 UTC with an offset of 7 * 60 = 420 minutes, which makes 09:00
    // local. It is set before the controller exists, so the controller never sees the real date.
    void SetUp() override {
        PromoFixture::SetUp();
        // 10 March, 09:00 local time.
        clock_ = std::make_shared<engine::SystemClock::FixedSource>(
            sys_days{year{2025} / March / 10} + hours{2}, minutes{7 * 60});
        engine::SystemClock::SetSource(clock_);
        controller_ = engine::GameObject::Create("Controller")->AddComponent<CrossPromotionController>();
    }
    // The clock source is global, so it is taken back before the fixture ends, or later tests
    // would run on the fixed date.
    void TearDown() override {
        engine::SystemClock::SetSource(nullptr);
        PromoFixture::TearDown();
    }
    void SetLists(const std::string& videos, const std::string& apps) {
        controller_->SetUrl("", "", videos, apps, "ignored", 1, 1, 0, 0, 1, 0, 1);
    }
    void NextDay() { clock_->Advance(hours{24}); }

    std::shared_ptr<engine::SystemClock::FixedSource> clock_;
    CrossPromotionController* controller_ = nullptr;
};

TEST_F(ControllerTest, SetUrlSplitsTheListsAtDashesAndAppends) {
    SetLists("v0-v1-v2", "a0-a1-a2");
    EXPECT_EQ(controller_->videoURLList, (std::vector<std::string>{"v0", "v1", "v2"}));
    EXPECT_EQ(controller_->AndroidAppPackageList, (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_TRUE(controller_->IOSAppIdList.empty());
    // The gap between two dashes is kept as an empty entry, which holds the places of the later
    // clips. A wholly empty text adds no entry, so the apps stay at three.
    SetLists("v3--v5", "");
    EXPECT_EQ(controller_->videoURLList, (std::vector<std::string>{"v0", "v1", "v2", "v3", "", "v5"}));
    EXPECT_EQ(controller_->AndroidAppPackageList.size(), 3u);
}

TEST_F(ControllerTest, SwitchesAreStoredAsGivenAndOnlyOneEnables) {
    // Nearly every switch gets a number of its own, so two swapped arguments would show up under
    // the wrong key. The last argument is 2, and only 1 enables the promotion.
    controller_->SetUrl("", "", "", "", "", 7, 0, 2, 3, 4, 5, 2);
    EXPECT_FALSE(controller_->EnableCrossPromotion);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableVideoOnStart", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableVideoOnEndgame", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableIconOnMenu", -1), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableIconOnEndgame", -1), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableBannerOnSetting", -1), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EnableBannerOnEndGame", -1), 5);
    // Returns the stored number itself, where the catalogue's switch of the same name returns a
    // bool.
    EXPECT_EQ(controller_->EnableIconOnEndgame(), 3);
    controller_->SetUrl("", "", "", "", "", 0, 0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(controller_->EnableCrossPromotion);
}

TEST_F(ControllerTest, WithoutClipsTheAddressStaysEmpty) {
    EXPECT_EQ(controller_->GetVideoURL(), "");
    // With no clip to show, the day is not marked as checked either.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("last_check_cross"));
}

TEST_F(ControllerTest, OneClipADayFromTheDayAfterTheFirstCall) {
    SetLists("v0-v1-v2", "a0-a1-a2");
    std::vector<std::string> seen;
    // The first call only records the day and shows v0. The second day steps to index 1; on the
    // third, index 2 is the last place and wraps to 0; the fourth gives 1 again.
    for (int d = 0; d < 4; ++d) {
        seen.push_back(controller_->GetVideoURL());
        seen.push_back(controller_->GetVideoURL());  // the same day again
        NextDay();
    }
    // Three clips take the places 0 and 1 only, as the wrap leaves out the last one.
    EXPECT_EQ(seen, (std::vector<std::string>{"v0", "v0", "v1", "v1", "v0", "v0", "v1", "v1"}));
    EXPECT_EQ(controller_->AndroidAppPackage, "a1");
    // The clock moved on once more after the last call. The days asked were 69 to 72 of the year,
    // so 72 is stored while day() gives 73.
    EXPECT_EQ(engine::PlayerPrefs::GetString("last_check_cross"), std::to_string(controller_->day() - 1));
}

TEST_F(ControllerTest, DayIsTheLocalDayOfTheYear) {
    EXPECT_EQ(controller_->day(), 31 + 28 + 10);
    // 20:00 UTC plus seven hours falls in the next year. Counted in UTC it would be day 366, as
    // 2024 is a leap year.
    clock_->Set(sys_days{year{2024} / December / 31} + hours{20});  // 1 January 2025, 03:00 local
    EXPECT_EQ(controller_->day(), 1);
}

TEST_F(ControllerTest, StepsByHandWrapBeforeTheLastClip) {
    SetLists("v0-v1-v2", "");
    controller_->SetIndexVideoOnList();
    EXPECT_EQ(controller_->indexVideoOnList(), 1);
    controller_->SetIndexVideoOnList();
    EXPECT_EQ(controller_->indexVideoOnList(), 0);
}

TEST_F(ControllerTest, IndicesBeyondTheListsReadNothingOutOfRange) {
    // Index 9 is past the three clips and falls back to the first one.
    engine::PlayerPrefs::SetInt("indexVideoOnList", 9);
    SetLists("v0-v1-v2", "a0");
    EXPECT_EQ(controller_->GetVideoURL(), "v0");
    engine::PlayerPrefs::SetInt("indexVideoOnList", 1);
    EXPECT_EQ(controller_->GetVideoURL(), "v1");
    // Clip 1 exists but the app list ends at index 0, so the package is left empty instead of
    // being read past the end.
    EXPECT_EQ(controller_->AndroidAppPackage, "");
}

TEST_F(ControllerTest, ASecondControllerRemovesItselfSilently) {
    engine::LogCapture log;
    engine::GameObject::Create("Second")->AddComponent<CrossPromotionController>();
    engine::Loop::Frame(1.0 / 60);
    EXPECT_EQ(CrossPromotionController::instance.get(), controller_);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    // Unlike the catalogue, which logs an error for a duplicate, the controller logs nothing.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace promo_test
