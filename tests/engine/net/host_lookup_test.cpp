#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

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
    EXPECT_TRUE(answers.empty());
    Loop::Frame(1.0 / 60);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.host);
        EXPECT_TRUE(a.ok()) << a.error;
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

namespace {

// A name server that takes every question and never answers: the lookup waits until it is
// cancelled, and then ends at once with that answer, not a time-out's.
TEST(HostLookup, ACancelledLookupEndsWithoutWaitingForTheNameServer) {
    const int silent = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    Jobs::CancelToken token;
    HostLookup::Answer answer;
    std::thread lookup([&] { answer = HostLookup::Resolve("snapdoll-test.example", &token, server); });
    // The question has arrived: the lookup is under way.
    pollfd asked{silent, POLLIN, 0};
    const bool arrived = ::poll(&asked, 1, 60'000) == 1;
    token.Cancel();
    lookup.join();
    ::close(silent);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure, HostLookup::Answer::Failure::Cancelled) << answer.error;
}

TEST(HostLookup, NamesOfTheHostsFileAndNumbersNeedNoNameServer) {
    for (const char* host : {"localhost", "127.0.0.1", "::1"}) {
        SCOPED_TRACE(host);
        const HostLookup::Answer a = HostLookup::Resolve(host, nullptr, "127.0.0.1:1");
        EXPECT_TRUE(a.ok()) << a.error;
    }
}

}  // namespace
