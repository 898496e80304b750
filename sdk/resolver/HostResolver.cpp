/*
 * Looks host names up, either through the machine or in simulation, and sorts failures into
 * network errors and bad requests. MakeResolver picks the implementation from a settings section.
 * Both implementations turn a malformed name down themselves, with the same OtherError, and block
 * the calling thread until they have an answer.
 */
#include "sdk/resolver/HostResolver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/HostLookup.h"
#include "sdk/sim/SimReading.h"

namespace sdk {

bool IsMalformedHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return true;
    // Reading bytes as unsigned lets those from 0x80 up pass; as signed values they would be
    // negative and fail the test against the space.
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7F) return true;
    return false;
}

LookupResult SystemResolver::Lookup(const std::string& host, const engine::Jobs::CancelToken& token) {
    if (IsMalformedHostName(host))
        return {LookupResult::Kind::OtherError, "'" + host + "' is not a host name"};
    const engine::HostLookup::Answer a = engine::HostLookup::Resolve(host, &token);
    using Failure = engine::HostLookup::Answer::Failure;
    if (a.ok()) return {};
    if (a.failure == Failure::Request) return {LookupResult::Kind::OtherError, host + ": " + a.error};
    return {LookupResult::Kind::NetworkError, host + ": " + a.error};
}

LookupResult SimulatedResolver::Lookup(const std::string& host, const engine::Jobs::CancelToken& token) {
    ++lookups_;
    // The delay in short steps, so a cancelled lookup ends as soon as a real one does.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay_));
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        if (token.cancelled()) return {LookupResult::Kind::NetworkError, host + ": lookup cancelled"};
        // Sleeps at most 10 ms between looks at the token: a delay of 25 ms is split into about
        // 10, 10 and 5.
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(10)));
    }
    if (IsMalformedHostName(host))
        return {LookupResult::Kind::OtherError, "'" + host + "' is not a host name"};
    // Read after the delay, so a SetMode during a lookup still decides its answer.
    if (mode_ == Mode::Offline) return {LookupResult::Kind::NetworkError, host + ": No such host is known"};
    return {};
}

std::shared_ptr<HostResolver> MakeResolver(const SimSection& s) {
    s.WarnUnknown({"mode", "delay_seconds"});
    const std::string mode = s.GetChoice("mode", {"real", "online", "offline"}, "online");
    const double delay = Seconds(s, "delay_seconds", 0, 60);
    if (mode == "real") {
        // A delay with real lookups is refused, not ignored; an explicit 0 is accepted.
        if (delay > 0)
            throw std::runtime_error(s.Where("delay_seconds") + " only applies to the simulated modes");
        return std::make_shared<SystemResolver>();
    }
    return std::make_shared<SimulatedResolver>(
        mode == "online" ? SimulatedResolver::Mode::Online : SimulatedResolver::Mode::Offline, delay);
}

}  // namespace sdk
