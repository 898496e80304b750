// The connectivity monitor: checks, re-checks while offline, retries, focus, the Wi-Fi veto and
// the rules of one round of lookups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "sdk/SdkFixture.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/sim/Services.h"

namespace {

using Brisalt::ConnectInternetManager;
using Outcome = ConnectInternetManager::LookupOutcome;

constexpr const char* kSites =
    "https://one.example,https://two.example,https://three.example,https://four.example,https://five.example";

class MonitorTest : public sdk_test::TempDirFixture {
protected:
    void SetUp() override {
        TempDirFixture::SetUp();
        WriteSettings(std::string(R"({"public_site_urls": ")") + kSites + "\"}");
        resolver_ = std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Offline);
        sdk::Services::SetResolver(resolver_);
        // A worker that answers when the test lets it.
        ConnectInternetManager::runOnWorker = [this](auto work, auto done) {
            jobs_.push_back([work, done] { done(work()); });
        };
        Phone({{"wifi_state", 3}, {"api_level", 33}});
    }
    void TearDown() override {
        TempDirFixture::TearDown();
        engine::SceneManager::ClearRegistry();
        ConnectInternetManager::runOnWorker = nullptr;
    }

    // The phone services of the simulation, from its "android" section.
    void Phone(const nlohmann::json& section) {
        sdk::Services::SetAndroid(std::make_unique<sdk::AndroidServicesSim>(
            sdk::SimSection("sim.json", "android", section), root_));
    }
    ConnectInternetManager* Create() {
        auto* m =
            engine::GameObject::Create("Connect Internet Manager")->AddComponent<ConnectInternetManager>();
        m->onConnectInternet.AddListener([this] { events_.push_back("connect"); });
        m->onDisconnectInternet.AddListener([this] { events_.push_back("disconnect"); });
        return m;
    }
    // Lets the worker answer every round that has been asked for.
    int Answer() {
        int n = 0;
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.erase(jobs_.begin());
            job();
            ++n;
        }
        return n;
    }
    // Runs game time, answering rounds as they come; returns how many ran.
    int RunAnswering(double seconds) {
        int rounds = 0;
        for (double t = 0; t < seconds; t += 0.5) {
            engine::Loop::RunSeconds(0.5);
            rounds += Answer();
        }
        return rounds;
    }

    std::shared_ptr<sdk::SimulatedResolver> resolver_;
    std::vector<std::function<void()>> jobs_;
    std::vector<std::string> events_;
};

TEST_F(MonitorTest, OfflineItChecksEvery15SecondsUntilAHostResolves) {
    ConnectInternetManager* m = Create();
    EXPECT_FALSE(m->isOnline);
    engine::Loop::RunSeconds(0.9);
    EXPECT_TRUE(jobs_.empty()) << "the first check comes 1 s after the monitor";
    EXPECT_EQ(RunAnswering(1), 1);
    EXPECT_EQ(events_, std::vector<std::string>{"disconnect"});
    EXPECT_FALSE(m->isOnline);
    EXPECT_EQ(RunAnswering(14), 0);
    EXPECT_EQ(RunAnswering(1.5), 1);
    EXPECT_EQ(RunAnswering(15), 1);
    resolver_->SetMode(sdk::SimulatedResolver::Mode::Online);
    EXPECT_EQ(RunAnswering(15), 1);
    EXPECT_TRUE(m->isOnline);
    EXPECT_EQ(events_, (std::vector<std::string>{"disconnect", "disconnect", "disconnect", "connect"}));
    EXPECT_EQ(RunAnswering(60), 0) << "online: no more checks";
}

TEST_F(MonitorTest, ARetryWhileARecheckIsPendingReplacesIt) {
    ConnectInternetManager* m = Create();
    RunAnswering(1.5);  // offline; the re-check is due 15 s later
    RunAnswering(10);
    m->Check();
    EXPECT_EQ(Answer(), 1);
    EXPECT_EQ(RunAnswering(14), 0) << "the earlier re-check was dropped";
    EXPECT_EQ(RunAnswering(1.5), 1);
    EXPECT_EQ(events_.size(), 3u);
}

