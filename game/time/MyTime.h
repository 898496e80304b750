#pragma once
// The game clock. For now it carries only the lunar calendar: Gregorian (solar) dates to dates
// of the Vietnamese lunisolar calendar, computed astronomically (new moons from a series in the
// lunation number, the sun's apparent longitude from a short solar theory, month 11 as the month
// holding the winter solstice, and in a 13-month year the first month without a major solar term
// as the leap month). Every date is a local date of UTC+7. These members use no clock state.
#include <array>
#include <map>
#include <vector>

#include "engine/GameObject.h"

namespace Brisalt {

class MyTime : public engine::Component {
    ENGINE_COMPONENT(MyTime)
public:
    static inline engine::Ref<MyTime> instance;
    // This launch is the first of a new calendar day.
    bool isFirstLoginNewDay = false;

    // day, month, year
    using SolarDate = std::array<int, 3>;
    // day, month, year of the month's first day (solar), lunar month 1..12, leap flag 0/1
    using LunarMonthEntry = std::array<int, 5>;
    // 13 or 14 entries, from month 11 of the previous lunar year to month 11 of this one
    using LunarYearTable = std::vector<LunarMonthEntry>;
    // lunar day, lunar month, lunar year, leap flag
    using LunarDate = std::array<int, 4>;

    // UTC+7 as a fraction of a day.
    static constexpr double kTimeZone = 7.0 / 24.0;

    // The largest integer not above `d`. Throws std::out_of_range for NaN or a value beyond int.
    static int INT(double d);
    // x - y * INT(x / y), except that 0 becomes y: MOD(12, 12) == 12. Throws for y == 0.
    static int MOD(int x, int y);

    // Julian day at 0 h universal time; Julian calendar up to 4 October 1582, Gregorian after.
    static double SolarToJD(int D, int M, int Y);
    static SolarDate SolarFromJD(double JD);
    // The same for local midnight and local dates of UTC+7.
    static double LocalToJD(int D, int M, int Y);
    static SolarDate LocalFromJD(double JD);

    // Julian day of the k-th new moon (k = 0 is the one of 1900 January 0.5).
    static double NewMoon(int k);
    // The sun's apparent longitude at that Julian day, radians in [0, 2pi).
    static double SunLongitude(double jdn);
    // First day of the lunar month 11 that holds the winter solstice of Y.
    static SolarDate LunarMonth11(int Y);
    static LunarYearTable LunarYear(int Y);
    // Marks the leap month of a 14-entry year in place and renumbers the months after it.
    static void initLeapYear(LunarYearTable& ret);
    static LunarDate Solar2Lunar(int D, int M, int Y);

    // Keeps the lunar-year tables of recent calls, so that converting the days of a range
    // computes each year once. Converting with a cache gives exactly what Solar2Lunar gives.
    class LunarYearCache {
    public:
        const LunarYearTable& Get(int Y);
        int computed() const { return computed_; }

    private:
        std::map<int, LunarYearTable> years_;
        int computed_ = 0;
    };
    static LunarDate Solar2Lunar(int D, int M, int Y, LunarYearCache& cache);
};

}  // namespace Brisalt
