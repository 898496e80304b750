// Consent before the advertising, the review flow with its fallback to the store page, and the
// links the game may open.
#include "sdk/sim/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CMP.h"
#include "game/services/CommunityController.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/SdkFixture.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/consent/ConsentSim.h"
#include "sdk/review/ReviewSim.h"

namespace {

using sdk::consent::ConsentSim;
using sdk::review::ReviewSim;
using TolviMobileAds::CommunityController;

// Both simulations are reached through Installed(), one shared object each, so they are reset
// before and after each test: a log or setting left by one test would otherwise show up in the
// next. PlayerPrefs are not touched here, and a test that needs them empty clears them itself.
class ServicesTest : public sdk_test::TempDirFixture {
protected:
    void SetUp() override {
        TempDirFixture::SetUp();
        WriteSettings(R"({
            "rating_url": "market://details?id={0}", "url_youtube": "https://video.example/@us",
            "url_facebook": "https://social.example/us", "url_instagram": "file:///etc/passwd",
            "url_website": "", "url_moregames": "market://dev?id=42"})");
        ConsentSim::Installed().Reset();
        ReviewSim::Installed().Reset();
        auto phone = std::make_unique<sdk::AndroidServicesSim>(
            sdk::SimSection("sim.json", "android", {{"package_name", "com.example.snapdoll"}}), data_);
        // Taken before the move, because the unique_ptr is null once it has been handed over.
        phone_ = phone.get();
        sdk::Services::SetAndroid(std::move(phone));
    }
    void TearDown() override {
        ConsentSim::Installed().Reset();
        ReviewSim::Installed().Reset();
        TempDirFixture::TearDown();
    }

    // One launch's consent step: the number of times the callback ran once it settled.
    int ConsentLaunch() {
        auto* cmp = engine::GameObject::Create("CMP")->AddComponent<Pimzap::CMP>();
        int raised = 0;
        // Added before the first frame runs, since CMP may raise the callback as early as that
        // frame. The listener holds a reference to the local counter, so nothing may raise it
        // after this function returns.
        cmp->consentCallback.AddListener([&raised] { ++raised; });
        engine::Loop::RunSeconds(5);
        // Ends the launch but leaves PlayerPrefs alone, which is what lets a later launch find the
        // stored "googleconsent".
        engine::Loop::Reset();
        return raised;
    }

    // What the game handed to the phone's opener.
    const std::vector<std::string>& Opened() const { return phone_->openedUrls(); }

    // Borrowed: sdk::Services owns the simulation after SetUp. Tests read the opened addresses
    // through it.
    sdk::AndroidServicesSim* phone_ = nullptr;
};

// Runs one launch for each way the consent flow can end. The callback must come exactly once in
// all six, so the game can go on, but the key is stored only when the log ends in "dismissed:ok".
// A refusal and a form that was not needed count as settled too; an error in the update, the load
// or the show does not.
TEST_F(ServicesTest, ConsentIsRememberedOnlyAfterACleanDismissal) {
    using S = sdk::consent::Simulation;
    struct Case {
        const char* name;
        S sim;
        bool stored;
        std::vector<std::string> asked;
    } cases[] = {
        {"consent",
         S{},
         true,
         {"update(underAge=false)", "update:ok", "load", "load:ok", "show", "answer:consent",
          "dismissed:ok"}},
        {"do not consent",
         S{.autoAnswerConsent = false},
         true,
         {"update(underAge=false)", "update:ok", "load", "load:ok", "show", "answer:do_not_consent",
          "dismissed:ok"}},
        {"no form needed",
         S{.formRequired = false},
         true,
         {"update(underAge=false)", "update:ok", "load", "load:ok", "show", "dismissed:ok"}},
        {"update error",
         S{.updateError = "offline"},
         false,
         {"update(underAge=false)", "update:error offline"}},
        {"load error",
         S{.formLoadError = "no form"},
         false,
         {"update(underAge=false)", "update:ok", "load", "load:error no form"}},
        {"show error",
         S{.formShowError = "busy"},
         false,
         {"update(underAge=false)", "update:ok", "load", "load:ok", "show", "dismissed:error busy"}},
    };
    for (const Case& c : cases) {
        // Without this the key stored by one case would make the next launch skip consent, and its
        // log would stay empty.
        engine::PlayerPrefs::DeleteAll();
        // Reset empties the request log, which is compared as a whole below; Configure then sets
        // this case's answers.
        ConsentSim::Installed().Reset();
        ConsentSim::Installed().Configure(c.sim);
        EXPECT_EQ(ConsentLaunch(), 1) << c.name;
        EXPECT_EQ(engine::PlayerPrefs::HasKey("googleconsent"), c.stored) << c.name;
        if (c.stored) {
            // The value is 1 for a refusal as well: it records that the question was settled, not
            // which answer was given.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("googleconsent"), 1);
        }
        EXPECT_EQ(ConsentSim::Installed().requests(), c.asked) << c.name;
    }
}

