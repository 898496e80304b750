/*
 * Keeps progress and settings behind one component, passing the records to SaveSystem under one
 * pass phrase and the small values to the preferences. Progress setters load the whole record,
 * change one member and write it all back, while the settings switches work on a copy of the
 * record in memory. Awake has to run first: it checks both files, replaces what cannot be read and
 * then calls the loaded hook. After a sound or music switch the matching hook is called, if one is
 * filled.
 */
#include "game/data/Manager.h"

#include <optional>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/data/SavePassPhrase.h"
#include "game/data/SaveSystem.h"

namespace Zorvin {
namespace {

namespace fs = std::filesystem;
namespace Prefs = engine::PlayerPrefs;

}  // namespace

bool Manager::IsUseSkin() const {
    // Kept as an integer, 0 or 1; another non-zero value also reads as true.
    return Prefs::GetInt(kIsUseSkinKey, 0) != 0;
}
void Manager::SetIsUseSkin(bool use) {
    Prefs::SetInt(kIsUseSkinKey, use ? 1 : 0);
}
int Manager::LevelWin() const {
    return Prefs::GetInt(kLevelWinKey, 0);
}
void Manager::SetLevelWin(int count) {
    Prefs::SetInt(kLevelWinKey, count);
}
int Manager::CountInitLevel() const {
    return Prefs::GetInt(kCountInitLevelKey, 0);
}
void Manager::SetCountInitLevel(int count) {
    Prefs::SetInt(kCountInitLevelKey, count);
}

Manager::PlayerData Manager::LoadPlayerData() {
    // Only an empty result becomes a default record. A SaveError passes through, so a setter stops
    // before it can overwrite a file it could not read.
    return SaveSystem::Load<PlayerData>(kPlayerDataFile, "", SavePassPhrase()).value_or(PlayerData{});
}

void Manager::SavePlayerData(const PlayerData& data) {
    SaveSystem::Save(data, kPlayerDataFile, "", SavePassPhrase());
}

void Manager::ChangePlayerData(const std::function<void(PlayerData&)>& change) {
    PlayerData data = LoadPlayerData();
    // If the callback throws, the save below is not reached and the file keeps its old record.
    change(data);
    SavePlayerData(data);
}

int Manager::Level() const {
    return LoadPlayerData().Level;
}

void Manager::SetLevel(int level) {
    PlayerData data = LoadPlayerData();
    // A level of -3 is stored as 0; there is no upper limit here.
    data.Level = level < 0 ? 0 : level;
    SavePlayerData(data);
}

std::vector<int> Manager::PlayedLevels() const {
    return LoadPlayerData().PlayedLevels;
}

void Manager::SetPlayedLevels(const std::vector<int>& levels) {
    PlayerData data = LoadPlayerData();
    data.PlayedLevels = levels;
    SavePlayerData(data);
}

int Manager::SkinId() const {
    return LoadPlayerData().SkinId;
}

void Manager::SetSkinId(int id) {
    PlayerData data = LoadPlayerData();
    data.SkinId = id;
    SavePlayerData(data);
}

std::vector<int> Manager::UnlockedSkins() const {
    return LoadPlayerData().UnlockedSkins;
}

void Manager::SetUnlockedSkins(const std::vector<int>& ids) {
    PlayerData data = LoadPlayerData();
    data.UnlockedSkins = ids;
    SavePlayerData(data);
}

bool Manager::isNotification() const {
    return hooks.notification && hooks.notification();
}

// The switches change the record in memory only once the file holds the new value, so a failed
// save leaves the screen, the file and the audio agreeing.
bool Manager::SetSound() {
    PlayerSetting next = playerSetting;
    next.isMuteSound = !next.isMuteSound;
    SaveSystem::Save(next, kPlayerSettingsFile, "", SavePassPhrase());
    playerSetting = next;
    // Called after the record has changed, because the audio controller's callback reads the new
    // value back from this store.
    if (hooks.soundSwitched) hooks.soundSwitched();
    return playerSetting.isMuteSound;
}

bool Manager::SetMusic() {
    PlayerSetting next = playerSetting;
    next.isMuteMusic = !next.isMuteMusic;
    SaveSystem::Save(next, kPlayerSettingsFile, "", SavePassPhrase());
    playerSetting = next;
    if (hooks.musicSwitched) hooks.musicSwitched();
    return playerSetting.isMuteMusic;
}

bool Manager::SetVibration() {
    PlayerSetting next = playerSetting;
    next.isOffVibration = !next.isOffVibration;
    SaveSystem::Save(next, kPlayerSettingsFile, "", SavePassPhrase());
    playerSetting = next;
    // True means vibration is now off.
    return playerSetting.isOffVibration;
}

bool Manager::SetNotification() {
    if (!hooks.notification) return false;
    const bool on = !hooks.notification();
    hooks.setNotification(on);
    // This is the value asked for; it is not read back from the hub.
    return on;
}

void Manager::SavePlayerSettings() {
    SaveSystem::Save(playerSetting, kPlayerSettingsFile, "", SavePassPhrase());
}

void Manager::Awake() {
    engine::Time::SetTargetFrameRate(60);
    if (!instance) instance = this;

    for (const fs::path& stale : SaveSystem::RemoveStaleTemporaries())
        engine::Debug::LogWarning("removed " + stale.string() + ", left by a save that was cut short");

    // A file that does not exist skips LoadOrSetAside, so a first run logs no error. Both cases
    // end with defaults in memory and in a new file.
    if (!SaveSystem::Exists(kPlayerSettingsFile) || !LoadOrSetAside(kPlayerSettingsFile, playerSetting)) {
        playerSetting = PlayerSetting{};
        SavePlayerSettings();
    }
    // Loaded only to prove that the file can be read; the record is then dropped, since progress
    // is not cached.
    PlayerData progress;
    if (!SaveSystem::Exists(kPlayerDataFile) || !LoadOrSetAside(kPlayerDataFile, progress))
        SavePlayerData(PlayerData{});

    if (hooks.loaded) hooks.loaded();
}

// Changes the record only on success. An empty result and a SaveError both count as unreadable and
// lead to the same move and log entry.
template <class T>
bool Manager::LoadOrSetAside(const char* fileName, T& record) {
    const std::string pass = SavePassPhrase();
    const fs::path file = SaveSystem::PathOf(fileName);
    std::string reason;
    try {
        if (std::optional<T> loaded = SaveSystem::Load<T>(fileName, "", pass)) {
            record = *loaded;
            return true;
        }
        reason = "it holds no record";
    } catch (const SaveError& e) {
        reason = e.reason();
    }
    const fs::path aside = SetAside(file);
    engine::Debug::LogError(file.string() + " cannot be read (" + reason + "); moved aside to " +
                            aside.filename().string() + " and a new record started");
    return false;
}

fs::path Manager::SetAside(const fs::path& file) {
    // A failed move must throw instead of returning: the caller would otherwise go on to save a
    // new record over the file that could not be moved.
    try {
        return engine::Paths::MoveAside(file);
    } catch (const std::runtime_error& e) {
        throw SaveError(file, std::string("cannot be read, and ") + e.what());
    }
}

}  // namespace Zorvin
