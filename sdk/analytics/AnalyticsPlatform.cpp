/*
 * Converts between the platform's plain values and text. Dependency statuses are matched to their
 * names through one table, read by index in one direction and searched in the other. A remote
 * value stays the text it arrived as and is parsed anew at each typed read; text that does not fit
 * ends in Fail, which throws with the key and the text.
 */
#include "sdk/analytics/AnalyticsPlatform.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk {

namespace {
// Indexed by the enum's numeric value, so the order must match DependencyStatus; a name out of
// place would mislabel statuses in both directions.
constexpr std::string_view kStatusNames[] = {
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdating",
    "UnavailableUpdaterequired",
    "UnavailableOther",
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string_view Parameter::TypeName() const {
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "long";
        default:
            return "double";
    }
}

std::string_view ToString(DependencyStatus s) {
    return kStatusNames[static_cast<int>(s)];
}

std::optional<DependencyStatus> DependencyStatusFromString(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
        if (kStatusNames[i] == name) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

ConfigValue::ConfigValue(std::string key, std::string text, Source source)
    : key_(std::move(key)), text_(std::move(text)), source_(source) {}

void ConfigValue::Fail(std::string_view form) const {
    throw ConversionError("remote value " + key_ + " = '" + text_ + "' is not " + std::string(form));
}

bool ConfigValue::BooleanValue() const {
    // Letter case is folded but blanks are not trimmed, unlike in the number readers, so " true"
    // throws.
    const std::string t = Lower(text_);
    for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    for (std::string_view no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no) return false;
    Fail("a boolean");
}

double ConfigValue::DoubleValue() const {
    std::string_view t = Trim(text_);
    // from_chars accepts a leading minus but no plus, so "+5" is read as "5".
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    // from_chars reads the invariant form only: no thousands marks, no locale decimal comma.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The end check refuses leftovers such as "1.5x"; isfinite refuses "inf" and "nan", which
    // from_chars accepts.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) Fail("a number");
    return v;
}

std::int64_t ConfigValue::LongValue() const {
    std::string_view t = Trim(text_);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "2.5" stops at the point and throws; a number beyond 64 bits throws through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail("a whole number");
    return v;
}

}  // namespace sdk
