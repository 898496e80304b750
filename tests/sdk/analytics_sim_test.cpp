#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SdkFixture.h"
#include "engine/Log.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "support/LoopbackServer.h"

namespace {

using sdk::AnalyticsSim;
using sdk::ServicesSim;
using sdk::TaskStatus;

class AnalyticsSimTest : public sdk_test::TempDirFixture {
protected:
    std::unique_ptr<AnalyticsSim> Make(const std::string& section, const std::string& url = "") {
        return std::make_unique<AnalyticsSim>(
            ServicesSim::FromText(R"({"analytics": )" + section + "}").Section("analytics"),
            sdk::AnalyticsSimOptions{data_, url, ""});
    }
    // Fetches, lets the answer in and activates it; returns the task's status.
    TaskStatus Fetch(AnalyticsSim& sim) {
        // Empty until the callback runs, which tells an answer that never came from any real
        // status.
        std::optional<TaskStatus> got;
        sim.FetchAsync(0, [&](TaskStatus s) { got = s; });
        Settle();
        EXPECT_TRUE(got.has_value());
        // Activation is asked for even after a failed fetch. That lets the fault tests show that a
        // failure leaves nothing new to put in force.
        sim.ActivateAsync();
        // The fallback only avoids reading an empty optional; the expectation above has already
        // failed the test in that case.
        return got.value_or(TaskStatus::Canceled);
    }
};

TEST_F(AnalyticsSimTest, EventsUserPropertiesAndTheUserIdAreLoggedWithTheirTypes) {
    auto sim = Make("{}");
    sim->SetUserId("device-1");
    // The explicit value types matter: they decide the "long", "double" and "string" recorded
    // beside the parameters.
    sim->LogEvent("start_level",
                  {{"level", std::int64_t{7}}, {"value", 0.5}, {"name", std::string("coins")}});
    sim->SetUserProperty("level_reach", "8");
    // Turned off only after the property is set, so three lines are expected: the user id, the
    // event and the property.
    sim->SetAnalyticsCollectionEnabled(false);
    sim->LogEvent("not_collected");
    const auto lines = Lines(data_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The ordered parser keeps the keys as written. The plain one sorts them, which would put
    // "name" before "value" and break the text comparisons below.
    const auto event = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(event["kind"], "event");
    EXPECT_EQ(event["name"], "start_level");
    EXPECT_EQ(event["params"].dump(), R"({"level":7,"value":0.5,"name":"coins"})");
    EXPECT_EQ(event["types"].dump(), R"({"level":"long","value":"double","name":"string"})");
    EXPECT_EQ(nlohmann::json::parse(lines[0])["params"]["value"], "device-1");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "level_reach");
    // The call list records what was asked for, while events() holds only what was collected, and
    // neither the user id nor the property counts as an event.
    EXPECT_EQ(sim->calls().back(), "LogEvent:not_collected") << "asked, though not collected";
    EXPECT_EQ(sim->events().size(), 1u);
}

TEST_F(AnalyticsSimTest, WithAnUploadAddressTheLoggedLinesReachTheCollector) {
    std::mutex m;
    std::vector<std::string> received;
    // Declared after the mutex and the list, so it is destroyed first and no handler can touch
    // them once they are gone.
    test_support::LoopbackServer server;
    server.http.Post("/collect", [&](const httplib::Request& req, httplib::Response&) {
        std::lock_guard l(m);
        std::istringstream in(req.body);
        for (std::string line; std::getline(in, line);)
            received.push_back(nlohmann::json::parse(line)["name"]);
    });
    server.Start();
    AnalyticsSim sim(ServicesSim().Section("analytics"), {data_, "", server.Url("/collect")});
    sim.SetUserProperty("level_reach", "1");
    sim.LogEvent("start_level", {{"level", std::int64_t{1}}});
    // Settling between the events makes the last one go in a later upload, so a line sent twice
    // would show up in the list.
    Settle();
    sim.LogEvent("win_level", {{"level", std::int64_t{1}}});
    Settle();
    std::lock_guard l(m);
    EXPECT_EQ(received, (std::vector<std::string>{"level_reach", "start_level", "win_level"}));
}

TEST_F(AnalyticsSimTest, ValuesComeFromTheAddressAndTakeEffectWhenActivated) {
    test_support::LoopbackServer server;
    server.http.Get("/rc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"android_levelAllowADS": "3", "android_firstTime": "false"})",
                        "application/json");
    });
    server.Start();
    auto sim = Make("{}", server.Url("/rc?key=secret"));
    std::optional<TaskStatus> got;
    sim->FetchAsync(0, [&](TaskStatus s) { got = s; });
    Settle();
    // An optional without a value is unequal to any status, so a callback that never ran fails
    // here as well.
    ASSERT_EQ(got, TaskStatus::Completed);
    EXPECT_EQ(sim->Info().lastFetchStatus, sdk::LastFetchStatus::Success);
    EXPECT_EQ(sim->GetValue("android_levelAllowADS").StringValue(), "") << "not active before activation";
    sim->ActivateAsync();
    EXPECT_EQ(sim->GetValue("android_levelAllowADS").LongValue(), 3);
    EXPECT_EQ(sim->GetValue("android_absent").StringValue(), "");
    // An unknown key does not throw: it reads as an empty text, and its source tells it from a
    // fetched value.
    EXPECT_EQ(sim->GetValue("android_absent").source(), sdk::ConfigValue::Source::Static);
}

