// snapdoll-calendar FROM [TO]: one line per day from FROM to TO (yyyy-mm-dd, both included):
// date, lunar day, lunar month, lunar year, leap flag 0/1, separated by tabs.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "engine/CommandLine.h"
#include "game/services/time/MyTime.h"

using Brisalt::MyTime;

namespace {

// yyyy-mm-dd of a day that exists: the Julian calendar up to 4 October 1582, Gregorian from
// 15 October 1582.
std::optional<MyTime::SolarDate> ParseDate(std::string_view text) {
    // Gives the date as day, month, year, the order MyTime uses, or nothing if the text has
    // another form or names no real day. The length and the two dashes are checked first, so the
    // reads below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t i = 0; i < lengths[f]; ++i) {
            const char c = text[starts[f] + i];
            // Checking each character refuses signs and spaces, which the usual number parsers let
            // through. With four digits at most, the value cannot overflow an int.
            if (c < '0' || c > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    // The fields were read as year, month, day and are turned round here: "2024-02-29" becomes
    // {29, 2, 2024}.
    const MyTime::SolarDate date{fields[2], fields[1], fields[0]};
    if (date[2] < 1 || date[1] < 1 || date[1] > 12 || date[0] < 1 || date[0] > 31) return std::nullopt;
    // A day that does not exist (30 February, 10 October 1582) comes back as another date.
    if (MyTime::SolarFromJD(MyTime::SolarToJD(date[0], date[1], date[2])) != date) return std::nullopt;
    return date;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli(
        "Lunar dates: one line per day from FROM to TO (yyyy-mm-dd, both included): the date,\n"
        "the lunar day, month and year and the leap-month flag 0/1, separated by tabs.",
        "snapdoll-calendar");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-calendar"));
    std::optional<MyTime::SolarDate> dates[2];
    std::string text[2];
    // Makes the check for date number `i`, which also stores the parsed date, so the text is
    // parsed only once. CLI11 takes an empty string as success and any other as the reason for
    // refusal. `i` is captured by value because the check runs long after this call has returned.
    const auto date = [&dates](int i) {
        return CLI::Validator(
            [&dates, i](std::string& arg) -> std::string {
                dates[i] = ParseDate(arg);
                return dates[i] ? "" : "'" + arg + "' is not a date (yyyy-mm-dd, year 0001 to 9999)";
            },
            "");
    };
    cli.add_option("FROM", text[0], "the first day, yyyy-mm-dd")->type_name("")->required()->check(date(0));
    cli.add_option("TO", text[1], "the last day, yyyy-mm-dd (default FROM)")->type_name("")->check(date(1));
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    // Without TO its check does not run and the date stays empty, so FROM serves as both ends and
    // one line is printed.
    if (!dates[1]) {
        dates[1] = dates[0];
        text[1] = text[0];
    }
    // As day numbers the two dates can be compared and stepped through without regard to the
    // lengths of months. SolarToJD takes day, month, year.
    const double from = MyTime::SolarToJD((*dates[0])[0], (*dates[0])[1], (*dates[0])[2]);
    const double to = MyTime::SolarToJD((*dates[1])[0], (*dates[1])[1], (*dates[1])[2]);
    if (from > to) {
        std::fprintf(stderr, "snapdoll-calendar: FROM %s is after TO %s\n", text[0].c_str(), text[1].c_str());
        return 2;
    }
    try {
        MyTime::LunarYearCache cache;
        std::string out;
        char line[64];
        // Adding 1 to a whole or half day number of this size is exact in a double, so rounding
        // cannot drop the last day.
        for (double jd = from; jd <= to; jd += 1) {
            const auto d = MyTime::SolarFromJD(jd);
            const auto l = MyTime::Solar2Lunar(d[0], d[1], d[2], cache);
            const int n = std::snprintf(line, sizeof line, "%04d-%02d-%02d\t%d\t%d\t%d\t%d\n", d[2], d[1],
                                        d[0], l[0], l[1], l[2], l[3]);
            out.append(line, static_cast<std::size_t>(n));
            // Writes in blocks of about 64 KiB, so a range of thousands of years does not pile up
            // in memory.
            if (out.size() > (1u << 16)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Part of the output may still be in the stream's buffer; flushing here lets a full disk
        // end the program with status 1 instead of 0.
        if (std::fflush(stdout) != 0) {
            std::perror("snapdoll-calendar: cannot write the output");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-calendar: %s\n", e.what());
        return 1;
    }
    return 0;
}
