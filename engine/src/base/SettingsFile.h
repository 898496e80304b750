#pragma once
// The parse behind engine::Settings, apart from the file and the cache (for the fuzzer).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::Settings {

// The settings object of `text`; throws std::runtime_error naming `source` when it is not one.
nlohmann::json ParseSettings(std::string_view text, const std::string& source);

}  // namespace engine::Settings
