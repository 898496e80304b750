// Bounded JSON reading: what it refuses, how early, and what its messages quote.
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonError;
using engine::JsonLimits;
namespace Json = engine::Json;

// Wraps inner in depth pairs of brackets: Nested(2, "1") is "[[1]]". With nothing inside, the
// innermost array is empty but still counts as a level.
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The reason Parse gives for `text`, or "" when it parses.
std::string Refusal(const std::string& text, const JsonLimits& limits = {}) {
    // Only JsonError is turned into a reason. An exception of another type escapes and fails the
    // calling test.
    try {
        Json::Parse(text, "t.json", limits);
        return "";
    } catch (const JsonError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Having it here checks, for each refusal, that the full message begins with the
        // source name while reason() leaves it out.
        EXPECT_EQ(std::string(e.what()).rfind("t.json: ", 0), 0u) << e.what();
        return e.reason();
    }
}

// The library's dump throws on invalid UTF-8 by default, which makes it usable as a validator.
bool IsUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(BoundedJson, NestingBeyondTheLimitIsRefusedBeforeATreeIsBuilt) {
    struct Case {
        std::string text;
        int maxDepth;
        bool ok;
    };
    // An object counts as a level just as an array does: one object around 15 arrays makes 16 and
    // passes, two around 15 make 17 and are refused. A bare number has no level, so it passes with
    // a limit of 0, where even an empty array fails.
    const Case cases[] = {
        {Nested(16), 16, true},
        {Nested(17), 16, false},
        {"{\"a\":" + Nested(15) + "}", 16, true},
        {"{\"a\":{\"b\":" + Nested(15) + "}}", 16, false},
        {"7", 0, true},
        {"[]", 0, false},
        // A save record's "Level" as 31,163 nested arrays: 83 KB that once overflowed the stack.
        {"{\"Level\":" + Nested(31163, "1") + "}", 16, false},
    };
    for (const Case& c : cases) {
        const std::string why = Refusal(c.text, {.maxDepth = c.maxDepth});
        if (c.ok) {
            // The excerpt keeps a failure message short, as the longest case runs to tens of
            // thousands of characters.
            EXPECT_EQ(why, "") << c.text.substr(0, 40);
        } else {
            EXPECT_EQ(why, "arrays and objects nested deeper than " + std::to_string(c.maxDepth) + " levels")
                << c.text.substr(0, 40);
        }
    }
}

TEST(BoundedJson, TextOverTheSizeLimitIsRefusedUnparsed) {
    // The limit is inclusive: this text is exactly 7 bytes. The next one adds a trailing space and
    // is refused at 8, so whitespace counts too.
    EXPECT_EQ(Refusal("[1,2,3]", {.maxBytes = 7}), "");
    EXPECT_EQ(Refusal("[1,2,3] ", {.maxBytes = 7}), "too big: 8 bytes, at most 7 are read");
}

TEST(BoundedJson, SyntaxErrorsQuoteAShortExcerptOnly) {
    // An unterminated text of 10,000 characters: the library would quote all of it.
    const std::string open = "{\"name\": \"" + std::string(10000, 'x');
    const std::string why = Refusal(open);
    EXPECT_EQ(why.rfind("not valid JSON: line 1, column ", 0), 0u) << why;
    // The excerpt shows the beginning of the unfinished string, opening quote included, not its
    // end.
    EXPECT_NE(why.find("last read: '\"xxxx"), std::string::npos) << why;
    EXPECT_LT(why.size(), 300u) << why;

    // Texts that may hold secrets: nothing of the text, not even the excerpt.
    const std::string secret = R"({"save_pass_phrase": "hunter2 oops)";
    const std::string quiet = Refusal(secret, {.quoteText = false});
    EXPECT_EQ(quiet.rfind("not valid JSON: ", 0), 0u) << quiet;
    EXPECT_EQ(quiet.find("hunter"), std::string::npos) << quiet;
    // This number is well-formed JSON but too large for a double, so it fails by another route
    // than a syntax error, and that message must not repeat the digits either.
    EXPECT_EQ(Refusal("[1e99999]", {.quoteText = false}).find("99999"), std::string::npos);
}

TEST(BoundedJson, ExcerptsShowAValueWithoutGoingIntoIt) {
    nlohmann::json deep = nlohmann::json::array();
    // Each pass wraps the previous value in one more array, giving 20,000 levels around an empty
    // one. Moving avoids copying the whole chain at each step.
    for (int i = 0; i < 20000; ++i) deep = nlohmann::json::array({std::move(deep)});
    struct Case {
        nlohmann::json value;
        std::string shown;
    };
    // A flat array of three numbers is shown in full, but one of nine is only counted, as is a
    // container holding another container. The long string is cut after 40 characters, its opening
    // quote among them, which leaves 39 letters before the dots.
    const Case cases[] = {
        {"seven", "\"seven\""},
        {7, "7"},
        {nullptr, "null"},
        {{1, 2, 3}, "[1,2,3]"},
        {nlohmann::json::object({{"a", 1}}), "{\"a\":1}"},
        {std::string(10000, 'y'), "\"" + std::string(39, 'y') + "..."},
        {std::move(deep), "an array of 1 entry"},
        {nlohmann::json::array({nlohmann::json::object({{"a", {1}}}), 2}), "an array of 2 entries"},
        {nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), "an array of 9 entries"},
        {nlohmann::json::object({{"x", {1}}, {"y", 2}}), "an object of 2 members"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Excerpt(c.value), c.shown);
}

