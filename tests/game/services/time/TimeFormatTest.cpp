// Dates and durations in the invariant culture's custom formats, and HTTP dates.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TimeFixture.h"
#include "game/services/time/TimeFormat.h"

namespace {

using namespace std::chrono;
using Brisalt::TimeSpan;
using time_test::At;
namespace TF = Brisalt::TimeFormat;

// The offset is only printed, by zzz, and never shifts the time: the +07:00 and -03:30 rows both
// show 2:07:09 PM.
TEST(TimeFormat, WritesDatesInTheInvariantCulture) {
    const Brisalt::DateTime t = At(2024, 3, 5, 14, 7, 9) + milliseconds{250};
    struct Case {
        // A single letter selects a standard format, so "d" writes the whole date, 03/05/2024,
        // while the percent sign in "%d" makes it the custom day specifier and gives 5.
        const char* format;
        minutes offset;
        const char* expected;
    } cases[] = {
        {"dd/MM/yyyy HH:mm:ss", {}, "05/03/2024 14:07:09"},
        {"dd MM yyyy", {}, "05 03 2024"},
        {"MMMM", {}, "March"},
        {"MMM d", {}, "Mar 5"},
        {"MM yyyy", {}, "03 2024"},
        {"M/d/yyyy h:mm:ss tt zzz", hours{7}, "3/5/2024 2:07:09 PM +07:00"},
        {"M/d/yyyy h:mm:ss tt zzz", -(hours{3} + minutes{30}), "3/5/2024 2:07:09 PM -03:30"},
        {"dddd, yy-M-d H'h' fff", {}, "Tuesday, 24-3-5 14h 250"},
        {R"(\d\a\y d)", {}, "day 5"},
        {"%d", {}, "5"},
        {"d", {}, "03/05/2024"},
        {"s", {}, "2024-03-05T14:07:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(TF::FormatDate(t, c.format, c.offset), c.expected) << c.format;
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_EQ(TF::FormatDate(At(2024, 3, 5, 0, 5, 0), "h tt"), "12 AM");
}

TEST(TimeFormat, ReadsExactlyTheFormatOrNothing) {
    // Parts missing from the text come from the clock, so it must stand still for fixed
    // expectations: "Mar 5" takes the year 2031 from here, and "14:07" takes all of 9 July 2031.
    auto clock = std::make_shared<engine::SystemClock::FixedSource>(
        engine::SystemClock::UtcTime{sys_days{year{2031} / 7 / 9}.time_since_epoch()}, hours{0});
    engine::SystemClock::SetSource(clock);
    struct Case {
        const char* text;
        const char* format;
        std::optional<Brisalt::DateTime> expected;
    } cases[] = {
        {"05/03/2024 14:07:09", "dd/MM/yyyy HH:mm:ss", At(2024, 3, 5, 14, 7, 9)},
        {"29/02/2024 00:00:00", "dd/MM/yyyy HH:mm:ss", At(2024, 2, 29)},
        {"Mar 5", "MMM d", At(2031, 3, 5)},         // no year: this year
        {"14:07", "HH:mm", At(2031, 7, 9, 14, 7)},  // no date: today
        {"3/5/2024 2:07:09 PM", "M/d/yyyy h:mm:ss tt", At(2024, 3, 5, 14, 7, 9)},
        {"5/03/2024 14:07:09", "dd/MM/yyyy HH:mm:ss", std::nullopt},   // a one-digit day for dd
        {"29/02/2023 00:00:00", "dd/MM/yyyy HH:mm:ss", std::nullopt},  // no such day
        {"05/03/2024 24:00:00", "dd/MM/yyyy HH:mm:ss", std::nullopt},
        {"05/03/2024 14:07:09 ", "dd/MM/yyyy HH:mm:ss", std::nullopt},  // text left over
        {"05-03-2024 14:07:09", "dd/MM/yyyy HH:mm:ss", std::nullopt},
        {"", "dd/MM/yyyy HH:mm:ss", std::nullopt},
        {"Monday 05/03/2024", "dddd dd/MM/yyyy", std::nullopt},  // that day was a Tuesday
    };
    for (const Case& c : cases) EXPECT_EQ(TF::ParseDateExact(c.text, c.format), c.expected) << c.text;
    // The source is shared by the whole process. The checks above are EXPECTs, which carry on
    // after a failure; an ASSERT would return early and leave the fixed clock in place for later
    // tests.
    engine::SystemClock::SetSource(nullptr);
}

TEST(TimeFormat, ReadsAnOffsetIntoTheDevicesZone) {
    auto clock = std::make_shared<engine::SystemClock::FixedSource>(engine::SystemClock::UtcTime{}, hours{7});
    engine::SystemClock::SetSource(clock);
    // 10:00 at -03:30 is 13:30 UTC, which a device at +07:00 shows as 20:30.
    EXPECT_EQ(TF::ParseDateExact("05/03/2024 10:00 -03:30", "dd/MM/yyyy HH:mm zzz"), At(2024, 3, 5, 20, 30));
    engine::SystemClock::SetSource(nullptr);
}

TEST(TimeFormat, WritesTheComponentsOfADuration) {
    // Each specifier writes one component, not a total: mm\:ss gives 03:04 and drops the day and
    // hours instead of carrying them into 1563 minutes.
    const TimeSpan span = days{1} + hours{2} + minutes{3} + seconds{4};
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {R"(d\d\,hh\:mm\:ss)", "1d,02:03:04"},
        {R"(%d\d\ hh\h)", "1d 02h"},
        {R"(mm\:ss)", "03:04"},
        {R"(hh\:mm\:ss)", "02:03:04"},
        {R"(hh\h mm\m)", "02h 03m"},
        {R"(dd\.hh)", "01.02"},
        {"'in 'h' h'", "in 2 h"},
    };
    for (const Case& c : cases) EXPECT_EQ(TF::FormatSpan(span, c.format), c.expected) << c.format;
    // The sign is not written, so a caller that needs to show a negative span has to add the minus
    // itself.
    EXPECT_EQ(TF::FormatSpan(-span, R"(hh\:mm\:ss)"), "02:03:04");
    // The fraction follows the number of f letters: 500 ms in two digits is 50.
    EXPECT_EQ(TF::FormatSpan(milliseconds{1500}, R"(s\.ff)"), "1.50");
}

TEST(TimeFormat, RefusesMalformedFormatsByName) {
    // In turn: a colon neither escaped nor quoted, too long a run of h, an unknown letter, a quote
    // never closed, and a backslash with nothing after it.
    for (const char* bad : {"hh:mm", "hhh", "x", "'open", "\\"}) {
        try {
            TF::FormatSpan(seconds{5}, bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The message has to quote the format, so that whoever reads the error can tell which
            // one was refused.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(TF::FormatDate(At(2024, 1, 1), "Q"), std::invalid_argument);
    // An empty format throws, whereas empty text given to a parser is an ordinary nullopt.
    EXPECT_THROW(TF::FormatDate(At(2024, 1, 1), ""), std::invalid_argument);
}

TEST(TimeFormat, ReadsHttpDatesAsUtc) {
    // The result stays in UTC and is not moved into the device's zone, unlike an offset read by
    // ParseDateExact.
    EXPECT_EQ(TF::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), At(1994, 11, 6, 8, 49, 37));
    // The older form with dashes has a two-digit year; 94 must become 1994.
    EXPECT_EQ(TF::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), At(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(TF::ParseHttpDate("not a date"), std::nullopt);
    EXPECT_EQ(TF::ParseHttpDate(""), std::nullopt);
    // A year no clock holds in milliseconds (found by fuzzing) is no date.
    EXPECT_EQ(TF::ParseHttpDate("Sun Nov 6 08:49333333334"), std::nullopt);
    // The limit on years must still let the last four-digit year through.
    EXPECT_EQ(TF::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"), At(9999, 12, 31, 23, 59, 59));
}

}  // namespace