TEST_F(ServicesTest, ASecondLaunchSkipsConsentWithoutAskingTheSdk) {
    EXPECT_EQ(ConsentLaunch(), 1);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("googleconsent"));
    // Empties the log of the first launch, so that the check for no requests speaks of the second
    // launch alone. The stored key stays.
    ConsentSim::Installed().Reset();
    auto* cmp = engine::GameObject::Create("CMP")->AddComponent<Pimzap::CMP>();
    int raised = 0;
    cmp->consentCallback.AddListener([&raised] { ++raised; });
    engine::Loop::RunFrames(1);
    EXPECT_EQ(raised, 1) << "at start, in the first frame";
    EXPECT_TRUE(ConsentSim::Installed().requests().empty());
}

// PlayerPrefs are left as they are between the three launches. Since no failed launch stores the
// key, each one asks again, fails again and still raises the callback once.
TEST_F(ServicesTest, AnUpdateErrorOnEveryLaunchNeverBlocksTheStart) {
    for (int launch = 0; launch < 3; ++launch) {
        ConsentSim::Installed().Configure({.updateError = "no network"});
        // A new capture for each launch, so an error logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(ConsentLaunch(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no network"));
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("googleconsent"));
}

TEST_F(ServicesTest, TheFormWaitsForThePlayersPressAndCoversTheScreen) {
    ConsentSim::Installed().Configure({.autoAnswer = false});
    auto* cmp = engine::GameObject::Create("CMP")->AddComponent<Pimzap::CMP>();
    int raised = 0;
    cmp->consentCallback.AddListener([&raised] { ++raised; });
    engine::Loop::RunSeconds(30);
    EXPECT_EQ(raised, 0) << "nobody answered";
    engine::GameObject* form = engine::GameObject::Find("Consent form");
    ASSERT_TRUE(form);
    // The form's canvas has to come first in the top-first order, above whatever the game shows.
    EXPECT_EQ(engine::Canvas::CanvasesTopFirst().front()->gameObject(), form);
    engine::GameObject* button = nullptr;
    for (auto* t : form->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "BtnDoNotConsent") button = t->gameObject();
    ASSERT_TRUE(button);
    // The layout is brought up to date before the bounds are read; otherwise the tap could aim at
    // a place the button has not moved to yet.
    engine::Canvas::ForceUpdateCanvases();
    // The tap is set for the coming frame, so the five frames run below cover the press and the
    // dismissal that follows it.
    engine::InputInjector::Tap(engine::Time::frameCount() + 1,
                               engine::RectTransform::Of(button)->WorldBounds().center());
    engine::Loop::RunFrames(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ConsentSim::Installed().consented(), false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("googleconsent"), 1);
    EXPECT_FALSE(engine::GameObject::Find("Consent form"));
}

