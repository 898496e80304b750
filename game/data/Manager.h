#pragma once
// The player store: the one place where progress and settings live. Progress and settings are
// two encrypted save files ("PlayerData", "PlayerSettings" in the data folder); the skin switch
// and two counters are preferences.
//
// Nothing about progress is cached: every read of Level, PlayedLevels, SkinId or UnlockedSkins
// decrypts and parses the file again, and every write loads, changes and rewrites it. Lists come
// out as copies, so a caller that changes one must write it back. The settings record is held
// in memory (`playerSetting`) for the whole run and written whenever a switch flips.
//
// Reads and writes of an unreadable file (damaged, another pass phrase) throw SaveError naming
// the file and leave it as it is. Only waking deals with such a file: it is moved aside as
// "<name>.txt.corrupt-<yyyymmdd-hhmmss>", the reason logged as an error, and a new record
// started, so the game still opens. Waking also deletes the temporary files of saves that an
// earlier run was killed in the middle of (the save itself is then the one before).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/data/PlayerData.h"

namespace Zorvin {

class Manager : public engine::Component {
    ENGINE_COMPONENT(Manager)
public:
    using PlayerData = ::Zorvin::PlayerData;
    using PlayerSetting = ::Zorvin::PlayerSetting;

    static constexpr const char* kPlayerDataFile = "PlayerData";
    static constexpr const char* kPlayerSettingsFile = "PlayerSettings";
    static constexpr const char* kIsUseSkinKey = "IsUseSkin";
    static constexpr const char* kLevelWinKey = "LevelWon";
    static constexpr const char* kCountInitLevelKey = "CountInitLevel";
    static constexpr int TotalLevel = 108;

    static inline engine::Ref<Manager> instance;

    // A default record from construction; loaded or created on wake.
    PlayerSetting playerSetting;

    // Preferences.
    bool IsUseSkin() const;
    void SetIsUseSkin(bool use);
    int LevelWin() const;
    void SetLevelWin(int count);
    int CountInitLevel() const;
    void SetCountInitLevel(int count);

    // Progress file; reads give a new record's values while the file does not exist.
    int Level() const;
    void SetLevel(int level);  // negative levels are stored as 0
    std::vector<int> PlayedLevels() const;
    void SetPlayedLevels(const std::vector<int>& levels);
    int SkinId() const;
    void SetSkinId(int id);
    std::vector<int> UnlockedSkins() const;
    void SetUnlockedSkins(const std::vector<int>& ids);

    // The in-memory settings.
    bool isMuteSound() const { return playerSetting.isMuteSound; }
    bool isMuteMusic() const { return playerSetting.isMuteMusic; }
    bool isOffVibration() const { return playerSetting.isOffVibration; }
    // The hub's notification switch; false while there is no hub.
    bool isNotification() const;

    // Each flips one switch, stores the settings file, applies it and returns the new value.
    bool SetSound();
    bool SetMusic();
    bool SetVibration();
    // Flips the hub's notification switch; without a hub nothing changes and the result is false.
    bool SetNotification();

    // The progress record as the store reads it, and a write of the whole record.
    static PlayerData LoadPlayerData();
    static void SavePlayerData(const PlayerData& data);
    // Loads the record, lets `change` edit it and saves it in one write: changes that belong
    // together (a win's Level and PlayedLevels) reach the file together or not at all.
    static void ChangePlayerData(const std::function<void(PlayerData&)>& change);

    void Awake() override;

    // Those the store tells of a change sit above it and fill these in when they wake: the audio
    // controller applies the sound and music switches, the monetization hub hears that the saved
    // records are loaded and lends its notification switch. An empty hook is no one there.
    struct Hooks {
        std::function<void()> soundSwitched;
        std::function<void()> musicSwitched;
        std::function<void()> loaded;
        std::function<bool()> notification;
        std::function<void(bool)> setNotification;
    };
    static inline Hooks hooks;

private:
    void SavePlayerSettings();
    // Wake-time check of one save file: an unreadable one is moved aside and false returned.
    template <class T>
    static bool LoadOrSetAside(const char* fileName, T& record);
    static std::filesystem::path SetAside(const std::filesystem::path& file);
};

}  // namespace Zorvin
