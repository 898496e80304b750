/*
 * Feeds small JSON texts to ServicesSim and checks what comes back: values, fallbacks, the exact
 * error texts and one logged warning. Most tests go the same way, from FromText to Section to a
 * typed reader, and the name given to FromText is expected at the front of the messages. Wrong
 * types, wrong ranges, depth and size are expected as std::runtime_error, while an unknown key
 * only warns. The last test reads the shipped settings file instead of a text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "sdk/sim/ServicesSim.h"

using sdk::ServicesSim;

namespace {

// Each key holds a value of the wrong kind for the reader that asks for it, so loading and opening
// the section succeed and the error comes only from the reader.
TEST(ServicesSim, ABadSettingNamesTheFileAndTheField) {
    const ServicesSim sim = ServicesSim::FromText(
        R"({"analytics": {"fetch": 3, "messages": "x", "flag": "yes", "n": 1.5, "mode": "odd"}})",
        "sim.json");
    const sdk::SimSection s = sim.Section("analytics");
    // Turns the outcome into a text that EXPECT_EQ can compare. Only std::runtime_error is caught,
    // so an exception of another type escapes and fails the test.
    auto message = [](const auto& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { s.GetString("fetch", ""); }), "sim.json: field 'analytics.fetch' must be a text");
    EXPECT_EQ(message([&] { s.GetStringList("messages"); }),
              "sim.json: field 'analytics.messages' must be a list of texts");
    EXPECT_EQ(message([&] { s.GetBool("flag", false); }),
              "sim.json: field 'analytics.flag' must be true or false");
    EXPECT_EQ(message([&] { s.GetInt("n", 0); }), "sim.json: field 'analytics.n' must be a whole number");
    EXPECT_EQ(message([&] {
                  s.GetChoice("mode", {"a", "b"}, "a");
              }),
              "sim.json: field 'analytics.mode' must be one of a, b, not 'odd'");
}

// The bounds belong to the range: GetInt("ok", 0, 1, 5) gives 3, and the refusals read "from 0 to
// 10". Each key in the two loops fails for its own reason, such as -2 below the minimum or the
// text "4", which is not converted.
TEST(ServicesSim, RangedReadersRefuseAnythingOutsideTheirRange) {
    const ServicesSim sim = ServicesSim::FromText(
        R"({"s": {"big": 18446744073709551615, "neg": -2, "huge": 1e308, "text": "4", "ok": 3, "half": 0.5}})",
        "sim.json");
    const sdk::SimSection s = sim.Section("s");
    auto message = [](const auto& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(s.GetInt("ok", 0, 1, 5), 3);
    // 9 lies outside 1 to 5 and still comes back, because the range applies to what the file says
    // and not to the fallback.
    EXPECT_EQ(s.GetInt("absent", 9, 1, 5), 9) << "the fallback is the caller's";
    EXPECT_EQ(s.GetNumber("half", 0, 0, 1), 0.5);
    // 0.5 lies between 0 and 10 but is not whole, and 18446744073709551615 is 2^64 - 1, which
    // would turn into -1 if it were wrapped into a signed 64-bit number.
    for (const char* key : {"big", "neg", "text", "half"})
        EXPECT_EQ(message([&] { s.GetInt(key, 0, 0, 10); }),
                  std::string("sim.json: field 's.") + key + "' must be a whole number from 0 to 10");
    for (const char* key : {"huge", "neg", "text"})
        EXPECT_EQ(message([&] { s.GetNumber(key, 0, 0, 2.5); }),
                  std::string("sim.json: field 's.") + key + "' must be a number from 0 to 2.5");
    // The unranged reader does not wrap a number above the signed range either.
    EXPECT_EQ(message([&] { s.GetInt("big", 0); }), "sim.json: field 's.big' is out of range");
}

TEST(ServicesSim, TooDeepOrTooBigIsRefusedBeforeItIsBuilt) {
    auto message = [](const std::string& text) {
        try {
            ServicesSim::FromText(text, "sim.json");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // These 200000 bytes stay under the limit of 262144, so it is the depth that refuses them and
    // not the size.
    EXPECT_EQ(message(std::string(100000, '[') + std::string(100000, ']')),
              "sim.json: arrays and objects nested deeper than 8 levels");
    // The text around the filler adds 8 bytes before and 2 after, so 262144 + 10 gives the 262154
    // in the message.
    EXPECT_EQ(message("{\"_n\": \"" + std::string(sdk::kSimFileLimits.maxBytes, 'x') + "\"}"),
              "sim.json: too big: 262154 bytes, at most 262144 are read");
    // Two objects and six arrays make exactly eight levels, the deepest nesting that still loads.
    EXPECT_EQ(message(R"({"a": {"b": [[[[[[1]]]]]]}})"), "no error") << "eight levels are allowed";
}

TEST(ServicesSim, AbsentSectionsAndKeysReadAsDefaults) {
    const ServicesSim sim = ServicesSim::FromText(R"({"android": {"api_level": 30}})");
    // The file's 30 wins over the fallback 33; the next two lines get their fallbacks, one for a
    // missing key and one for a missing section.
    EXPECT_EQ(sim.Section("android").GetInt("api_level", 33), 30);
    EXPECT_EQ(sim.Section("android").GetInt("other", 33), 33);
    EXPECT_EQ(sim.Section("consent").GetString("mode", "ok"), "ok");
}

TEST(ServicesSim, BrokenFilesAreRefusedWithTheirName) {
    // One text that is not complete JSON, one that is valid but has a list at the top, and one
    // whose section is a number instead of an object.
    for (const char* text : {"{", "[1,2]", R"({"analytics": 3})"}) {
        SCOPED_TRACE(text);
        try {
            ServicesSim::FromText(text, "broken.json");
            FAIL();
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, so this checks the prefix and
            // leaves the parser's own wording open.
            EXPECT_EQ(std::string(e.what()).rfind("broken.json: ", 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(ServicesSim::FromFile("/nonexistent/sim.json"), std::runtime_error);
}

TEST(ServicesSim, UnknownSettingsAreReportedAndNotesAreNot) {
    // The capture has to exist before WarnUnknown runs, or the warning would not land in it.
    engine::LogCapture log;
    ServicesSim::FromText(R"({"analytics": {"_doc": "x", "fetch": "error", "fecth": "error"}})", "sim.json")
        .Section("analytics")
        .WarnUnknown({"fetch"});
    // An ASSERT, since reading lines[0] below needs at least one line. The count of one also shows
    // that "_doc" and the known "fetch" raised nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "sim.json: field 'analytics.fecth' is not a setting of this service and is ignored");
}

TEST(ServicesSim, TheShippedFileLoadsAndDocumentsEverySetting) {
    const ServicesSim sim = ServicesSim::FromFile(SNAPDOLL_SOURCE_DIR "/assets/services-sim.json");
    for (const char* name : {"analytics", "android", "attribution"}) {
        SCOPED_TRACE(name);
        const sdk::SimSection section = sim.Section(name);
        const nlohmann::json* doc = section.Find("_doc");
        ASSERT_NE(doc, nullptr);
        // The file is parsed a second time to get at its plain keys. The auto copies the section
        // out of the temporary document, so items() below walks an object that is still alive.
        auto raw =
            nlohmann::json::parse(std::ifstream(SNAPDOLL_SOURCE_DIR "/assets/services-sim.json"))[name];
        for (const auto& [key, value] : raw.items())
            if (!key.starts_with("_")) {
                EXPECT_TRUE(doc->contains(key)) << key << " has no note";
            }
    }
}

}  // namespace
