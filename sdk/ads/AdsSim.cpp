/*
 * Builds the settings of the two simulated advertising SDKs from JSON text, or from built-in
 * defaults when there is no text, and picks the outcomes that follow from them. FromFile hands the
 * file's text to FromText, which checks the top level and reads each SDK's section through
 * ReadSdk, ReadFormat and ReadNetworks. Reading starts from the defaults, so a file needs to name
 * only what it changes; a bad value throws and no half-read AdsSim is returned. EvenShare and
 * NetworkTurns are separate counters without randomness, so the same calls in the same order give
 * the same results.
 */
#include "sdk/ads/AdsSim.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/sim/ServicesSim.h"
#include "sdk/sim/SimReading.h"

namespace sdk::ads {
namespace {

constexpr engine::JsonLimits kLimits = kSimFileLimits;
constexpr double kMaxSeconds = 3600;
constexpr double kMaxRevenue = 1000;  // US dollars for one impression: anything above is a typo

// Decides which keys ReadFormat accepts and reads: display failures, countdown and close time
// belong to these formats alone.
bool IsFullScreen(std::string_view format) {
    return format == "interstitial" || format == "rewarded" || format == "app_open";
}
bool IsBanner(std::string_view format) {
    return format == "banner" || format == "mrec";
}

// The base that ReadFormat overwrites key by key. The two SDKs differ in error codes and texts as
// well as in times, hence the flag. Fields not set here keep the initial values of FormatSim, so
// an ad-network banner has refreshSeconds 0 and never refreshes by itself.
FormatSim DefaultFormat(bool mediation, std::string_view format) {
    FormatSim f;
    f.loadError = mediation ? SimError{204, "No fill"} : SimError{3, "No fill."};
    f.displayError = mediation ? SimError{-4205, "The advertisement could not be displayed"}
                               : SimError{1, "Ad failed to show."};
    if (format == "interstitial") {
        f.loadSeconds = 2;
        f.countdownSeconds = 5;
        // One second after the countdown ends, as for rewarded (15 and 16), so by default the
        // simulated player sees the countdown through.
        f.closeSeconds = 6;
    } else if (format == "rewarded") {
        f.loadSeconds = 2;
        f.countdownSeconds = 15;
        f.closeSeconds = 16;
    } else if (format == "app_open") {
        // countdownSeconds stays 0 here, though a file can still set it because the format counts
        // as full-screen.
        f.loadSeconds = 1.5f;
        f.closeSeconds = 4;
    } else if (mediation) {
        f.refreshSeconds = 30;
    }
    return f;
}

std::vector<NetworkSim> DefaultNetworks(bool mediation) {
    if (mediation)
        return {{"Test Network",
                 1,
                 {{"banner", 0.0003}, {"mrec", 0.001}, {"interstitial", 0.008}, {"rewarded", 0.015}}}};
    return {{"Test Network", 1, {{"app_open", 0.005}, {"interstitial", 0.007}, {"banner", 0.0004}}}};
}

SdkSim DefaultSdk(bool mediation) {
    SdkSim sdk;
    sdk.initSeconds = mediation ? 0.5f : 0.3f;
    sdk.networks = DefaultNetworks(mediation);
    // The keys put into the map here are the formats ReadSdk later goes through, so a format added
    // to the list also needs its defaults and its name among the known keys in ReadSdk.
    if (mediation)
        for (std::string_view f : kMediationFormats) sdk.formats[std::string(f)] = DefaultFormat(true, f);
    else
        for (std::string_view f : kAdNetworkFormats) sdk.formats[std::string(f)] = DefaultFormat(false, f);
    return sdk;
}

double Share(const SimSection& s, std::string_view key, double fallback) {
    const double v = s.GetNumber(key, fallback);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= 0 && v <= 1)) throw std::runtime_error(s.Where(key) + " must be a share from 0 to 1");
    return v;
}

float Secs(const SimSection& s, std::string_view key, float fallback) {
    return static_cast<float>(Seconds(s, key, fallback, kMaxSeconds));
}

const std::string& SourceOf(const SimSection& s) {
    return s.source();
}

// The two members fall back one by one: an object with only a message keeps the default code.
SimError ReadError(const SimSection& s, std::string_view key, const SimError& fallback) {
    const nlohmann::json* v = s.Find(key);
    if (!v) return fallback;
    if (!v->is_object())
        throw std::runtime_error(s.Where(key) + " must be an object with a whole-number code and a message");
    // The section name grows with the nesting, for example "mediation.interstitial.load_error", so
    // a message about a bad value gives the full path to it.
    const SimSection inner(SourceOf(s), s.name() + "." + std::string(key), *v);
    inner.WarnUnknown({"code", "message"});
    return {inner.GetInt("code", fallback.code), inner.GetString("message", fallback.message)};
}

