/*
 * Checks Tamblor's text encryption from the inside out: the key made from a pass phrase, then
 * Encrypt and Decrypt on strings, then WriteString and ReadString on files, and last the
 * snapdoll-save program run as a process of its own. Key and cipher are compared with answers made
 * outside Tamblor, so the later round trips rest on more than the code agreeing with itself. The
 * fixture supplies phrase and vector through settings.json; tests override them with
 * SNAPDOLL_TEXT_PASS and SNAPDOLL_TEXT_IV, which take effect at the next call without a reload.
 * The fixture clears both variables around each test.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <string>
#include <vector>

#include "TamblorFixture.h"
#include "engine/Log.h"
#include "game/data/toolkit/Tamblor.h"
#include "support/RunProgram.h"

using Brisalt::Tamblor;
using tamblor_test::kIv;
using tamblor_test::kPassPhrase;
using tamblor_test::TamblorFixture;

namespace {

// Holds UTF-8 characters of one, two, three and four bytes, 29 bytes in all. Padded to 32 they
// become 44 Base64 characters.
const std::string kVietnamese = "Xin chào, thế giới! 🌏";

// Two digits a byte, high half first: 0x1f gives 1f. The digits must stay lower case, because
// KnownAnswer compares with a lower-case literal.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

// The key derivation done the long way with the crypto library's plain SHA1().
std::string KeyStepByStep(const std::string& phrase) {
    unsigned char h[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(phrase.data()), phrase.size(), h);
    // One call above and 98 here make 99; block0 below is then the hundredth hash.
    for (int i = 2; i <= 99; ++i) SHA1(h, sizeof h, h);  // h is now the 99-times hash
    unsigned char block0[SHA_DIGEST_LENGTH], block1[SHA_DIGEST_LENGTH];
    SHA1(h, sizeof h, block0);
    // The second block hashes the character 1 (not the byte 0x01) followed by the 99th hash, 21
    // bytes together.
    std::string counted = "1" + std::string(reinterpret_cast<const char*>(h), sizeof h);
    SHA1(reinterpret_cast<const unsigned char*>(counted.data()), counted.size(), block1);
    // 20 bytes of the first block and 12 of the second make the 32 bytes an AES-256 key needs; the
    // last 8 of block1 are dropped.
    std::vector<std::uint8_t> key(block0, block0 + 20);
    key.insert(key.end(), block1, block1 + 12);
    return Hex(key);
}

// DeriveKey itself takes a phrase of any of these lengths, even the empty one. The nine-character
// rule belongs to the setting and is tested in SettingsOfTheWrongLengthAreNamedNotShown.
TEST(TextCipherKey, MatchesPbkdf1ExtendedStepByStep) {
    for (std::string phrase :
         {"kat-pass1", "snp9dollk", "mật-khẩu9", "", "a much longer pass phrase than nine"})
        EXPECT_EQ(Hex(Tamblor::DeriveKey(phrase)), KeyStepByStep(phrase)) << phrase;
}

// The step-by-step helper could share a mistake with DeriveKey; a fixed value cannot follow such a
// mistake.
TEST(TextCipherKey, KnownAnswer) {
    // Computed once outside this code base.
    EXPECT_EQ(Hex(Tamblor::DeriveKey("kat-pass1")),
              "bd5e9222e9a03dee47d1e192d6397373fd524c4c8fca8a533176821abcc6c6dd");
}

// Cipher texts from `openssl enc -aes-256-cbc -K <key above> -iv <hex of "0123456789abcdef"> -base64`.
TEST_F(TamblorFixture, EncryptMatchesTheCommandLineTool) {
    struct Case {
        std::string plain, cipher;
    };
    // Padding always adds 1 to 16 bytes. The 29-byte greeting gets 3, the empty text gets 16 and
    // so still makes one block (24 Base64 characters), and the 16-byte text grows to 32.
    const Case cases[] = {
        {kVietnamese, "1BBzK6LfytbTrcL/awzArNVVEEQ/2TO/BFXuskJK7HU="},
        {"", "6tMFHQg40f6J8aUiL37a1g=="},
        {"0123456789abcdef", "ziAqQg4qjqxcYtUoqJ1ixxPxUZ7O1zEi6W2pamty6/E="},  // a whole block of padding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tamblor::Encrypt(c.plain, kPassPhrase), c.cipher) << c.plain;
        EXPECT_EQ(Tamblor::Decrypt(c.cipher, kPassPhrase), c.plain) << c.cipher;
    }
}

// The environment wins over settings.json and is read again at each call: the vector changes here
// with no Settings::Reload in between.
TEST_F(TamblorFixture, InitVectorComesFromTheSettings) {
    const auto iv = Tamblor::initVectorBytes();
    EXPECT_EQ(std::string(iv.begin(), iv.end()), kIv);
    setenv("SNAPDOLL_TEXT_IV", "fedcba9876543210", 1);
    const auto other = Tamblor::initVectorBytes();
    EXPECT_EQ(std::string(other.begin(), other.end()), "fedcba9876543210");
    // Another vector, another cipher text for the same key.
    unsetenv("SNAPDOLL_TEXT_IV");
    // Made under the vector from settings.json; the phrase is passed in unchanged both times, so
    // only the vector can make the two results differ.
    const std::string a = Tamblor::Encrypt("hello", kPassPhrase);
    setenv("SNAPDOLL_TEXT_IV", "fedcba9876543210", 1);
    EXPECT_NE(Tamblor::Encrypt("hello", kPassPhrase), a);
}

TEST_F(TamblorFixture, DecryptWithAWrongPassPhraseFails) {
    const std::string cipher = Tamblor::Encrypt(kVietnamese, kPassPhrase);
    // One digit changed, other case, empty, and a trailing space: a phrase that was trimmed or
    // case-folded before hashing would be caught here.
    for (const char* wrong : {"kat-pass2", "KAT-PASS1", "", "kat-pass1 "})
        EXPECT_THROW(Tamblor::Decrypt(cipher, wrong), std::runtime_error) << wrong;
}

TEST_F(TamblorFixture, DecryptRejectsDamagedText) {
    const std::string good = Tamblor::Encrypt(kVietnamese, kPassPhrase);
    std::string flipped = good;
    // The third character from the end lies before the closing fill character, so the change
    // alters the last cipher block. The choice between A and B makes sure the character really
    // differs from what was there.
    flipped[good.size() - 3] = flipped[good.size() - 3] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",                               // nothing at all
        "not base64!",                    // foreign characters
        good.substr(0, good.size() - 1),  // ragged length
        good.substr(0, good.size() - 4),  // cut at a block edge of Base64, not of AES
        "QUJD",                           // three bytes: not a whole AES block
        flipped,                          // last block damaged: padding no longer checks out
        "AA==" + good,                    // fill characters in the middle
    };
    for (const auto& c : cases) EXPECT_THROW(Tamblor::Decrypt(c, kPassPhrase), std::runtime_error) << c;
}

TEST_F(TamblorFixture, EncryptRejectsMalformedUtf8) {
    // In order: a byte that UTF-8 never uses, a sequence cut short, an overlong form, a surrogate
    // (U+D800) and a value above U+10FFFF. Bad plain text is an invalid_argument, whereas damaged
    // cipher text is a runtime_error.
    for (const std::string bad : {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
        EXPECT_THROW(Tamblor::Encrypt(bad, kPassPhrase), std::invalid_argument);
}

// ---- encrypted text files ----

TEST_F(TamblorFixture, TextFileRoundTripsNonAsciiText) {
    // Must run before the first write: a file that does not exist gives nullopt, which callers can
    // tell apart from the stored empty text below.
    EXPECT_EQ(Tamblor::ReadString("notes"), std::nullopt);
    // The last text is 1002 bytes, 63 blocks once padded, and ends in a two-byte character.
    const std::string texts[] = {kVietnamese, "", "line one\nline two\n", std::string(1000, 'x') + "đ"};
    for (const auto& text : texts) {
        Tamblor::WriteString("notes", text);
        EXPECT_EQ(Tamblor::ReadString("notes"), text);
    }
    // The file is the Base64 of the cipher text and nothing else.
    Tamblor::WriteString("notes", kVietnamese);
    // The file held the 1002-byte text a moment ago, so an exact match also shows that a shorter
    // text replaces a longer one whole.
    EXPECT_EQ(ReadFile(data_ / "notes.txt"), "1BBzK6LfytbTrcL/awzArNVVEEQ/2TO/BFXuskJK7HU=");
    EXPECT_FALSE(std::filesystem::exists(data_ / "notes.txt.tmp"));
}

TEST_F(TamblorFixture, TextFileWithAnotherPassPhraseFailsNamingTheFile) {
    Tamblor::WriteString("progress", kVietnamese);
    // Nine characters on purpose: a phrase of another length would be refused as a bad setting
    // before the file was tried.
    setenv("SNAPDOLL_TEXT_PASS", "other-pw9", 1);
    try {
        Tamblor::ReadString("progress");
        FAIL() << "read with the wrong pass phrase";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // The message must give the full path and the cause, but not the phrase that was tried.
        EXPECT_NE(what.find((data_ / "progress.txt").string()), std::string::npos) << what;
        EXPECT_NE(what.find("wrong pass phrase"), std::string::npos) << what;
        EXPECT_EQ(what.find("other-pw9"), std::string::npos) << what;
    }
    // With the variable gone the phrase from settings.json applies again, and the failed read has
    // left the file usable.
    unsetenv("SNAPDOLL_TEXT_PASS");
    EXPECT_EQ(Tamblor::ReadString("progress"), kVietnamese);
}

TEST_F(TamblorFixture, DamagedTextFileFailsNamingTheFile) {
    WriteFile(data_ / "broken.txt", "%%%");
    try {
        Tamblor::ReadString("broken");
        FAIL() << "read a damaged file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.txt: not valid Base64"), std::string::npos) << e.what();
    }
    // A line end added by an editor is no damage.
    WriteFile(data_ / "edited.txt", Tamblor::Encrypt("ok", kPassPhrase) + "\n");
    EXPECT_EQ(Tamblor::ReadString("edited"), "ok");
}

TEST_F(TamblorFixture, TextFileNamesAreFlat) {
    // A name is a single file name inside the data folder: empty names, separators and the two dot
    // entries are refused for writing and reading alike, with invalid_argument and not
    // runtime_error.
    for (const char* bad : {"", "a/b", "..", "."}) {
        EXPECT_THROW(Tamblor::WriteString(bad, "x"), std::invalid_argument) << bad;
        EXPECT_THROW(Tamblor::ReadString(bad), std::invalid_argument) << bad;
    }
}

TEST_F(TamblorFixture, SettingsOfTheWrongLengthAreNamedNotShown) {
    struct Case {
        const char* env;
        const char* value;
        const char* field;
    };
    // The phrase is counted in characters and must have nine, so eight and ten fail. The vector
    // must be 16 characters of one byte each, so the last two rows fail although one has 16
    // characters and the other 16 bytes.
    const Case cases[] = {
        {"SNAPDOLL_TEXT_PASS", "eight-pw", "'text_pass_phrase'"},
        {"SNAPDOLL_TEXT_PASS", "ten-chars!", "'text_pass_phrase'"},
        {"SNAPDOLL_TEXT_IV", "0123456789abcde", "'text_iv'"},
        {"SNAPDOLL_TEXT_IV", "0123456789abcdéf", "'text_iv'"},  // 16 characters, 17 bytes
        {"SNAPDOLL_TEXT_IV", "0123456789abcdé", "'text_iv'"},   // 16 bytes, not ASCII
    };
    for (const auto& c : cases) {
        setenv(c.env, c.value, 1);
        try {
            Tamblor::WriteString("x", "text");
            // ADD_FAILURE and not FAIL, which would return from the test and skip the unsetenv and
            // the remaining rows.
            ADD_FAILURE() << c.value << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find("settings.json"), std::string::npos) << what;
            EXPECT_EQ(what.find(c.value), std::string::npos) << what;
        }
        // Cleared before the next row; a bad phrase left in place could be reported when the row
        // is about the vector.
        unsetenv(c.env);
    }
    // Has to come before the valid write below, which uses the same name: a refused setting must
    // not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(data_ / "x.txt"));
    // Nine characters of Vietnamese are eleven bytes and still a valid pass phrase.
    setenv("SNAPDOLL_TEXT_PASS", "mật-khẩu9", 1);
    Tamblor::WriteString("x", kVietnamese);
    EXPECT_EQ(Tamblor::ReadString("x"), kVietnamese);
}

TEST_F(TamblorFixture, SecretsNeverReachTheLog) {
    engine::LogCapture log;
    Tamblor::WriteString("a", "text");
    (void)Tamblor::ReadString("a");
    // A failing read is included so that whatever is logged on the error path is searched too.
    setenv("SNAPDOLL_TEXT_PASS", "other-pw9", 1);
    EXPECT_THROW(Tamblor::ReadString("a"), std::runtime_error);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find(kPassPhrase), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kIv), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("other-pw9"), std::string::npos) << line.text;
    }
}

// ---- snapdoll-save text-encrypt / text-decrypt ----

// snapdoll-save ARGS... --data-dir <the fixture's data folder>, with the given pass phrase.
test_support::RunResult Save(std::vector<std::string> args, const std::filesystem::path& data,
                             const std::string& input = "", const std::string& pass = kPassPhrase) {
    // The program runs in its own process and does not see the folders and settings the fixture
    // set in this one, so the folder goes in as an argument and phrase and vector through the
    // environment.
    args.insert(args.end(), {"--data-dir", data.string()});
    return test_support::RunProgram(
        test_support::Tool("snapdoll-save"), args,
        {.input = input, .env = {{"SNAPDOLL_TEXT_PASS", pass}, {"SNAPDOLL_TEXT_IV", kIv}}});
}

TEST_F(TamblorFixture, SaveToolEncryptsAndDecryptsTextFiles) {
    ASSERT_EQ(Save({"text-encrypt", "notes"}, data_, kVietnamese).exit, 0);
    EXPECT_EQ(ReadFile(data_ / "notes.txt"), "1BBzK6LfytbTrcL/awzArNVVEEQ/2TO/BFXuskJK7HU=");
    const auto back = Save({"text-decrypt", "notes"}, data_);
    EXPECT_EQ(back.exit, 0);
    // An exact match: the tool must not add a line end to the text it prints.
    EXPECT_EQ(back.out, kVietnamese);

    // ReadString answers nullopt for a missing file, but the tool has to turn that into a failing
    // exit and name the file.
    const auto missing = Save({"text-decrypt", "nothing"}, data_);
    EXPECT_NE(missing.exit, 0);
    EXPECT_NE(missing.err.find("nothing.txt"), std::string::npos) << missing.err;

    const auto wrong = Save({"text-decrypt", "notes"}, data_, "", "other-pw9");
    EXPECT_NE(wrong.exit, 0);
    EXPECT_NE(wrong.err.find("wrong pass phrase"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.err.find("other-pw9"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.out.find("other-pw9"), std::string::npos) << wrong.out;

    // Each command takes exactly one name; none and two are both refused.
    EXPECT_NE(Save({"text-encrypt"}, data_).exit, 0);
    EXPECT_NE(Save({"text-decrypt", "a", "b"}, data_).exit, 0);
}

// Standard input is read up to the limit and no further: an endless one is refused, and the
// file it would have replaced stays.
TEST_F(TamblorFixture, SaveToolStopsReadingAtTheLimit) {
    ASSERT_EQ(Save({"text-encrypt", "notes"}, data_, kVietnamese).exit, 0);
    const std::string before = ReadFile(data_ / "notes.txt");
    // The empty string is only a marker for the second round, which feeds /dev/zero. That input
    // never ends, so the round finishes only if the tool stops reading by itself.
    for (const std::string& input : {std::string(Tamblor::kMaxTextBytes + 1, 'a'), std::string()}) {
        const auto r = input.empty()
                           ? test_support::RunProgram(
                                 test_support::Tool("snapdoll-save"),
                                 {"text-encrypt", "notes", "--data-dir", data_.string()},
                                 {.env = {{"SNAPDOLL_TEXT_PASS", kPassPhrase}, {"SNAPDOLL_TEXT_IV", kIv}},
                                  .inFile = "/dev/zero"})
                           : Save({"text-encrypt", "notes"}, data_, input);
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("standard input is longer than the 1048576 bytes"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(data_ / "notes.txt"), before);
    }
    // The limit itself is allowed; one byte more is refused, in the library as std::length_error.
    const std::string exact(Tamblor::kMaxTextBytes, 'a');
    ASSERT_EQ(Save({"text-encrypt", "long"}, data_, exact).exit, 0);
    EXPECT_EQ(Save({"text-decrypt", "long"}, data_).out, exact);
    EXPECT_THROW(Tamblor::WriteString("longer", exact + "a"), std::length_error);
    // A file larger than any text makes is damaged: refused before it is read whole.
    test_support::WriteFile(data_ / "huge.txt", std::string(3 << 20, 'A'));
    // The largest text, 1048576 bytes, pads to 1048592 and takes 1398124 Base64 characters; this
    // file has 3145728.
    EXPECT_THROW(Tamblor::ReadString("huge"), std::runtime_error);
}

}  // namespace
