// The program refuses a simulation file it cannot read safely (far too deep, too big, a device
// that never ends, a number out of its range) at start, naming the file and the reason, and
// never crashes on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SimFiles : public ::testing::Test {
protected:
    // A single headless frame is enough, because these files must be refused at start; a file
    // wrongly accepted would still end the run quickly.
    test_support::RunResult Run(const std::string& flag, const fs::path& file) const {
        return test_support::RunProgram(
            test_support::Tool("snapdoll"),
            {"--headless", "--frames", "1", "--data-dir", (root_ / "data").string(), "--assets",
             SNAPDOLL_SOURCE_DIR "/assets", flag, file.string()});
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        test_support::WriteFile(root_ / name, text);
        return root_ / name;
    }
    // GoogleTest makes a new fixture for each test, so the files and data folder of one test are
    // not seen by the other.
    test_support::TempDir root_{"snapdoll-sim-files"};
};

TEST_F(SimFiles, FilesTheReaderCannotHoldAreRefusedByName) {
    // Brackets are balanced and the text is only 13 + 200000 + 1 = 200014 bytes, under the 262144
    // limit, so depth alone must be what refuses it.
    const fs::path deep =
        Write("deep.json", "{\"analytics\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // The 13 bytes around the 300 * 1024 = 307200 letters make the 307213 bytes the message must
    // name.
    const fs::path big = Write("big.json", "{\"_note\": \"" + std::string(300 * 1024, 'x') + "\"}");
    // /dev/zero has no length to report, so its message can name only the limit.
    const struct {
        fs::path file;
        std::string says;
    } cases[] = {
        {deep, deep.string() + ": arrays and objects nested deeper than 8 levels"},
        {big, big.string() + ": too big: 307213 bytes, at most 262144 are read"},
        {"/dev/zero", "/dev/zero: too big: more than the 262144 bytes that are read"},
    };
    // The copy into std::string lets the trace text below be joined with +.
    for (const std::string flag : {"--services-sim", "--ads-sim"})
        for (const auto& c : cases) {
            SCOPED_TRACE(flag + " " + c.file.string());
            const test_support::RunResult r = Run(flag, c.file);
            // A crash would show as a signal, so it is checked apart from the refusal's exit code.
            EXPECT_EQ(r.signal, 0);
            EXPECT_EQ(r.exit, 1);
            EXPECT_NE(r.err.find("snapdoll: " + c.says), std::string::npos) << r.err;
        }
}

TEST_F(SimFiles, NumbersOutOfTheirRangeAreRefusedNamingTheField) {
    // 1e308 and 1e300 are finite doubles, so only the range check can refuse them.
    // 18446744073709551615 is the largest unsigned 64-bit value and would become -1 if it were
    // narrowed to a signed type before the check.
    const struct {
        std::string text, says;
    } cases[] = {
        {R"({"analytics": {"throttle_seconds": 1e308}})",
         "field 'analytics.throttle_seconds' must be a number of seconds from 0 to 2592000"},
        {R"({"analytics": {"throttle_seconds": -5}})",
         "field 'analytics.throttle_seconds' must be a number of seconds from 0 to 2592000"},
        {R"({"analytics": {"fetch_timeout_seconds": -1}})",
         "field 'analytics.fetch_timeout_seconds' must be a whole number from 1 to 600"},
        {R"({"analytics": {"fetch_timeout_seconds": 18446744073709551615}})",
         "field 'analytics.fetch_timeout_seconds' must be a whole number from 1 to 600"},
        {R"({"android": {"api_level": -3}})",
         "field 'android.api_level' must be a whole number from 1 to 1000"},
        {R"({"resolver": {"mode": "offline", "delay_seconds": 1e300}})",
         "field 'resolver.delay_seconds' must be a number of seconds from 0 to 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case writes the same sim.json again, so the trace shows the text and not the file
        // name.
        const fs::path file = Write("sim.json", c.text);
        const test_support::RunResult r = Run("--services-sim", file);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("snapdoll: " + file.string() + ": " + c.says), std::string::npos) << r.err;
    }
}

}  // namespace