TEST_F(AnalyticsSimTest, AMalformedAnswerIsLoggedWithTheAddressAndKeyAndChangesNothing) {
    struct Case {
        int status;
        std::string body;
        std::string warning;
    };
    // Only the first row fails by its HTTP status; the others answer 200 and must be judged by
    // their body. One bad value refuses the whole answer: in the third row android_firstTime is a
    // proper text, yet its "true" must not replace the "false" in force. The last row is
    // well-formed JSON whose framing takes it past the size limit.
    const Case cases[] = {
        {500, "<html><body>Internal error</body></html>", "failed: HTTP 500"},
        {200, "<html><body>Sign in to the wifi</body></html>", "is not JSON"},
        {200, R"({"android_firstTime": "true", "android_levelAllowADS": 4})",
         ": key 'android_levelAllowADS' holds a number, not a text"},
        {200, R"({"android_levelAllowADS": {"a": {"b": {"c": "d"}}}})", "is nested too deeply"},
        {200, R"(["android_levelAllowADS", "4"])", "must be a JSON object of texts, not a array"},
        {200, "{\"android_x\": \"" + std::string(AnalyticsSim::kMaxRemoteConfigBytes, 'x') + "\"}",
         "failed: the answer is larger than"},
    };
    std::mutex m;
    // Null makes the handler give the good answer; otherwise it points at the row whose answer is
    // served.
    const Case* serving = nullptr;
    test_support::LoopbackServer server;
    server.http.Get("/rc", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard l(m);
        if (!serving) {
            res.set_content(R"({"android_levelAllowADS": "3", "android_firstTime": "false"})",
                            "application/json");
            return;
        }
        res.status = serving->status;
        res.set_content(serving->body, "application/json");
    });
    server.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        auto sim = Make("{}", server.Url("/rc?token=secret"));
        {
            // The lock is released before the fetch. Held across it, the handler would wait for
            // the same mutex and the answer could not come.
            std::lock_guard l(m);
            serving = nullptr;
        }
        ASSERT_EQ(Fetch(*sim), TaskStatus::Completed);
        {
            std::lock_guard l(m);
            serving = &c;
        }
        // Capturing starts after the good fetch, so only lines from the failing one are searched.
        engine::LogCapture log;
        EXPECT_EQ(Fetch(*sim), TaskStatus::Faulted);
        EXPECT_EQ(sim->Info().lastFetchStatus, sdk::LastFetchStatus::Failure);
        EXPECT_EQ(sim->Info().lastFetchFailureReason, sdk::FetchFailureReason::Error);
        EXPECT_EQ(sim->GetValue("android_levelAllowADS").StringValue(), "3") << "the values in force stay";
        EXPECT_EQ(sim->GetValue("android_firstTime").StringValue(), "false");
        const std::string where = "remote configuration from " + server.Url("/rc");
        // Rows whose text begins with a colon follow the address directly, the others after a
        // space, so either joining is accepted.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, where + " " + c.warning) ||
                    log.Contains(engine::LogLevel::Warning, where + c.warning))
            << (log.lines.empty() ? "" : log.lines.back().text);
        EXPECT_FALSE(log.Contains("secret")) << "the query of the address is not logged";
    }
}

