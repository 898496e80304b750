#pragma once
// Dates and durations written and read with custom format strings in the invariant culture, the
// way the game's stored times and labels are spelt ("dd/MM/yyyy HH:mm:ss", "MMMM", "mm\:ss").
//
// Date formats: d dd (day), ddd dddd (English day name), M MM (month), MMM MMMM (English month
// name), y yy yyy yyyy (year), h hh (12-hour), H HH (24-hour), m mm, s ss, f.. F.. (fractions of
// a second, up to seven), t tt (A/P, AM/PM), z zz zzz (UTC offset), K (offset), '/' and ':'
// (the invariant separators), quoted literals, '\' escapes, '%' before a lone specifier. A
// format of one letter is a standard format (d D f F g G m M o O r R s t T u y Y).
//
// Duration formats: d.. (whole days), h hh, m mm, s ss (components), f.. F.. (fractions), '\'
// escapes, quoted literals, '%' before a lone specifier. Any other character must be escaped,
// with one exception: a plain space is written as it stands, so "hh\h mm\m" gives "02h 03m".
//
// A format that breaks these rules throws std::invalid_argument naming it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Brisalt {

// A wall-clock moment with no zone attached, to the millisecond: the game's local time, or a
// UTC time where a function says so.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;
using TimeSpan = std::chrono::milliseconds;

namespace TimeFormat {

// Writes `t` in `format`; `offset` is what z, zz, zzz and K write (the zone `t` is in).
std::string FormatDate(DateTime t, std::string_view format, std::chrono::minutes offset = {});

// Reads `text` in exactly `format`; nothing when it does not match or names no valid date.
// A moment read with an offset (z, zz, zzz, K) is moved into the device's local time.
std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view format);

// Writes the components of `span` in `format`; a negative span writes its magnitude.
std::string FormatSpan(TimeSpan span, std::string_view format);

// The date of an HTTP "Date" header ("Sun, 06 Nov 1994 08:49:37 GMT" and the older forms) as a
// UTC wall-clock time; nothing when it does not read as one.
std::optional<DateTime> ParseHttpDate(std::string_view header);

// Components of a span as a duration's fields count them: whole days, then hours (0..23),
// minutes and seconds (0..59) of what is left, each with the sign of the span.
struct SpanParts {
    long long days;
    int hours, minutes, seconds, milliseconds;
};
SpanParts Parts(TimeSpan span);
double TotalDays(TimeSpan span);
double TotalSeconds(TimeSpan span);

}  // namespace TimeFormat
}  // namespace Brisalt
