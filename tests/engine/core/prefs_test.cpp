/*
 * Checks the stored preferences through their static calls, against a real SQLite file in a
 * temporary data folder. The state behind those calls is static, so a test that wants to prove
 * that something reached the disk calls Close() and lets the next read open the file again. Two
 * tests fork a child that ends by _exit, to stand for a game that dies without clean-up. The tests
 * on damage prepare the file with raw bytes or plain SQL before the first read, then look at the
 * folder, the log and the values.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Prefs : public test_support::WorldTest {
protected:
    // The folder is set before the test body makes its first PlayerPrefs call, because the file is
    // looked for under whichever data folder is current when it is used.
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetDataDir(dir.path());
    }
    // Built together with the fixture, so its path is ready when SetUp runs. GoogleTest makes a
    // new fixture object for each test, so values do not pass from one test to the next through
    // the file.
    test_support::TempDir dir{"snapdoll-prefs"};
};
}  // namespace

TEST_F(Prefs, TypedValuesWithDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelWon"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon", 7), 7);
    PlayerPrefs::SetInt("LevelWon", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Trần Văn — ✓");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Trần Văn — ✓");
    // A key read as another type gives the default, as with the engines we mirror.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    // Setting a key again replaces its type as well: LevelWon held the integer 3 and now holds
    // text, so GetInt falls back to -2 and not to the old 3.
    PlayerPrefs::SetString("LevelWon", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon", -2), -2);
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(Prefs, ASetValueSurvivesTheProcessDyingRightAfter) {
    // The child sets values and dies without any clean-up; the parent must read them.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child is a copy of the whole test process and must leave by _exit. Returning would run
    // the rest of the tests a second time, and exit would run the handlers and static destructors
    // that a killed process never gets to.
    if (pid == 0) {
        PlayerPrefs::SetInt("CountInitLevel", 42);
        PlayerPrefs::SetString("IsUseSkin", "1");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Drops what the parent holds, so that the values below come from the file the child wrote and
    // not from the parent's memory.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("CountInitLevel"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("IsUseSkin"), "1");
}

// Reads come from memory: a write the file refuses must leave them as the file has them.
TEST_F(Prefs, AWriteTheFileRefusesChangesNoValueThatIsRead) {
    PlayerPrefs::SetInt("LevelWon", 3);
    PlayerPrefs::SetString("LastLogin", "monday");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // A second connection adds the triggers while the one behind PlayerPrefs stays open. They
    // refuse UPDATE and DELETE but not INSERT, so both rows have to exist already: setting
    // LevelWon to 4 is then a change to a row and is refused.
    ASSERT_EQ(
        sqlite3_exec(
            other,
            "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    EXPECT_THROW(PlayerPrefs::SetInt("LevelWon", 4), std::runtime_error);
    EXPECT_THROW(PlayerPrefs::DeleteKey("LastLogin"), std::runtime_error);
    EXPECT_THROW(PlayerPrefs::DeleteAll(), std::runtime_error);
    // Checked twice: before Close for the values in memory, after it for those in the file. Code
    // that changed memory first and then failed on the file would give 4 here.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "monday");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "monday");
}

TEST_F(Prefs, FollowsTheDataFolder) {
    PlayerPrefs::SetInt("k", 1);
    // Nothing in the test creates this folder; by the time a key has been asked for after the
    // switch, both the folder and a new prefs.sqlite in it must exist.
    const fs::path other = dir / "other";
    Paths::SetDataDir(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(fs::exists(other / "prefs.sqlite"));
}

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// since the stream's iterator is then at its end from the start.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file when the call returns.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements on a connection of its own. sqlite3_open creates a missing file,
// which is how the cases below get a valid database with a table of their choosing. A failed
// ASSERT leaves just this helper, and the calling test goes on.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Finds names such as prefs.sqlite.corrupt-12345678-123456, with an optional further number such
// as -2 at the end. regex_match has to cover the whole name, so prefs.sqlite itself and its -wal
// and -shm companions are left out.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
    return out;
}

// Name, size and modification time of everything in a folder.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& dir) {
    // Keyed by name, because a directory iterator gives its entries in no fixed order and two
    // listings must still compare equal.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
    return out;
}

}  // namespace

TEST_F(Prefs, AnUnreadableFileIsMovedAsideAndNewPreferencesStart) {
    // spoil writes the damaged file at the path it is given; reason is a piece of text that the
    // logged error must contain.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(4096, 'x')); },
         "not a database"},
        {"a table of another shape", [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(name TEXT)"); },
         "not our preferences"},
        {"damaged pages",
         [](const fs::path& f) {
             // Our table with enough keys for several pages, then two pages overwritten.
             Sql(f,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, i INTEGER, f REAL, s TEXT);"
                 "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 400)"
                 " INSERT INTO prefs SELECT 'key' || x, 2, NULL, NULL, printf('%040d', x) FROM n");
             // With pages of 4096 bytes the first one, holding the header and the schema, stays
             // whole, so the file still passes for a database with the right table. Bytes 4096 to
             // 12287 are overwritten, which shows up when the content is read or checked. The size
             // check makes sure that the range lies inside the file.
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
             WriteBytes(f, bytes);
         },
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the connection left by the case before. With it still open, the read below could go
        // on with the old data and never meet the spoilt file.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.sqlite";
        c.spoil(file);
        const std::string spoilt = ReadBytes(file);

        // In place before the first read, since that read opens the file and so logs the error.
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("LevelWon", 5), 5);
        const auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == spoilt) << "the file moved aside is not as it was";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        for (const std::string& part : {file.string(), std::string(c.reason), aside[0].filename().string()})
            EXPECT_NE(log.lines[0].text.find(part), std::string::npos) << log.lines[0].text;

        // New preferences in its place that keep what is set.
        PlayerPrefs::SetInt("LevelWon", 2);
        // The value must come back from the file. Opening it again must also find it sound, so the
        // count below stays at one file moved aside.
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("LevelWon"), 2);
        EXPECT_EQ(AsideFiles(dir).size(), 1u);
    }
}

TEST_F(Prefs, ReadingAFileForAToolChangesNothingBesideIt) {
    // nullopt means that there is no file; a file that is there but damaged throws instead, as the
    // end of this test shows.
    EXPECT_EQ(PlayerPrefs::ReadFile(dir / "prefs.sqlite"), std::nullopt);
    // A game that died with its last changes still in SQLite's write-ahead file.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PlayerPrefs::SetInt("LevelWon", 9);
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::SetString("name", "Ba");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // A normal close of the last connection folds the write-ahead file into the database and
    // deletes it. _exit skipped that, so the file is still here; without it the read below would
    // not show that such changes are picked up.
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite-wal"));
    const auto before = Listing(dir);

    const auto values = PlayerPrefs::ReadFile(dir / "prefs.sqlite");
    ASSERT_TRUE(values);
    // 0.25 is exact in binary, so storing it loses nothing and plain equality will do.
    EXPECT_EQ(*values, (std::map<std::string, PlayerPrefs::Value>{
                           {"LevelWon", 9}, {"volume", 0.25f}, {"name", std::string("Ba")}}));
    // Equal names, sizes and times show that the read neither folded in the write-ahead file nor
    // left a file of its own.
    EXPECT_EQ(Listing(dir), before);

    // A damaged file is reported and left where it is.
    PlayerPrefs::Close();
    // A leftover write-ahead file could supply good pages in place of the garbage written below.
    // fs::remove just returns false for a file that is already gone.
    fs::remove(dir / "prefs.sqlite-wal");
    fs::remove(dir / "prefs.sqlite-shm");
    WriteBytes(dir / "prefs.sqlite", std::string(4096, 'x'));
    try {
        PlayerPrefs::ReadFile(dir / "prefs.sqlite");
        ADD_FAILURE() << "a damaged file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "prefs.sqlite").string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ReadBytes(dir / "prefs.sqlite") == std::string(4096, 'x'));
    EXPECT_TRUE(AsideFiles(dir).empty());
}
