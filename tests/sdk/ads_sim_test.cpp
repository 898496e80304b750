// The advertising simulation file: the shipped one, refusals that name the file and the field,
// and the even spreading of fill rates and network turns.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/ads/AdsSim.h"

namespace {

using sdk::ads::AdsSim;

// Gives the refusal message for a text, under the fixed file name that the expected messages begin
// with. An accepted text gives "no error", which equals none of them, so a missing refusal shows
// up as a plain mismatch in the comparison.
std::string Refusal(const std::string& text) {
    try {
        AdsSim::FromText(text, "ads.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(AdsSim, TheShippedFileLoadsAndDocumentsEveryKeyItUses) {
    const std::string path = SNAPDOLL_SOURCE_DIR "/assets/ads-sim.json";
    engine::LogCapture log;
    const AdsSim sim = AdsSim::FromFile(path);
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    EXPECT_EQ(sim.mediation.networks.size(), 3u);
    EXPECT_GT(sim.mediation.Format("rewarded").countdownSeconds, 0);

    // The file is read a second time as plain JSON, because this check is about the keys as
    // written and their notes, not about the loaded settings.
    const nlohmann::json raw = nlohmann::json::parse(std::ifstream(path));
    const nlohmann::json& doc = raw["_doc"];
    for (const char* section : {"mediation", "ad_network"})
        for (const auto& [key, value] : raw[section].items()) {
            if (key.starts_with("_")) continue;
            // Any setting that is not an object, a list included, needs a note under its own key;
            // only objects are taken as formats.
            if (!value.is_object()) {
                EXPECT_TRUE(doc.contains(key)) << section << "." << key << " has no note";
                continue;
            }
            // A format: named in the note on formats, its settings each with a note.
            EXPECT_NE(doc["formats"].get<std::string>().find(key), std::string::npos) << key;
            // The walk goes one level into a format. A nested object needs a note for its own key,
            // but its members are not looked at.
            for (const auto& [inner, v] : value.items()) {
                EXPECT_TRUE(doc.contains(inner)) << section << "." << key << "." << inner << " has no note";
                // A share of loads that fill says so in its name.
                if (inner.find("rate") != std::string::npos && inner.find("fail") == std::string::npos) {
                    // So fill_rate passes, a bare show_rate would not, and a name containing
                    // "fail" is exempt.
                    EXPECT_NE(inner.find("fill"), std::string::npos) << inner;
                }
            }
        }
}

TEST(AdsSim, AbsentSectionsAndKeysTakeTheDefaults) {
    // Only one key is set, so the checks below meet defaults at several levels: a sibling key, a
    // whole absent section, the network list and the player flag.
    const AdsSim sim = AdsSim::FromText(R"({"mediation": {"interstitial": {"fill_rate": 0.5}}})");
    EXPECT_EQ(sim.mediation.Format("interstitial").fillRate, 0.5);
    EXPECT_EQ(sim.mediation.Format("interstitial").countdownSeconds,
              AdsSim::Defaults().mediation.Format("interstitial").countdownSeconds);
    EXPECT_EQ(sim.adNetwork.Format("app_open").fillRate, 1);
    // An absent list gives one default network. An empty list is a different matter: the next test
    // expects it to be refused.
    EXPECT_EQ(sim.mediation.networks.size(), 1u);
    EXPECT_FALSE(sim.closeInWindow);
}

TEST(AdsSim, ABadValueIsRefusedNamingTheFileAndTheField) {
    // Each text breaks one rule, and the whole message is compared, so a changed limit, path or
    // wording in the loader must be changed here too. List entries are named by their index from
    // zero, as in networks[0].
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"mediation": {"interstitial": {"fill_rate": 1.5}}})",
         "ads.json: field 'mediation.interstitial.fill_rate' must be a share from 0 to 1"},
        {R"({"ad_network": {"app_open": {"load_seconds": -1}}})",
         "ads.json: field 'ad_network.app_open.load_seconds' must be a number of seconds from 0 to 3600"},
        {R"({"mediation": {"rewarded": {"load_error": {"code": "x"}}}})",
         "ads.json: field 'mediation.rewarded.load_error.code' must be a whole number"},
        {R"({"mediation": {"banner": {"load_error": 204}}})",
         "ads.json: field 'mediation.banner.load_error' must be an object with a whole-number code and a "
         "message"},
        {R"({"mediation": {"networks": []}})",
         "ads.json: field 'mediation.networks' must be a list of 1 to 32 networks"},
        {R"({"mediation": {"networks": [{"share": 1}]}})",
         "ads.json: field 'mediation.networks[0].name' must be a text that is not empty"},
        {R"({"ad_network": {"networks": [{"name": "N", "revenue": {"rewarded": 1}}]}})",
         "ads.json: field 'ad_network.networks[0].revenue.rewarded' is not a format of this SDK"},
        {R"({"mediation": {"networks": [{"name": "N", "revenue": {"banner": 5000}}]}})",
         "ads.json: field 'mediation.networks[0].revenue.banner' must be US dollars from 0 to 1000"},
        {R"({"player": {"close_in_window": "yes"}})",
         "ads.json: field 'player.close_in_window' must be true or false"},
        {R"({"mediation": 3})", "ads.json: section 'mediation' must be an object"},
        {R"([1])", "ads.json: must hold one JSON object"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text;
    // For text that is not complete JSON only the start of the message is fixed. A reverse search
    // from position 0 can match only at the very beginning.
    EXPECT_EQ(Refusal("{").rfind("ads.json: ", 0), 0u);
    EXPECT_THROW(AdsSim::FromFile("/nonexistent/ads.json"), engine::JsonError);
}

TEST(AdsSim, UnknownKeysAreReportedAndNotesAreNot) {
    engine::LogCapture log;
    // The misspelt key does not stop the load. The two keys with a leading underscore, one at the
    // top and one inside a section, must stay silent, which leaves exactly one line.
    AdsSim::FromText(R"({"_about": "x", "mediation": {"_codes": "y", "interstitial": {"fil_rate": 0}}})",
                     "ads.json");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0].text,
        "ads.json: field 'mediation.interstitial.fil_rate' is not a setting of this service and is ignored");
}

