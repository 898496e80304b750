#pragma once
// Host-name lookups with the system resolver (getaddrinfo). The lookup blocks, so the
// asynchronous form runs it as a background job (engine/Jobs.h) and answers on the main thread.
// A lookup cannot be interrupted: cancelling one only drops its answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/Jobs.h"

namespace engine {
class Object;

namespace HostLookup {

struct Answer {
    std::string host;
    std::vector<std::string> addresses;  // numeric IPv4 and IPv6 texts, in the resolver's order
    std::string error;                   // the resolver's text when it found nothing
    bool ok() const { return error.empty() && !addresses.empty(); }
};

// Blocks; for worker threads and tools.
Answer Resolve(const std::string& host);

// Resolves on a worker; `done` runs on the main thread in a later frame, not at all once
// `owner` (when given) is destroyed or the returned job is cancelled.
Jobs::Job GetHostAddresses(const std::string& host, std::function<void(const Answer&)> done,
                           const Object* owner = nullptr);

}  // namespace HostLookup
}  // namespace engine