TEST_F(AnalyticsSimTest, FileAddressesWork) {
    auto sim = Make("{}", FileUrl("rc.json", R"({"android_showBlood": "false"})"));
    EXPECT_EQ(Fetch(*sim), TaskStatus::Completed);
    EXPECT_FALSE(sim->GetValue("android_showBlood").BooleanValue());
}

TEST_F(AnalyticsSimTest, FetchFaultsFromTheSimulationFile) {
    struct Case {
        const char* mode;
        TaskStatus task;
        sdk::LastFetchStatus last;
        sdk::FetchFailureReason reason;
    };
    using L = sdk::LastFetchStatus;
    using R = sdk::FetchFailureReason;
    // The pending row is the odd one: its task completes while the last fetch still counts as
    // pending. Its reason is a filler, since reasons are compared only for failures.
    const Case cases[] = {
        {"error", TaskStatus::Faulted, L::Failure, R::Error},
        {"throttled", TaskStatus::Faulted, L::Failure, R::Throttled},
        {"invalid", TaskStatus::Faulted, L::Failure, R::Invalid},
        {"pending", TaskStatus::Completed, L::Pending, R::Error},
        {"canceled", TaskStatus::Canceled, L::Failure, R::Error},
    };
    // The address would answer properly, so an empty value afterwards shows that the simulated
    // fault kept the fetch from delivering.
    const std::string good = FileUrl("rc.json", R"({"android_showBlood": "false"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto sim = Make(std::string(R"({"fetch": ")") + c.mode + R"(", "throttle_seconds": 60})", good);
        EXPECT_EQ(Fetch(*sim), c.task);
        EXPECT_EQ(sim->Info().lastFetchStatus, c.last);
        if (c.last == L::Failure) {
            EXPECT_EQ(sim->Info().lastFetchFailureReason, c.reason);
        }
        EXPECT_EQ(sim->GetValue("android_showBlood").StringValue(), "") << "nothing was fetched";
        // Only the throttled row must have an end time, although throttle_seconds is set in all of
        // them.
        EXPECT_EQ(sim->Info().throttledEndTime.empty(), c.reason != R::Throttled || c.last != L::Failure);
    }
}

TEST_F(AnalyticsSimTest, AnswersNeverReachADestroyedStandIn) {
    auto sim = Make(R"({"token": "t", "messages": ["a"]})");
    bool called = false;
    sim->CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) { called = true; });
    sim->SetTokenReceived([&](const std::string&) { called = true; });
    sim->SetMessageReceived([&](const std::string&) { called = true; });
    // Destroyed while the three answers are still outstanding; the settling that follows would
    // deliver them if they were not dropped.
    sim.reset();
    Settle();
    EXPECT_FALSE(called);
}

TEST_F(AnalyticsSimTest, ABadSettingIsRefusedAtStart) {
    EXPECT_THROW(Make(R"({"dependency_status": "Sometimes"})"), std::runtime_error);
    EXPECT_THROW(Make(R"({"fetch": "later"})"), std::runtime_error);
}

}  // namespace
