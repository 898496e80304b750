/*
 * Runs the snapdoll-calendar program as a separate process and checks its exit code, output and
 * error text. Each output line holds the solar date, then lunar day, month, year and a leap-month
 * flag, separated by tabs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using test_support::RunResult;

RunResult Calendar(const std::vector<std::string>& args) {
    return test_support::RunProgram(test_support::Tool("snapdoll-calendar"), args);
}

// The flag alone tells the two second months apart: 21 March is day 30 of the ordinary one, 22
// March day 1 of the leap one.
TEST(CalendarTool, PrintsOneLinePerDayAcrossTheLeapMonth) {
    const RunResult r = Calendar({"2023-03-20", "2023-03-23"});
    ASSERT_EQ(r.exit, 0);
    EXPECT_EQ(r.out,
              "2023-03-20\t29\t2\t2023\t0\n"
              "2023-03-21\t30\t2\t2023\t0\n"
              "2023-03-22\t1\t2\t2023\t1\n"
              "2023-03-23\t2\t2\t2023\t1\n");
}

TEST(CalendarTool, OneDateAndNewYear) {
    EXPECT_EQ(Calendar({"2024-02-10"}).out, "2024-02-10\t1\t1\t2024\t0\n");
    // The lunar year stays 2024 across the solar new year.
    const RunResult r = Calendar({"2024-12-31", "2025-01-01"});
    ASSERT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "2024-12-31\t1\t12\t2024\t0\n2025-01-01\t2\t12\t2024\t0\n");
}

TEST(CalendarTool, WalksOverTheGregorianSwitch) {
    const RunResult r = Calendar({"1582-10-04", "1582-10-15"});
    ASSERT_EQ(r.exit, 0);
    EXPECT_EQ(r.out.substr(0, 11), "1582-10-04\t");
    EXPECT_NE(r.out.find("\n1582-10-15\t"), std::string::npos);
    // Two lines for the range, because 5 to 14 October 1582 do not exist.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

TEST(CalendarTool, RejectsBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Bad input must exit with 2, print nothing on the output and contain the message in the error
    // text.
    const Case cases[] = {
        {{}, "FROM is required"},
        {{"2023-01-01", "2023-01-02", "2023-01-03"}, "2023-01-03 (see snapdoll-calendar --help)"},
        {{"2023-02-30"}, "FROM: '2023-02-30' is not a date"},
        {{"2023-3-01"}, "is not a date"},
        {{"2023-13-01"}, "is not a date"},
        {{"1582-10-10"}, "is not a date"},
        {{"2023-01-01", "yesterday"}, "TO: 'yesterday' is not a date"},
        {{"2023-03-02", "2023-03-01"}, "FROM 2023-03-02 is after TO 2023-03-01"},
    };
    for (const auto& c : cases) {
        const RunResult r = Calendar(c.args);
        EXPECT_EQ(r.exit, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << " gave: " << r.err;
    }
}

}  // namespace
