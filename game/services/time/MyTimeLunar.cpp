/*
 * Turns a solar date into a lunar one by building the table of month starts for its lunar year and
 * finding the last start not after the date. `LunarYear` fixes both ends of the table with
 * `LunarMonth11`, fills the months between from `NewMoon`, and calls `initLeapYear` only when 14
 * entries are needed. Every comparison is made on Julian days of local midnights, so whole dates
 * compare exactly. The one state kept between calls is in a `LunarYearCache` that the caller owns.
 */
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "game/services/time/MyTime.h"

namespace Brisalt {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDr = kPi / 180.0;
// Julian day of the new moon k = 0 (1900 January 0.5, local), and the mean lunation.
constexpr double kNewMoonEpoch = 2415021.076998695;
constexpr double kLunation = 29.530588853;

// Integer quotient truncated toward zero, as the calendar formulas are written. Wide enough
// that no year a caller can pass overflows.
long long Q(long long a, long long b) {
    // Truncation matters for negative operands: Q(m - 9, 7) is -1 for January and February and 0
    // from March on, while a floored quotient would stay -1 until August.
    return a / b;
}

// Inside the members of `MyTime` the class's own `LocalToJD` hides these overloads, so calls there
// need the `Brisalt::` prefix.
double LocalToJD(const MyTime::SolarDate& d) {
    return MyTime::LocalToJD(d[0], d[1], d[2]);
}
double LocalToJD(const MyTime::LunarMonthEntry& e) {
    return MyTime::LocalToJD(e[0], e[1], e[2]);
}

template <class GetYear>
MyTime::LunarDate Convert(int D, int M, int Y, GetYear&& lunarYear) {
    int yy = Y;
    const MyTime::LunarYearTable* table = &lunarYear(Y);
    const double day = MyTime::LocalToJD(D, M, Y);
    // The last entry is the month 11 that also opens the next table, so a date from that day on is
    // looked up in the table of Y + 1.
    if (day >= LocalToJD(table->back())) {
        table = &lunarYear(Y + 1);
        yy = Y + 1;
    }
    int i = static_cast<int>(table->size()) - 1;
    while (i > 0 && day < LocalToJD((*table)[static_cast<size_t>(i)])) --i;
    const MyTime::LunarMonthEntry& entry = (*table)[static_cast<size_t>(i)];
    if (day < LocalToJD(entry))
        throw std::logic_error("Solar2Lunar: " + std::to_string(D) + "/" + std::to_string(M) + "/" +
                               std::to_string(Y) + " falls before its lunar year");
    const int lunarDay = MyTime::INT(day - LocalToJD(entry)) + 1;
    const int lunarMonth = entry[3];
    // Months 11 and 12 stand at the front of the table and still belong to the previous lunar
    // year: 1 January 2024 falls in month 11 of 2023.
    if (lunarMonth >= 11) --yy;
    return {lunarDay, lunarMonth, yy, entry[4]};
}

}  // namespace

int MyTime::INT(double d) {
    const double f = std::floor(d);
    // The range test is negated so that NaN, which fails both comparisons, also reaches the throw.
    if (!(f >= static_cast<double>(std::numeric_limits<int>::min()) &&
          f <= static_cast<double>(std::numeric_limits<int>::max())))
        throw std::out_of_range("MyTime::INT: " + std::to_string(d) +
                                " is not a number in the integer range");
    return static_cast<int>(f);
}

int MyTime::MOD(int x, int y) {
    if (y == 0) throw std::invalid_argument("MyTime::MOD: the divisor is 0");
    const int r = x - y * INT(static_cast<double>(x) / static_cast<double>(y));
    return r == 0 ? y : r;
}

double MyTime::SolarToJD(int D, int M, int Y) {
    const long long d = D, m = M, y = Y;
    long long jd;
    // Both branches give a value ending in .5, because Julian days begin at noon. For 1 January
    // 2000 the sum is 734000 - 3500 - 15 + 30 + 1 = 730516, giving 2451544.5.
    if (Y > 1582 || (Y == 1582 && M > 10) || (Y == 1582 && M == 10 && D > 14)) {
        jd = 367 * y - Q(7 * (y + Q(m + 9, 12)), 4) - Q(3 * (Q(y + Q(m - 9, 7), 100) + 1), 4) +
             Q(275 * m, 9) + d;
        return static_cast<double>(jd) + 1721028.5;
    }
    jd = 367 * y - Q(7 * (y + 5001 + Q(m - 9, 7)), 4) + Q(275 * m, 9) + d;
    return static_cast<double>(jd) + 1729776.5;
}

