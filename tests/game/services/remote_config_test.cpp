/*
 * Follows remote values from a simulated fetch into the stored preferences, the display switches
 * and the promotion catalogue. Launch installs the simulated platform with a set of values, makes
 * the hub, adds the RemoteConfig component and lets its answers in; a test then reads the
 * preferences, the log, the platform's call list and the calls recorded by the catalogue. Expected
 * results are worked out from the hub's settings table, so a row added there is covered without a
 * new test. Tests that launch more than once reset the loop before each further launch.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/BridgeSettings.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionCatalogue.h"
#include "support/LoopbackServer.h"

namespace {

using Brisalt::Bridge::RemoteConfig;
namespace Prefs = engine::PlayerPrefs;
namespace Switch = Brisalt::CrossPromotion::DisplaySwitch;

// Records what the hub writes into the catalogue.
struct Catalogue final : Brisalt::CrossPromotion::RemoteCatalogue {
    // Registered for exactly as long as it lives, so that calls reach it without the hub being
    // told about it and no registration outlasts the object.
    Catalogue() { Register(this); }
    ~Catalogue() override { Unregister(this); }
    void SetEnableCrossPromotion(bool on) override {
        calls.push_back(std::string("enable:") + (on ? "1" : "0"));
    }
    void SetIconConfigStr(std::string t) override { calls.push_back("icon:" + t); }
    void SetVideoConfigStr(std::string t) override { calls.push_back("video:" + t); }
    void SetBannerConfigStr(std::string t) override { calls.push_back("banner:" + t); }
    void SetUp() override { calls.push_back("SetUp"); }
    // One list for all setters, so a test can check their order as well as their arguments.
    std::vector<std::string> calls;
};

using Brisalt::Bridge::HubSetting;
using Brisalt::Bridge::HubSettingRow;
using Brisalt::Bridge::kHubSettings;
using Brisalt::Bridge::RemoteForm;
using Brisalt::Bridge::Row;

// The settings GetDataAds copies, in the order it copies them.
std::vector<const HubSettingRow*> Copied() {
    // Optional rows are left out along with those that have no remote form, because they are read
    // apart from the copy and a bad value elsewhere does not hold them up.
    std::vector<const HubSettingRow*> rows;
    for (const HubSettingRow& row : kHubSettings)
        if (row.form != RemoteForm::None && row.form != RemoteForm::Optional) rows.push_back(&row);
    return rows;
}

// A server text for a setting, in the row's form, and what it stores: never the default.
struct Served {
    std::string text;
    double value;
};
Served Serve(const HubSettingRow& row) {
    // Takes the row's position from its address, so the argument must be a reference into
    // kHubSettings itself and not a copy of a row.
    const auto i =
        static_cast<std::size_t>(&row - kHubSettings);  // the booleans take the SDK's texts in turn
    static const char* const yes[] = {"true", "yes", "on", "t", "1", "y"};
    static const char* const no[] = {"false", "no", "off", "f", "0", "n"};
    const int whole = static_cast<int>(row.fallback);
    switch (row.form) {
        case RemoteForm::Boolean:
            // The opposite of the default, spelled by position: row 8 with a default of true gets
            // no[8 % 6], which is "off", and stores 0.
            return row.fallback != 0 ? Served{no[i % 6], 0} : Served{yes[i % 6], 1};
        case RemoteForm::Truncated:
            // A default of 2 is served as "5.9" and has to be stored as 5, so rounding up to 6
            // would be noticed.
            return {std::to_string(whole + 3) + ".9", whole + 3.0};
        case RemoteForm::Whole:
        case RemoteForm::Optional:
            return {std::to_string(whole + 15), whole + 15.0};
        case RemoteForm::Number:
            return {"0.05", 0.05};
        case RemoteForm::None:
            break;
    }
    // Reached for a row without a remote form. It is recorded as a failure, since an empty text
    // would otherwise pass for a served value.
    ADD_FAILURE() << row.key << " is not tuned by the server";
    return {};
}

// What the preferences hold for a setting, read as its type is stored.
double Stored(const HubSettingRow& row) {
    // Each read falls back to the row's default, so a setting that was never written looks the
    // same as one stored at its default. Tests that must tell these apart store another value
    // first.
    switch (row.type) {
        case Brisalt::Bridge::SettingType::Int:
            return Prefs::GetInt(row.key, static_cast<int>(row.fallback));
        case Brisalt::Bridge::SettingType::Float:
            return Prefs::GetFloat(row.key, static_cast<float>(row.fallback));
        case Brisalt::Bridge::SettingType::Bool:
            // Switches are stored as integers, and 1 alone counts as on.
            return Prefs::GetInt(row.key, row.fallback != 0 ? 1 : 0) == 1;
    }
    return 0;
}

// Every remote key at a value other than its default: the hub's settings, then the catalogue's.
nlohmann::ordered_json AllKeys() {
    nlohmann::ordered_json values;
    // Rows without a remote name are skipped, while optional ones are included, unlike in Copied.
    for (const HubSettingRow& row : kHubSettings)
        if (row.remote) values[std::string("android_") + row.remote] = Serve(row).text;
    // The switches deliberately use several of the accepted spellings of true and false.
    const std::pair<const char*, const char*> catalogue[] = {
        {"android_enableCrossPromotion", "1"},
        {"android_menuShowIcon", "true"},
        {"android_endgameShowIcon", "false"},
        {"android_startShowVideo", "yes"},
        {"android_endgameShowVideo", "on"},
        {"android_settingShowBanner", "t"},
        {"android_endgameShowBanner", "f"},
        {"android_iconUrls", R"({"org.example.a":["https://example.org/a.png"]})"},
        {"android_videoUrls", "{}"},
        {"android_bannerUrls", "{}"},
        {"android_showMrecAdS", "true"},
    };
    for (const auto& [key, text] : catalogue) values[key] = text;
    return values;
}

class RemoteConfigTest : public services_test::ServicesFixture {
protected:
    // Starts the hub and the remote configuration as the loading scene does and lets every
    // answer in.
    void Launch(const std::string& sim, const nlohmann::ordered_json& values) {
        // The platform and its values have to be in place first, because the component starts
        // working with them as soon as the frame below runs.
        Install(sim, FileUrl("remote.json", values.dump()));
        MakeHub();
        engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        engine::Loop::Frame(1.0 / 60);
        Settle();
    }
    long Calls(const std::string& call) const {
        const auto& c = sims_.analytics->calls();
        return std::count(c.begin(), c.end(), call);
    }
    // Captures from the start of the test, so a test with several launches that looks for the same
    // lines again clears them in between.
    engine::LogCapture log_;
    // As a member it is registered before the test body runs, and so before any launch could call
    // it.
    Catalogue catalogue_;
};

TEST_F(RemoteConfigTest, ASuccessfulFetchStoresEverySettingAndSetsUpTheCatalogueOnce) {
    Launch("{}", AllKeys());
    EXPECT_TRUE(hub_->isCheckFirebase);
    EXPECT_EQ(RemoteConfig::instance->dependencyStatus, sdk::DependencyStatus::Available);
    for (const HubSettingRow* row : Copied()) {
        SCOPED_TRACE(row->remote);
        // Compared as floats because the preferences hold single precision, in which 0.05 is not
        // equal to the double 0.05.
        EXPECT_FLOAT_EQ(Stored(*row), Serve(*row).value);
    }
    EXPECT_EQ(hub_->LevelCheckInternet(), 5) << "a number is cut to an integer";
    EXPECT_TRUE(Switch::Get(Switch::EnableIconOnMenu));
    EXPECT_FALSE(Switch::Get(Switch::EnableIconOnEndgame));
    EXPECT_TRUE(Switch::Get(Switch::EnableVideoOnStart));
    EXPECT_TRUE(Switch::Get(Switch::EnableVideoOnEndgame));
    EXPECT_TRUE(Switch::Get(Switch::EnableBannerOnSetting));
    EXPECT_FALSE(Switch::Get(Switch::EnableBannerOnEndGame));
    // Comparing the whole list shows that SetUp ran once and after all three address lists had
    // been handed over.
    EXPECT_EQ(catalogue_.calls,
              (std::vector<std::string>{"enable:1", R"(icon:{"org.example.a":["https://example.org/a.png"]})",
                                        "video:{}", "banner:{}", "SetUp"}));
    EXPECT_TRUE(log_.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "CanShowAdsIngame: True from android_showAdsIngame"));
}

TEST_F(RemoteConfigTest, TheLaunchStartsThePlatformInOrderAndFetchesOnceWithoutCache) {
    Launch(R"({"android": {"device_id": "device-42"}, "analytics": {"messages": ["sender-1"]}})", AllKeys());
    // The complete list in order: the dependency check comes before everything else, and
    // activation follows the fetch. The 0 after FetchAsync is the cache time passed to it.
    const std::vector<std::string> expected = {"CheckAndFixDependenciesAsync",
                                               "DefaultAppName",
                                               "LogEvent:app_open",
                                               "SetAnalyticsCollectionEnabled:True",
                                               "SetUserId:device-42",
                                               "FetchAsync:0",
                                               "SetTokenReceived",
                                               "SetMessageReceived",
                                               "ActivateAsync"};
    EXPECT_EQ(sims_.analytics->calls(), expected);
    EXPECT_EQ(sims_.analytics->userId(), "device-42");
    EXPECT_TRUE(log_.Contains("Received Registration Token"));
    EXPECT_FALSE(log_.Contains("sim-registration-token")) << "the token is never written";
    EXPECT_TRUE(log_.Contains("Received a new message from: sender-1"));
    // Further frames must not start another fetch, as they would if it were tied to every update.
    engine::Loop::RunFrames(10);
    Settle();
    EXPECT_EQ(Calls("FetchAsync:0"), 1);
}

TEST_F(RemoteConfigTest, AFractionForAWholeNumberStopsTheCopyAtItsKey) {
    // One launch for each whole-number setting, so the copy is stopped at every place where such a
    // fraction can occur.
    for (const HubSettingRow* bad : Copied()) {
        if (bad->form != RemoteForm::Whole) continue;
        const std::string key = std::string("android_") + bad->remote;
        SCOPED_TRACE(key);
        engine::Loop::Reset();
        Prefs::DeleteAll();
        // AllKeys turns this switch on, so finding it still off later shows that the copy never
        // got as far as the catalogue's values.
        Switch::Set(Switch::EnableVideoOnStart, false);
        catalogue_.calls.clear();
        auto values = AllKeys();
        values[key] = "0.5";
        Launch("{}", values);
        // The values before the offending key are stored; from it on, the stored values stand.
        bool before = true;
        for (const HubSettingRow* row : Copied()) {
            // Turns false at the offending row and stays false: if the third row is bad, the first
            // two are expected at their served values and the third and later ones at their
            // defaults.
            before = before && row != bad;
            EXPECT_FLOAT_EQ(Stored(*row), before ? Serve(*row).value : static_cast<float>(row->fallback))
                << row->remote;
        }
        EXPECT_FALSE(Switch::Get(Switch::EnableVideoOnStart));
        EXPECT_TRUE(catalogue_.calls.empty()) << "the catalogue is not set up";
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, key + " = '0.5'"));
    }
}

TEST_F(RemoteConfigTest, AMissingIdleSwitchTurnsTheIdleInterstitialOff) {
    auto values = AllKeys();
    values.erase("android_showAdsIngame");
    // Stored as on beforehand, so that the 0 found later must have been written by the launch.
    // Reading it with a default of -1 rules out a preference that was merely deleted.
    Prefs::SetInt("CanShowAdsIngame", 1);
    Launch("{}", values);
    EXPECT_FALSE(hub_->CanShowAdsIngame());
    EXPECT_EQ(Prefs::GetInt("CanShowAdsIngame", -1), 0);
    EXPECT_FLOAT_EQ(hub_->TimeShowAdsIngame(), Serve(Row(HubSetting::TimeShowAdsIngame)).value)
        << "the copy went on past it";
}

TEST_F(RemoteConfigTest, TheSkinOfferIntervalIsTakenOnlyWhenUsableAndHoldsUpNothing) {
    const Brisalt::Bridge::HubSettingRow& row = Row(HubSetting::SkinOfferInterval);
    const std::string key = std::string("android_") + row.remote;
    struct Case {
        std::optional<std::string> text;  // none: the server has no such key
        int stored;
        const char* warning;  // none: nothing logged
    };
    // Both ends of the range, 0 and 1000, are accepted. A missing or empty text keeps the stored 7
    // silently, while a text that is out of range or not whole keeps it with a warning.
    const Case cases[] = {
        {"5", 5, nullptr},
        {"0", 0, nullptr},
        {"1000", 1000, nullptr},
        {std::nullopt, 7, nullptr},
        {"", 7, nullptr},
        {"-1", 7, "must be a whole number from 0 to 1000"},
        {"1001", 7, "must be a whole number from 0 to 1000"},
        {"2.5", 7, "the skin offer keeps its interval"},
        {"often", 7, "the skin offer keeps its interval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        engine::Loop::Reset();
        log_.lines.clear();
        // The value that must survive whenever the served one is not taken.
        Brisalt::Bridge::WriteSetting(row, 7);
        auto values = AllKeys();
        values["android_timeIntersitialDefault"] = "0.5";  // the copy before it stops early
        if (c.text)
            values[key] = *c.text;
        else
            values.erase(key);
        Launch("{}", values);
        EXPECT_EQ(hub_->SkinOfferInterval(), c.stored);
        if (c.warning) {
            EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, c.warning));
        }
        // Checks both directions: the cases without a warning must not log one that names this
        // key. The warning about the interstitial time names a different key and does not count.
        EXPECT_EQ(log_.Contains(engine::LogLevel::Warning, key), c.warning != nullptr);
    }
}

TEST_F(RemoteConfigTest, AFailingDependencyCheckQuitsWithoutEverRaisingTheFlag) {
    Launch(R"({"analytics": {"dependency_status": "UnavailableMissing"}})", AllKeys());
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(hub_->isCheckFirebase);
    EXPECT_EQ(Calls("FetchAsync:0"), 0);
    // Called while the flag is down, which must keep the event from reaching the analytics
    // service.
    hub_->LogLevelStartWithParameter(1);
    EXPECT_TRUE(sims_.analytics->events().empty()) << "no event is sent in that launch";
    // The default, although the values offered to this launch contain a different one.
    EXPECT_EQ(hub_->LevelShowAds(), 2);
    // The quit request belongs to the application and not to the fixture, so it would carry over
    // into later tests.
    engine::Application::ClearQuit();
}

TEST_F(RemoteConfigTest, AFailedThrottledOrPendingFetchIsLoggedAndChangesNothing) {
    // The log lines each fetch result must leave. A pending fetch also logs the success line, so
    // that line alone does not mean that new values arrived.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"error", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"throttled", {"Fetch encountered an error.", "Fetch throttled until 20"}},
        {"pending", {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"canceled", {"Fetch canceled.", "Fetch failed for unknown reason"}},
        {"invalid", {"Fetch encountered an error."}},
    };
    for (const auto& [mode, lines] : cases) {
        SCOPED_TRACE(mode);
        engine::Loop::Reset();
        log_.lines.clear();
        Launch(std::string(R"({"analytics": {"fetch": ")") + mode + "\"}}", AllKeys());
        for (const char* line : lines) EXPECT_TRUE(log_.Contains(line)) << line;
        // An equality, so the general reason must also be absent for the throttled, pending and
        // invalid results.
        EXPECT_EQ(log_.Contains("Fetch failed for unknown reason"),
                  std::string(mode) == "error" || std::string(mode) == "canceled");
        // The flag follows the dependency check, which passed here, and not the outcome of the
        // fetch.
        EXPECT_TRUE(hub_->isCheckFirebase);
        EXPECT_EQ(hub_->LevelShowAds(), 2);
        EXPECT_TRUE(catalogue_.calls.empty());
    }
}

TEST_F(RemoteConfigTest, ValuesComeOverHttpAndAMalformedAnswerLeavesTheDefaults) {
    test_support::LoopbackServer server;
    std::string body = AllKeys().dump();
    server.http.Get("/remote", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    server.http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        // A bare number where a text is expected. The whole answer is rejected, so the setting
        // keeps its default of 2 and does not become 4.
        res.set_content(R"({"android_levelAllowADS": 4})", "application/json");
    });
    server.Start();

    Install("{}", server.Url("/broken"));
    MakeHub();
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    engine::Loop::Frame(1.0 / 60);
    Settle();
    EXPECT_EQ(hub_->LevelShowAds(), 2);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Warning, server.Url("/broken") + ": key 'android_levelAllowADS'"));
    EXPECT_TRUE(log_.Contains("Fetch failed for unknown reason"));

    // Drops the objects of the first launch so that the second one starts with a hub and a
    // component of its own.
    engine::Loop::Reset();
    Install("{}", server.Url("/remote"));
    MakeHub();
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    engine::Loop::Frame(1.0 / 60);
    Settle();
    EXPECT_EQ(hub_->LevelShowAds(), Serve(Row(HubSetting::LevelShowAds)).value);
}

TEST_F(RemoteConfigTest, TheShippedDefaultsPutEveryRemoteSettingBackAtItsDefault) {
    std::ifstream in(SNAPDOLL_SOURCE_DIR "/assets/remote-config.json");
    const auto values = nlohmann::ordered_json::parse(in);
    for (const HubSettingRow& row : kHubSettings) {
        if (!row.remote) continue;
        EXPECT_TRUE(values.contains(std::string("android_") + row.remote)) << row.remote;
        // Moves each setting away from its default first; finding the default after the launch
        // then proves that the shipped file put it back.
        Brisalt::Bridge::WriteSetting(row, Serve(row).value);
    }
    Launch("{}", values);
    for (const HubSettingRow& row : kHubSettings) {
        if (!row.remote) continue;
        SCOPED_TRACE(row.remote);
        EXPECT_FLOAT_EQ(Stored(row), static_cast<float>(row.fallback));
    }
    // SetUp is called only after the copy has run to its end, so having it as the last call shows
    // that no shipped value stopped the copy.
    EXPECT_EQ(catalogue_.calls.back(), "SetUp") << "every value converted";
}

}  // namespace
