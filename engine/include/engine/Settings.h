#pragma once
// Build settings of assets/settings.json (pass phrases, addresses, identifiers), each of which
// an environment variable may override. Values may be secrets: never log them.
#include <string>
#include <string_view>

namespace engine::Settings {

// The value of `key` in settings.json, or of `envVar` when that is set and not empty.
// Throws std::runtime_error naming the file and key when neither has it.
std::string GetString(std::string_view key, const char* envVar = nullptr);

// Forget the cached file (tests that switch assets folders).
void Reload();

}  // namespace engine::Settings
