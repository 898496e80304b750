/*
 * Reads typed settings from one JSON object, with each getter going through a shared lookup that
 * tells an absent key from a present one. An absent key yields the fallback, while a present value
 * of the wrong kind ends in an exception naming the place and key. The JSON is held by reference,
 * so it must outlive the reader.
 */
#include "common/SimSection.h"

#include <charconv>

namespace sdk {
namespace {
// The shortest text that reads back the same: 0, 60, 0.5.
std::string Shortest(double d) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    // to_chars writes no terminating zero, so the end pointer sets the length. The longest
    // shortest-form double takes 24 characters, which fits the buffer.
    return std::string(buf, r.ptr);
}
}  // namespace

SimSection::SimSection(const nlohmann::json& section, std::string where)
    : section_(section), where_(std::move(where)) {
    // A null section is accepted and behaves like an empty one.
    if (!section_.is_object() && !section_.is_null())
        throw std::runtime_error(where_ + ": must be an object of settings");
}

void SimSection::Fail(std::string_view key, const std::string& why) const {
    throw std::runtime_error(where_ + ": field '" + std::string(key) + "' " + why);
}

const nlohmann::json* SimSection::Find(std::string_view key) const {
    if (!section_.is_object()) return nullptr;
    auto it = section_.find(std::string(key));
    // A key set to null is still found, so Bool, Number and Text refuse it; only OptionalText
    // reads it as none.
    return it == section_.end() ? nullptr : &*it;
}

void SimSection::OnlyKeys(std::initializer_list<std::string_view> known) const {
    if (!section_.is_object()) return;
    for (const auto& [key, value] : section_.items()) {
        bool ok = key.starts_with("_");  // "_comment" and the like
        for (std::string_view k : known) ok = ok || key == k;
        if (!ok) Fail(key, "is not a setting of this service");
    }
}

bool SimSection::Bool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "must be true or false");
    return v->get<bool>();
}

double SimSection::Number(std::string_view key, double fallback, double min, double max) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(key, "must be a number");
    const double d = v->get<double>();
    // Both limits are allowed. The negated test also refuses NaN, which fails every comparison.
    if (!(d >= min && d <= max)) Fail(key, "must lie between " + Shortest(min) + " and " + Shortest(max));
    return d;
}

std::string SimSection::Text(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(key, "must be a text");
    return v->get<std::string>();
}

std::optional<std::string> SimSection::OptionalText(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) Fail(key, "must be a text or null");
    std::string s = v->get<std::string>();
    if (s.empty()) return std::nullopt;
    return s;
}

std::string SimSection::Choice(std::string_view key, std::string fallback,
                               std::initializer_list<std::string_view> choices) const {
    // The fallback goes through the same check, so it must itself be one of the choices.
    std::string s = Text(key, std::move(fallback));
    std::string list;
    for (std::string_view c : choices) {
        if (s == c) return s;
        list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
    }
    // Fail never returns, which is why no return statement follows.
    Fail(key, "must be one of " + list + ", not \"" + s + "\"");
}

}  // namespace sdk
