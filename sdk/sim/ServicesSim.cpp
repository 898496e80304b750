/*
 * Parses a simulation file's JSON once, checks its outline, and hands out sections from which
 * settings are read by type. FromFile goes through FromText, so both apply the same checks, and
 * Section then copies one member out. The getters share one path: Find looks the key up, a missing
 * member gives the fallback or an empty list, and a value of the wrong type or range goes to Fail,
 * which throws with the place built by Where. WarnUnknown logs instead of throwing.
 */
#include "sdk/sim/ServicesSim.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/Log.h"

namespace sdk {

SimSection::SimSection(std::string source, std::string name, nlohmann::json data)
    : source_(std::move(source)), name_(std::move(name)), data_(std::move(data)) {}

std::string SimSection::Where(std::string_view key) const {
    return source_ + ": field '" + name_ + "." + std::string(key) + "'";
}

void SimSection::Fail(std::string_view key, std::string_view what) const {
    // `what` continues the sentence Where begins: key "delay" of section "android" gives "FILE:
    // field 'android.delay' must be a number".
    throw std::runtime_error(Where(key) + " " + std::string(what));
}

const nlohmann::json* SimSection::Find(std::string_view key) const {
    // The pointer returned aims into data_, so it is good only while this section lives unchanged.
    // A member set to null is still found, and the getters refuse it rather than use the fallback.
    auto it = data_.find(std::string(key));
    return it == data_.end() ? nullptr : &*it;
}

bool SimSection::GetBool(std::string_view key, bool fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "must be true or false");
    return v->get<bool>();
}

int SimSection::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number_integer()) Fail(key, "must be a whole number");
    // A number above the signed range is held unsigned: read as signed it would wrap.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > INT32_MAX) Fail(key, "is out of range");
    const auto n = v->get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(key, "is out of range");
    return static_cast<int>(n);
}

namespace {
std::string NumberText(double v) {
    char buf[32];
    // The shortest text that reads back as the same number, so 0.5 shows as 0.5 and not 0.500000;
    // 32 characters hold any double in this form.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

int SimSection::GetInt(std::string_view key, int fallback, int min, int max) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    const bool whole = v->is_number_integer();
    // An unsigned value is capped at INT64_MAX before the cast: 18446744073709551615 would
    // otherwise become -1 and could pass a range that includes it.
    const long long n =
        !whole ? 0
        : v->is_number_unsigned()
            ? static_cast<long long>(std::min<unsigned long long>(v->get<unsigned long long>(), INT64_MAX))
            : v->get<long long>();
    if (!whole || n < min || n > max)
        Fail(key, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(n);
}

double SimSection::GetNumber(std::string_view key, double fallback, double min, double max) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    // NaN stands for a value that is not a number; it fails both comparisons, so the negated test
    // below refuses it with the range message.
    const double d = v->is_number() ? v->get<double>() : std::nan("");
    if (!(d >= min && d <= max))
        Fail(key, "must be a number from " + NumberText(min) + " to " + NumberText(max));
    return d;
}

double SimSection::GetNumber(std::string_view key, double fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(key, "must be a number");
    return v->get<double>();
}

std::string SimSection::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find(key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) Fail(key, "must be a text");
    return v->get<std::string>();
}

std::vector<std::string> SimSection::GetStringList(std::string_view key) const {
    const auto* v = Find(key);
    if (!v) return {};
    if (!v->is_array()) Fail(key, "must be a list of texts");
    std::vector<std::string> out;
    for (const auto& e : *v) {
        if (!e.is_string()) Fail(key, "must be a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::string SimSection::GetChoice(std::string_view key, std::initializer_list<std::string_view> choices,
                                  std::string_view fallback) const {
    // The fallback is compared like a value read from the file, so it has to be among the choices,
    // or a missing key throws.
    std::string v = GetString(key, fallback);
    std::string list;
    for (std::string_view c : choices) {
        if (c == v) return v;
        list += (list.empty() ? "" : ", ") + std::string(c);
    }
    Fail(key, "must be one of " + list + ", not '" + v + "'");
}

void SimSection::WarnUnknown(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : data_.items()) {
        if (key.starts_with("_")) continue;
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == key;
        if (!ok) engine::Debug::LogWarning(Where(key) + " is not a setting of this service and is ignored");
    }
}

ServicesSim ServicesSim::FromText(std::string_view text, std::string source) {
    ServicesSim sim;
    sim.source_ = std::move(source);
    sim.doc_ = engine::Json::Parse(text, sim.source_, kSimFileLimits);
    if (!sim.doc_.is_object()) throw std::runtime_error(sim.source_ + ": must hold one JSON object");
    // Checked here so that a bad section stops the load itself: {"android": 3} throws, while
    // {"_note": "text"} passes.
    for (const auto& [name, section] : sim.doc_.items())
        if (!name.starts_with("_") && !section.is_object())
            throw std::runtime_error(sim.source_ + ": section '" + name + "' must be an object");
    return sim;
}

ServicesSim ServicesSim::FromFile(const std::filesystem::path& file) {
    return FromText(engine::Json::ReadFile(file, kSimFileLimits.maxBytes), file.string());
}

SimSection ServicesSim::Section(std::string_view name) const {
    auto it = doc_.find(std::string(name));
    if (it == doc_.end()) return SimSection(source_, std::string(name), nlohmann::json::object());
    // The section gets its own copy, so it may outlive this object.
    return SimSection(source_, std::string(name), *it);
}

}  // namespace sdk
