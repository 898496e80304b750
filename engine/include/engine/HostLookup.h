#pragma once
// Host-name lookups, asked of the machine's resolver configuration (/etc/hosts, then the name
// servers of /etc/resolv.conf) through c-ares rather than a blocking getaddrinfo, so that a
// lookup gives up as soon as it is cancelled: a name server that never answers holds up neither
// a check nor the program's exit. The asynchronous form runs the lookup as a background job
// (engine/Jobs.h) and answers on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/Jobs.h"

namespace engine {
class Object;

namespace HostLookup {

struct Answer {
    enum class Failure {
        None,
        Network,    // no such host, or no name server answered in time
        Request,    // the name cannot be asked (empty, malformed) or the resolver cannot start
        Cancelled,  // the token was cancelled first
    };
    std::string host;
    std::vector<std::string> addresses;  // numeric IPv4 and IPv6 texts, in the resolver's order
    std::string error;                   // the resolver's text when it found nothing
    Failure failure = Failure::None;
    bool ok() const { return error.empty() && !addresses.empty(); }
};

// Blocks until an answer or until `token` (when given) is cancelled; for worker threads and
// tools. A cancelled lookup returns within a few milliseconds. `servers` ("127.0.0.1:5353",
// comma-separated) are asked instead of the machine's name servers: for tests.
Answer Resolve(const std::string& host, const Jobs::CancelToken* token = nullptr,
               const std::string& servers = {});

// Resolves on a worker; `done` runs on the main thread in a later frame, not at all once
// `owner` (when given) is destroyed or the returned job is cancelled.
Jobs::Job GetHostAddresses(const std::string& host, std::function<void(const Answer&)> done,
                           const Object* owner = nullptr);

}  // namespace HostLookup
}  // namespace engine
