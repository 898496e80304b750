/*
 * Looks up text settings, taking a non-empty environment variable first and settings.json in the
 * assets folder otherwise. The file is parsed on the first lookup that needs it and kept until
 * Reload, so edits to it or a switch of assets folder go unnoticed before then.
 */
#include "engine/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/Paths.h"

namespace engine::Settings {
namespace {
std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}
// The result refers into the cache, so it must not be held across a Reload.
const nlohmann::json& File() {
    if (!Cache()) {
        const auto path = Paths::AssetsDir() / "settings.json";
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path.string() + ": cannot be read");
        try {
            Cache() = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(path.string() + ": not valid JSON: " + e.what());
        }
        if (!Cache()->is_object()) throw std::runtime_error(path.string() + ": must hold a JSON object");
    }
    return *Cache();
}
}  // namespace

std::string GetString(std::string_view key, const char* envVar) {
    // An override returns before File() runs, so it works even without a settings.json. A null
    // envVar means the key has no override.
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
