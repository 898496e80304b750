// snapdoll-save show: what the player store would see in the data folder, as one JSON object:
// both records as the store reads them (null for a file that is not there yet) and the store's
// preferences with their defaults. Reads only; it creates no save file and no preferences.
#include <exception>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/Manager.h"
#include "data/SavePassPhrase.h"
#include "data/SaveSystem.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"

namespace {

using Json = nlohmann::ordered_json;
using Zorvin::Manager;

template <class T>
Json Record(const char* fileName, const std::string& pass) {
    // A file that decrypts to nothing is read by the store as a new record, so show that.
    if (!SaveSystem::Exists(fileName)) return nullptr;
    return Json(SaveSystem::Load<T>(fileName, "", pass).value_or(T{}));
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr
            << "snapdoll-save: show takes no arguments, only --data-dir DIR (see snapdoll-save --help)\n";
        return 2;
    }
    const std::string pass = SavePassPhrase();
    Json out = Json::object();
    out[Manager::kPlayerDataFile] = Record<Manager::PlayerData>(Manager::kPlayerDataFile, pass);
    out[Manager::kPlayerSettingsFile] = Record<Manager::PlayerSetting>(Manager::kPlayerSettingsFile, pass);

    // Opening the preferences would create their database, so an absent one reads as defaults.
    const bool havePrefs = std::filesystem::exists(engine::Paths::DataDir() / "prefs.sqlite");
    Json prefs = Json::object();
    for (const char* key : {Manager::kIsUseSkinKey, Manager::kLevelWinKey, Manager::kCountInitLevelKey})
        prefs[key] = havePrefs ? engine::PlayerPrefs::GetInt(key, 0) : 0;
    out["preferences"] = prefs;

    std::cout << out.dump(2) << '\n';
    return 0;
}
