#include "engine/Settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "SettingsFile.h"
#include "engine/Json.h"
#include "engine/Paths.h"

namespace engine::Settings {
namespace {

// A settings file is a flat object of a few short texts; these bounds are far above that. The
// values may be secrets, so an error never quotes the text.
constexpr JsonLimits kLimits{.maxBytes = 1 << 20, .maxDepth = 16, .quoteText = false};

std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}
const nlohmann::json& File() {
    if (!Cache()) {
        const auto path = Paths::AssetsDir() / "settings.json";
        std::string text;
        try {
            text = Json::ReadFile(path, kLimits.maxBytes);
        } catch (const JsonError& e) {
            throw std::runtime_error(e.what());
        }
        Cache() = ParseSettings(text, path.string());
    }
    return *Cache();
}
}  // namespace

nlohmann::json ParseSettings(std::string_view text, const std::string& source) {
    nlohmann::json file;
    try {
        file = Json::Parse(text, source, kLimits);
    } catch (const JsonError& e) {
        throw std::runtime_error(e.what());
    }
    if (!file.is_object()) throw std::runtime_error(source + ": must hold a JSON object");
    return file;
}

std::string GetString(std::string_view key, const char* envVar) {
    if (envVar) {
        if (const char* v = std::getenv(envVar); v && *v) return v;
    }
    const auto& f = File();
    auto it = f.find(std::string(key));
    if (it == f.end() || !it->is_string())
        throw std::runtime_error((Paths::AssetsDir() / "settings.json").string() + ": field '" +
                                 std::string(key) + "' is missing or not a text");
    return it->get<std::string>();
}

void Reload() {
    Cache().reset();
}

}  // namespace engine::Settings
