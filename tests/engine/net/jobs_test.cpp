/*
 * Checks that work given to Jobs::Run runs off the main thread and that its result reaches the
 * callback on the main thread, inside a Loop::Frame. WaitIdle waits for the work but delivers
 * nothing, so a test that uses it still has to run a frame before it looks at results. Where order
 * matters, a promise and its shared future hold a job back until the test lets it go, so the
 * outcome does not hang on thread timing. The shutdown tests read the captured log to tell workers
 * that stopped from workers that were given up.
 */
#include "engine/Jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct Owner : Component {
    ENGINE_COMPONENT(Owner)
};

// Delivers until `done` holds; a condition, not a clock: the bound only stops a broken test.
template <class F>
bool DeliverUntil(F done) {
    for (int i = 0; i < 10000 && !done(); ++i) {
        Loop::Frame(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    // Asked once more because the loop may have ended on its bound, and the last frame may have
    // delivered what was awaited.
    return done();
}

using JobsTest = test_support::WorldTest;

TEST_F(JobsTest, ResultArrivesOnTheMainThreadInALaterFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread, doneThread;
    int got = 0;
    Jobs::Run(
        [&](const Jobs::CancelToken&) {
            workThread = std::this_thread::get_id();
            return 41;
        },
        [&](int v) {
            doneThread = std::this_thread::get_id();
            got = v + 1;
        });
    ASSERT_TRUE(Jobs::WaitIdle(10s));
    EXPECT_EQ(got, 0) << "nothing is delivered outside a frame";
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(got, 42);
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(doneThread, mainThread);
    EXPECT_EQ(Jobs::Pending(), 0);
}

TEST_F(JobsTest, ResultsComeInTheOrderTheJobsFinished) {
    std::promise<void> releaseFirst;
    std::shared_future<void> gate = releaseFirst.get_future().share();
    std::vector<std::string> order;
    Jobs::Run(
        [gate](const Jobs::CancelToken&) {
            gate.wait();
            return std::string("slow");
        },
        [&](std::string s) { order.push_back(s); });
    Jobs::Run([](const Jobs::CancelToken&) { return std::string("quick"); },
              [&](std::string s) { order.push_back(s); });
    // The quick job has to finish while the slow one still holds its worker at the gate, so this
    // needs a second worker; a single one would deliver nothing until the bound ran out.
    ASSERT_TRUE(DeliverUntil([&] { return order.size() == 1; }));
    releaseFirst.set_value();
    ASSERT_TRUE(DeliverUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"quick", "slow"}));
}

TEST_F(JobsTest, NothingIsDeliveredToADestroyedOwnerOrForACancelledJob) {
    auto* keep = GameObject::Create("Keep")->AddComponent<Owner>();
    auto* gone = GameObject::Create("Gone")->AddComponent<Owner>();
    std::promise<void> release;
    // One lambda serves all three jobs, so its gate is a shared_future, which can be copied, and a
    // single set_value lets all three go.
    std::shared_future<void> gate = release.get_future().share();
    std::vector<std::string> delivered;
    auto job = [gate](const Jobs::CancelToken&) {
        gate.wait();
        return 0;
    };
    Jobs::Run(
        job, [&](int) { delivered.push_back("keep"); }, keep);
    Jobs::Run(
        job, [&](int) { delivered.push_back("gone"); }, gone);
    Jobs::Job cancelled = Jobs::Run(job, [&](int) { delivered.push_back("cancelled"); });
    cancelled.Cancel();
    Destroy(gone->gameObject());
    Loop::Frame(1.0 / 60);  // the destruction happens at the end of this frame
    // Only now may the jobs finish. Released earlier, a result could arrive in the frame above,
    // while its owner still existed.
    release.set_value();
    ASSERT_TRUE(Jobs::WaitIdle(10s));
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(delivered, std::vector<std::string>{"keep"});
    EXPECT_EQ(Jobs::Pending(), 0);
}

TEST_F(JobsTest, AFailingJobIsLoggedAndTheOthersStillArrive) {
    LogCapture log;
    int got = 0;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void, leaving no int for the callback.
    Jobs::Run([](const Jobs::CancelToken&) -> int { throw std::runtime_error("disk on fire"); },
              [&](int) { got = -1; });
    Jobs::Run([](const Jobs::CancelToken&) { return 7; }, [&](int v) { got = v; });
    ASSERT_TRUE(Jobs::WaitIdle(10s));
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk on fire"));
}

TEST_F(JobsTest, ShutdownStopsPollingWorkAndGivesUpOnStuckWork) {
    std::promise<void> unstick;
    std::shared_future<void> stuck = unstick.get_future().share();
    std::promise<void> started;
    bool delivered = false;
    // One job that polls its token, one that cannot be interrupted.
    Jobs::Run(
        [](const Jobs::CancelToken& t) {
            while (!t.cancelled()) std::this_thread::sleep_for(1ms);
            return 0;
        },
        [&](int) { delivered = true; });
    // The job holds its own copy of the future, as it is still waiting on it when Shutdown gives
    // up.
    Jobs::Run(
        [stuck, &started](const Jobs::CancelToken&) {
            started.set_value();
            stuck.wait();
            return 0;
        },
        [&](int) { delivered = true; });
    // Without this wait, Shutdown could come before the job had begun, with no stuck worker to
    // warn about.
    started.get_future().wait();
    LogCapture log;
    Jobs::Shutdown(50ms);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not stop"));
    EXPECT_EQ(Jobs::Pending(), 0);
    unstick.set_value();

    // Fresh workers take new jobs; the abandoned ones deliver nothing.
    int got = 0;
    Jobs::Run([](const Jobs::CancelToken&) { return 5; }, [&](int v) { got = v; });
    ASSERT_TRUE(DeliverUntil([&] { return got == 5; }));
    EXPECT_FALSE(delivered);
}

TEST_F(JobsTest, ShutdownJoinsCleanlyWhenTheWorkStops) {
    Jobs::Run(
        [](const Jobs::CancelToken& t) {
            while (!t.cancelled()) std::this_thread::sleep_for(1ms);
            return 0;
        },
        [](int) {});
    LogCapture log;
    // The 10 s are only an upper limit: the job looks at its token about every millisecond and
    // ends soon after it is cancelled.
    Jobs::Shutdown(10s);
    EXPECT_FALSE(log.Contains("did not stop"));
}

}  // namespace
