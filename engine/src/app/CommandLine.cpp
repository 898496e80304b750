/*
 * Sets up a CLI11 parser, runs it over the arguments and turns the outcome into either an exit
 * code or leave to go on. The validator factories are for attaching to options; CLI11 runs them
 * during the parse, and a text they return ends up in the error line that Parse prints. Number
 * checks share one strict integer reader, so ranges and sizes refuse the same malformed input.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <iostream>

namespace engine::CommandLine {
namespace {

// Accepts only a decimal integer that fills all of s: "12px", " 12", "+12" and values too big for
// long long fail. After a failure out may still have changed, as "12px" stores 12.
bool ReadWhole(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const auto* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// Call before adding the program's own flags: CLI11 copies the option defaults into an option when
// it is added.
void Prepare(CLI::App& cli, const std::string& versionLine) {
    cli.set_help_flag("-h,--help", "print this help and exit");
    cli.set_version_flag("--version", versionLine, "print the version and exit");
    cli.get_formatter()->column_width(26);
    // A switch is given or not: "--headless=yes" is refused rather than read as true.
    cli.option_defaults()->disable_flag_override();
}

// An empty result means carry on; a number is the exit code to end with. The help and version
// types derive from ParseError, so their handlers must come first.
std::optional<int> Parse(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        const std::string& name = cli.get_name();
        std::string what = e.what();
        // CLI11 names a missing operand before a flag it did not know: the unknown one matters more.
        if (dynamic_cast<const CLI::RequiredError*>(&e))
            if (const std::vector<std::string> extra = cli.remaining(true); !extra.empty())
                what = CLI::ExtrasError(extra).what();
        // CLI11 says "headless was given a disallowed flag override" of "--headless=yes".
        constexpr std::string_view kOverride = " was given a disallowed flag override";
        if (what.ends_with(kOverride))
            what = "--" + what.substr(0, what.size() - kOverride.size()) + " takes no value";
        err << name << ": " << what << " (see " << name << " --help)\n";
        return kUsageError;
    }
    return std::nullopt;
}

std::optional<int> Parse(CLI::App& cli, int argc, const char* const* argv) {
    return Parse(cli, argc, argv, std::cout, std::cerr);
}

// Both bounds are allowed. For CLI11 an empty string means accepted, and other text is the error.
CLI::Validator InRange(long long lo, long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            long long n = 0;
            if (!ReadWhole(text, n) || n < lo || n > hi)
                return "'" + text + "' is not a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi);
            return "";
        },
        "");
}

CLI::Validator Folder() {
    return CLI::Validator(
        [](std::string& dir) -> std::string {
            std::error_code ec;
            // With ec, a path that cannot be examined counts as no folder instead of throwing.
            return std::filesystem::is_directory(dir, ec) ? "" : "no folder " + dir;
        },
        "");
}

// "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is not a whole
// number. width and height are written only on success.
bool ReadSize(const std::string& text, int lo, int hi, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ReadWhole(std::string_view(text).substr(0, x), w) ||
        !ReadWhole(std::string_view(text).substr(x + 1), h))
        return false;
    // Checked while still long long, so the casts below cannot lose digits.
    if (w < lo || h < lo || w > hi || h > hi) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

CLI::Validator Size(int lo, int hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (!ReadSize(text, lo, hi, w, h))
                return "'" + text + "' is not a size like 540x960 (each side " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ")";
            return "";
        },
        "");
}

}  // namespace engine::CommandLine