TEST_F(MonitorTest, AskingWhileLookupsRunChecksOnceMoreAfterThem) {
    ConnectInternetManager* m = Create();
    engine::Loop::RunSeconds(1.1);
    ASSERT_EQ(jobs_.size(), 1u);
    int connected = 0, disconnected = 0;
    m->Check();
    m->CheckInternet([&] { ++connected; }, [&] { ++disconnected; });
    EXPECT_EQ(jobs_.size(), 1u) << "one round at a time";
    resolver_->SetMode(sdk::SimulatedResolver::Mode::Online);
    EXPECT_EQ(Answer(), 2);
    EXPECT_EQ(events_, (std::vector<std::string>{"connect", "connect"}));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(disconnected, 0);
}

TEST_F(MonitorTest, OnlyTheDisablingWifiStateVetoesAResolvedHost) {
    resolver_->SetMode(sdk::SimulatedResolver::Mode::Online);
    struct Case {
        int wifi;
        bool throws;
        bool online;
        const char* line;
    } cases[] = {
        {3, false, true, "wifiStatus: WIFI_STATE_ENABLED   isConnecting: True"},
        {1, false, true, "wifiStatus: WIFI_STATE_DISABLED   isConnecting: True"},
        {0, false, false, "wifiStatus: WIFI_STATE_DISABLING   isConnecting: True"},
        {0, true, true, "Android request exception: the Wi-Fi service cannot be reached"},
    };
    for (const Case& c : cases) {
        events_.clear();
        Phone({{"wifi_state", c.wifi}, {"wifi_fails", c.throws}, {"api_level", 33}});
        ConnectInternetManager* m = Create();
        engine::LogCapture log;
        RunAnswering(1.5);
        EXPECT_EQ(m->isOnline, c.online) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_TRUE(log.Contains("API Level: 33"));
        EXPECT_EQ(events_, std::vector<std::string>{c.online ? "connect" : "disconnect"});
        engine::Loop::Reset();
    }
}

TEST_F(MonitorTest, FocusChecksOutsideTheLoadingScene) {
    engine::SceneManager::RegisterScene(0, "Loading", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(0);
    engine::Loop::RunFrames(1);
    Create();
    RunAnswering(1.5);
    ASSERT_EQ(events_.size(), 1u);
    engine::Application::SendFocus(true);
    EXPECT_EQ(Answer(), 0);
    engine::SceneManager::LoadScene(1);
    engine::Loop::RunFrames(2);
    ASSERT_TRUE(ConnectInternetManager::instance) << "the monitor survives the change of scene";
    engine::Application::SendFocus(false);
    EXPECT_EQ(Answer(), 0);
    engine::Application::SendFocus(true);
    EXPECT_EQ(Answer(), 1);
}

TEST_F(MonitorTest, ASecondMonitorRemovesItself) {
    ConnectInternetManager* first = Create();
    engine::GameObject::Create("Another")->AddComponent<ConnectInternetManager>();
    RunAnswering(1.5);
    EXPECT_EQ(ConnectInternetManager::instance.get(), first);
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(MonitorTest, WithoutTheClockItLooksUpTheHostsOfTheSettings) {
    std::vector<std::string> hosts;
    struct Recording : sdk::HostResolver {
        std::vector<std::string>* hosts;
        sdk::LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken&) override {
            hosts->push_back(host);
            return {sdk::LookupResult::Kind::NetworkError, host + ": unreachable"};
        }
    };
    auto rec = std::make_shared<Recording>();
    rec->hosts = &hosts;
    sdk::Services::SetResolver(rec);
    Create();
    RunAnswering(1.5);
    ASSERT_EQ(hosts.size(), 10u);
    EXPECT_EQ(hosts[0], "one.example");
    EXPECT_EQ(hosts[9], "five.example");
}

// One round of lookups, on a clock that each lookup moves on.
struct Scripted : sdk::HostResolver {
    std::map<std::string, sdk::LookupResult> answers;
    double* clock = nullptr;
    double secondsPerLookup = 0;
    std::vector<std::string> asked;
    sdk::LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken&) override {
        asked.push_back(host);
        *clock += secondsPerLookup;
        auto it = answers.find(host);
        return it == answers.end()
                   ? sdk::LookupResult{sdk::LookupResult::Kind::NetworkError, host + ": no such host"}
                   : it->second;
    }
};

