#pragma once
// Name lookups of host names, as the phone's network stack answers them. A lookup blocks, so
// callers run it on a worker thread; implementations may be called from any one thread at a
// time and touch no state of the main thread. A lookup whose token is cancelled gives up at
// once (a cancelled lookup's answer is a network error nobody reads).
//
// Section "resolver" of the services simulation file (every key optional):
//   mode           "real": the machine's own lookups; "online" (without a section): every
//                  name resolves; "offline": every lookup fails with a network error
//   delay_seconds  how long each simulated lookup takes (real seconds, 0-60)
#include <atomic>
#include <memory>
#include <string>

#include "engine/Jobs.h"
#include "sdk/sim/ServicesSim.h"

namespace sdk {

struct LookupResult {
    enum class Kind {
        Resolved,
        NetworkError,  // the network could not answer: no such host, no server reachable
        OtherError,    // the request itself was wrong (an empty or malformed name)
    };
    Kind kind = Kind::Resolved;
    std::string message;  // why it failed
};

class HostResolver {
public:
    virtual ~HostResolver() = default;
    virtual LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken& token) = 0;
    LookupResult Lookup(const std::string& host) { return Lookup(host, engine::Jobs::CancelToken()); }
};

// The machine's resolver (engine/HostLookup.h).
class SystemResolver : public HostResolver {
public:
    using HostResolver::Lookup;
    LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken& token) override;
};

// Answers from the simulation. The mode can be switched while lookups run elsewhere.
class SimulatedResolver : public HostResolver {
public:
    enum class Mode { Online, Offline };
    explicit SimulatedResolver(Mode mode, double delaySeconds = 0) : mode_(mode), delay_(delaySeconds) {}
    using HostResolver::Lookup;
    LookupResult Lookup(const std::string& host, const engine::Jobs::CancelToken& token) override;
    void SetMode(Mode mode) { mode_ = mode; }
    int lookups() const { return lookups_; }

private:
    std::atomic<Mode> mode_;
    double delay_;
    std::atomic<int> lookups_{0};
};

// The resolver that section "resolver" describes; a bad value throws std::runtime_error
// naming the file and field.
std::shared_ptr<HostResolver> MakeResolver(const SimSection& section);

// A name that no lookup should be asked for: empty, too long, or with spaces or control
// characters in it.
bool IsMalformedHostName(const std::string& host);

}  // namespace sdk
