// An HTTP "Date" header as a web site answers it: no date, or a UTC moment in the range of the
// calendar that reads back the same when written in the header's own form.
#include <cstdint>
#include <ctime>
#include <string>

#include "FuzzCheck.h"
#include "game/services/time/TimeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto date = Brisalt::TimeFormat::ParseHttpDate(text);
    if (!date) return 0;
    const long long ms = date->time_since_epoch().count();
    fuzz::Require(ms % 1000 == 0, "a header has whole seconds");
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    fuzz::Require(gmtime_r(&t, &tm) != nullptr, "a moment the calendar can hold");
    char again[64];
    std::strftime(again, sizeof again, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    const auto back = Brisalt::TimeFormat::ParseHttpDate(again);
    fuzz::Require(back && *back == *date, std::string("reads back differently: ") + again);
    return 0;
}
