// Runs the built snapdoll-save program the way a developer would from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "game/data/SaveSystem.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Result = test_support::RunResult;
using test_support::ReadFile;

// Each call starts the tool as a separate process, so a test sees just its exit code, its two
// output streams and the files it leaves in data_.
class SaveToolTest : public test_support::WorldTest {
protected:
    // The base set-up runs first. data_ has to exist before the tests that write into it directly,
    // while ReadingCreatesNoDataFolder uses another folder that is never made.
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(data_);
    }

    // The pass phrase goes in through the environment, as in CI. Standard output goes to `out`
    // when one is named, and is captured otherwise.
    Result Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::string& pass = "t00l", const fs::path& out = {}) const {
        // SNAPDOLL_DATA_DIR names a folder that is not created here. A command that ignored
        // --data-dir would therefore miss the files in data_, and one that created its default
        // folder would leave "unused" behind.
        test_support::RunOptions options{
            .input = input,
            .env = {{"SNAPDOLL_SAVE_PASS", pass}, {"SNAPDOLL_DATA_DIR", (root_ / "unused").string()}}};
        if (!out.empty()) options.outFile = out;
        return test_support::RunProgram(test_support::Tool("snapdoll-save"), args, options);
    }
    // ARGS... with --data-dir <the test's data folder> in front.
    Result RunIn(std::vector<std::string> args, const std::string& input = "",
                 const std::string& pass = "t00l", const fs::path& out = {}) const {
        // args is taken by value, so the insertion leaves the caller's list alone. With an empty
        // list the tool still receives the folder option, which is how the "no command" case
        // reaches it.
        args.insert(args.begin(), {"--data-dir", data_.string()});
        return Run(args, input, pass, out);
    }

    // Must stay declared before data_, whose initializer reads it; members are built in
    // declaration order.
    test_support::TempDir root_{"snapdoll-tool-test"};
    const fs::path data_ = root_ / "data";
};

TEST_F(SaveToolTest, EncryptThenDecryptRoundTripsTheJson) {
    const std::string pretty = "{\n  \"SkinId\": 4,\n  \"Level\": 12,\n  \"PlayedLevels\": [1, 2]\n}\n";
    const std::string compact = R"({"SkinId":4,"Level":12,"PlayedLevels":[1,2]})";
    // The input is indented and ends in a newline, yet the stored text is expected in compact form
    // with the members in the same order, so encrypt has to parse and rewrite it.
    Result r = RunIn({"encrypt", "PlayerData"}, pretty);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // The file is one the game itself reads.
    EXPECT_EQ(SaveSystem::ReadFile(data_ / "PlayerData.txt", "t00l"), compact);

    // The folder option is tried before and after the command, and the name with and without
    // ".txt". The last form gives a full path and no folder option, so the tool must take the path
    // as it stands and not look in the environment's folder.
    const std::vector<std::vector<std::string>> reads = {
        {"--data-dir", data_.string(), "decrypt", "PlayerData"},
        {"decrypt", "PlayerData.txt", "--data-dir", data_.string()},
        {"decrypt", (data_ / "PlayerData.txt").string()}};
    for (const auto& args : reads) {
        r = Run(args);
        EXPECT_EQ(r.exit, 0) << args[0] << ": " << r.err;
        // decrypt prints the stored text plus one newline; the indentation of the original input
        // does not come back.
        EXPECT_EQ(r.out, compact + "\n") << args[0];
    }
}

TEST_F(SaveToolTest, WritesTheGamesFileFormat) {
    const Result r =
        RunIn({"encrypt", "PlayerData"}, R"({"Level":1,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})");
    ASSERT_EQ(r.exit, 0) << r.err;
    // The JSON is 60 characters long. 172 Base64 characters are 43 groups of four, which hold 127
    // to 129 bytes, so a change in the size of what surrounds the encrypted text shows up here.
    EXPECT_EQ(ReadFile(data_ / "PlayerData.txt").size(), 172u);
}

