// Runs the built snapdoll-save program the way a developer would from a shell.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/SaveSystem.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int exit = -1;
    std::string out, err;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTool)) << kTool << " is not built; build the snapdoll-save target";
        char pattern[] = "/tmp/snapdoll-tool-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        data_ = root_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override {
        engine::Paths::Reset();
        fs::remove_all(root_);
    }

    // `args` are shell words; the pass phrase goes in through the environment like in CI.
    Result Run(const std::string& args, const std::string& input = "", const std::string& pass = "t00l",
               const std::string& out = "") {
        std::ofstream(root_ / "in") << input;
        const std::string command =
            "SNAPDOLL_SAVE_PASS='" + pass + "' SNAPDOLL_DATA_DIR='" + (root_ / "unused").string() + "' '" +
            kTool + "' " + args + " < '" + (root_ / "in").string() + "' > '" +
            (out.empty() ? (root_ / "out").string() : out) + "' 2> '" + (root_ / "err").string() + "'";
        const int status = std::system(command.c_str());
        Result r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(root_ / "out");
        r.err = ReadAll(root_ / "err");
        return r;
    }
    std::string DataDirArg() const { return "--data-dir '" + data_.string() + "'"; }

    const std::string kTool = std::string(SNAPDOLL_BIN_DIR) + "/snapdoll-save";
    fs::path root_, data_;
};

TEST_F(SaveToolTest, EncryptThenDecryptRoundTripsTheJson) {
    const std::string pretty = "{\n  \"SkinId\": 4,\n  \"Level\": 12,\n  \"PlayedLevels\": [1, 2]\n}\n";
    const std::string compact = R"({"SkinId":4,"Level":12,"PlayedLevels":[1,2]})";
    Result r = Run("encrypt PlayerData " + DataDirArg(), pretty);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // The file is one the game itself reads.
    EXPECT_EQ(SaveSystem::ReadFile(data_ / "PlayerData.txt", "t00l"), compact);

    for (const std::string& args :
         {DataDirArg() + " decrypt PlayerData", "decrypt PlayerData.txt " + DataDirArg(),
          "decrypt '" + (data_ / "PlayerData.txt").string() + "'"}) {
        r = Run(args);
        EXPECT_EQ(r.exit, 0) << args << ": " << r.err;
        EXPECT_EQ(r.out, compact + "\n") << args;
    }
}

TEST_F(SaveToolTest, WritesTheGamesFileFormat) {
    const Result r = Run("encrypt PlayerData " + DataDirArg(),
                         R"({"Level":1,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(ReadAll(data_ / "PlayerData.txt").size(), 172u);
}

TEST_F(SaveToolTest, FailuresExplainThemselvesAndKeepTheFile) {
    engine::Paths::SetDataDir(data_);
    SaveSystem::WriteString("PlayerData", R"({"Level":3})", "t00l");
    const std::string saved = ReadAll(data_ / "PlayerData.txt");
    std::ofstream(data_ / "Broken.txt") << "this is not a save file";
    struct Case {
        const char* name;
        std::string args, input, pass;
        int exit;
        const char* message;
    };
    const Case cases[] = {
        {"wrong pass phrase", "decrypt PlayerData", "", "wrong", 1, "wrong pass phrase"},
        {"damaged file", "decrypt Broken", "", "t00l", 1, "not valid Base64"},
        {"missing file", "decrypt Nothing", "", "t00l", 1, "no such save file"},
        {"input is not JSON", "encrypt PlayerData", "{\"Level\":", "t00l", 1, "not valid JSON"},
        {"empty input", "encrypt PlayerData", "", "t00l", 1, "not valid JSON"},
        {"a list for the record", "encrypt PlayerData", "[1,2,3]", "t00l", 1,
         "PlayerData is a JSON object, not array"},
        {"a level in words", "encrypt PlayerData", R"({"Level":"seven"})", "t00l", 1,
         "member 'Level' must be a whole number"},
        {"a member the record lacks", "encrypt PlayerData.txt", R"({"Level":3,"level":4})", "t00l", 1,
         "member 'level' is not a field of PlayerData (Level, PlayedLevels, SkinId, UnlockedSkins)"},
        {"a setting of the wrong kind", "encrypt PlayerSettings", R"({"isMuteSound":1})", "t00l", 1,
         "member 'isMuteSound' must be true or false"},
        {"not a record of the game", "encrypt Notes", "{}", "t00l", 1, "encrypt writes the game's records"},
        {"nested 31,163 deep", "encrypt PlayerData",
         R"({"Level":)" + std::string(31163, '[') + std::string(31163, ']') + "}", "t00l", 1,
         "nested deeper than 16 levels"},
        {"two megabytes", "encrypt PlayerData", "[" + std::string(2 << 20, ' ') + "]", "t00l", 1, "too big"},
        {"unknown command", "frobnicate", "", "t00l", 2, "unknown command 'frobnicate'"},
        {"missing FILE", "decrypt", "", "t00l", 2, "decrypt takes one FILE"},
        {"two FILEs", "decrypt PlayerData Broken", "", "t00l", 2, "decrypt takes one FILE"},
        {"no command", "", "", "t00l", 2, "no command given"},
    };
    for (const Case& c : cases) {
        const Result r = Run(DataDirArg() + " " + c.args, c.input, c.pass);
        EXPECT_EQ(r.exit, c.exit) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err.find("t00l"), std::string::npos) << c.name << ": the pass phrase leaked";
        EXPECT_EQ(ReadAll(data_ / "PlayerData.txt"), saved) << c.name;
    }
    EXPECT_EQ(Run("--data-dir").exit, 2);
}

TEST_F(SaveToolTest, ReadingCreatesNoDataFolder) {
    const fs::path absent = root_ / "absent";
    Result r = Run("show --data-dir '" + absent.string() + "'");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(
        nlohmann::ordered_json::parse(r.out).dump(),
        R"({"PlayerData":null,"PlayerSettings":null,"preferences":{"IsUseSkin":0,"LevelWon":0,"CountInitLevel":0}})");
    r = Run("decrypt PlayerData --data-dir '" + absent.string() + "'");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("no such save file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_FALSE(fs::exists(root_ / "unused"));
}

TEST_F(SaveToolTest, OutputThatCannotBeWrittenIsAFailure) {
    engine::Paths::SetDataDir(data_);
    SaveSystem::WriteString("PlayerData", R"({"Level":3})", "t00l");
    for (const std::string args : {"show", "decrypt PlayerData"}) {
        const Result r = Run(DataDirArg() + " " + args, "", "t00l", "/dev/full");
        EXPECT_EQ(r.exit, 1) << args;
        EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"), std::string::npos)
            << args << ": " << r.err;
    }
}

TEST_F(SaveToolTest, HelpListsEveryCommand) {
    const Result r = Run("decrypt --help");
    EXPECT_EQ(r.exit, 0);
    for (const char* word : {"decrypt FILE", "encrypt FILE", "text-encrypt", "text-decrypt", "--data-dir"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