FormatSim ReadFormat(const SimSection& sdk, std::string_view format, bool mediation) {
    FormatSim f = DefaultFormat(mediation, format);
    const nlohmann::json* v = sdk.Find(format);
    if (!v) return f;
    if (!v->is_object()) throw std::runtime_error(sdk.Where(format) + " must be an object");
    const SimSection s(SourceOf(sdk), sdk.name() + "." + std::string(format), *v);
    // These lists must match the reads below: a key read but not listed would be reported as
    // unknown, and one listed but not read would be dropped without a word.
    if (IsFullScreen(format))
        s.WarnUnknown({"fill_rate", "load_seconds", "load_error", "display_fail_rate", "display_error",
                       "countdown_seconds", "close_seconds"});
    else if (mediation)
        s.WarnUnknown({"fill_rate", "load_seconds", "load_error", "refresh_seconds"});
    else
        s.WarnUnknown({"fill_rate", "load_seconds", "load_error", "collapsible"});
    f.fillRate = Share(s, "fill_rate", f.fillRate);
    f.loadSeconds = Secs(s, "load_seconds", f.loadSeconds);
    f.loadError = ReadError(s, "load_error", f.loadError);
    if (IsFullScreen(format)) {
        f.displayFailRate = Share(s, "display_fail_rate", f.displayFailRate);
        f.displayError = ReadError(s, "display_error", f.displayError);
        f.countdownSeconds = Secs(s, "countdown_seconds", f.countdownSeconds);
        f.closeSeconds = Secs(s, "close_seconds", f.closeSeconds);
    } else if (mediation && IsBanner(format)) {
        f.refreshSeconds = Secs(s, "refresh_seconds", f.refreshSeconds);
    } else {
        f.collapsible = s.GetBool("collapsible", f.collapsible);
    }
    return f;
}

// A list in the file replaces the default network as a whole. Nothing is merged, so a format left
// out of a network's revenue has no entry in its map.
std::vector<NetworkSim> ReadNetworks(const SimSection& sdk, bool mediation) {
    const nlohmann::json* v = sdk.Find("networks");
    if (!v) return DefaultNetworks(mediation);
    if (!v->is_array() || v->empty() || v->size() > 32)
        throw std::runtime_error(sdk.Where("networks") + " must be a list of 1 to 32 networks");
    std::vector<NetworkSim> out;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const std::string name = sdk.name() + ".networks[" + std::to_string(i) + "]";
        if (!(*v)[i].is_object())
            throw std::runtime_error(SourceOf(sdk) + ": field '" + name + "' must be an object");
        const SimSection s(SourceOf(sdk), name, (*v)[i]);
        s.WarnUnknown({"name", "share", "revenue"});
        NetworkSim n;
        n.name = s.GetString("name", "");
        if (n.name.empty()) throw std::runtime_error(s.Where("name") + " must be a text that is not empty");
        // A weight against the other networks, not a part of 1: shares 3 and 1 give the first
        // network three turns in four. 0 is accepted, and NetworkTurns then passes the network
        // over.
        n.share = s.GetNumber("share", 1);
        if (!(n.share >= 0 && n.share <= 1e6))
            throw std::runtime_error(s.Where("share") + " must be 0 or more");
        if (const nlohmann::json* r = s.Find("revenue")) {
            if (!r->is_object())
                throw std::runtime_error(s.Where("revenue") + " must be an object of formats");
            const SimSection rev(SourceOf(sdk), name + ".revenue", *r);
            for (const auto& [format, value] : r->items()) {
                // Notes are skipped before the number is read, so they may hold text.
                if (format.starts_with("_")) continue;
                // Binding to a const reference keeps the temporary vector alive until the end of
                // this pass of the loop.
                const auto& known = mediation ? std::vector<std::string_view>(std::begin(kMediationFormats),
                                                                              std::end(kMediationFormats))
                                              : std::vector<std::string_view>(std::begin(kAdNetworkFormats),
                                                                              std::end(kAdNetworkFormats));
                // An error and not a warning, unlike an unknown key elsewhere: a misspelt format
                // would otherwise leave its revenue out unnoticed.
                if (std::find(known.begin(), known.end(), format) == known.end())
                    throw std::runtime_error(rev.Where(format) + " is not a format of this SDK");
                const double usd = rev.GetNumber(format, 0);
                if (!(usd >= 0 && usd <= kMaxRevenue))
                    throw std::runtime_error(rev.Where(format) + " must be US dollars from 0 to 1000");
                n.revenue[format] = usd;
            }
        }
        out.push_back(std::move(n));
    }
    return out;
}

