/*
 * Checks the lunar calendar arithmetic of MyTime from the bottom up: rounding and modulo, solar
 * dates to Julian days and back, new moons and the sun's longitude, then the month table of a
 * lunar year and the full conversion. Each layer rests on the ones before it, so when several
 * tests fail, the first in the file is the place to start. Expected values are known dates and
 * observed moments, or come from calendar rules written out in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/services/time/MyTime.h"

using Brisalt::MyTime;

namespace {

constexpr double kPi = std::numbers::pi;

struct IntCase {
    double d;
    int expected;
};

// Negative values show the difference from a plain cast: -2.5 must give -3, where truncation would
// give -2.
TEST(LunarCalendar, IntRoundsDown) {
    const IntCase cases[] = {{2.5, 2}, {-2.5, -3}, {-0.0000001, -1},
                             {7.0, 7}, {-7.0, -7}, {2451544.5, 2451544}};
    for (const auto& c : cases) EXPECT_EQ(MyTime::INT(c.d), c.expected) << c.d;
}

TEST(LunarCalendar, IntRejectsValuesOutsideTheIntegerRange) {
    EXPECT_THROW(MyTime::INT(std::nan("")), std::out_of_range);
    EXPECT_THROW(MyTime::INT(1e12), std::out_of_range);
    EXPECT_THROW(MyTime::INT(-1e12), std::out_of_range);
}

// The result runs from 1 to the divisor, as month numbers do: 24 mod 12 is 12, and -1 mod 12 is
// 11.
TEST(LunarCalendar, ModTurnsZeroIntoTheDivisor) {
    struct Case {
        int x, y, expected;
    };
    const Case cases[] = {{12, 12, 12}, {13, 12, 1}, {24, 12, 12}, {11, 12, 11}, {0, 12, 12}, {-1, 12, 11}};
    for (const auto& c : cases) EXPECT_EQ(MyTime::MOD(c.x, c.y), c.expected) << c.x << " mod " << c.y;
    EXPECT_THROW(MyTime::MOD(5, 0), std::invalid_argument);
}

struct JdCase {
    int d, m, y;
    double jd;
};

// The values end in .5 because a Julian day begins at noon and a calendar date at midnight. 4 and
// 15 October 1582 lie one apart, and so do 28 February and 1 March 1900, which was no leap year.
TEST(LunarCalendar, SolarToJDKnownDays) {
    const JdCase cases[] = {
        {1, 1, 2000, 2451544.5}, {4, 10, 1582, 2299159.5}, {15, 10, 1582, 2299160.5},
        {1, 3, 1900, 2415079.5}, {28, 2, 1900, 2415078.5}, {1, 3, 2100, 2488128.5},
        {1, 1, 1, 1721423.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyTime::SolarToJD(c.d, c.m, c.y), c.jd) << c.d << "/" << c.m << "/" << c.y;
}

TEST(LunarCalendar, SolarFromJDKnownDays) {
    const JdCase cases[] = {{1, 1, 2000, 2451544.5}, {15, 10, 1582, 2299160.5}, {4, 10, 1582, 2299159.5}};
    for (const auto& c : cases)
        EXPECT_EQ(MyTime::SolarFromJD(c.jd), (MyTime::SolarDate{c.d, c.m, c.y})) << std::fixed << c.jd;
    // Any time of the day belongs to the day that began at the previous .5.
    EXPECT_EQ(MyTime::SolarFromJD(2451545.49), (MyTime::SolarDate{1, 1, 2000}));
}

// Walks every day with its own calendar rules: the Julian day must grow by one per day and read
// back as the same date. Catches century years (truncation of negative quotients) and the 1582
// switch.
TEST(LunarCalendar, JulianDaysAreConsecutiveAndReadBack) {
    // Up to 1582 every fourth year is a leap year, so 1500 has a 29 February; after that the
    // century rule applies, and 1700 has none.
    auto leap = [](int y) { return y <= 1582 ? y % 4 == 0 : (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)); };
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The day before the walk begins, so that 1 January 1500 is checked like the others.
    double previous = MyTime::SolarToJD(31, 12, 1499);
    for (int y = 1500; y <= 2400; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int days = monthDays[m - 1] + (m == 2 && leap(y) ? 1 : 0);
            for (int d = 1; d <= days; ++d) {
                // The skipped dates leave previous at 4 October, so 15 October must be exactly one
                // day later.
                if (y == 1582 && m == 10 && d > 4 && d < 15) continue;
                const double jd = MyTime::SolarToJD(d, m, y);
                // Exact comparison is fine here: whole numbers plus a half of this size have no
                // rounding error in a double.
                ASSERT_EQ(jd, previous + 1) << d << "/" << m << "/" << y;
                ASSERT_EQ(MyTime::SolarFromJD(jd), (MyTime::SolarDate{d, m, y})) << std::fixed << jd;
                previous = jd;
            }
        }
    }
}

TEST(LunarCalendar, LocalDatesAreSevenHoursAhead) {
    EXPECT_DOUBLE_EQ(MyTime::LocalToJD(1, 1, 2000), 2451544.5 - 7.0 / 24.0);
    // 18:00 UTC on 31 December 1999 is already 1 January in UTC+7; 16:00 UTC is not.
    EXPECT_EQ(MyTime::LocalFromJD(2451544.5 - 0.25), (MyTime::SolarDate{1, 1, 2000}));
    // 0.34 of a day is about 8 h 10 min, so this is 15:50 UTC and 22:50 in UTC+7, still 31
    // December.
    EXPECT_EQ(MyTime::LocalFromJD(2451544.5 - 0.34), (MyTime::SolarDate{31, 12, 1999}));
}

TEST(LunarCalendar, NewMoonsMatchObservedOnes) {
    struct Case {
        int k;
        double jd;  // observed, UTC
    };
    const Case cases[] = {{1237, 2451550.2597}, {1535, 2460350.4576}};  // 2000-01-06 18:14, 2024-02-09 22:59
    // The tolerance of 0.01 day is about 14 minutes.
    for (const auto& c : cases) EXPECT_NEAR(MyTime::NewMoon(c.k), c.jd, 0.01) << c.k;
}

TEST(LunarCalendar, SunLongitudeAtSolsticeAndEquinox) {
    EXPECT_NEAR(MyTime::SunLongitude(2451900.0674), 3 * kPi / 2, 5e-4);  // 2000-12-21 13:37 UTC
    const double spring = MyTime::SunLongitude(2460389.6292);            // 2024-03-20 03:06 UTC
    // At the equinox the longitude wraps from 2π to 0, so a tiny error may land on either side;
    // the shorter way round is measured.
    EXPECT_NEAR(std::min(spring, 2 * kPi - spring), 0.0, 5e-4);
    // 400 days take in a full turn and its wrap, and the step of 0.37 day varies the time of day.
    for (double jd = 2451545.0; jd < 2451545.0 + 400; jd += 0.37) {
        const double l = MyTime::SunLongitude(jd);
        ASSERT_GE(l, 0.0);
        ASSERT_LT(l, 2 * kPi);
    }
}

TEST(LunarCalendar, Month11HoldsTheWinterSolstice) {
    EXPECT_EQ(MyTime::LunarMonth11(2022), (MyTime::SolarDate{24, 11, 2022}));
    EXPECT_EQ(MyTime::LunarMonth11(2023), (MyTime::SolarDate{13, 12, 2023}));
}

// The table runs from month 11 to the next month 11 with both ends included: 13 entries, or 14
// with a leap month. An entry holds the solar day, month and year of its first day, the lunar
// month and the leap flag.
TEST(LunarCalendar, Year2023HasLeapMonth2) {
    const auto year = MyTime::LunarYear(2023);
    ASSERT_EQ(year.size(), 14u);
    EXPECT_EQ(year.front(), (MyTime::LunarMonthEntry{24, 11, 2022, 11, 0}));
    EXPECT_EQ(year.back(), (MyTime::LunarMonthEntry{13, 12, 2023, 11, 0}));
    const int months[] = {11, 12, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (size_t i = 0; i < year.size(); ++i) {
        EXPECT_EQ(year[i][3], months[i]) << "entry " << i;
        EXPECT_EQ(year[i][4], i == 4 ? 1 : 0) << "entry " << i;
    }
    EXPECT_EQ(year[4], (MyTime::LunarMonthEntry{22, 3, 2023, 2, 1}));
}

TEST(LunarCalendar, CommonYearHasNoLeapMonth) {
    const auto year = MyTime::LunarYear(2024);
    ASSERT_EQ(year.size(), 13u);
    for (size_t i = 0; i < year.size(); ++i) {
        // Entry 0 gives 11, entry 1 gives 12 and not 0, and entry 2 gives 13 mod 12, which is 1.
        EXPECT_EQ(year[i][3], MyTime::MOD(static_cast<int>(i) + 11, 12));
        EXPECT_EQ(year[i][4], 0);
    }
}

TEST(LunarCalendar, InitLeapYearMarksTheFirstMonthWithoutMajorTerm) {
    auto year = MyTime::LunarYear(2020);
    ASSERT_EQ(year.size(), 14u);
    // Clears month and leap flag but keeps the solar dates, so any number found afterwards was
    // written by initLeapYear.
    for (auto& e : year) e[3] = 0, e[4] = 0;
    MyTime::initLeapYear(year);
    // Entries before the leap month keep what they had; 2020's leap month is the fourth.
    const int months[] = {0, 0, 0, 0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11};
    for (size_t i = 0; i < year.size(); ++i) {
        EXPECT_EQ(year[i][3], months[i]) << "entry " << i;
        EXPECT_EQ(year[i][4], i == 6 ? 1 : 0) << "entry " << i;
    }
    EXPECT_EQ(year[6][0], 23);
    EXPECT_EQ(year[6][1], 5);
}

struct LunarCase {
    int d, m, y;
    MyTime::LunarDate lunar;
};

class Solar2LunarTest : public testing::TestWithParam<LunarCase> {};

// Both overloads must agree; the cache starts empty for each date.
TEST_P(Solar2LunarTest, Converts) {
    const auto& c = GetParam();
    EXPECT_EQ(MyTime::Solar2Lunar(c.d, c.m, c.y), c.lunar);
    MyTime::LunarYearCache cache;
    EXPECT_EQ(MyTime::Solar2Lunar(c.d, c.m, c.y, cache), c.lunar);
}

// The dates sit on edges: the days around Tet, January days that still belong to the old lunar
// year, and the last day of an ordinary month followed by the first of its leap month.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, Solar2LunarTest,
    testing::Values(LunarCase{10, 2, 2024, {1, 1, 2024, 0}},   // Tet 2024
                    LunarCase{9, 2, 2024, {30, 12, 2023, 0}},  // the day before
                    LunarCase{1, 1, 2024, {20, 11, 2023, 0}}, LunarCase{29, 1, 2025, {1, 1, 2025, 0}},
                    LunarCase{17, 2, 2026, {1, 1, 2026, 0}}, LunarCase{5, 2, 2000, {1, 1, 2000, 0}},
                    LunarCase{1, 1, 2000, {25, 11, 1999, 0}}, LunarCase{21, 3, 2023, {30, 2, 2023, 0}},
                    LunarCase{22, 3, 2023, {1, 2, 2023, 1}}, LunarCase{20, 4, 2023, {1, 3, 2023, 0}},
                    LunarCase{13, 12, 2023, {1, 11, 2023, 0}},  // last entry of 2023
                    LunarCase{23, 5, 2020, {1, 4, 2020, 1}}, LunarCase{25, 7, 2025, {1, 6, 2025, 1}}));

TEST(LunarCalendar, CachedWalkMatchesPerDayConversion) {
    MyTime::LunarYearCache cache;
    // The cache is kept for the whole walk, so it crosses year boundaries and leap months with
    // years already stored.
    for (double jd = MyTime::SolarToJD(1, 6, 2019); jd <= MyTime::SolarToJD(1, 6, 2026); jd += 1) {
        const auto d = MyTime::SolarFromJD(jd);
        ASSERT_EQ(MyTime::Solar2Lunar(d[0], d[1], d[2], cache), MyTime::Solar2Lunar(d[0], d[1], d[2]))
            << d[0] << "/" << d[1] << "/" << d[2];
    }
    // Each lunar year 2019..2026 was computed once.
    EXPECT_EQ(cache.computed(), 8);
}

}  // namespace