TEST(BoundedJson, ShortTextCutsOnCharacterBoundariesAndShowsControlCharacters) {
    EXPECT_EQ(Json::ShortText("Saw"), "Saw");
    // Control characters become a visible backslash, an x and two uppercase hex digits.
    EXPECT_EQ(Json::ShortText("a\nb\x7f"), "a\\x0Ab\\x7F");
    // The byte FF cannot occur in UTF-8, and C3 opens a two-byte character that "(" does not
    // continue. Both are escaped singly, and the bracket after them survives.
    EXPECT_EQ(Json::ShortText("\xff\xc3("), "\\xFF\\xC3(");
    std::string accents;
    // Each accented letter takes two bytes, so a limit of 5 has to mean characters: the kept part
    // is 10 bytes, and a cut after 5 bytes would split the third letter.
    for (int i = 0; i < 100; ++i) accents += "é";
    const std::string cut = Json::ShortText(accents, 5);
    EXPECT_EQ(cut, "ééééé...");
    EXPECT_TRUE(IsUtf8(cut));
    // Without a second argument the limit is kExcerptChars; the extra 3 are the dots.
    EXPECT_EQ(Json::ShortText(std::string(10000, 'z')).size(), Json::kExcerptChars + 3);
}

class BoundedJsonFiles : public testing::Test {
protected:
    // The counterpart of Refusal for files: returns the reason ReadFile gives, or an empty string
    // when it reads the file, and checks that the message starts with the path.
    std::string ReadRefusal(const fs::path& file, std::size_t maxBytes) {
        try {
            Json::ReadFile(file, maxBytes);
            return "";
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0u) << e.what();
            return e.reason();
        }
    }
    test_support::TempDir dir_{"snapdoll-json"};
};

TEST_F(BoundedJsonFiles, FilesAreRefusedByWhatTheyAreAndBySizeBeforeBeingRead) {
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before anything reads them.
    std::ofstream(dir_ / "small.json") << "[1]";
    // A 200 MB save file, sparse so the test writes nothing: refused by its size alone.
    std::ofstream(dir_ / "huge.txt").close();
    // 200 shifted left by 20 bits is 209715200, the size quoted in the message below.
    fs::resize_file(dir_ / "huge.txt", 200u << 20);
    fs::create_directories(dir_ / "folder.json");

    EXPECT_EQ(Json::ReadFile(dir_ / "small.json", 3), "[1]");
    EXPECT_EQ(ReadRefusal(dir_ / "small.json", 2), "too big: 3 bytes, at most 2 are read");
    EXPECT_EQ(ReadRefusal(dir_ / "huge.txt", 1 << 20), "too big: 209715200 bytes, at most 1048576 are read");
    EXPECT_EQ(ReadRefusal(dir_ / "folder.json", 1 << 20), "is a folder, not a file");
    EXPECT_EQ(ReadRefusal(dir_ / "missing.json", 1 << 20), "cannot be read: no such file");
    // A device without an end is read up to the limit and no further.
    EXPECT_EQ(ReadRefusal("/dev/zero", 1000), "too big: more than the 1000 bytes that are read");
    // Both limits are met exactly: three bytes, and one level for the single array.
    EXPECT_EQ(Json::ParseFile(dir_ / "small.json", {.maxBytes = 3, .maxDepth = 1}), nlohmann::json({1}));
}

TEST_F(BoundedJsonFiles, OnlyTheNamedTopLevelMembersAreBuiltAndTheRestMustStillBeSound) {
    // The stream is a temporary that closes before the path is returned, so a call can be passed
    // straight to the parser.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    };
    const fs::path level =
        write("level.json", R"({"layers": [{"objects": [1, 2, {"a": {"b": 3}}]}], "type": "map",)"
                            R"( "properties": [{"name": "layers", "value": 4}]})");
    EXPECT_EQ(Json::ParseFileMembers(level, {"type", "properties"}),
              nlohmann::json::parse(R"({"type": "map", "properties": [{"name": "layers", "value": 4}]})"))
        << "a name deeper down is not a top-level member";

    // An empty reason means that any JsonError will do and its wording is not checked.
    struct Bad {
        const char* what;
        std::string text;
        std::string reason;
    };
    // The first text has four nested arrays inside the outer object, five levels against a limit
    // of 4. In both texts the fault sits in "layers", which the caller does not ask for, so
    // skipping a member must not skip checking it.
    const Bad bad[] = {
        {"too deep where nothing is kept", R"({"layers": )" + Nested(4) + R"(, "type": "map"})",
         "arrays and objects nested deeper than 4 levels"},
        {"broken where nothing is kept", R"({"layers": [1, }, "type": "map"})", ""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        try {
            Json::ParseFileMembers(write("bad.json", b.text), {"type"}, {.maxDepth = 4});
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& e) {
            if (!b.reason.empty()) {
                EXPECT_EQ(e.reason(), b.reason);
            }
        }
    }
}

}  // namespace