// Covers three outcomes of reading a section: a value that is taken over, a bad value that throws
// with the file, section and field in its message, and an unknown key that only logs a warning.
// For an error text, null and "" both mean that no error is simulated.
TEST_F(ServicesTest, TheSimulationSectionsNameTheirBadValues) {
    auto section = [](const char* name, const nlohmann::json& j) {
        return sdk::SimSection("sim.json", name, j);
    };
    EXPECT_EQ(ConsentSim::ReadSimulation(section("consent", {{"update_error", "x"}})).updateError, "x");
    EXPECT_FALSE(ConsentSim::ReadSimulation(section("consent", {{"auto_answer", "none"}})).autoAnswer);
    EXPECT_EQ(ReviewSim::ReadSimulation(section("review", {{"request_error", nullptr}})).requestError,
              std::nullopt);
    EXPECT_EQ(ReviewSim::ReadSimulation(section("review", {{"request_error", ""}})).requestError,
              std::nullopt);
    // The lambdas hold section by reference and run inside this test, while it still exists.
    struct Case {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[&] {
             ConsentSim::ReadSimulation(section("consent", {{"form_required", "yes"}}));
         },
         "sim.json: field 'consent.form_required' must be true or false"},
        {[&] {
             ConsentSim::ReadSimulation(section("consent", {{"auto_answer", "maybe"}}));
         },
         "sim.json: field 'consent.auto_answer' must be one of consent, do_not_consent, none, not 'maybe'"},
        {[&] {
             ConsentSim::ReadSimulation(section("consent", {{"update_error", 404}}));
         },
         "sim.json: field 'consent.update_error' must be a text or null"},
        {[&] {
             ReviewSim::ReadSimulation(section("review", {{"launch_seconds", 1e9}}));
         },
         "sim.json: field 'review.launch_seconds' must be a number of seconds from 0 to 600"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw, so a bad value that is accepted fails the
            // test instead of passing unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The key is misspelled on purpose: the read must succeed and name the unknown key in a
    // warning.
    engine::LogCapture log;
    ReviewSim::ReadSimulation(section("review", {{"request_eror", "x"}}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "'review.request_eror' is not a setting of this service"));
}

// The hub with the review and the links on its object, as the game scene has them.
class ReviewTest : public ServicesTest {
protected:
    // LoadSettings is called by hand so the links hold the addresses from SetUp, and one frame is
    // run so the components have started before a test uses them. Call it once per test.
    Brisalt::Bridge::BridgeController* Hub() {
        engine::GameObject* go = engine::GameObject::Create("BridgeController");
        auto* hub = go->AddComponent<Brisalt::Bridge::BridgeController>();
        go->AddComponent<TolviMobileAds::InAppReviewManager>();
        go->AddComponent<CommunityController>()->LoadSettings();
        engine::Loop::RunFrames(1);
        return hub;
    }
};

TEST_F(ReviewTest, AFailedRequestOpensTheStorePageOfThisApp) {
    ReviewSim::Installed().Configure({.requestError = "store missing"});
    Hub()->RateGame();
    engine::Loop::RunFrames(3);
    EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=com.example.snapdoll"});
    EXPECT_EQ(ReviewSim::Installed().requests(),
              (std::vector<std::string>{"request", "request:error store missing"}));
}

// Each RateGame call makes its own request and gets its own sheet. The log shows the two
// overlapping: both requests go out before either is granted. The simulation's default player then
// answers "not_now" to both within the two seconds.
TEST_F(ReviewTest, AGrantedRequestLaunchesTheFlowAndOpensNoPage) {
    auto* hub = Hub();
    hub->RateGame();
    hub->RateGame();
    engine::Loop::RunSeconds(2);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(ReviewSim::Installed().requests(),
              (std::vector<std::string>{"request", "request", "request:ok", "request:ok", "launch", "launch",
                                        "not_now", "not_now", "launch:done", "launch:done"}));
    EXPECT_EQ(ReviewSim::Installed().sheet(), nullptr) << "the simulated player left both sheets";
}

// The launched flow shows the store's review sheet over the game: "Submit" answers once a star
// is chosen, "Not now" at any time; either ends the flow and takes the sheet away.
TEST_F(ReviewTest, TheReviewSheetShowsStarsSubmitAndNotNow) {
    // In the first case "BtnSubmit" is pressed before any star and must leave no entry, so the
    // answers begin with "stars:2". The choice can still change: star 4 after star 2 is logged as
    // well, and only then does the submit count.
    const struct {
        const char* name;
        std::vector<const char*> presses;
        std::vector<std::string> answers;
    } cases[] = {
        {"four stars, submitted",
         {"BtnSubmit", "BtnStar2", "BtnStar4", "BtnSubmit"},
         {"stars:2", "stars:4", "submit"}},
        {"not now", {"BtnStar5", "BtnNotNow"}, {"stars:5", "not_now"}},
    };
    // One hub for both: a second one would see the first and go, leaving its pointer dangling.
    Brisalt::Bridge::BridgeController* hub = Hub();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts this case with an empty log, since the expected list below begins at "request".
        ReviewSim::Installed().Reset();
        ReviewSim::Installed().Configure({.launchSeconds = 600});  // the person at the phone answers
        hub->RateGame();
        engine::Loop::RunFrames(3);
        engine::GameObject* sheet = ReviewSim::Installed().sheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(engine::Canvas::CanvasesTopFirst().front()->gameObject(), sheet);
        // Each press looks its button up again on the sheet. The last press of a case takes the
        // sheet away, so none may follow it.
        for (const char* name : c.presses) {
            engine::GameObject* button = nullptr;
            for (auto* t : sheet->GetComponentsInChildren<engine::Transform>())
                if (t->gameObject()->name() == name) button = t->gameObject();
            ASSERT_TRUE(button) << name;
            engine::Canvas::ForceUpdateCanvases();
            engine::InputInjector::Tap(engine::Time::frameCount() + 1,
                                       engine::RectTransform::Of(button)->WorldBounds().center());
            engine::Loop::RunFrames(4);
        }
        // The granted request and the launch open the log in both cases and "launch:done" closes
        // it; only the answers in between differ.
        std::vector<std::string> expected = {"request", "request:ok", "launch"};
        expected.insert(expected.end(), c.answers.begin(), c.answers.end());
        expected.push_back("launch:done");
        EXPECT_EQ(ReviewSim::Installed().requests(), expected);
        EXPECT_EQ(ReviewSim::Installed().sheet(), nullptr);
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(ReviewTest, OnlyWebAndStoreAddressesReachTheOpener) {
    Hub();
    CommunityController* links = CommunityController::instance.get();
    ASSERT_TRUE(links);
    engine::LogCapture log;
    // The opener records addresses in call order, so Facebook comes before YouTube in the expected
    // list. The Instagram call adds nothing and logs a warning with the field and its address.
    links->OpenFacebook();
    links->OpenYoutube();
    links->MoreGame();
    links->OpenInstagram();  // a file address in the settings
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://social.example/us", "https://video.example/@us",
                                                  "market://dev?id=42"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "urlInstagram 'file:///etc/passwd'"));
    // With url empty, RateGame must log this warning.
    links->url.clear();
    links->RateGame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unable to open URL, invalid OS"));

    struct Case {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://a.example/x?y=1", true},
        {"HTTP://a.example", true},
        {"market://details?id=a", true},
        {"http:/a.example", false},
        {"https://", false},
        {"ftp://a.example", false},
        {"javascript:alert(1)", false},
        {"https://a.example/ x", false},
        {"-https://a.example", false},
        {"", false},
        {"market:", false},
        {"intent://x#Intent;end", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommunityController::IsOpenable(c.address), c.openable) << c.address;
}

}  // namespace