MyTime::SolarDate MyTime::SolarFromJD(double JD) {
    const int Z = INT(JD + 0.5);
    const double F = JD + 0.5 - Z;
    long long A = Z;
    // 2299161 is the day number of 15 October 1582, the same switch that `SolarToJD` makes.
    if (Z >= 2299161) {
        const int alpha = INT((Z - 1867216.25) / 36524.25);
        A = static_cast<long long>(Z) + 1 + alpha - Q(alpha, 4);
    }
    const double B = static_cast<double>(A + 1524);
    const int C = INT((B - 122.1) / 365.25);
    const int Dd = INT(365.25 * C);
    const int E = INT((B - Dd) / 30.6001);
    const int day = INT(B - Dd - INT(30.6001 * E) + F);
    // The working year starts in March, so E is 14 or 15 for January and February, which then take
    // the later year. For 2451544.5, C is 6715 and E is 14, giving 1 January 2000.
    const int month = E < 14 ? E - 1 : E - 13;
    const int year = month <= 2 ? C - 4715 : C - 4716;
    return {day, month, year};
}

// Local midnight comes seven hours before midnight UTC, hence the subtraction; `LocalFromJD` adds
// the same amount back.
double MyTime::LocalToJD(int D, int M, int Y) {
    return SolarToJD(D, M, Y) - kTimeZone;
}

MyTime::SolarDate MyTime::LocalFromJD(double JD) {
    return SolarFromJD(JD + kTimeZone);
}

double MyTime::NewMoon(int k) {
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double Jd1 = 2415020.75933 + 29.53058868 * k + 0.0001178 * T2 - 0.000000155 * T3 +
                       0.00033 * std::sin((166.56 + 132.87 * T - 0.009173 * T2) * kDr);
    const double M = (359.2242 + 29.10535608 * k - 0.0000333 * T2 - 0.00000347 * T3) * kDr;
    const double Mpr = (306.0253 + 385.81691806 * k + 0.0107306 * T2 + 0.00001236 * T3) * kDr;
    const double F = (21.2964 + 390.67050646 * k - 0.0016528 * T2 - 0.00000239 * T3) * kDr;
    // These sine terms shift the mean new moon by up to roughly half a day, enough to change its
    // calendar date, so a start of month cannot come from the mean lunation alone.
    const double C1 = (0.1734 - 0.000393 * T) * std::sin(M) + 0.0021 * std::sin(2 * M) -
                      0.4068 * std::sin(Mpr) + 0.0161 * std::sin(2 * Mpr) - 0.0004 * std::sin(3 * Mpr) +
                      0.0104 * std::sin(2 * F) - 0.0051 * std::sin(M + Mpr) - 0.0074 * std::sin(M - Mpr) +
                      0.0004 * std::sin(2 * F + M) - 0.0004 * std::sin(2 * F - M) -
                      0.0006 * std::sin(2 * F + Mpr) + 0.0010 * std::sin(2 * F - Mpr) +
                      0.0005 * std::sin(2 * Mpr + M);
    double deltaT;
    if (T < -11)
        deltaT = 0.001 + 0.000839 * T + 0.0002261 * T2 - 0.00000845 * T3 - 0.000000081 * T * T3;
    else
        deltaT = -0.000278 + 0.000265 * T + 0.000262 * T2;
    return Jd1 + C1 - deltaT;
}