TEST(LookupHosts, StopsAtTheFirstAnswerAnErrorOfAnotherKindOrFiveSeconds) {
    const std::vector<std::string> hosts{"a", "b", "c", "d", "e"};
    struct Case {
        const char* name;
        double secondsPerLookup;
        std::map<std::string, sdk::LookupResult> answers;
        Outcome::Kind kind;
        int lookups;
        std::vector<std::string> log;
    } cases[] = {
        {"first resolves", 0, {{"a", {}}}, Outcome::Kind::Online, 1, {}},
        {"third resolves", 0, {{"c", {}}}, Outcome::Kind::Online, 3, {"a: no such host", "b: no such host"}},
        {"ten failures", 0, {}, Outcome::Kind::Offline, 10, std::vector<std::string>(2, "")},
        {"slow lookups",
         2,
         {},
         Outcome::Kind::Offline,
         3,
         {"a: no such host", "b: no such host", "c: no such host", "Time Out!"}},
        {"a bad name",
         0,
         {{"b", {sdk::LookupResult::Kind::OtherError, "'b' is not a host name"}}},
         Outcome::Kind::Failed,
         2,
         {"a: no such host"}},
    };
    for (Case& c : cases) {
        double clock = 100;
        Scripted r;
        r.answers = c.answers;
        r.clock = &clock;
        r.secondsPerLookup = c.secondsPerLookup;
        const Outcome o = ConnectInternetManager::LookupHosts(hosts, r, [&] { return clock; });
        EXPECT_EQ(o.kind, c.kind) << c.name;
        EXPECT_EQ(o.lookups, c.lookups) << c.name;
        EXPECT_EQ(static_cast<int>(r.asked.size()), c.lookups) << c.name;
        if (c.lookups == 10) {
            EXPECT_EQ(o.log.size(), 10u) << c.name;
            EXPECT_EQ(r.asked[7], "c") << "the hosts go round";
        } else {
            EXPECT_EQ(o.log, c.log) << c.name;
        }
    }
}

TEST_F(MonitorTest, ALookupErrorOfAnotherKindEndsTheCheckWithoutAnAnswer) {
    struct Bad : sdk::HostResolver {
        sdk::LookupResult Lookup(const std::string&, const engine::Jobs::CancelToken&) override {
            return {sdk::LookupResult::Kind::OtherError, "'' is not a host name"};
        }
    };
    sdk::Services::SetResolver(std::make_shared<Bad>());
    ConnectInternetManager* m = Create();
    engine::LogCapture log;
    RunAnswering(1.5);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(m->isOnline);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'' is not a host name"));
    EXPECT_EQ(RunAnswering(30), 0);
}

}  // namespace

