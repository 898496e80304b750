#include "sdk/resolver/HostResolver.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "sdk/sim/SimReading.h"

namespace sdk {

bool IsMalformedHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return true;
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7F) return true;
    return false;
}

LookupResult SystemResolver::Lookup(const std::string& host) {
    if (IsMalformedHostName(host))
        return {LookupResult::Kind::OtherError, "'" + host + "' is not a host name"};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found) freeaddrinfo(found);
    switch (rc) {
        case 0:
            return {};
        case EAI_SYSTEM:
            return {LookupResult::Kind::NetworkError, host + ": " + std::strerror(errno)};
        case EAI_NONAME:
        case EAI_AGAIN:
        case EAI_FAIL:
#ifdef EAI_NODATA
        case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
        case EAI_ADDRFAMILY:
#endif
            return {LookupResult::Kind::NetworkError, host + ": " + gai_strerror(rc)};
        default:
            return {LookupResult::Kind::OtherError, host + ": " + gai_strerror(rc)};
    }
}

LookupResult SimulatedResolver::Lookup(const std::string& host) {
    ++lookups_;
    if (delay_ > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay_));
    if (IsMalformedHostName(host))
        return {LookupResult::Kind::OtherError, "'" + host + "' is not a host name"};
    if (mode_ == Mode::Offline) return {LookupResult::Kind::NetworkError, host + ": No such host is known"};
    return {};
}

std::shared_ptr<HostResolver> MakeResolver(const SimSection& s) {
    s.WarnUnknown({"mode", "delay_seconds"});
    const std::string mode = s.GetChoice("mode", {"real", "online", "offline"}, "online");
    const double delay = Seconds(s, "delay_seconds", 0, 60);
    if (mode == "real") {
        if (delay > 0)
            throw std::runtime_error(s.Where("delay_seconds") + " only applies to the simulated modes");
        return std::make_shared<SystemResolver>();
    }
    return std::make_shared<SimulatedResolver>(
        mode == "online" ? SimulatedResolver::Mode::Online : SimulatedResolver::Mode::Offline, delay);
}

}  // namespace sdk