SdkSim ReadSdk(const std::string& source, const nlohmann::json& doc, std::string_view section,
               bool mediation) {
    SdkSim sdk = DefaultSdk(mediation);
    auto it = doc.find(std::string(section));
    if (it == doc.end()) return sdk;
    if (!it->is_object())
        throw std::runtime_error(source + ": section '" + std::string(section) + "' must be an object");
    const SimSection s(source, std::string(section), *it);
    if (mediation)
        s.WarnUnknown({"init_seconds", "networks", "banner", "mrec", "interstitial", "rewarded"});
    else
        s.WarnUnknown({"init_seconds", "networks", "app_open", "interstitial", "banner"});
    sdk.initSeconds = Secs(s, "init_seconds", sdk.initSeconds);
    sdk.networks = ReadNetworks(s, mediation);
    // Goes through the default formats and not through the file's members, so the map holds the
    // same keys whatever the file says.
    for (auto& [format, f] : sdk.formats) f = ReadFormat(s, format, mediation);
    return sdk;
}

}  // namespace

const FormatSim& SdkSim::Format(std::string_view format) const {
    // Static, so the returned reference stays valid after the call.
    static const FormatSim fallback;
    auto it = formats.find(std::string(format));
    return it == formats.end() ? fallback : it->second;
}

AdsSim AdsSim::Defaults() {
    AdsSim sim;
    sim.mediation = DefaultSdk(true);
    sim.adNetwork = DefaultSdk(false);
    return sim;
}

AdsSim AdsSim::FromText(std::string_view text, const std::string& source) {
    const nlohmann::json doc = engine::Json::Parse(text, source, kLimits);
    if (!doc.is_object()) throw std::runtime_error(source + ": must hold one JSON object");
    // Only warns, so a file with additional sections still loads.
    for (const auto& [key, _] : doc.items())
        if (!key.starts_with("_") && key != "mediation" && key != "ad_network" && key != "player")
            engine::Debug::LogWarning(source + ": section '" + key + "' is not read and is ignored");
    AdsSim sim;
    sim.source = source;
    sim.mediation = ReadSdk(source, doc, "mediation", true);
    sim.adNetwork = ReadSdk(source, doc, "ad_network", false);
    if (auto it = doc.find("player"); it != doc.end()) {
        if (!it->is_object()) throw std::runtime_error(source + ": section 'player' must be an object");
        const SimSection s(source, "player", *it);
        s.WarnUnknown({"close_in_window"});
        sim.closeInWindow = s.GetBool("close_in_window", false);
    }
    return sim;
}

AdsSim AdsSim::FromFile(const std::filesystem::path& file) {
    // The path serves as the source name, which puts it into the messages of errors and warnings.
    return FromText(engine::Json::ReadFile(file, kLimits.maxBytes), file.string());
}

EvenShare::EvenShare(double rate) {
    SetRate(rate);
}

// Keeps the rate as a whole number of millionths so that long runs add up no rounding error. The
// trial count is left alone: a new rate applies from the next trial on, at the position already
// reached.
void EvenShare::SetRate(double rate) {
    millionths_ = static_cast<std::int64_t>(std::llround(std::clamp(rate, 0.0, 1.0) * 1e6));
}

bool EvenShare::Next() {
    // Rounds a division by a million up, in whole numbers; it relies on the value not being
    // negative, which the clamp in SetRate ensures. At 0.75 the rounded-up totals after trials 1
    // to 4 are 1, 2, 3 and 3, so the fourth trial does not rise and fails.
    const auto ceilDiv = [](std::int64_t a) { return (a + 999999) / 1000000; };
    ++n_;
    return ceilDiv(n_ * millionths_) > ceilDiv((n_ - 1) * millionths_);
}

// Each turn adds every positive share to its network's credit, picks the largest credit and takes
// the sum of the shares from the winner. With shares 2 and 1 the credits go 2, 1 (A), then 1, 2
// (B), then 3, 0 (A), and end at 0, 0. The list is borrowed, so it must outlive this object and
// the returned pointer.
const NetworkSim* NetworkTurns::Next() {
    if (!networks_ || networks_->empty()) return nullptr;
    // Adds zeros for new networks and keeps the credits already earned; clearing them would give
    // each turn to the largest share.
    current_.resize(networks_->size(), 0);
    double total = 0;
    const NetworkSim* best = nullptr;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < networks_->size(); ++i) {
        const double share = (*networks_)[i].share;
        if (share <= 0) continue;
        current_[i] += share;
        total += share;
        // The test for no winner yet is needed because bestIndex starts at 0, which may be a
        // network that was skipped. On equal credits the earlier network wins.
        if (!best || current_[i] > current_[bestIndex]) {
            best = &(*networks_)[i];
            bestIndex = i;
        }
    }
    if (best) current_[bestIndex] -= total;
    return best;
}

}  // namespace sdk::ads
