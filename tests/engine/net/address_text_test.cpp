// The address and date texts that WebRequest reads and writes for callers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/WebRequest.h"

namespace engine {
namespace {

TEST(AddressText, EscapeKeepsOnlyUnreservedBytes) {
    const struct {
        // Held as std::string rather than const char* because the last case has a zero byte inside
        // it: built with length 3, it is compared as n, NUL, l instead of ending after the n.
        std::string text, escaped;
    } cases[] = {
        {"", ""},
        {"com.example.moss-rocket_2~", "com.example.moss-rocket_2~"},
        {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
        {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes one by one
        {std::string("n\0l", 3), "n%00l"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::EscapeURL(c.text), c.escaped) << c.escaped;
}

TEST(AddressText, DatesOfEveryHttpFormAndNoneOfAnythingElse) {
    const struct {
        const char* text;
        // Optional, so that the epoch itself, 0, stays distinct from text that is no date. The
        // first three rows write one moment in three forms: 19787 days × 86400 + 3600 =
        // 1709600400.
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"Tue, 05 Mar 2024 01:00:00 GMT", 1709600400},
        {"Tuesday, 05-Mar-24 01:00:00 GMT", 1709600400},
        {"Tue Mar  5 01:00:00 2024", 1709600400},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::ParseDate(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace engine
