#pragma once
// Runs a program the way a developer would, but without a shell: the arguments go to the
// program word for word (no quoting, no globbing), its input comes from a string and its output
// and errors are captured apart. The environment is the test's own with the changes asked for.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

struct RunOptions {
    std::string input;  // written to the program's standard input, which is then closed
    // Variables to set (a value) or to remove (none) for the program.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    // Standard input comes from this file instead of `input` (a device such as /dev/zero, whose
    // input never ends).
    std::optional<std::filesystem::path> inFile;
    // Standard output goes to this file (made or emptied first) instead of being captured.
    std::optional<std::filesystem::path> outFile;
};

struct RunResult {
    int exit = -1;    // the exit status; -1 when the program did not end normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;  // standard output (empty when it went to RunOptions::outFile)
    // Standard error, and when a signal ended the program a last line that names it:
    // "[snapdoll-level was ended by signal 9 (SIGKILL: Killed)]".
    std::string err;
};

// Throws std::runtime_error when the program cannot be started at all.
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// The first program of that name in the folders of PATH, if any.
std::optional<std::filesystem::path> FindProgram(std::string_view name);

// A program of this build (snapdoll, snapdoll-level, ...) in its output folder. Naming a tool
// through this function also makes the test program depend on it (tests/CMakeLists.txt), so
// the tool is built, fresh, before the test runs.
std::filesystem::path Tool(std::string_view name);

}  // namespace test_support
