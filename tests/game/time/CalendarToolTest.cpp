/*
 * Runs the snapdoll-calendar program through a shell and checks what it prints and how it exits.
 * Each test passes one argument string to a shared helper, which reads the program's output from a
 * pipe and then decodes its exit status. Accepted dates are compared as tab-separated lines, one
 * per day; refused input must give a non-zero status and a telling piece of the message.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// exitCode is -1 when the pipe could not be opened or the program did not exit normally.
struct ToolRun {
    int exitCode;
    std::string out;
};

// Runs snapdoll-calendar with `args`; standard error joins the output when asked.
ToolRun Calendar(const std::string& args, bool withErrors = false) {
    // The shell splits `args` at blanks, so one string can carry several arguments and "" carries
    // none.
    const std::string cmd = std::string(SNAPDOLL_BIN_DIR) + "/snapdoll-calendar " + args +
                            (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // The pipe is read to its end first, because pclose closes it before waiting for the program.
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Month 2 runs to day 30 and then starts again at day 1; the last column turns from 0 to 1 to tell
// the repeated month from the first.
TEST(CalendarTool, PrintsOneLinePerDayAcrossTheLeapMonth) {
    const ToolRun r = Calendar("2023-03-20 2023-03-23");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "2023-03-20\t29\t2\t2023\t0\n"
              "2023-03-21\t30\t2\t2023\t0\n"
              "2023-03-22\t1\t2\t2023\t1\n"
              "2023-03-23\t2\t2\t2023\t1\n");
}

TEST(CalendarTool, OneDateAndNewYear) {
    EXPECT_EQ(Calendar("2024-02-10").out, "2024-02-10\t1\t1\t2024\t0\n");
    const ToolRun r = Calendar("2024-12-31 2025-01-01");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "2024-12-31\t1\t12\t2024\t0\n2025-01-01\t2\t12\t2024\t0\n");
}

// 15 October 1582 follows 4 October directly, so the range holds two lines, not twelve; 1582-10-10
// below is refused for the same reason.
TEST(CalendarTool, WalksOverTheGregorianSwitch) {
    const ToolRun r = Calendar("1582-10-04 1582-10-15");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, 11), "1582-10-04\t");
    EXPECT_NE(r.out.find("\n1582-10-15\t"), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

TEST(CalendarTool, RejectsBadInputWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"", "usage"},
        {"2023-01-01 2023-01-02 2023-01-03", "usage"},
        {"2023-02-30", "FROM: '2023-02-30' is not a date"},
        {"2023-3-01", "is not a date"},
        {"2023-13-01", "is not a date"},
        {"1582-10-10", "is not a date"},
        {"2023-01-01 yesterday", "TO: 'yesterday' is not a date"},
        {"2023-03-02 2023-03-01", "FROM 2023-03-02 is after TO 2023-03-01"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Calendar(c.args, true);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " gave: " << r.out;
    }
}

}  // namespace
