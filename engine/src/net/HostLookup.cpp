// One c-ares channel per lookup, driven on the calling thread: the loop waits on the channel's
// sockets a few milliseconds at a time and looks at the token in between.
#include "engine/HostLookup.h"

#include <ares.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

namespace engine::HostLookup {
namespace {

// How long the loop waits on the sockets before it looks at the token again.
constexpr int kSliceMs = 10;

struct Pending {
    bool done = false;
    int status = ARES_SUCCESS;
    ares_addrinfo* result = nullptr;
};

void Answered(void* arg, int status, int /*timeouts*/, ares_addrinfo* result) {
    auto* p = static_cast<Pending*>(arg);
    p->done = true;
    p->status = status;
    p->result = result;
}

bool Malformed(const std::string& host) {
    if (host.empty() || host.size() > 253) return true;
    return std::any_of(host.begin(), host.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= ' ' || c == 0x7F;
    });
}

Answer::Failure FailureOf(int status) {
    switch (status) {
        case ARES_EBADNAME:
        case ARES_EBADFLAGS:
        case ARES_EBADFAMILY:
        case ARES_ENOMEM:
            return Answer::Failure::Request;
        case ARES_ECANCELLED:
        case ARES_EDESTRUCTION:
            return Answer::Failure::Cancelled;
        default:
            return Answer::Failure::Network;
    }
}

// Waits at most one slice for the channel's sockets and lets c-ares read, write and time out.
void Step(ares_channel channel) {
    std::array<ares_socket_t, ARES_GETSOCK_MAXNUM> socks{};
    const int bits = ares_getsock(channel, socks.data(), ARES_GETSOCK_MAXNUM);
    std::array<pollfd, ARES_GETSOCK_MAXNUM> fds{};
    nfds_t n = 0;
    for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
        short events = 0;
        if (ARES_GETSOCK_READABLE(bits, i)) events |= POLLIN;
        if (ARES_GETSOCK_WRITABLE(bits, i)) events |= POLLOUT;
        if (events) fds[n++] = {socks[static_cast<size_t>(i)], events, 0};
    }
    timeval limit{0, kSliceMs * 1000}, wait{};
    const timeval* next = ares_timeout(channel, &limit, &wait);
    const int ms = static_cast<int>(next->tv_sec * 1000 + next->tv_usec / 1000);
    const int ready = ::poll(fds.data(), n, std::clamp(ms, 0, kSliceMs));
    if (ready <= 0) {
        ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);  // time-outs and retries
        return;
    }
    for (nfds_t i = 0; i < n; ++i) {
        const bool in = fds[i].revents & (POLLIN | POLLERR | POLLHUP);
        const bool out = fds[i].revents & POLLOUT;
        if (in || out)
            ares_process_fd(channel, in ? fds[i].fd : ARES_SOCKET_BAD, out ? fds[i].fd : ARES_SOCKET_BAD);
    }
}

// The address a numeric host stands for, in its usual text; nothing for a name.
std::optional<std::string> Numeric(const std::string& host) {
    std::array<unsigned char, sizeof(in6_addr)> bytes{};
    std::array<char, INET6_ADDRSTRLEN> text{};
    for (const int family : {AF_INET, AF_INET6})
        if (::inet_pton(family, host.c_str(), bytes.data()) == 1 &&
            ::inet_ntop(family, bytes.data(), text.data(), text.size()))
            return std::string(text.data());
    return std::nullopt;
}

}  // namespace

Answer Resolve(const std::string& host, const Jobs::CancelToken* token, const std::string& servers) {
    Answer a{.host = host};
    if (Malformed(host)) {
        a.error = host.empty() ? "empty host name" : "'" + host + "' is not a host name";
        a.failure = Answer::Failure::Request;
        return a;
    }
    // A number is its own answer. Asked for both families, c-ares sends an IPv4 number to the
    // name servers first, and one that is slow or drops the question held it up for seconds.
    if (std::optional<std::string> address = Numeric(host)) {
        a.addresses.push_back(std::move(*address));
        return a;
    }
    static std::once_flag once;
    static int initialised = ARES_SUCCESS;
    std::call_once(once, [] { initialised = ares_library_init(ARES_LIB_INIT_ALL); });
    ares_channel channel = nullptr;
    if (initialised != ARES_SUCCESS || ares_init(&channel) != ARES_SUCCESS) {
        a.error = "the resolver cannot start";
        a.failure = Answer::Failure::Request;
        return a;
    }
    if (!servers.empty() && ares_set_servers_ports_csv(channel, servers.c_str()) != ARES_SUCCESS) {
        ares_destroy(channel);
        a.error = "bad name servers '" + servers + "'";
        a.failure = Answer::Failure::Request;
        return a;
    }
    ares_addrinfo_hints hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    Pending pending;
    ares_getaddrinfo(channel, host.c_str(), nullptr, &hints, &Answered, &pending);
    while (!pending.done) {
        if (token && token->cancelled()) break;
        Step(channel);
    }
    ares_destroy(channel);  // a lookup still under way answers now, with ARES_EDESTRUCTION
    if (pending.status != ARES_SUCCESS || !pending.result) {
        if (pending.result) ares_freeaddrinfo(pending.result);
        a.failure = FailureOf(pending.status);
        a.error =
            a.failure == Answer::Failure::Cancelled ? "lookup cancelled" : ares_strerror(pending.status);
        return a;
    }
    for (const ares_addrinfo_node* p = pending.result->nodes; p; p = p->ai_next) {
        std::array<char, NI_MAXHOST> text{};
        if (getnameinfo(p->ai_addr, p->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        std::string s(text.data());
        if (std::find(a.addresses.begin(), a.addresses.end(), s) == a.addresses.end())
            a.addresses.push_back(std::move(s));
    }
    ares_freeaddrinfo(pending.result);
    if (a.addresses.empty()) {
        a.error = "no address";
        a.failure = Answer::Failure::Network;
    }
    return a;
}

Jobs::Job GetHostAddresses(const std::string& host, std::function<void(const Answer&)> done,
                           const Object* owner) {
    return Jobs::Run([host](const Jobs::CancelToken& token) { return Resolve(host, &token); },
                     [done = std::move(done)](const Answer& a) {
                         if (done) done(a);
                     },
                     owner);
}

}  // namespace engine::HostLookup
