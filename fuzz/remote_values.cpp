// A remote-values document, as fetched: refused with a short reason and the values already held
// left as they were, or read into texts, one per key, none of them longer than the document.
#include <cstdint>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "sdk/analytics/AnalyticsSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values = {{"android_held", "1"}};
    const auto problem = sdk::AnalyticsSim::ReadValues(text, values);
    if (problem) {
        fuzz::Require(values.size() == 1 && values.begin()->second == "1",
                      "a refused document changes nothing");
        fuzz::Require(!problem->empty() && problem->size() <= 600,
                      "a reason of " + std::to_string(problem->size()) + " characters");
        return 0;
    }
    fuzz::Require(size <= sdk::AnalyticsSim::kMaxRemoteConfigBytes, "a document over the limit was read");
    for (const auto& [key, value] : values)
        fuzz::Require(key.size() + value.size() <= size, "a value longer than its document");
    return 0;
}
