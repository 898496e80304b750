#pragma once
// Readings the consent, review and resolver sections share: a fault given as a text (null or
// "" for none) and a number of seconds within a range.
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/sim/ServicesSim.h"

namespace sdk {

inline std::optional<std::string> OptionalText(const SimSection& s, std::string_view key) {
    const nlohmann::json* v = s.Find(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) throw std::runtime_error(s.Where(key) + " must be a text or null");
    std::string text = v->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

inline double Seconds(const SimSection& s, std::string_view key, double fallback, double max) {
    const double d = s.GetNumber(key, fallback);
    if (!(d >= 0 && d <= max)) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, max);
        throw std::runtime_error(s.Where(key) + " must be a number of seconds from 0 to " +
                                 std::string(buf, r.ptr));
    }
    return d;
}

// The size an event log is kept within ("log_max_bytes"): 4 MB unless the section says.
inline std::uint64_t LogMaxBytes(const SimSection& s) {
    return static_cast<std::uint64_t>(s.GetInt("log_max_bytes", 4 << 20, 64 << 10, 1 << 30));
}

}  // namespace sdk
