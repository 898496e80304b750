#pragma once
// The program's --level N and --watch, for designers: the game starts level N and, watching,
// makes it again whenever its file changes on disk, with the camera left where it is. The
// level's folder is watched (inotify), so an editor that saves by writing a new file and
// renaming it over the old one is seen too. A file that no longer loads leaves the level on
// screen as it was and shows why in an overlay (the loader's message: file, object, field)
// until a save that loads.
#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class LevelWatch : public engine::Component {
    ENGINE_COMPONENT(LevelWatch)
public:
    // Places the driver, kept across scenes, that starts `level` once the game scene is up and,
    // with `watch`, then watches its file.
    static LevelWatch* Launch(int level, bool watch);

    int level = 1;
    bool watch = false;

    // The file watched (empty before the level started or without --watch).
    const std::filesystem::path& file() const { return file_; }
    // Why the file on disk does not load, as the overlay shows it; empty when it loads.
    const std::string& error() const { return error_; }
    bool overlayShown() const;
    // Times the level was made again from its file.
    int reloads() const { return reloads_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    // Drains the watch: whether the level's file was written, replaced or removed since.
    bool Changed();
    void Reload();
    void BuildOverlay();
    void ShowError(const std::string& message);

    int inotify_ = -1;
    bool started_ = false;
    std::filesystem::path file_;
    std::string error_;
    int reloads_ = 0;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Text> text_;
};

}  // namespace Zorvin
