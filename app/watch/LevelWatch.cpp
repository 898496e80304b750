/*
 * Drives one level from its file, first starting it and then remaking it on changes. Update waits
 * for the game's singletons, calls Begin once, and from then on polls the inotify descriptor each
 * frame. A descriptor of -1 means that nothing is watched, so every failed setup step simply
 * leaves it there. Loader errors end up in ShowError, and the next successful Reload clears them.
 */
#include "app/watch/LevelWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/screens/Theme.h"
#include "game/screens/UIHome.h"

namespace Zorvin {

using RagdollBreak::GameplayController;

LevelWatch* LevelWatch::Launch(int level, bool watch) {
    engine::GameObject* go = engine::GameObject::Create("LevelWatch");
    engine::DontDestroyOnLoad(go);
    auto* w = go->AddComponent<LevelWatch>();
    w->level = level;
    w->watch = watch;
    return w;
}

void LevelWatch::Start() {
    // Launch has already kept its own object; this also covers a driver placed under another
    // object, where the root is what must be kept.
    engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void LevelWatch::OnDestroy() {
    // Closing the descriptor also drops its folder watch. The reset to -1 keeps a repeated call
    // from closing a number that has since been reused.
    if (inotify_ >= 0) ::close(inotify_);
    inotify_ = -1;
}

bool LevelWatch::overlayShown() const {
    return overlay_ && overlay_->activeSelf();
}

void LevelWatch::Update() {
    if (!started_) {
        // Once the game scene is up and has started (its first level, or the home screen).
        if (!GameplayController::instance || !Manager::instance) return;
        // Set before Begin, so a level that fails to start is not tried again every frame.
        started_ = true;
        Begin();
        return;
    }
    // Changed empties the whole queue, so several events from one save seen in the same frame
    // cause a single reload.
    if (inotify_ >= 0 && Changed()) Reload();
}

// Relies on Update having checked that the controller exists.
void LevelWatch::Begin() {
    GameplayController* g = GameplayController::instance.get();
    try {
        g->Init(level);
        if (UIHome* home = UIHome::instance.get()) home->DisplayPanelHome(false);
    } catch (const std::exception& e) {
        engine::Debug::LogError("--level " + std::to_string(level) + ": " + e.what());
        // Without watching, a level that fails to start ends the program. With it, setup goes on,
        // so that a corrected save can still bring the level up.
        if (!watch) {
            engine::Application::Quit();
            return;
        }
        ShowError(e.what());
    }
    if (!watch) return;
    try {
        file_ = engine::Resources::Find("levels/Level_" + std::to_string(level), {".tmj"});
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("--watch: ") + e.what());
        return;
    }
    // Non-blocking, because Changed reads on the frame loop until the queue is empty and would
    // otherwise freeze the game there.
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::string dir = file_.parent_path().string();
    if (inotify_ < 0 ||
        ::inotify_add_watch(inotify_, dir.c_str(),
                            IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE) < 0) {
        engine::Debug::LogError("--watch: " + dir + " cannot be watched: " + std::strerror(errno));
        if (inotify_ >= 0) ::close(inotify_);
        inotify_ = -1;
        return;
    }
    engine::Debug::Log("--watch: level " + std::to_string(level) + " is made again when " + file_.string() +
                       " changes");
}

bool LevelWatch::Changed() {
    const std::string name = file_.filename().string();
    bool changed = false;
    // The alignment is needed for reading the bytes as inotify_event, and the size is far above
    // the 272 bytes that the longest file name can take.
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
        if (n <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // A file just created is still being written: its close or rename comes next.
            if (e->len > 0 && name == e->name && !(e->mask & IN_CREATE)) changed = true;
            // The name is padded with zeros and len counts them: Level_3.tmj takes 16 bytes after
            // the 16 byte header, so the next event starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    return changed;
}

void LevelWatch::Reload() {
    GameplayController* g = GameplayController::instance.get();
    if (!g) return;
    try {
        g->ReloadLevel(level);
    } catch (const std::exception& e) {
        // The level on screen stays as it was.
        engine::Debug::LogWarning(std::string("--watch: ") + e.what());
        ShowError(e.what());
        return;
    }
    // Reached only when the reload did not throw. The overlay is hidden rather than destroyed, and
    // ShowError uses it again.
    ++reloads_;
    error_.clear();
    if (overlay_) overlay_->SetActive(false);
    engine::Debug::Log("--watch: level " + std::to_string(level) + " made again from " + file_.string());
}

void LevelWatch::BuildOverlay() {
    // A canvas of its own, over the screens, kept with the driver.
    engine::GameObject* canvasObj = engine::GameObject::Create("LevelWatchOverlay", transform());
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    engine::RectTransform* panel =
        Theme::NewRect(canvasObj->transform(), "Error", {0.5f, 1}, {0, -360}, {1020, 420});
    auto* back = panel->gameObject()->AddComponent<engine::Image>();
    back->color = engine::Color{0.55f, 0.05f, 0.08f, 0.92f};
    // Neither the panel nor its text takes touches, so the level underneath stays playable while
    // the error is shown.
    back->raycastTarget = false;
    text_ = Theme::AddText(Theme::NewRect(panel->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {960, 380}), "",
                           34, engine::Color::white(), engine::TextAnchor::MiddleLeft, false);
    text_->raycastTarget = false;
    overlay_ = canvasObj;
}

void LevelWatch::ShowError(const std::string& message) {
    error_ = message;
    if (!overlay_) BuildOverlay();
    if (text_)
        text_->text = "The level file does not load; the level on screen is the last that did.\n\n" + message;
    overlay_->SetActive(true);
}

}  // namespace Zorvin
