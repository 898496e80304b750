// The services simulation file: refused with a message naming the file and the field, or read
// by every stand-in into settings within their ranges.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/attribution/AttributionSim.h"
#include "sdk/consent/ConsentSim.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/review/ReviewSim.h"
#include "sdk/sim/ServicesSim.h"

// The steps share one try block: the first section that throws ends the input, so the resolver
// section is reached only when the analytics, attribution and android sections were accepted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Built from pointer and length, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const sdk::ServicesSim sim = sdk::ServicesSim::FromText(text, "services-sim.json");
        const sdk::AnalyticsSim analytics(sim.Section("analytics"), {});
        const sdk::AttributionSim attribution(sim.Section("attribution"), {});
        const sdk::AndroidServicesSim android(sim.Section("android"), {});
        const auto resolver = sdk::MakeResolver(sim.Section("resolver"));
        const auto consent = sdk::consent::ConsentSim::ReadSimulation(sim.Section("consent"));
        const auto review = sdk::review::ReviewSim::ReadSimulation(sim.Section("review"));
        fuzz::Require(resolver != nullptr, "a resolver");
        // Both ends belong to the range: 0 and 600 pass, 601 stops the run.
        fuzz::Require(consent.autoAnswerSeconds >= 0 && consent.autoAnswerSeconds <= 600,
                      "a reading time within 0 to 600 s");
        fuzz::Require(review.launchSeconds >= 0 && review.launchSeconds <= 600,
                      "a rating card within 0 to 600 s");
    } catch (const std::runtime_error& e) {
        // The message must start with the file name even when the error comes from reading one
        // section, after FromText has already returned.
        fuzz::RequireGoodMessage(e.what(), "services-sim.json");
    }
    return 0;
}
