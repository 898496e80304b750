#pragma once
// Command lines on CLI11, read the same way by every program: `--help` and `--version` print to
// standard output and end the program with status 0; a bad line prints one reason that names the
// flag ("NAME: --port: Value abc could not be converted (see NAME --help)") and ends it with 2.
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine::CommandLine {

inline constexpr int kUsageError = 2;

// The flags every program has: -h/--help and --version, which prints `versionLine`.
void Prepare(CLI::App& cli, const std::string& versionLine);

// Reads argv. Nothing when the program goes on; otherwise the status to end with now.
std::optional<int> Parse(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err);
std::optional<int> Parse(CLI::App& cli, int argc, const char* const* argv);

// A whole number from lo to hi, both included; the help text says the bounds itself.
CLI::Validator InRange(long long lo, long long hi);

// A folder that exists ("no folder DIR" otherwise).
CLI::Validator Folder();

// "WxH" with both sides from lo to hi pixels, like 540x960.
bool ReadSize(const std::string& text, int lo, int hi, int& width, int& height);
CLI::Validator Size(int lo, int hi);

}  // namespace engine::CommandLine
