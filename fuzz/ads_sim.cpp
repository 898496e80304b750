// The advertising simulation file: refused with a message naming the file, or read into shares
// from 0 to 1 and times within their range.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "sdk/ads/AdsSim.h"

// A property that does not hold aborts inside Require instead of throwing, so the catch below
// cannot mistake it for a refusal. An exception of another type than std::runtime_error leaves the
// function and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer runs once per process, so the silent sink is set before the first
    // parse and not again for later inputs.
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const sdk::ads::AdsSim sim = sdk::ads::AdsSim::FromText(text, "ads-sim.json");
        for (const sdk::ads::SdkSim* s : {&sim.mediation, &sim.adNetwork}) {
            fuzz::Require(!s->networks.empty() && s->networks.size() <= 32, "1 to 32 networks");
            for (const auto& [format, f] : s->formats) {
                // Stated as what must hold, so a NaN, which fails both comparisons, stops the run
                // too.
                fuzz::Require(f.fillRate >= 0 && f.fillRate <= 1, "a fill rate within 0 to 1");
                fuzz::Require(f.displayFailRate >= 0 && f.displayFailRate <= 1,
                              "a failure rate within 0 to 1");
                for (float t : {f.loadSeconds, f.countdownSeconds, f.closeSeconds, f.refreshSeconds})
                    fuzz::Require(t >= 0 && t <= 3600, "a time within 0 to 3600 s");
            }
        }
    } catch (const std::runtime_error& e) {
        fuzz::RequireGoodMessage(e.what(), "ads-sim.json");
    }
    return 0;
}