TEST_F(SaveToolTest, FailuresExplainThemselvesAndKeepTheFile) {
    // WriteString is given a record name and no folder, so this process has to point at data_
    // before the call.
    engine::Paths::SetDataDir(data_);
    SaveSystem::WriteString("PlayerData", R"({"Level":3})", "t00l");
    // The raw bytes, not the decrypted text, are kept for comparison, so even a rewrite with the
    // same content but different bytes would be noticed.
    const std::string saved = ReadFile(data_ / "PlayerData.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(data_ / "Broken.txt") << "this is not a save file";
    // exit is 1 when the data or the pass phrase is at fault and 2 when the command line is.
    // message needs to be just a part of the error output.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input, pass;
        int exit;
        const char* message;
    };
    // The oversized input is a well-formed array with 2,097,152 spaces inside, so it must fail for
    // its length and not for its syntax. The deep one opens 31,163 arrays inside Level and must be
    // stopped by the limit of 16. Several cases aim encrypt at the existing PlayerData, which
    // gives the unchanged-file check below something to catch.
    const Case cases[] = {
        {"wrong pass phrase", {"decrypt", "PlayerData"}, "", "wrong", 1, "wrong pass phrase"},
        {"damaged file", {"decrypt", "Broken"}, "", "t00l", 1, "not valid Base64"},
        {"missing file", {"decrypt", "Nothing"}, "", "t00l", 1, "no such save file"},
        {"input is not JSON", {"encrypt", "PlayerData"}, "{\"Level\":", "t00l", 1, "not valid JSON"},
        {"empty input", {"encrypt", "PlayerData"}, "", "t00l", 1, "not valid JSON"},
        {"a list for the record",
         {"encrypt", "PlayerData"},
         "[1,2,3]",
         "t00l",
         1,
         "PlayerData is a JSON object, not array"},
        {"a level in words",
         {"encrypt", "PlayerData"},
         R"({"Level":"seven"})",
         "t00l",
         1,
         "member 'Level' must be a whole number"},
        {"a member the record lacks",
         {"encrypt", "PlayerData.txt"},
         R"({"Level":3,"level":4})",
         "t00l",
         1,
         "member 'level' is not a field of PlayerData (Level, PlayedLevels, SkinId, UnlockedSkins)"},
        {"a setting of the wrong kind",
         {"encrypt", "PlayerSettings"},
         R"({"isMuteSound":1})",
         "t00l",
         1,
         "member 'isMuteSound' must be true or false"},
        {"not a record of the game",
         {"encrypt", "Notes"},
         "{}",
         "t00l",
         1,
         "encrypt writes the game's records"},
        {"nested 31,163 deep",
         {"encrypt", "PlayerData"},
         R"({"Level":)" + std::string(31163, '[') + std::string(31163, ']') + "}",
         "t00l",
         1,
         "nested deeper than 16 levels"},
        {"two megabytes",
         {"encrypt", "PlayerData"},
         "[" + std::string(2 << 20, ' ') + "]",
         "t00l",
         1,
         "too big"},
        {"unknown command",
         {"frobnicate"},
         "",
         "t00l",
         2,
         "not expected: frobnicate (see snapdoll-save --help)"},
        {"missing FILE", {"decrypt"}, "", "t00l", 2, "FILE is required"},
        {"two FILEs", {"decrypt", "PlayerData", "Broken"}, "", "t00l", 2, "not expected: Broken"},
        {"no command", {}, "", "t00l", 2, "no command given"},
        {"unknown flag", {"decrypt", "PlayerData", "--pass", "x"}, "", "t00l", 2, "--pass"},
    };
    // The expectations are non-fatal, so one failing case does not hide the later ones.
    for (const Case& c : cases) {
        const Result r = RunIn(c.args, c.input, c.pass);
        EXPECT_EQ(r.exit, c.exit) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err.find("t00l"), std::string::npos) << c.name << ": the pass phrase leaked";
        // Holds for rejected encrypt calls too: input has to be checked before the old save is
        // touched.
        EXPECT_EQ(ReadFile(data_ / "PlayerData.txt"), saved) << c.name;
    }
    // Run is used here because RunIn would put a complete --data-dir pair in front; this tests the
    // option with its value left out.
    EXPECT_EQ(Run({"--data-dir"}).exit, 2);
}

TEST_F(SaveToolTest, ReadingCreatesNoDataFolder) {
    const fs::path absent = root_ / "absent";
    Result r = Run({"show", "--data-dir", absent.string()});
    EXPECT_EQ(r.exit, 0) << r.err;
    // Parsing and dumping again drops the tool's whitespace, while ordered_json keeps the member
    // order, so the order is part of the expectation. Absent records appear as null and absent
    // preferences as 0.
    EXPECT_EQ(
        nlohmann::ordered_json::parse(r.out).dump(),
        R"({"PlayerData":null,"PlayerSettings":null,"preferences":{"IsUseSkin":0,"LevelWon":0,"CountInitLevel":0}})");
    r = Run({"decrypt", "PlayerData", "--data-dir", absent.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("no such save file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(absent));
    // Neither the folder named on the command line nor the one in the environment may appear as a
    // side effect of reading.
    EXPECT_FALSE(fs::exists(root_ / "unused"));
}

// On Linux, writes to /dev/full fail with "No space left on device". Output this short can sit in
// a buffer until it is flushed, so the tool has to notice a failed flush as well as a failed
// write.
TEST_F(SaveToolTest, OutputThatCannotBeWrittenIsAFailure) {
    engine::Paths::SetDataDir(data_);
    // Gives decrypt a real record to print; otherwise it would fail with exit 1 for a missing file
    // and never reach the output.
    SaveSystem::WriteString("PlayerData", R"({"Level":3})", "t00l");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show"}, std::vector<std::string>{"decrypt", "PlayerData"}}) {
        const Result r = RunIn(args, "", "t00l", "/dev/full");
        EXPECT_EQ(r.exit, 1) << args[0];
        EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"), std::string::npos)
            << args[0] << ": " << r.err;
    }
}

// Help is a successful run: it goes to standard output with exit 0, unlike the usage errors, which
// exit with 2 and leave standard output empty.
TEST_F(SaveToolTest, HelpListsEveryCommand) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.exit, 0);
    for (const char* word :
         {"show", "decrypt FILE", "encrypt FILE", "text-encrypt", "text-decrypt", "--data-dir"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    // A command's own help names what it takes and where the folder options go.
    const Result decrypt = Run({"decrypt", "--help"});
    EXPECT_EQ(decrypt.exit, 0);
    for (const char* word : {"snapdoll-save decrypt", "FILE", "--data-dir"})
        EXPECT_NE(decrypt.out.find(word), std::string::npos) << word << " in " << decrypt.out;
}

}  // namespace