double MyTime::SunLongitude(double jdn) {
    const double T = (jdn - 2451545.0) / 36525;
    const double T2 = T * T;
    const double M = (357.5291 + 35999.0503 * T - 0.0001559 * T2 - 0.00000048 * T * T2) * kDr;
    const double L0 = 280.46645 + 36000.76983 * T + 0.0003032 * T2;
    const double DL = (1.9146 - 0.004817 * T - 0.000014 * T2) * std::sin(M) +
                      (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.00029 * std::sin(3 * M);
    const double L = (L0 + DL) * kDr;
    // `INT` floors, so a negative angle is also brought into the range from 0 to 2pi.
    return L - 2 * kPi * INT(L / (2 * kPi));
}

MyTime::SolarDate MyTime::LunarMonth11(int Y) {
    const int k = INT((LocalToJD(31, 12, Y) - kNewMoonEpoch) / kLunation);
    // The longitude is tested at local midnight, so a new moon on the day of the solstice has not
    // passed 270 degrees yet and still starts month 11.
    SolarDate date = LocalFromJD(NewMoon(k));
    // A new moon after the solstice starts month 12; month 11 began one lunation earlier.
    if (SunLongitude(Brisalt::LocalToJD(date)) > 3 * kPi / 2) date = LocalFromJD(NewMoon(k - 1));
    return date;
}

MyTime::LunarYearTable MyTime::LunarYear(int Y) {
    const SolarDate A = LunarMonth11(Y - 1);
    const double jdA = Brisalt::LocalToJD(A);
    // `jdA` is the midnight before the new moon itself, so the quotient can lie just under a whole
    // number; adding 0.5 rounds it to the nearest lunation.
    const int k = INT(0.5 + (jdA - kNewMoonEpoch) / kLunation);
    const SolarDate B = LunarMonth11(Y);
    // Twelve lunations last about 354 days and thirteen about 384, so 365 separates the two cases.
    const bool leap = Brisalt::LocalToJD(B) - jdA > 365;
    LunarYearTable ret(leap ? 14 : 13);
    ret.front() = {A[0], A[1], A[2], 0, 0};
    ret.back() = {B[0], B[1], B[2], 0, 0};
    for (size_t i = 1; i + 1 < ret.size(); ++i) {
        const SolarDate d = LocalFromJD(NewMoon(k + static_cast<int>(i)));
        ret[i] = {d[0], d[1], d[2], 0, 0};
    }
    // Entries 0, 1 and 2 become months 11, 12 and 1. In a 14-entry table the numbers after the
    // leap month are one too high until `initLeapYear` corrects them.
    for (size_t i = 0; i < ret.size(); ++i) ret[i][3] = MOD(static_cast<int>(i) + 11, 12);
    if (leap) initLeapYear(ret);
    return ret;
}

void MyTime::initLeapYear(LunarYearTable& ret) {
    std::vector<double> sunLongitudes(ret.size());
    for (size_t i = 0; i < ret.size(); ++i) sunLongitudes[i] = SunLongitude(Brisalt::LocalToJD(ret[i]));
    bool found = false;
    for (size_t i = 0; i < ret.size(); ++i) {
        // This is one less than the first numbering, so the leap month repeats its predecessor: at
        // i = 4 both it and entry 3 are month 2.
        const int month = MOD(static_cast<int>(i) + 10, 12);
        if (found) {
            ret[i][3] = month;
            continue;
        }
        if (i + 1 >= ret.size()) break;
        // No major solar term begins within month i: both ends lie in the same 30-degree sector.
        if (INT(sunLongitudes[i] / (kPi / 6)) == INT(sunLongitudes[i + 1] / (kPi / 6))) {
            found = true;
            ret[i][4] = 1;
            ret[i][3] = month;
        }
    }
}

MyTime::LunarDate MyTime::Solar2Lunar(int D, int M, int Y) {
    // The tables live in this frame so that the references handed to `Convert` outlast the lambda
    // call.
    LunarYearTable current, next;
    return Convert(D, M, Y, [&](int y) -> const LunarYearTable& {
        LunarYearTable& slot = y == Y ? current : next;
        slot = LunarYear(y);
        return slot;
    });
}

// The returned reference holds until a later call evicts that year. A full cache holding 2020 to
// 2023 drops 2020 when asked for 2024, and 2023 when asked for 2019.
const MyTime::LunarYearTable& MyTime::LunarYearCache::Get(int Y) {
    auto it = years_.find(Y);
    if (it != years_.end()) return it->second;
    // A walk over consecutive days needs at most the years Y - 1 .. Y + 1 at once.
    if (years_.size() >= 4)
        years_.erase(years_.begin()->first < Y ? years_.begin() : std::prev(years_.end()));
    ++computed_;
    return years_.emplace(Y, LunarYear(Y)).first->second;
}

MyTime::LunarDate MyTime::Solar2Lunar(int D, int M, int Y, LunarYearCache& cache) {
    return Convert(D, M, Y, [&](int y) -> const LunarYearTable& { return cache.Get(y); });
}

}  // namespace Brisalt
