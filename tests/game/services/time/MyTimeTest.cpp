// The time service: launches on the device clock and on online time, new days and weeks,
// retention, the time-zone compensation, the texts it writes, countdowns and pauses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TimeFixture.h"
#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/services/bridge/ServicesStartup.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "game/services/time/MyTime.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono;
using Brisalt::MyTime;
using Brisalt::TimeSpan;
using time_test::At;
namespace Prefs = engine::PlayerPrefs;

class MyTimeTest : public time_test::TimeFixture {
protected:
    // The retention values sent through the hub, in order, taken from its request log. 21 is the
    // length of the prefix "SetPropertyRetendDay:", so only the value is left.
    std::vector<std::string> Reported() const {
        std::vector<std::string> out;
        for (const std::string& r : hub_->requests())
            if (r.starts_with("SetPropertyRetendDay:")) out.push_back(r.substr(21));
        return out;
    }
};

TEST_F(MyTimeTest, FirstLaunchStoresTheDayTheWeekAndRetentionZero) {
    MyTime* time = Wake();
    ASSERT_TRUE(time->isDoneStart);
    EXPECT_TRUE(time->isFirstLoginNewDay);
    EXPECT_TRUE(time->isFirstLoginNewWeek);
    EXPECT_EQ(Prefs::GetString("timeZone"), "+07:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginDay"), "05/03/2024 14:07:09");
    // The week's mark keeps the date alone, with midnight as its time, while the day's marks keep
    // the time of day.
    EXPECT_EQ(Prefs::GetString("FirstLoginWeek"), "05/03/2024 00:00:00");
    EXPECT_EQ(Prefs::GetString("FirstLoginGameDay"), "05/03/2024 14:07:09");
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(Prefs::GetInt("retention", -1), 0);
    EXPECT_EQ(Reported(), std::vector<std::string>{"0"});
    // The launch also brings up the connectivity monitor.
    EXPECT_TRUE(Brisalt::ConnectInternetManager::instance);
}

// A day that has begun counts as a whole one: 24 hours give 1, 36 hours are a day and a half and
// give 2, and 217 hours are just over nine days and give 10.
TEST_F(MyTimeTest, RetentionCountsStartedDaysSinceTheFirstLaunch) {
    struct Case {
        hours later;
        int retention;
    } cases[] = {{hours{24}, 1}, {hours{36}, 2}, {hours{24 * 9 + 1}, 10}};
    for (const Case& c : cases) {
        // Each case needs a first launch of its own, and a "FirstLoginGameDay" left by the
        // previous case would stand in its way.
        Prefs::DeleteAll();
        SetLocalNow(At(2024, 3, 5, 8, 0, 0));
        Wake();
        Quit();
        SetLocalNow(At(2024, 3, 5, 8, 0, 0) + c.later);
        MyTime* time = Wake();
        EXPECT_TRUE(time->isFirstLoginNewDay);
        EXPECT_EQ(Prefs::GetInt("retention"), c.retention) << c.later.count() << " h later";
        // The "0" of the first launch is not in the list, so the log read here covers the second
        // launch alone.
        EXPECT_EQ(Reported(), std::vector<std::string>{std::to_string(c.retention)});
        Quit();
    }
}

TEST_F(MyTimeTest, ASecondLaunchTheSameDayReportsNothing) {
    Wake();
    Quit();
    SetLocalNow(At(2024, 3, 5, 23, 0, 0));
    MyTime* time = Wake();
    EXPECT_FALSE(time->isFirstLoginNewDay);
    EXPECT_FALSE(time->isFirstLoginNewWeek);
    EXPECT_TRUE(Reported().empty());
    // The stored moment stays that of the first launch of the day and does not move on to 23:00.
    EXPECT_EQ(Prefs::GetString("FirstLoginDay"), "05/03/2024 14:07:09");
}

