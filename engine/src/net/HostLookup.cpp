/*
 * Turns a host name into the distinct numeric addresses the system resolver gives for it, either
 * on the calling thread or as a background job that hands the Answer to a callback.
 */
#include "engine/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <array>

namespace engine::HostLookup {

Answer Resolve(const std::string& host) {
    Answer a{.host = host};
    if (host.empty()) {
        a.error = "empty host name";
        return a;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list); rc != 0) {
        a.error = gai_strerror(rc);
        return a;
    }
    for (addrinfo* p = list; p; p = p->ai_next) {
        std::array<char, NI_MAXHOST> text{};
        if (getnameinfo(p->ai_addr, p->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        std::string s(text.data());
        bool seen = false;
        // Repeats are skipped and the resolver's order is kept.
        for (const auto& x : a.addresses) seen = seen || x == s;
        if (!seen) a.addresses.push_back(std::move(s));
    }
    freeaddrinfo(list);
    if (a.addresses.empty()) a.error = "no address";
    return a;
}

Jobs::Job GetHostAddresses(const std::string& host, std::function<void(const Answer&)> done,
                           const Object* owner) {
    // The host is captured by copy because the worker may run after the caller's string is gone.
    return Jobs::Run([host](const Jobs::CancelToken&) { return Resolve(host); },
                     [done = std::move(done)](const Answer& a) {
                         if (done) done(a);
                     },
                     owner);
}

}  // namespace engine::HostLookup
