#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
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

namespace {

// A name server on loopback that takes every question and never answers.
class SilentNameServer {
public:
    SilentNameServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            address_ = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    }
    ~SilentNameServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    const std::string& address() const { return address_; }  // empty when it could not start
    // Waits up to `ms` for a question, and takes every question that came.
    bool Asked(int ms) const {
        pollfd asked{fd_, POLLIN, 0};
        if (::poll(&asked, 1, ms) != 1) return false;
        std::array<char, 512> question{};
        while (::recv(fd_, question.data(), question.size(), MSG_DONTWAIT) >= 0) {
        }
        return true;
    }

private:
    int fd_ = -1;
    std::string address_;
};

// The lookup waits until it is cancelled, and then ends at once with that answer, not a
// time-out's.
TEST(HostLookup, ACancelledLookupEndsWithoutWaitingForTheNameServer) {
    const SilentNameServer server;
    ASSERT_FALSE(server.address().empty());
    Jobs::CancelToken token;
    HostLookup::Answer answer;
    std::thread lookup(
        [&] { answer = HostLookup::Resolve("snapdoll-test.example", &token, server.address()); });
    // The question has arrived: the lookup is under way.
    const bool arrived = server.Asked(60'000);
    token.Cancel();
    lookup.join();
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure, HostLookup::Answer::Failure::Cancelled) << answer.error;
}

// Numbers, and names the hosts file gives, are answered without a question to the name server
// (one that is slow or drops questions held them up for seconds).
TEST(HostLookup, NamesOfTheHostsFileAndNumbersNeedNoNameServer) {
    const SilentNameServer server;
    ASSERT_FALSE(server.address().empty());
    const struct {
        const char* host;
        const char* address;  // among the answer's
    } cases[] = {
        {"localhost", "127.0.0.1"},       {"127.0.0.1", "127.0.0.1"},
        {"10.1.2.3", "10.1.2.3"},         {"::1", "::1"},
        {"2001:DB8:0::1", "2001:db8::1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const HostLookup::Answer a = HostLookup::Resolve(c.host, nullptr, server.address());
        EXPECT_TRUE(a.ok()) << a.error;
        EXPECT_NE(std::find(a.addresses.begin(), a.addresses.end(), c.address), a.addresses.end());
        EXPECT_FALSE(server.Asked(0)) << "the name server was asked";
    }
}

}  // namespace
