/*
 * Writes and reads dates by custom patterns, and writes time spans by a similar but stricter
 * pattern language. `FormatDate` and `ParseDateExact` both walk the pieces that `TokenizeDate`
 * cuts from the pattern, so quoting, escapes and one-letter standard formats mean the same in both
 * directions. `FormatSpan` scans its pattern directly, since there a plain character other than a
 * space must be quoted or escaped. A malformed pattern throws std::invalid_argument, while a text
 * that does not fit a good pattern gives an empty optional. Nothing is kept between calls, though
 * parsing consults the system clock for missing date fields and for texts that carry an offset.
 */
#include "game/services/time/TimeFormat.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/SystemClock.h"
#include "engine/WebRequest.h"

namespace Brisalt::TimeFormat {
namespace {

using namespace std::chrono;

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
// Sunday comes first because `FormatDate` and `ParseDateExact` match these indexes with
// weekday::c_encoding, which counts Sunday as 0.
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Only builds the exception, with the whole pattern in its message; the callers throw it.
std::invalid_argument BadFormat(std::string_view format, const std::string& why) {
    return std::invalid_argument("format \"" + std::string(format) + "\": " + why);
}

// Drops the sign and never shortens: Pad(5, 2) is "05", but Pad(2024, 2) stays "2024", which is
// why two-digit years are reduced modulo 100 before they get here.
std::string Pad(long long value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return s;
}

// The standard date formats of the invariant culture, as custom formats.
std::string_view StandardDate(char c, std::string_view format) {
    // The views returned point at string literals, so they stay valid after the call; `format` is
    // used only for the error message.
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw BadFormat(format, "is not a standard date format");
    }
}

// One piece of a custom format: a specifier letter repeated `count` times, or a literal.
struct Token {
    char letter = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

// A letter added here also needs a case in both date switches: without one `FormatDate` prints
// nothing for it and `ParseDateExact` rejects the text. Characters outside this set, such as '/'
// and ':', are literals unless they quote, escape or mark a specifier.
bool IsDateLetter(char c) {
    return std::string_view("dfFghHKmMstyz").find(c) != std::string_view::npos;
}

std::vector<Token> TokenizeDate(std::string_view format) {
    if (format.empty()) throw BadFormat(format, "is empty");
    std::string_view f = format;
    // A pattern of one character is always taken as a standard format, so "d" prints a full date;
    // the day number alone is written "%d", which has two characters and passes through.
    if (f.size() == 1) f = StandardDate(f[0], format);
    std::vector<Token> out;
    // Neighbouring literal pieces are joined into one token, whether they came from quotes,
    // escapes or plain characters.
    auto literal = [&](std::string_view s) {
        if (!out.empty() && out.back().letter == 0)
            out.back().literal += s;
        else
            out.push_back({0, 0, std::string(s)});
    };
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos) throw BadFormat(format, "has an unclosed quote");
            literal(f.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\') {
            if (i + 1 >= f.size()) throw BadFormat(format, "ends in a backslash");
            literal(f.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            // "%d" is accepted and "%dd" throws, because the sign marks a single specifier letter.
            if (i + 1 >= f.size() || !IsDateLetter(f[i + 1]) || (i + 2 < f.size() && f[i + 2] == f[i + 1]))
                throw BadFormat(format, "'%' must stand before one specifier");
            // Skips only the '%'; the next turn of the loop reads the letter as a run of length
            // one.
            ++i;
        } else if (IsDateLetter(c)) {
            std::size_t j = i;
            while (j < f.size() && f[j] == c) ++j;
            const int n = static_cast<int>(j - i);
            // `Fraction` has just seven digits to cut from, so this limit must hold before a token
            // reaches it.
            if ((c == 'f' || c == 'F') && n > 7)
                throw BadFormat(format, "has more than seven fraction digits");
            out.push_back({c, n, {}});
            i = j;
        } else {
            literal(f.substr(i, 1));
            ++i;
        }
    }
    return out;
}

// The sign is taken off first so that hours and minutes are both split from a positive total: -330
// minutes gives "-05:30" for count 3, "-05" for 2 and "-5" for 1.
std::string Offset(minutes offset, int count) {
    const char sign = offset.count() < 0 ? '-' : '+';
    const long long total = offset.count() < 0 ? -offset.count() : offset.count();
    const long long h = total / 60, m = total % 60;
    if (count == 1) return sign + std::to_string(h);
    if (count == 2) return sign + Pad(h, 2);
    return sign + Pad(h, 2) + ":" + Pad(m, 2);
}

// Cuts digits without rounding: 45 ms becomes "0450000", and a count of 2 leaves "04". With
// `trim`, 120 ms at count 3 gives "12" and 0 ms gives an empty string. `count` must not exceed
// seven, which the callers' patterns are checked for.
std::string Fraction(long long ms, int count, bool trim) {
    std::string digits = Pad(ms, 3) + "0000";  // seven digits of ten-millionths
    digits.resize(static_cast<std::size_t>(count));
    if (trim) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits;
}

// --- Reading ---------------------------------------------------------------------------------

class Reader {
public:
    // Holds a view, so the text must outlive the reader. Each reading method moves the position
    // only when it succeeds, and never past the end of the text.
    explicit Reader(std::string_view s) : s_(s) {}
    bool Done() const { return i_ >= s_.size(); }
    // Between min and max digits, as many as there are.
    std::optional<long long> Digits(int min, int max) {
        // Reading is greedy: with fields of one or two digits and no separator between them, "112"
        // gives 11 to the first and leaves 2 for the second.
        std::size_t j = i_;
        long long v = 0;
        while (j < s_.size() && static_cast<int>(j - i_) < max &&
               std::isdigit(static_cast<unsigned char>(s_[j])))
            v = v * 10 + (s_[j++] - '0');
        if (static_cast<int>(j - i_) < min) return std::nullopt;
        i_ = j;
        return v;
    }
    bool Literal(std::string_view lit) {
        // substr shortens its result at the end of the text, so a text that stops early simply
        // compares unequal.
        if (s_.substr(i_, lit.size()) != lit) return false;
        i_ += lit.size();
        return true;
    }
    // The index of the longest name of `names` (case-insensitive, full or three letters).
    template <std::size_t N>
    std::optional<int> Name(const std::array<const char*, N>& names, bool full) {
        // The first match can be returned at once, since no full name begins another and the
        // three-letter forms all differ. A short field reads only three letters, so "March" leaves
        // "ch" behind and fails on what follows.
        for (std::size_t k = 0; k < N; ++k) {
            std::string_view name = names[k];
            if (!full) name = name.substr(0, 3);
            if (s_.size() - i_ < name.size()) continue;
            bool same = true;
            for (std::size_t c = 0; c < name.size() && same; ++c)
                same = std::tolower(static_cast<unsigned char>(s_[i_ + c])) ==
                       std::tolower(static_cast<unsigned char>(name[c]));
            if (same) {
                i_ += name.size();
                return static_cast<int>(k);
            }
        }
        return std::nullopt;
    }
    std::optional<char> Char() {
        if (Done()) return std::nullopt;
        return s_[i_++];
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::string FormatDate(DateTime t, std::string_view format, minutes offset) {
    // floor, unlike a truncating cast, rounds toward the past, so a time before 1970 still gets
    // its own day and a clock reading that is not negative.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> clock{t - day};
    const int year = static_cast<int>(ymd.year());
    const auto month = static_cast<unsigned>(ymd.month());
    const auto dom = static_cast<unsigned>(ymd.day());
    const auto hour = clock.hours().count();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const long long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const unsigned wday = weekday{day}.c_encoding();

    std::string out;
    for (const Token& tok : TokenizeDate(format)) {
        const int n = tok.count;
        switch (tok.letter) {
            case 0:
                out += tok.literal;
                break;
            case 'd':
                if (n <= 2)
                    out += Pad(dom, n);
                else
                    out += n == 3 ? std::string(kDays[wday]).substr(0, 3) : kDays[wday];
                break;
            case 'M':
                if (n <= 2)
                    out += Pad(month, n);
                else
                    out += n == 3 ? std::string(kMonths[month - 1]).substr(0, 3) : kMonths[month - 1];
                break;
            case 'y':
                // The year 2005 prints as "5", "05", "2005" and "02005" for one, two, three and
                // five letters.
                out += n == 1 ? std::to_string(year % 100) : Pad(n == 2 ? year % 100 : year, n);
                break;
            case 'h':
                out += Pad(hour12, n > 2 ? 2 : n);
                break;
            case 'H':
                out += Pad(hour, n > 2 ? 2 : n);
                break;
            case 'm':
                out += Pad(clock.minutes().count(), n > 2 ? 2 : n);
                break;
            case 's':
                out += Pad(clock.seconds().count(), n > 2 ? 2 : n);
                break;
            case 'f':
                out += Fraction(clock.subseconds().count(), n, false);
                break;
            case 'F':
                out += Fraction(clock.subseconds().count(), n, true);
                break;
            case 't':
                out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'z':
                // `offset` is only printed; the clock fields above are not shifted by it, so the
                // caller must pass the offset that belongs to `t`.
                out += Offset(offset, n > 3 ? 3 : n);
                break;
            case 'K':
                out += Offset(offset, 3);
                break;
            case 'g':
                out += "A.D.";
                break;
            default:
                break;
        }
    }
    return out;
}

// Reads the fields in pattern order first and checks them together afterwards, because the meaning
// of an hour or a weekday name can depend on a field that comes later in the text.
std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view format) {
    const std::vector<Token> tokens = TokenizeDate(format);
    Reader r(text);
    // As the runtime does: a text without a date is today's, one without a year this year's.
    const year_month_day today{floor<days>(engine::SystemClock::LocalNow())};
    // Month and day start at 1, so a text read as "MM yyyy" gives the first of that month at
    // midnight.
    long long year = static_cast<int>(today.year()), month = 1, day = 1, hour = 0, minute = 0, second = 0,
              ms = 0;
    bool hasDate = false;
    for (const Token& tok : tokens)
        hasDate = hasDate || tok.letter == 'd' || tok.letter == 'M' || tok.letter == 'y';
    if (!hasDate) {
        month = static_cast<unsigned>(today.month());
        day = static_cast<unsigned>(today.day());
    }
    std::optional<int> weekdayName, pm;
    std::optional<bool> twelveHour;
    std::optional<minutes> offset;
    for (const Token& tok : tokens) {
        const int n = tok.count;
        std::optional<long long> v;
        switch (tok.letter) {
            case 0:
                if (!r.Literal(tok.literal)) return std::nullopt;
                continue;
            case 'd':
                if (n <= 2) {
                    if (!(v = r.Digits(n, 2))) return std::nullopt;
                    day = *v;
                } else {
                    // The name cannot set a date by itself; it is kept and compared with the
                    // finished date near the end.
                    weekdayName = r.Name(kDays, n > 3);
                    if (!weekdayName) return std::nullopt;
                }
                continue;
            case 'M':
                if (n <= 2) {
                    if (!(v = r.Digits(n, 2))) return std::nullopt;
                    month = *v;
                } else {
                    const auto m = r.Name(kMonths, n > 3);
                    if (!m) return std::nullopt;
                    month = *m + 1;
                }
                continue;
            case 'y':
                if (n <= 2) {
                    if (!(v = r.Digits(n, 2))) return std::nullopt;
                    // Two-digit years split at 29: "29" is 2029 and "30" is 1930.
                    year = *v <= 29 ? 2000 + *v : 1900 + *v;
                } else {
                    // Four letters need exactly four digits, three letters take three or four, and
                    // longer runs need as many digits as letters.
                    if (!(v = r.Digits(n, n > 4 ? n : 4))) return std::nullopt;
                    year = *v;
                }
                continue;
            case 'h':
            case 'H':
            case 'm':
            case 's':
                // One letter accepts one or two digits, while two or more letters need exactly
                // two, so "7" fits "H" but not "HH".
                if (!(v = r.Digits(n > 2 ? 2 : n, 2))) return std::nullopt;
                if (tok.letter == 'm')
                    minute = *v;
                else if (tok.letter == 's')
                    second = *v;
                else {
                    hour = *v;
                    // Remembers which kind of hour field was read, since the AM/PM mark may come
                    // later and is interpreted differently for each.
                    twelveHour = tok.letter == 'h';
                }
                continue;
            case 'f':
            case 'F': {
                if (!(v = r.Digits(tok.letter == 'f' ? n : 0, n))) return std::nullopt;
                long long scaled = *v;
                for (int k = n; k < 3; ++k) scaled *= 10;
                for (int k = 3; k < n; ++k) scaled /= 10;
                ms = scaled;
                continue;
            }
            case 't': {
                const auto c = r.Char();
                if (!c) return std::nullopt;
                const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
                if (u != 'A' && u != 'P') return std::nullopt;
                // A single 't' reads just the A or P; a longer run also needs the M. Case does not
                // matter.
                if (n > 1) {
                    const auto m = r.Char();
                    if (!m || std::toupper(static_cast<unsigned char>(*m)) != 'M') return std::nullopt;
                }
                pm = u == 'P';
                continue;
            }
            case 'z':
            case 'K': {
                const auto sign = r.Char();
                if (!sign || (*sign != '+' && *sign != '-')) return std::nullopt;
                const auto h = r.Digits(1, 2);
                if (!h) return std::nullopt;
                long long m = 0;
                // 'K' and three or more 'z' need a colon and two minute digits after the hours;
                // shorter runs of 'z' read hours alone.
                if (tok.letter == 'K' || n >= 3) {
                    if (!r.Literal(":")) return std::nullopt;
                    const auto mm = r.Digits(2, 2);
                    if (!mm) return std::nullopt;
                    m = *mm;
                }
                const long long total = *h * 60 + m;
                // The sign is applied to the sum, so it covers the minutes too: "-05:30" is -(5 *
                // 60 + 30) = -330 minutes.
                offset = minutes{*sign == '-' ? -total : total};
                continue;
            }
            case 'g':
                if (!r.Literal("A.D.")) return std::nullopt;
                continue;
            default:
                return std::nullopt;
        }
    }
    // The whole text must be used up; trailing characters, even spaces, make it fail.
    if (!r.Done()) return std::nullopt;
    if (twelveHour && *twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and
        // 9 PM is 21.
        if (pm) hour = hour % 12 + (*pm ? 12 : 0);
    } else if (pm && ((*pm && hour < 12) || (!*pm && hour >= 12))) {
        return std::nullopt;  // "13 AM" or "09 PM" with a 24-hour field
    }
    // Month and day are not tested here; the calendar check below covers them, including the
    // length of the month.
    if (hour > 23 || minute > 59 || second > 59 || year < 1 || year > 9999) return std::nullopt;
    const year_month_day ymd{std::chrono::year{static_cast<int>(year)},
                             std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // This has to come before the conversion to days, which would otherwise carry an impossible
    // date over: 31 April would turn into 1 May.
    if (!ymd.ok()) return std::nullopt;
    const local_days date{ymd};
    if (weekdayName && static_cast<int>(weekday{date}.c_encoding()) != *weekdayName) return std::nullopt;
    DateTime t = date + hours{hour} + minutes{minute} + seconds{second} + milliseconds{ms};
    // A text with an offset names an exact moment: 10:00 at +02:00 is 08:00 UTC, which is then
    // turned into local time. Without an offset the clock time is returned as read.
    if (offset) {
        const engine::SystemClock::UtcTime utc{t.time_since_epoch() - *offset};
        t = engine::SystemClock::ToLocal(utc);
    }
    return t;
}

std::string FormatSpan(TimeSpan span, std::string_view format) {
    if (format.empty()) throw BadFormat(format, "is empty");
    // The sign is dropped, so minus 90 seconds prints as "01:30" with minutes and seconds; a
    // caller that must show the direction has to add it.
    const TimeSpan magnitude = span < TimeSpan::zero() ? -span : span;
    const SpanParts p = Parts(magnitude);
    std::string out;
    const std::string_view f = format;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos) throw BadFormat(format, "has an unclosed quote");
            out += f.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Unit letters and punctuation come through here: d\d\,hh\:mm\:ss prints 1 day, 2 hours, 3
        // minutes and 4 seconds as "1d,02:03:04".
        if (c == '\\') {
            if (i + 1 >= f.size()) throw BadFormat(format, "ends in a backslash");
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (c == ' ') {
            out += ' ';
            ++i;
            continue;
        }
        std::size_t start = i;
        if (c == '%') {
            if (i + 1 >= f.size()) throw BadFormat(format, "ends in '%'");
            // Steps over the '%' so that the run is counted from the letter after it.
            start = ++i;
        }
        const char letter = f[start];
        std::size_t j = start;
        while (j < f.size() && f[j] == letter) ++j;
        const int n = static_cast<int>(j - start);
        i = j;
        switch (letter) {
            case 'd':
                if (n > 8) throw BadFormat(format, "has more than eight day digits");
                // Days are printed in full even when there are more digits than letters. The other
                // fields are remainders, so a pattern without 'd' loses whole days: 25 hours under
                // "hh" is "01".
                out += Pad(p.days, n);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (n > 2) throw BadFormat(format, std::string("repeats '") + letter + "' more than twice");
                const int v = letter == 'h' ? p.hours : letter == 'm' ? p.minutes : p.seconds;
                out += Pad(v, n);
                break;
            }
            case 'f':
            case 'F':
                if (n > 7) throw BadFormat(format, "has more than seven fraction digits");
                out += Fraction(p.milliseconds, n, letter == 'F');
                break;
            default:
                // Reached by any plain character that is not a unit letter or a space, so an
                // unescaped ':' throws here although a date pattern accepts it.
                throw BadFormat(format, std::string("'") + letter + "' must be escaped with a backslash");
        }
    }
    return out;
}

std::optional<DateTime> ParseHttpDate(std::string_view header) {
    const std::optional<std::int64_t> t = engine::WebRequest::ParseDate(header);
    if (!t) return std::nullopt;
    // The seconds become a `DateTime` with no zone shift, so a caller that wants local time must
    // convert the result.
    return DateTime{duration_cast<milliseconds>(seconds{*t})};
}

// Each unit is the remainder left by the next larger one: 90061001 ms is 90061 s and 1 ms, hence 1
// day, 1 hour, 1 minute, 1 second and 1 ms. A negative span gives parts that are negative or zero,
// which is why `FormatSpan` passes the magnitude.
SpanParts Parts(TimeSpan span) {
    const long long total = span.count();
    const long long ms = total % 1000;
    const long long secs = total / 1000;
    return {secs / 86400, static_cast<int>(secs / 3600 % 24), static_cast<int>(secs / 60 % 60),
            static_cast<int>(secs % 60), static_cast<int>(ms)};
}

// Keeps the fraction and the sign, unlike the day count of `Parts`: 12 hours is 0.5.
double TotalDays(TimeSpan span) {
    return static_cast<double>(span.count()) / 86400000.0;
}

double TotalSeconds(TimeSpan span) {
    return static_cast<double>(span.count()) / 1000.0;
}

}  // namespace Brisalt::TimeFormat