namespace {

// The lookups on the engine's worker: frames go on while a lookup blocks, and the answer and
// the event come on the main thread once it returns.
TEST_F(MonitorTest, ABlockedLookupFreezesNoFrame) {
    struct Blocking : sdk::HostResolver {
        std::atomic<bool> release{false};
        std::atomic<int> started{0};
        sdk::LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken&) override {
            ++started;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return {sdk::LookupResult::Kind::NetworkError, host + ": timed out"};
        }
    };
    auto blocking = std::make_shared<Blocking>();
    sdk::Services::SetResolver(blocking);
    ConnectInternetManager::runOnWorker = nullptr;
    ConnectInternetManager* m = Create();
    engine::Loop::RunSeconds(1.1);
    const int before = engine::Time::frameCount();
    engine::Loop::RunSeconds(5);
    EXPECT_EQ(engine::Time::frameCount() - before, 300);
    EXPECT_TRUE(events_.empty());
    blocking->release = true;
    ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(10)));
    engine::Loop::RunFrames(2);
    EXPECT_EQ(events_, std::vector<std::string>{"disconnect"});
    EXPECT_FALSE(m->isOnline);
}

// A dropped check (the monitor gone, the program ending) stops its lookups: the one under way
// gives up at once, and no further host is asked.
TEST(LookupHosts, ACancelledCheckAsksNoFurtherHost) {
    struct CancelsOnSecond : sdk::HostResolver {
        engine::Jobs::CancelToken token;
        int asked = 0;
        sdk::LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken&) override {
            if (++asked == 2) token.Cancel();
            return {sdk::LookupResult::Kind::NetworkError, host + ": no such host"};
        }
    } r;
    double clock = 0;
    ConnectInternetManager::LookupHosts(
        {"a", "b", "c"}, r, [&] { return clock; }, r.token);
    EXPECT_EQ(r.asked, 2);

    // The simulation's slow lookups give up too: a minute of delay ends at once.
    sdk::SimulatedResolver slow(sdk::SimulatedResolver::Mode::Online, 60);
    engine::Jobs::CancelToken cancelled;
    cancelled.Cancel();
    const sdk::LookupResult answer = slow.Lookup("a.example", cancelled);
    EXPECT_EQ(answer.kind, sdk::LookupResult::Kind::NetworkError);
    EXPECT_EQ(answer.message, "a.example: lookup cancelled");
}

TEST(SystemResolver, AnswersLoopbackAndRefusesMalformedNames) {
    sdk::SystemResolver r;
    EXPECT_EQ(r.Lookup("localhost").kind, sdk::LookupResult::Kind::Resolved);
    for (const char* bad : {"", "two words", "tab\there"})
        EXPECT_EQ(r.Lookup(bad).kind, sdk::LookupResult::Kind::OtherError) << bad;
}

TEST(ResolverSection, ReadsTheModeAndNamesBadValues) {
    auto section = [](const nlohmann::json& j) { return sdk::SimSection("sim.json", "resolver", j); };
    EXPECT_TRUE(
        std::dynamic_pointer_cast<sdk::SystemResolver>(sdk::MakeResolver(section({{"mode", "real"}}))));
    EXPECT_EQ(sdk::MakeResolver(section(nlohmann::json::object()))->Lookup("a.example").kind,
              sdk::LookupResult::Kind::Resolved);
    EXPECT_EQ(sdk::MakeResolver(section({{"mode", "offline"}}))->Lookup("a.example").kind,
              sdk::LookupResult::Kind::NetworkError);
    EXPECT_EQ(sdk::MakeResolver(section({{"mode", "online"}}))->Lookup("a.example").kind,
              sdk::LookupResult::Kind::Resolved);
    struct Case {
        nlohmann::json section;
        const char* message;
    } cases[] = {
        {{{"mode", "sometimes"}},
         "sim.json: field 'resolver.mode' must be one of real, online, offline, not 'sometimes'"},
        {{{"mode", 1}}, "sim.json: field 'resolver.mode' must be a text"},
        {{{"delay_seconds", -1}, {"mode", "online"}},
         "sim.json: field 'resolver.delay_seconds' must be a number of seconds from 0 to 60"},
        {{{"delay_seconds", 2}, {"mode", "real"}},
         "sim.json: field 'resolver.delay_seconds' only applies to the simulated modes"},
    };
    for (const Case& c : cases) {
        try {
            sdk::MakeResolver(section(c.section));
            ADD_FAILURE() << c.section.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
