// snapdoll-save show: what the player store would see in the data folder, as one JSON object:
// both records as the store reads them (null for a file that is not there yet) and the store's
// preferences with their defaults. Reads only: it creates nothing (not even the data folder)
// and changes nothing there. Preferences that cannot be read show as null, with the reason on
// standard error and exit status 1, and the records are still shown.
#include <exception>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/data/Manager.h"
#include "game/data/SavePassPhrase.h"
#include "game/data/SaveSystem.h"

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

    int code = 0;
    Json prefs = Json::object();
    try {
        const auto stored = engine::PlayerPrefs::ReadFile(engine::Paths::DataDirPath() / "prefs.sqlite");
        for (const char* key : {Manager::kIsUseSkinKey, Manager::kLevelWinKey, Manager::kCountInitLevelKey}) {
            // As the store reads them: a key of another kind gives the default.
            int value = 0;
            if (stored)
                if (const auto it = stored->find(key); it != stored->end())
                    if (const int* stored_int = std::get_if<int>(&it->second)) value = *stored_int;
            prefs[key] = value;
        }
    } catch (const std::exception& e) {
        std::cerr << "snapdoll-save: " << e.what() << "; the records are shown without the preferences\n";
        prefs = nullptr;
        code = 1;
    }
    out["preferences"] = prefs;

    std::cout << out.dump(2) << '\n';
    return code;
}
