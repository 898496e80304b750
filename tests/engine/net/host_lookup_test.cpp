/*
 * Checks name lookups in both forms: GetHostAddresses works as a background job and hands its
 * answer to a callback in a later frame, while Resolve returns the answer to its caller. The names
 * are the machine's own loopback ones or ones that cannot be looked up, so no outside host is
 * needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/HostLookup.h"
#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using HostLookupTest = test_support::WorldTest;

TEST_F(HostLookupTest, AnswersOnTheMainThreadWithNumericAddresses) {
    std::vector<HostLookup::Answer> answers;
    HostLookup::GetHostAddresses("localhost", [&](const HostLookup::Answer& a) { answers.push_back(a); });
    HostLookup::GetHostAddresses("127.0.0.1", [&](const HostLookup::Answer& a) { answers.push_back(a); });
    ASSERT_TRUE(Jobs::WaitIdle(20s));
    // The lookups are finished, yet the callbacks wait for a frame. They run on the thread that
    // runs the loop, so answers needs no lock.
    EXPECT_TRUE(answers.empty());
    Loop::Frame(1.0 / 60);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.host);
        EXPECT_TRUE(a.ok()) << a.error;
        // One loopback address of either family is enough, as localhost may give IPv4, IPv6 or
        // both, depending on the machine.
        const bool loopback = std::any_of(a.addresses.begin(), a.addresses.end(), [](const std::string& s) {
            return s == "127.0.0.1" || s == "::1";
        });
        EXPECT_TRUE(loopback);
    }
}

TEST(HostLookup, ANameThatCannotBeAskedIsAnError) {
    for (const char* host : {"", "bad host name with spaces"}) {
        SCOPED_TRACE(host);
        const HostLookup::Answer a = HostLookup::Resolve(host);
        EXPECT_FALSE(a.ok());
        EXPECT_FALSE(a.error.empty());
    }
}

}  // namespace
