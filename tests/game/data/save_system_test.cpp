/*
 * Drives SaveSystem from record to file and back: a record becomes JSON, the text is padded and
 * encrypted with a key derived from the pass phrase, and the result is stored as one line of
 * Base64 under the data folder. Besides round trips, the tests build and open files with OpenSSL
 * and libmcrypt, damage files, and inject failing writers to check that the previous file
 * survives. The data folder and the write function stay set between calls, so the fixture sets the
 * folder before each test and resets the writer after it.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "McryptReference.h"
#include "engine/Paths.h"
#include "game/data/SaveSystem.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPass = "rg4d";

// Shaped like the player's progress record: defaults first, then the members present.
struct Progress {
    int Level = 1;
    std::vector<int> PlayedLevels;
    int SkinId = -1;
    std::vector<int> UnlockedSkins;
    bool operator==(const Progress&) const = default;
};
// nlohmann finds these two functions by argument-dependent lookup. ordered_json keeps members in
// insertion order, so the list order here is the order in the file.
void to_json(nlohmann::ordered_json& j, const Progress& p) {
    j = {{"Level", p.Level},
         {"PlayedLevels", p.PlayedLevels},
         {"SkinId", p.SkinId},
         {"UnlockedSkins", p.UnlockedSkins}};
}
void from_json(const nlohmann::ordered_json& j, Progress& p) {
    // An absent member leaves the default in p, while one of the wrong type makes get_to throw,
    // which Load must report as JSON that does not fit the record.
    if (j.contains("Level")) j.at("Level").get_to(p.Level);
    if (j.contains("PlayedLevels")) j.at("PlayedLevels").get_to(p.PlayedLevels);
    if (j.contains("SkinId")) j.at("SkinId").get_to(p.SkinId);
    if (j.contains("UnlockedSkins")) j.at("UnlockedSkins").get_to(p.UnlockedSkins);
}

// Shaped like the settings record, written for plain nlohmann::json.
struct Toggles {
    bool isMuteMusic = false, isMuteSound = false, isOffVibration = false;
    bool operator==(const Toggles&) const = default;
};
// Plain json sorts its keys, and these three names are already in alphabetical order, so the text
// comes out in declaration order all the same.
void to_json(nlohmann::json& j, const Toggles& t) {
    j = {
        {"isMuteMusic", t.isMuteMusic}, {"isMuteSound", t.isMuteSound}, {"isOffVibration", t.isOffVibration}};
}
void from_json(const nlohmann::json& j, Toggles& t) {
    t.isMuteMusic = j.value("isMuteMusic", t.isMuteMusic);
    t.isMuteSound = j.value("isMuteSound", t.isMuteSound);
    t.isOffVibration = j.value("isOffVibration", t.isOffVibration);
}

// Members deliberately out of alphabetical order.
struct Unsorted {
    int zeta = 1, alpha = 2;
    bool operator==(const Unsorted&) const = default;
};
void to_json(nlohmann::ordered_json& j, const Unsorted& u) {
    j = {{"zeta", u.zeta}, {"alpha", u.alpha}};
}
void from_json(const nlohmann::ordered_json& j, Unsorted& u) {
    u.zeta = j.value("zeta", u.zeta);
    u.alpha = j.value("alpha", u.alpha);
}

// Binary mode keeps line breaks as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

Bytes Unbase64(const std::string& text) {
    // Four characters decode to three bytes, and EVP_DecodeBlock counts '=' padding as zero bytes,
    // so the padding has to be taken off afterwards. A 172-character file decodes to 129 bytes,
    // and its single '=' brings that down to 128.
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    EXPECT_GE(n, 0);
    out.resize(static_cast<std::size_t>(n) - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0));
    return out;
}

std::string Base64(const Bytes& b) {
    // Every started group of three bytes takes four characters: 128 bytes give 43 groups and 172
    // characters. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
    // terminator.
    std::string out(4 * ((b.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), b.data(), static_cast<int>(b.size()));
    return out;
}

// Derives the key without SaveSystem: HMAC-SHA1, 1000 rounds, 32 bytes out. These values are part
// of the file format, because the layout test opens a real save file with this key.
Bytes Pbkdf2(std::string_view pass, std::span<const std::uint8_t> salt) {
    Bytes key(32);
    PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt.data(),
                           static_cast<int>(salt.size()), 1000, 32, key.data());
    return key;
}

class SaveSystemTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Paths::SetDataDir(dir_);
    }
    void TearDown() override {
        // An ASSERT or an exception can end a test before its own reset, and a writer left in
        // place would act on the next test or refer to locals that are gone.
        SaveSystem::SetWriteFunction(nullptr);
        WorldTest::TearDown();
    }
    // Lists the names directly inside the folder, dot files and subfolders included. They are
    // sorted because directory_iterator gives no fixed order.
    std::vector<std::string> FolderListing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    test_support::TempDir dir_{"snapdoll-save-test"};
};

TEST_F(SaveSystemTest, RecordsRoundTripAsCompactJsonInDeclarationOrder) {
    const Progress progress{7, {1, 2, 2, 5}, 3, {0, 4}};
    // Save and Load take the pass phrase last, whereas WriteString and ReadString take it before
    // the optional folder, so watch the argument order.
    SaveSystem::Save(progress, "PlayerData", "", kPass);
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), progress);
    EXPECT_EQ(SaveSystem::ReadString("PlayerData", kPass),
              R"({"Level":7,"PlayedLevels":[1,2,2,5],"SkinId":3,"UnlockedSkins":[0,4]})");

    const Toggles toggles{true, false, true};
    SaveSystem::Save(toggles, "PlayerSettings", "", kPass);
    EXPECT_EQ(SaveSystem::Load<Toggles>("PlayerSettings", "", kPass), toggles);

    SaveSystem::Save(Unsorted{5, 6}, "Unsorted", "", kPass);
    EXPECT_EQ(SaveSystem::ReadString("Unsorted", kPass), R"({"zeta":5,"alpha":6})");
    EXPECT_EQ(SaveSystem::Load<Unsorted>("Unsorted", "", kPass), (Unsorted{5, 6}));
}

TEST_F(SaveSystemTest, NewRecordsGiveTheFileSizesOfTheFormat) {
    // 60 bytes of JSON pad to 64 cipher bytes; 64 bytes gain a whole block and become 96.
    struct Case {
        std::string name;
        std::size_t json, cipher, file;
    };
    SaveSystem::Save(Progress{}, "PlayerData", "", kPass);
    SaveSystem::Save(Toggles{}, "PlayerSettings", "", kPass);
    // The file holds 32 bytes of salt, 32 of IV and the cipher text, all in Base64: 64 + 64 = 128
    // bytes give 172 characters, and 64 + 96 = 160 give 216.
    for (const Case& c : {Case{"PlayerData", 60, 64, 172}, Case{"PlayerSettings", 64, 96, 216}}) {
        EXPECT_EQ(SaveSystem::ReadString(c.name, kPass)->size(), c.json) << c.name;
        const std::string file = ReadAll(dir_ / (c.name + ".txt"));
        EXPECT_EQ(file.size(), c.file) << c.name;
        EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos) << c.name;
        EXPECT_EQ(Unbase64(file).size(), 64 + c.cipher) << c.name;
    }
}

TEST_F(SaveSystemTest, TextsRoundTripAcrossBlockBoundaries) {
    // Lengths 31, 32 and 33 pad to 32, 64 and 64 bytes, and the empty text to a full block of 32.
    // The last text has characters of two, three and four UTF-8 bytes.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            std::string(31, 'b'),
                                            std::string(32, 'c'),
                                            std::string(33, 'd'),
                                            std::string(1000, 'e'),
                                            "Chào bạn, người chơi ✓ 🎮"};
    for (const auto& text : texts) {
        SaveSystem::WriteString("Text", text, kPass);
        EXPECT_EQ(SaveSystem::ReadString("Text", kPass), text) << text.size() << " bytes";
        EXPECT_EQ(SaveSystem::Decrypt(SaveSystem::Encrypt(text, kPass), kPass), text)
            << text.size() << " bytes";
    }
}

TEST_F(SaveSystemTest, FilesFollowTheByteLayoutAnOutsideReaderExpects) {
    // Read our file with OpenSSL's PBKDF2 and libmcrypt, then build one with them and read it back.
    const std::string text =
        R"({"Level":12,"PlayedLevels":[3,4,5,6,7,8,9,10,11],"SkinId":2,"UnlockedSkins":[2]})";
    SaveSystem::WriteString("Layout", text, kPass);
    const Bytes all = Unbase64(ReadAll(dir_ / "Layout.txt"));
    const std::span<const std::uint8_t> bytes(all);
    const Bytes key = Pbkdf2(kPass, bytes.first(32));
    const Bytes plain = mcrypt_ref::Run("cbc", false, key, bytes.subspan(32, 32), bytes.subspan(64));
    const std::size_t pad = plain.back();
    // The text is 80 bytes, so 80 / 32 + 1 = 3 blocks give 96 bytes, and the 16 padding bytes each
    // hold 16.
    ASSERT_EQ(plain.size(), (text.size() / 32 + 1) * 32);
    ASSERT_EQ(pad, plain.size() - text.size());
    EXPECT_EQ(std::string(plain.begin(), plain.end() - static_cast<std::ptrdiff_t>(pad)), text);

    // The salt and IV are chosen here, so SaveSystem can open this second file only by taking both
    // from the file itself.
    Bytes salt(32), iv(32);
    for (int i = 0; i < 32; ++i)
        salt[i] = static_cast<std::uint8_t>(i * 7), iv[i] = static_cast<std::uint8_t>(255 - i);
    Bytes padded(text.begin(), text.end());
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes file = salt;
    file.insert(file.end(), iv.begin(), iv.end());
    const Bytes sealed = mcrypt_ref::Run("cbc", true, Pbkdf2(kPass, salt), iv, padded);
    file.insert(file.end(), sealed.begin(), sealed.end());
    WriteAll(dir_ / "Outside.txt", Base64(file));
    EXPECT_EQ(SaveSystem::ReadString("Outside", kPass), text);
}

// Both files hold the same record under the same phrase, so a difference between them has to come
// from the salt and IV drawn at each write.
TEST_F(SaveSystemTest, EveryWriteDrawsAFreshSaltAndIv) {
    SaveSystem::Save(Progress{}, "A", "", kPass);
    SaveSystem::Save(Progress{}, "B", "", kPass);
    const Bytes a = Unbase64(ReadAll(dir_ / "A.txt")), b = Unbase64(ReadAll(dir_ / "B.txt"));
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 32, b.begin())) << "same salt";
    EXPECT_FALSE(std::equal(a.begin() + 32, a.begin() + 64, b.begin() + 32)) << "same IV";
    EXPECT_NE(a, b);
    EXPECT_EQ(SaveSystem::Load<Progress>("A", "", kPass), SaveSystem::Load<Progress>("B", "", kPass));
}

TEST_F(SaveSystemTest, AnotherPassPhraseFailsAndLeavesTheFileAlone) {
    const Progress progress{4, {1, 2, 3}, 1, {1}};
    SaveSystem::Save(progress, "PlayerData", "", kPass);
    const fs::path path = dir_ / "PlayerData.txt";
    const std::string before = ReadAll(path);
    // The time stamp catches a rewrite with identical content, which comparing the bytes alone
    // would miss.
    const auto stamp = fs::last_write_time(path);
    // The near misses change the last letter, the case or add a trailing space, so the phrase must
    // be used exactly, without trimming or case folding.
    for (const char* wrong : {"rg4e", "RG4D", "rg4d ", "", "a much longer pass phrase than the real one"}) {
        try {
            SaveSystem::Load<Progress>("PlayerData", "", wrong);
            ADD_FAILURE() << "loaded with '" << wrong << "'";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find("wrong pass phrase"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kPass), std::string::npos) << "the message leaks the phrase";
        }
        EXPECT_THROW(SaveSystem::ReadString("PlayerData", wrong), SaveError) << wrong;
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(fs::last_write_time(path), stamp);
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), progress);
}

TEST_F(SaveSystemTest, DamagedFilesFailWithTheFileAndTheReason) {
    SaveSystem::Save(Progress{}, "PlayerData", "", kPass);
    const std::string good = ReadAll(dir_ / "PlayerData.txt");
    // A one-block text: flipping the IV's last bit flips the last padding byte and nothing else.
    Bytes lastIvByteFlipped = Unbase64(SaveSystem::Encrypt("{}", kPass));
    // The text {} is padded with thirty bytes of 30. CBC XORs the IV into the first block, so
    // flipping the low bit of the last IV byte, at offset 32 + 31 = 63, turns the final 30 into
    // 31. That count asks for 31 equal bytes, but the ones before it hold 30.
    lastIvByteFlipped[63] ^= 0x01;
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    // In the misplaced '=' case the length stays 172, a multiple of 4, so only the sign's position
    // is wrong. 95 bytes leave 31 after the salt and IV, less than one block. 164 characters
    // decode to 123 bytes and leave 59, more than one block but not two.
    const Case cases[] = {
        {"empty file", "", "too short"},
        {"not Base64", std::string(172, '@'), "not valid Base64"},
        {"Base64 of the wrong length", good.substr(0, 171), "not a multiple of 4"},
        {"'=' inside the text", "AB=C" + good.substr(4), "not valid Base64"},
        {"salt and IV only", Base64(Bytes(64, 9)), "too short"},
        {"one byte short of a block", Base64(Bytes(95, 9)), "too short"},
        {"ragged cipher text", good.substr(0, 164), "not a whole number of 32-byte blocks"},
        {"damaged padding", Base64(lastIvByteFlipped), "padding does not check out"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir_ / "Damaged.txt";
        WriteAll(path, c.content);
        try {
            SaveSystem::Load<Progress>("Damaged", "", kPass);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.file(), path) << c.name;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << c.name;
        }
        // A failed load must leave the file in place with the same bytes.
        EXPECT_EQ(ReadAll(path), c.content) << c.name;
    }
}

TEST_F(SaveSystemTest, ATrailingLineBreakIsAccepted) {
    SaveSystem::WriteString("Edited", "hello", kPass);
    const fs::path path = dir_ / "Edited.txt";
    // The old content is read in full before WriteAll truncates the file. The two extra characters
    // would make the length no multiple of 4 if they were counted.
    WriteAll(path, ReadAll(path) + "\r\n");
    EXPECT_EQ(SaveSystem::ReadString("Edited", kPass), "hello");
}

TEST_F(SaveSystemTest, LoadRejectsJsonThatDoesNotFitTheRecord) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // 31,163 nested arrays (83 KB) as the level once crashed the game at every launch.
    const std::string deep = "{\"Level\":" + std::string(31163, '[') + std::string(31163, ']') + "}";
    // The deep text is well-formed JSON, so it has to be refused for its depth and not as a parse
    // error.
    for (const Case& c : {Case{"not json", "not valid JSON"}, Case{R"({"Level":1)", "not valid JSON"},
                          Case{"[1,2]", "the JSON is array but the record needs object"},
                          Case{"7", "the JSON is number but the record needs object"},
                          Case{R"({"Level":"one"})", "does not fit the record"},
                          Case{R"({"PlayedLevels":{"a":1}})", "does not fit the record"},
                          Case{deep, "nested deeper than 16 levels"}}) {
        // WriteString does not look at the JSON, so broken records can be written through the
        // normal path and reach Load correctly encrypted.
        SaveSystem::WriteString("PlayerData", c.text, kPass);
        try {
            SaveSystem::Load<Progress>("PlayerData", "", kPass);
            ADD_FAILURE() << c.text.substr(0, 40) << " loaded";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.file(), dir_ / "PlayerData.txt");
            EXPECT_NE(e.reason().find(c.reason), std::string::npos)
                << c.text.substr(0, 40) << ": " << e.what();
            EXPECT_LT(e.reason().size(), 300u) << e.what();
        }
        EXPECT_EQ(SaveSystem::ReadString("PlayerData", kPass), c.text) << "the file must stay";
    }
}

TEST_F(SaveSystemTest, MissingFilesAndEmptyTextsLoadAsNothing) {
    EXPECT_FALSE(SaveSystem::Exists("PlayerData"));
    // Load gives nullopt both for a missing file and for an empty text; ReadString tells the two
    // apart with nullopt and an empty string.
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), std::nullopt);
    EXPECT_EQ(SaveSystem::ReadString("PlayerData", kPass), std::nullopt);
    EXPECT_FALSE(SaveSystem::RemoveFile("PlayerData"));

    SaveSystem::WriteString("PlayerData", "", kPass);
    EXPECT_TRUE(SaveSystem::Exists("PlayerData"));
    EXPECT_EQ(SaveSystem::ReadString("PlayerData", kPass), "");
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), std::nullopt);
}

TEST_F(SaveSystemTest, SubFoldersAreCreatedAndKeptApart) {
    // Both files are called Slot, so the folder is part of the identity: writing, reading or
    // removing one may not touch the other. Missing parent folders are created.
    SaveSystem::WriteString("Slot", "in folder", kPass, "profiles/one");
    SaveSystem::WriteString("Slot", "at top", kPass, "");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "profiles" / "one" / "Slot.txt"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "Slot.txt"));
    EXPECT_EQ(SaveSystem::ReadString("Slot", kPass, "profiles/one"), "in folder");
    EXPECT_EQ(SaveSystem::ReadString("Slot", kPass), "at top");

    EXPECT_TRUE(SaveSystem::RemoveFile("Slot", "profiles/one"));
    EXPECT_FALSE(SaveSystem::Exists("Slot", "profiles/one"));
    EXPECT_TRUE(SaveSystem::Exists("Slot"));
}

TEST_F(SaveSystemTest, NamesThatLeaveTheDataFolderAreRefused) {
    struct Case {
        const char* fileName;
        const char* folder;
    };
    // The last folder begins with an ordinary name, but a/../../up resolves to ../up, so looking
    // only at its beginning would not be enough.
    for (const Case& c : {Case{"", ""}, Case{"a/b", ""}, Case{"..", ""}, Case{"x", "/tmp"},
                          Case{"x", "../up"}, Case{"x", "a/../../up"}}) {
        EXPECT_THROW(SaveSystem::WriteString(c.fileName, "t", kPass, c.folder), SaveError)
            << c.fileName << " in " << c.folder;
        // Reading a refused name throws instead of returning nullopt, so it is not mistaken for a
        // missing file.
        EXPECT_THROW(SaveSystem::ReadString(c.fileName, kPass, c.folder), SaveError) << c.fileName;
    }
    EXPECT_EQ(FolderListing(dir_), std::vector<std::string>{});
}

TEST_F(SaveSystemTest, AFailedWriteKeepsThePreviousFile) {
    // The injected writer takes `budget` bytes, `chunk` at a time, then fails like a full disk.
    struct Case {
        const char* name;
        long budget, chunk;
    };
    const Progress old{9, {1, 2, 3, 4, 5, 6, 7, 8}, 2, {2, 3}};
    for (const Case& c : {Case{"nothing written", 0, 1 << 20}, Case{"cut after 50 bytes", 50, 1 << 20},
                          Case{"short writes, then full", 120, 7}}) {
        SaveSystem::Save(old, "PlayerData", "", kPass);
        const std::string before = ReadAll(dir_ / "PlayerData.txt");
        long left = c.budget;
        // The writer captures left and c by reference, so it has to be removed before this round
        // of the loop ends.
        SaveSystem::SetWriteFunction([&](int fd, const void* data, std::size_t size) -> long {
            if (left <= 0) {
                // The cause has to come from errno, since the return value only says that the call
                // failed.
                errno = ENOSPC;
                return -1;
            }
            // With a budget of 120 and chunks of 7, seventeen calls take 119 bytes, the next takes
            // 1 and the one after fails. The new file needs 172 characters, so each budget runs
            // out before it is complete.
            const long n = std::min({left, c.chunk, static_cast<long>(size)});
            left -= n;
            return ::write(fd, data, static_cast<std::size_t>(n));
        });
        try {
            SaveSystem::Save(Progress{1, {}, -1, {}}, "PlayerData", "", kPass);
            ADD_FAILURE() << c.name << ": the write went through";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.file(), dir_ / "PlayerData.txt") << c.name;
            EXPECT_NE(e.reason().find(std::error_code(ENOSPC, std::generic_category()).message()),
                      std::string::npos)
                << c.name << ": " << e.what();
        }
        SaveSystem::SetWriteFunction(nullptr);
        // Each write draws a new salt and IV, so equal bytes show that the old file was left alone
        // and not written again.
        EXPECT_EQ(ReadAll(dir_ / "PlayerData.txt"), before) << c.name;
        EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), old) << c.name;
        EXPECT_EQ(FolderListing(dir_), std::vector<std::string>{"PlayerData.txt"})
            << c.name << ": temp file left";
    }
}

TEST_F(SaveSystemTest, AFailedFirstWriteLeavesNoFile) {
    SaveSystem::SetWriteFunction([](int, const void*, std::size_t) -> long {
        errno = EIO;
        return -1;
    });
    EXPECT_THROW(SaveSystem::WriteString("PlayerData", "x", kPass), SaveError);
    EXPECT_FALSE(SaveSystem::Exists("PlayerData"));
    EXPECT_EQ(FolderListing(dir_), std::vector<std::string>{});
}

TEST_F(SaveSystemTest, ShortWritesStillSaveTheWholeFile) {
    SaveSystem::SetWriteFunction([](int fd, const void* data, std::size_t size) -> long {
        // Accepts at most 3 bytes a call, as write may do, so the caller has to go on from the
        // returned count until all is written.
        return ::write(fd, data, size > 3 ? 3 : size);
    });
    SaveSystem::Save(Progress{3, {1, 2}, 0, {0}}, "PlayerData", "", kPass);
    SaveSystem::SetWriteFunction(nullptr);
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), (Progress{3, {1, 2}, 0, {0}}));
}

TEST_F(SaveSystemTest, AFolderThatIsAFileFailsClearly) {
    WriteAll(dir_ / "blocked", "not a folder");
    try {
        SaveSystem::WriteString("PlayerData", "x", kPass, "blocked");
        ADD_FAILURE() << "wrote below a file";
    } catch (const SaveError& e) {
        EXPECT_NE(e.reason().find("cannot create the folder"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(dir_ / "blocked"), "not a folder");
}

TEST_F(SaveSystemTest, TextThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
    // In order: a byte UTF-8 never uses, a two-byte character cut short, an overlong form of a
    // slash, a surrogate, and a value above U+10FFFF.
    for (const std::string bad : {"\xff", "ok\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_THROW(SaveSystem::Encrypt(bad, kPass), SaveError);
        EXPECT_THROW(SaveSystem::WriteString("PlayerData", bad, kPass), SaveError);
    }
    EXPECT_FALSE(SaveSystem::Exists("PlayerData"));
}

TEST_F(SaveSystemTest, FilesAndRecordsOverTheSizeLimitAreRefused) {
    // A 200 MB save file (sparse, so the test writes nothing) is refused by its size, unread.
    std::ofstream(dir_ / "PlayerData.txt").close();
    fs::resize_file(dir_ / "PlayerData.txt", 200u << 20);
    try {
        SaveSystem::Load<Progress>("PlayerData", "", kPass);
        ADD_FAILURE() << "a 200 MB file was read";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.file(), dir_ / "PlayerData.txt");
        EXPECT_NE(e.reason().find("too big: 209715200 bytes"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(dir_ / "PlayerData.txt"), 200u << 20);

    // A record whose file would be refused on reading is not written, and the old file stays.
    const Progress old{4, {1, 2, 3}, -1, {}};
    // Replaces the oversized file from above, so the limit on reading must not stop a new save
    // from taking its place.
    SaveSystem::Save(old, "PlayerData", "", kPass);
    Progress huge = old;
    // Each 108 takes four characters with its comma, so the list is about 800,000 bytes of JSON
    // and the file would be over a million Base64 characters.
    huge.PlayedLevels.assign(200000, 108);
    EXPECT_THROW(SaveSystem::Save(huge, "PlayerData", "", kPass), SaveError);
    EXPECT_EQ(SaveSystem::Load<Progress>("PlayerData", "", kPass), old);
    EXPECT_EQ(FolderListing(dir_), std::vector<std::string>{"PlayerData.txt"});
}

TEST_F(SaveSystemTest, StaleTemporariesOfCutShortWritesAreRemovedAndNothingElse) {
    // What a write killed before its rename leaves, beside files that only look alike.
    const std::vector<std::string> stale = {".PlayerData.txt.a1B2c3", ".PlayerSettings.txt.ZZZZZZ"};
    // A temporary is a dot, the save's .txt name, another dot and exactly six letters or digits.
    // The near misses have five or seven characters, a hyphen, no leading dot or another
    // extension.
    const std::vector<std::string> kept = {
        "PlayerData.txt",
        ".PlayerData.txt",
        ".PlayerData.txt.a1B2c",
        ".PlayerData.txt.a1B2c3d",
        ".PlayerData.txt.a1-2c3",
        "PlayerData.txt.a1B2c3",
        ".PlayerData.dat.a1B2c3",
        ".hidden",
        "PlayerData.txt.corrupt-20240101-120000",
    };
    for (const auto& name : stale) WriteAll(dir_ / name, "cut short");
    for (const auto& name : kept) WriteAll(dir_ / name, "keep");
    // A folder whose name matches must stay, since only files are removed.
    fs::create_directories(dir_ / ".Folder.txt.abcdef");
    fs::create_directories(dir_ / "sub");
    WriteAll(dir_ / "sub" / ".PlayerData.txt.a1B2c3", "cut short");

    std::vector<fs::path> removed = SaveSystem::RemoveStaleTemporaries();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<fs::path>{dir_ / stale[0], dir_ / stale[1]}));
    std::vector<std::string> left = kept;
    left.push_back(".Folder.txt.abcdef");
    left.push_back("sub");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(FolderListing(dir_), left);
    // A subfolder is cleared only when it is named, which is why its stale file outlived the first
    // call.
    EXPECT_EQ(SaveSystem::RemoveStaleTemporaries("sub"), std::vector<fs::path>{dir_ / "sub" / stale[0]});
    // A data folder that does not exist yet has nothing to clear, and is not made.
    engine::Paths::SetDataDir(dir_ / "none");
    EXPECT_TRUE(SaveSystem::RemoveStaleTemporaries().empty());
    EXPECT_FALSE(fs::exists(dir_ / "none"));
}

}  // namespace