// While the hub's isCheckFirebase is false the service must neither finish its start nor store a
// day, however many frames pass. One frame after the flag is set, both are done.
TEST_F(MyTimeTest, TheDayIsDecidedOnlyOnceAnalyticsIsReady) {
    MyTime* time = Wake(false, false);
    engine::Loop::RunFrames(30);
    EXPECT_FALSE(time->isDoneStart);
    EXPECT_FALSE(Prefs::HasKey("FirstLoginDay"));
    hub_->isCheckFirebase = true;
    engine::Loop::RunFrames(1);
    EXPECT_TRUE(time->isDoneStart);
    EXPECT_TRUE(time->isFirstLoginNewDay);
}

// Dates are compared, not hours gone by: at 00:01 a login two minutes earlier, at 23:59, already
// makes a new day. A stored date in the future does not.
TEST_F(MyTimeTest, ANewDayIsALaterCalendarDate) {
    SetLocalNow(At(2024, 3, 6, 0, 1, 0));
    MyTime* time = Wake();
    // Opened after Wake, so the message found below comes from these CheckNewDay calls and not
    // from the launch.
    engine::LogCapture log;
    struct Case {
        Brisalt::DateTime old;
        bool newDay;
    } cases[] = {
        {At(2024, 3, 5, 23, 59), true},
        {At(2024, 3, 6, 0, 0), false},
        {At(2024, 3, 7, 9, 0), false},  // the clock was moved back
        {At(2023, 12, 31, 12, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(time->CheckNewDay(c.old), c.newDay) << time->GetStrTime(c.old);
    EXPECT_TRUE(log.Contains("New Day!!"));
}

// The stored Monday carries a time of day, and the new week starts only when that time is reached
// again seven days later: 11 March at 10:14 is still the old week, 10:15 the new one.
TEST_F(MyTimeTest, ANewWeekBeginsTheNextMondayAtTheSameClockTime) {
    const Brisalt::DateTime monday = At(2024, 3, 4, 10, 15);  // a Monday
    struct Case {
        Brisalt::DateTime now;
        bool newWeek;
    } cases[] = {
        {At(2024, 3, 10, 23, 59), false},  // Sunday
        {At(2024, 3, 11, 0, 0), false},    // next Monday, midnight
        {At(2024, 3, 11, 10, 14), false}, {At(2024, 3, 11, 10, 15), true}, {At(2024, 3, 20, 8, 0), true},
    };
    for (const Case& c : cases) {
        // Each case needs a launch of its own, because a running service takes no notice when the
        // device clock is changed.
        SetLocalNow(c.now);
        MyTime* time = Wake();
        EXPECT_EQ(time->CheckNewWeek(monday), c.newWeek) << time->GetStrTime(c.now);
        Quit();
    }
}

// An unreadable text is replaced by the current time for the comparison, and now is never a new
// day against itself. The stored text is left as it was.
TEST_F(MyTimeTest, AStoredDayThatDoesNotReadCountsAsNow) {
    Prefs::SetString("FirstLoginDay", "yesterday");
    engine::LogCapture log;
    MyTime* time = Wake();
    EXPECT_FALSE(time->isFirstLoginNewDay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Không thể Parse string time(yesterday) nên sẽ return currentTime!"));
    EXPECT_EQ(Prefs::GetString("FirstLoginDay"), "yesterday");
}

TEST_F(MyTimeTest, GameTimeRunsOnTheRealTimeCounterNotTheDeviceClock) {
    MyTime* time = Wake();
    const Brisalt::DateTime start = time->GetCurrentTime();
    SetLocalNow(At(2030, 1, 1));  // the player moves the device clock
    engine::Loop::RunSeconds(90.5);
    // The span is exactly 90 seconds after 90.5, so game time moves in whole seconds.
    EXPECT_EQ(time->GetCurrentTime() - start, seconds{90});
    // With true the time of day is dropped and the date's midnight is returned.
    EXPECT_EQ(time->GetCurrentTime(true), At(2024, 3, 5));
    EXPECT_EQ(time->GetCurrentTimeStr(true), "05/03/2024 00:00:00");
}

// Online time: a stand-in for the sites that answers each request on the next frame.
class OnlineTimeTest : public MyTimeTest {
protected:
    void SetUp() override {
        MyTimeTest::SetUp();
        // The hook belongs to the class and not to one object, and this lambda holds the fixture,
        // so it must not be called once the test is over.
        MyTime::requestDateHeader = [this](const std::string& url, auto done) {
            asked_.push_back(url);
            // The answer is fixed when the request is made, not when it is delivered, so answers_
            // has to be set before the service asks. An address with no entry answers like a site
            // without a Date header.
            auto it = answers_.find(url);
            std::optional<std::string> header = it == answers_.end() ? std::nullopt : it->second;
            pending_.push_back([done, header] { done(header); });
        };
    }
    // Answers the requests in flight.
    void Answer() {
        // The list is moved out first because a callback may make a new request, which would add
        // to pending_ during the loop. Such a request waits for the next Answer.
        auto now = std::move(pending_);
        pending_.clear();
        for (auto& f : now) f();
        // Gives the service frames in which to act on the answers.
        engine::Loop::RunFrames(2);
    }
    std::map<std::string, std::optional<std::string>> answers_;
    std::vector<std::string> asked_;
    std::vector<std::function<void()>> pending_;
};

TEST_F(OnlineTimeTest, TheFirstSiteWithADateGivesTheTimeInTheZoneOfTheFirstLaunch) {
    // First launch in +07:00; this one in -03:30.
    Prefs::SetString("timeZone", "+07:00");
    clock_->SetOffset(-(hours{3} + minutes{30}));
    SetLocalNow(At(2024, 3, 5, 8, 0, 0));
    answers_["https://one.example"] = std::nullopt;  // no Date header
    answers_["https://two.example"] = "Tue, 05 Mar 2024 12:00:00 GMT";
    MyTime* time = Wake(true);
    // Stored offset minus current one, in minutes: 420 - (-210) = 630.
    EXPECT_EQ(time->BuTruChechLechMuiGio(), 630);
    Answer();
    EXPECT_FALSE(time->isCheckedTimeOnline);
    // The next site only after 3.28 s of game time.
    engine::Loop::RunSeconds(3.2);
    // Still only the first site: the wait after a failed answer has not run out, and the next 0.2
    // s carry it past the limit.
    EXPECT_EQ(asked_.size(), 1u);
    engine::Loop::RunSeconds(0.2);
    ASSERT_EQ(asked_, (std::vector<std::string>{"https://one.example", "https://two.example"}));
    Answer();
    ASSERT_TRUE(time->isCheckedTimeOnline);
    // 12:00 GMT is 08:30 here and 19:00 in the zone of the first launch.
    EXPECT_EQ(time->GetStrTime(time->timeOnline), "05/03/2024 19:00:00");
    // The day is stored in the zone of the first launch too, so a player who travels does not gain
    // or lose one.
    EXPECT_EQ(Prefs::GetString("FirstLoginDay"), "05/03/2024 19:00:00");
}

// For example, "+05:45" against an offset of zero gives 345 minutes, and "-03:30" against +07:00
// gives -210 - 420 = -630. A text that cannot be read as an offset gives 0.
TEST_F(OnlineTimeTest, CompensationIsStoredMinusCurrentOffset) {
    struct Case {
        const char* stored;
        minutes current;
        int compensation;
    } cases[] = {
        {"+07:00", hours{7}, 0},    {"+07:00", -(hours{3} + minutes{30}), 630},
        {"-03:30", hours{7}, -630}, {"+05:45", hours{0}, 345},
        {"garbage", hours{1}, 0},
    };
    MyTime* time = Wake();
    for (const Case& c : cases) {
        Prefs::SetString("timeZone", c.stored);
        clock_->SetOffset(c.current);
        EXPECT_EQ(time->BuTruChechLechMuiGio(), c.compensation) << c.stored;
    }
    // With no stored zone the current one is written and nothing is compensated. The last case
    // left the clock at one hour, hence "+01:00".
    Prefs::DeleteKey("timeZone");
    EXPECT_EQ(time->BuTruChechLechMuiGio(), 0);
    EXPECT_EQ(Prefs::GetString("timeZone"), "+01:00");
}

TEST_F(OnlineTimeTest, NoAnsweringSiteKeepsProbingAndDecidesNothing) {
    MyTime* time = Wake(true);
    // Each round fails the request in flight and waits just over 3.28 s, so one new request
    // follows: the first plus seven makes the eight expected below.
    for (int i = 0; i < 7; ++i) {
        Answer();
        engine::Loop::RunSeconds(3.3);
    }
    EXPECT_EQ(asked_.size(), 8u);
    EXPECT_EQ(asked_[5], "https://one.example");  // round again after the fifth
    EXPECT_FALSE(time->isDoneStart);
    EXPECT_FALSE(time->isFirstLoginNewDay);
}

TEST_F(OnlineTimeTest, AReturnFromTheBackgroundTakesTheOnlineTimeAgain) {
    answers_["https://one.example"] = "Tue, 05 Mar 2024 07:07:09 GMT";
    MyTime* time = Wake(true);
    Answer();
    ASSERT_TRUE(time->isDoneStart);
    engine::Application::SendPause(true);
    engine::Loop::RunSeconds(30);
    // Set before the return, since the new request picks up its answer at the moment it is made.
    answers_["https://one.example"] = "Tue, 05 Mar 2024 08:00:00 GMT";
    engine::Application::SendPause(false);
    EXPECT_TRUE(time->isPauseApp);
    Answer();
    engine::Loop::RunSeconds(1.0);
    EXPECT_TRUE(time->isPauseApp) << "held for 1.5 s after the return";
    // Together with the 1.0 s above this makes 1.6 s, just past the hold.
    engine::Loop::RunSeconds(0.6);
    EXPECT_FALSE(time->isPauseApp);
    // 08:00 GMT in +07:00: the new answer replaces the old base of 14:07:09 and is not added to
    // it.
    EXPECT_EQ(time->GetStrTime(time->GetCurrentTime()), "05/03/2024 15:00:00");
    EXPECT_NEAR(time->timePauseApp, 30 + 1.5, 0.05);  // the time away and the settling
}

// At most two units are shown, starting with the largest one: two days and three hours give "2 d 3
// h ago".
TEST_F(MyTimeTest, TextsOfTimeAgo) {
    MyTime* time = Wake();
    const Brisalt::DateTime now = time->GetCurrentTime();
    struct Case {
        TimeSpan ago;
        const char* text;
    } cases[] = {
        {seconds{12}, "12 sec ago"},
        {minutes{3} + seconds{4}, "3 min 4 sec ago"},
        {hours{5} + minutes{6}, "5 h 6 min ago"},
        {days{2} + hours{3}, "2 d 3 h ago"},
    };
    for (const Case& c : cases) EXPECT_EQ(time->AsTimeAgo(now - c.ago, false), c.text);
    // In UTC the device's +07:00 is taken off now.
    EXPECT_EQ(time->AsTimeAgo(now - hours{7} - seconds{5}, true), "5 sec ago");
}

// With autoNext the span decides: from a day up it shows days and hours whatever format was
// passed, and with minMS a span under an hour drops its hours, so 59:59 stays "59:59" while an
// hour and a second becomes "01:00:01". Without autoNext the given format is used, and an empty
// one means hours, minutes and seconds. Negative spans show as zero and parts of a second are
// dropped.
TEST_F(MyTimeTest, DisplayTimeChoosesItsFormat) {
    MyTime* time = Wake();
    const std::string hms = time->formatTimeSpanHMS, ms = time->formatTimeSpanMS;
    struct Case {
        TimeSpan span;
        std::string format;
        bool autoNext, minMS;
        const char* text;
    } cases[] = {
        {minutes{59} + seconds{59}, hms, true, true, "59:59"},
        {hours{1} + seconds{1}, hms, true, true, "01:00:01"},
        {hours{25}, "", true, false, "1d 01h"},
        {hours{25}, ms, true, false, "1d 01h"},
        {milliseconds{400}, "", false, false, "00:00:00"},
        {-seconds{30}, ms, true, false, "00:00"},
        {minutes{2} + seconds{3}, time->formatTimeSpanHM, false, false, "00h 02m"},
        {hours{2} + minutes{3}, time->formatTimeSpanHM, false, false, "02h 03m"},
        {hours{26} + minutes{3} + seconds{4}, time->formatTimeSpan, false, false, "1d,02:03:04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(time->DisplayTime(c.span, c.format, c.autoNext, c.minMS), c.text) << c.format;
}

TEST_F(MyTimeTest, ClaimedRewardsAgeAndFinishedTasks) {
    MyTime* time = Wake();
    engine::LogCapture log;
    // With no stored claim the smallest TimeSpan comes back along with a logged error, so a caller
    // must treat that value as "none" and not as a duration.
    EXPECT_EQ(time->TimeClaimRewardsAfkToNow(), TimeSpan::min());
    EXPECT_TRUE(log.Contains("====Error: "));
    Prefs::SetString("TimeClaimRewardsAFK", "05/03/2024 13:07:09");
    EXPECT_EQ(time->TimeClaimRewardsAfkToNow(), hours{1});
    // It is 14:07:09, so exactly 60 seconds have passed and the task is finished; one second less,
    // in the next line, is not enough.
    EXPECT_TRUE(time->CheckFinishTime(At(2024, 3, 5, 14, 6, 9), 60));
    EXPECT_FALSE(time->CheckFinishTime(At(2024, 3, 5, 14, 6, 10), 60));
    // The index wraps round the five sites in both directions: 6 lands on the second and -1 on the
    // last.
    EXPECT_EQ(time->GetHostNameOrAddress(6), "two.example");
    EXPECT_EQ(time->GetHostNameOrAddress(-1), "five.example");
}

// Labels on a canvas, for the countdowns.
class CountdownTest : public MyTimeTest {
protected:
    engine::RichText* NewLabel(const char* name) {
        // Made on first use, and again whenever the reference has become empty.
        if (!canvas_) canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create(name, canvas_->transform());
        engine::RectTransform::Of(go)->SetSizeDelta({600, 100});
        // Labels start out hidden, so a test can see that the countdown itself switches them on.
        go->SetActive(false);
        return go->AddComponent<engine::RichText>();
    }
    engine::Ref<engine::Canvas> canvas_;
};

TEST_F(CountdownTest, CountsDownEachSecondThenCallsDone) {
    MyTime* time = Wake();
    engine::RichText* label = NewLabel("Timer");
    engine::RichText* copy = NewLabel("TimerCopy");
    std::vector<int> left;
    Brisalt::MyIntEvent tick;
    tick.AddListener([&](int s) { left.push_back(s); });
    int done = 0;
    std::vector<engine::Coroutine> handles;
    // The handle callback runs twice: first with an empty coroutine, then with the running one,
    // which a caller can keep in order to stop it.
    time->CountDownTime(
        label, time->GetCurrentTime() + seconds{3}, "Ends in ", "<color=#FFD23F>", "", [&] { ++done; }, &tick,
        [&](engine::Coroutine c) { handles.push_back(c); }, false, false, false, copy);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // richText keeps the color tag and text leaves it out; the copy receives the same string as
    // the label.
    EXPECT_EQ(label->richText(), "Ends in <color=#FFD23F>00:00:03");
    EXPECT_EQ(label->text, "Ends in 00:00:03");
    EXPECT_EQ(copy->richText(), label->richText());
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_FALSE(handles[0]);
    EXPECT_TRUE(handles[1]);
    engine::Loop::RunSeconds(3.5);
    // At 3.5 s the label already shows zero, but done comes only with the next tick, a second
    // later. That tick passes -1 to the event while the label stays at zero.
    EXPECT_EQ(done, 0);
    engine::Loop::RunSeconds(1);
    EXPECT_EQ(left, (std::vector<int>{3, 2, 1, 0, -1}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "Ends in 00:00:00");
}

// A target five minutes back must not count on into negative numbers: one tick, a label of zeros
// and one call of done, even though three seconds are run.
TEST_F(CountdownTest, AMomentAlreadyPastShowsZeroOnceAndIsDone) {
    MyTime* time = Wake();
    engine::Text* plain = NewLabel("Plain");
    int done = 0, shown = 0;
    Brisalt::MyIntEvent tick;
    tick.AddListener([&](int) { ++shown; });
    time->CountDownTime(
        plain, time->GetCurrentTime() - minutes{5}, "", "", "", [&] { ++done; }, &tick, nullptr, false, false,
        false);
    engine::Loop::RunSeconds(3);
    EXPECT_EQ(plain->text, "00:00:00");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(CountdownTest, APauseHoldsTheCountdownAndIsTakenOffAfter) {
    MyTime* time = Wake();
    engine::RichText* a = NewLabel("A");
    engine::RichText* b = NewLabel("B");
    // One countdown drives both labels. The text is "10:00" although the format has hours, because
    // the flags passed here let a span under an hour drop them.
    time->CountDownTime(std::vector<engine::Ref<engine::RichText>>{a, b},
                        time->GetCurrentTime() + minutes{10}, "", "", time->formatTimeSpanHMS, nullptr,
                        nullptr, nullptr, true, true, false);
    engine::Loop::RunSeconds(0.5);
    EXPECT_EQ(b->text, "10:00");
    engine::Application::SendPause(true);
    engine::Loop::RunSeconds(60);
    engine::Application::SendPause(false);
    engine::Loop::RunSeconds(2);
    // The two seconds run above are longer than the hold after a return, so the countdown is
    // moving again.
    ASSERT_FALSE(time->isPauseApp);
    // 10 min less the 62.5 s of real time gone, the pause and its settling included, once.
    EXPECT_EQ(a->text, "08:57");
}

TEST_F(CountdownTest, TheNextDayComesAcrossTheMonthEnd) {
    SetLocalNow(At(2024, 1, 31, 23, 59, 58));
    MyTime* time = Wake();
    engine::RichText* label = NewLabel("Day");
    engine::Event<> nextDay;
    int turns = 0;
    nextDay.AddListener([&] { ++turns; });
    time->CountDownTimeToNextDay(label, "", "", nullptr, &nextDay, true, false);
    // Two seconds to midnight, with 1 February as the target: the next day has to roll over into
    // the next month.
    EXPECT_EQ(label->text, "00:00:02");
    engine::LogCapture log;
    engine::Loop::RunSeconds(3.2);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(log.Contains("New Day!!"));
    // The clock is now one second into the new day, and the routine has gone on to the following
    // midnight by itself.
    EXPECT_EQ(label->text, "23:59:59");
    // A label that goes away ends the routine.
    label->gameObject()->SetActive(false);
    engine::Loop::RunSeconds(2);
    // Switching the label on again does not revive the routine, so the text stays where it
    // stopped.
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "23:59:59");
}

TEST_F(CountdownTest, TheNextWeekIsTheComingMondayAtMidnight) {
    SetLocalNow(At(2024, 3, 4, 9, 0, 0));  // a Monday: the target is the next one
    MyTime* time = Wake();
    engine::RichText* label = NewLabel("Week");
    time->CountDownTimeToNextWeek(label, "Resets in ", "", nullptr, nullptr, false);
    // From Monday 09:00 to the next Monday at midnight is 6 days and 15 hours; midnight of the
    // same Monday is already past.
    EXPECT_EQ(label->text, "Resets in 6d,15:00:00");
    Quit();
    SetLocalNow(At(2024, 3, 10, 23, 0, 0));
    time = Wake();
    label = NewLabel("Week");
    time->CountDownTimeToNextWeek(label, "", "", nullptr, nullptr, false);
    // From Sunday 23:00 the same target is only one hour away.
    EXPECT_EQ(label->text, "01:00:00");
}

}  // namespace

namespace {

// The real path: a web request to a site on loopback, its Date header, the worker's answer.
TEST_F(MyTimeTest, TakesTheDateHeaderOfARealAnswer) {
    test_support::LoopbackServer server;
    server.http.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Tue, 05 Mar 2024 01:00:00 GMT");
        res.set_content("<html>home</html>", "text/html");
    });
    server.Start();
    hub_ = engine::GameObject::Create("Bridge")->AddComponent<Brisalt::Bridge::BridgeController>();
    // Set before the clock wakes, because the day is not decided without it and isDoneStart would
    // stay false.
    hub_->isCheckFirebase = true;
    engine::GameObject* go = engine::GameObject::Create("MyTime");
    // The object is inactive while the component is added, so that the addresses can be replaced
    // before the service wakes and sends its first request.
    go->SetActive(false);
    auto* time = go->AddComponent<MyTime>();
    // All the addresses lead to the local server, so no request can leave the machine, whichever
    // one is asked.
    time->urls.fill(server.Url("/"));
    go->SetActive(true);
    engine::Loop::RunFrames(1);
    // Waits for the worker to finish the real request; the frames run after it let the main loop
    // take the result over.
    ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(10)));
    engine::Loop::RunFrames(3);
    ASSERT_TRUE(time->isCheckedTimeOnline);
    EXPECT_EQ(time->GetStrTime(time->timeOnline), "05/03/2024 08:00:00");  // in the device's +07:00
    EXPECT_TRUE(time->isDoneStart);
}

// The services simulation's "time" section answers the clock's probe of the public sites: a
// chosen date online, every request failing offline, answers without a readable date when the
// sites fail. Offline and failing, the clock keeps probing and decides nothing, as on a phone.
TEST_F(MyTimeTest, TheServicesSimulationAnswersTheDateProbe) {
    const struct {
        const char* section;
        bool checked;
    } cases[] = {
        {R"({"probe": "online", "date": "2024-03-05T01:00:00Z"})", true},
        {R"({"probe": "offline"})", false},
        {R"({"probe": "failing"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        Quit();
        // Clears the zone and the days stored by the previous case, so each case is a first
        // launch.
        Prefs::DeleteAll();
        const auto sim = sdk::ServicesSim::FromText(std::string(R"({"time": )") + c.section + "}");
        MyTime::requestDateHeader = Brisalt::Bridge::DateProbeSim(sim.Section("time"));
        ASSERT_TRUE(MyTime::requestDateHeader);
        MyTime* time = Wake(true);
        // Long enough for several probes about 3.28 s apart, so the offline and failing cases are
        // checked after more than one failed attempt.
        engine::Loop::RunSeconds(10);
        EXPECT_EQ(time->isCheckedTimeOnline, c.checked);
        EXPECT_EQ(time->isDoneStart, c.checked);
        if (c.checked) {
            // Only the date and the hour are compared, so the minutes and seconds may differ.
            // 01:00 UTC is 08 in +07:00.
            EXPECT_EQ(time->GetStrTime(time->timeOnline).substr(0, 13), "05/03/2024 08");
        }
    }
    EXPECT_FALSE(Brisalt::Bridge::DateProbeSim(sdk::ServicesSim::FromText(R"({"time": {}})").Section("time")))
        << "without a probe: the real sites";
    // A date that cannot be read is refused while the probe is being built, before any request is
    // made.
    EXPECT_THROW(Brisalt::Bridge::DateProbeSim(
                     sdk::ServicesSim::FromText(R"({"time": {"probe": "online", "date": "5 March"}})")
                         .Section("time")),
                 std::runtime_error);
}

}  // namespace