TEST(EvenShare, ARateIsSpreadEvenlyAndTheFirstTrialSucceedsForAnyRateAboveZero) {
    const struct {
        double rate;
        const char* pattern;  // the first eight trials
    } cases[] = {{0, "--------"},    {1, "xxxxxxxx"},    {0.5, "x-x-x-x-"},
                 {0.75, "xxx-xxx-"}, {0.25, "x---x---"}, {0.9, "xxxxxxxx"}};
    for (const auto& c : cases) {
        sdk::ads::EvenShare share(c.rate);
        std::string got;
        for (int i = 0; i < 8; ++i) got += share.Next() ? 'x' : '-';
        EXPECT_EQ(got, c.pattern) << c.rate;
    }
    // At 0.9 the first miss is the tenth trial, beyond the eight shown above, so the rate itself
    // is checked over a hundred trials.
    sdk::ads::EvenShare ninety(0.9);
    int hits = 0;
    for (int i = 0; i < 100; ++i) hits += ninety.Next() ? 1 : 0;
    EXPECT_EQ(hits, 90);
}

TEST(NetworkTurns, NetworksServeByTheirSharesAndOneWithoutAShareNever) {
    // The list is passed by pointer and declared first, so it outlives the turns taken from it.
    const std::vector<sdk::ads::NetworkSim> networks = {{"A", 2, {}}, {"B", 1, {}}, {"C", 0, {}}};
    sdk::ads::NetworkTurns turns(&networks);
    std::string order;
    for (int i = 0; i < 6; ++i) order += turns.Next()->name;
    // Shares of 2 and 1 make a round of three turns. B comes between the turns of A instead of
    // after both, and six turns show the round repeating.
    EXPECT_EQ(order, "ABAABA");
    const std::vector<sdk::ads::NetworkSim> none = {{"C", 0, {}}};
    // With no share above zero there is nobody to serve, and the answer is null, so a caller has
    // to check it before use.
    EXPECT_EQ(sdk::ads::NetworkTurns(&none).Next(), nullptr);
}

}  // namespace
