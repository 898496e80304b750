/*
 * Polls the keyboard every frame for chords that resize the window or wipe the saved data. Update
 * raises isAllowKeyCode when it takes a chord, acts on it and starts LockOut, which lowers the
 * flag after the pause and, following a wipe, loads the game scene. The first component to wake
 * becomes the instance and is kept across scene loads.
 */
#include "game/screens/qc/QC.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/screens/widgets/FPSDisplay.h"

namespace {

constexpr float kLockOutSeconds = 0.5f;
constexpr int kGameScene = 1;

bool Ctrl() {
    return engine::Input::GetKey("left ctrl") || engine::Input::GetKey("right ctrl");
}
bool Shift() {
    return engine::Input::GetKey("left shift") || engine::Input::GetKey("right shift");
}

struct SizeChord {
    const char* key;
    int width;
    int height;
};
// In the order they are tested, for Ctrl+Shift (full screen) and then Shift alone (windowed).
constexpr SizeChord kSizes[] = {
    {"f", 1920, 1080}, {"g", 1080, 1920}, {"v", 1080, 1080}, {"n", 1350, 1080}, {"b", 1080, 1350},
};

}  // namespace

void QC::Awake() {
    if (instance && instance.get() != this) {
        // Removes only the duplicate component; its object and the other components on it remain.
        engine::Destroy(this);
        return;
    }
    instance = this;
    // Passes the root, so a component placed deeper in a hierarchy keeps its parents across a
    // load.
    engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

QC* QC::Place() {
    engine::GameObject* go = engine::GameObject::Create("QC");
    auto* qc = go->AddComponent<QC>();
    go->AddComponent<FPSDisplay>();
    return qc;
}

void QC::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void QC::Update() {
    // Despite its name, the flag blocks the keys while it is true.
    if (isAllowKeyCode) return;
    const bool ctrl = Ctrl();
    const bool shift = Shift();
    if (!shift) return;
    if (ctrl) {
        for (const SizeChord& c : kSizes) {
            // GetKey is true for as long as the key is down, so a chord that is held fires again
            // after each lock-out.
            if (engine::Input::GetKey(c.key)) {
                isAllowKeyCode = true;
                SetResolution(c.width, c.height, true);
                StartCoroutine(LockOut(false));
                return;
            }
        }
        if (engine::Input::GetKey("c")) {
            isAllowKeyCode = true;
            ClearAllData();
            StartCoroutine(LockOut(true));
            return;
        }
    }
    // Reached with Shift alone in effect: with Ctrl down, the same keys have just been tested
    // above.
    for (const SizeChord& c : kSizes) {
        if (engine::Input::GetKey(c.key)) {
            isAllowKeyCode = true;
            SetResolution(c.width, c.height, false);
            StartCoroutine(LockOut(false));
            return;
        }
    }
}

engine::IEnumerator QC::LockOut(bool reloadGame) {
    // Waits in real time, so a paused or slowed game clock can't keep the keys locked.
    co_yield engine::WaitForSecondsRealtime{kLockOutSeconds};
    isAllowKeyCode = false;
    if (reloadGame) engine::SceneManager::LoadScene(kGameScene);
}

void QC::SetResolution(int width, int height, bool fullScreen) {
    lastResolution = {width, height, fullScreen};
    engine::Debug::Log("QC: screen " + std::to_string(width) + " x " + std::to_string(height) +
                       (fullScreen ? ", full screen" : ", windowed"));
    if (std::string why; !engine::Screen::SetResolution(width, height, fullScreen, &why))
        engine::Debug::LogWarning("QC: full screen refused: " + why);
}

void QC::ClearAllData() {
    engine::PlayerPrefs::DeleteAll();
    // The preferences live in a file of the data folder: let go of it before the sweep.
    engine::PlayerPrefs::Close();
    engine::Debug::Log("Delete All PlayerPrefs");

    const std::filesystem::path dir = engine::Paths::DataDir();
    std::error_code ec;
    // Entries are gathered first and deleted afterwards, so the folder isn't altered while it is
    // being iterated.
    std::vector<std::filesystem::path> files, folders;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string path = entry.path().string();
        // Applies to folders too: one with ".log" in its name is kept with all its contents.
        if (path.find(".log") != std::string::npos) continue;
        if (entry.is_directory(ec))
            folders.push_back(entry.path());
        else
            files.push_back(entry.path());
    }
    if (ec) engine::Debug::LogWarning("QC: cannot list " + dir.string() + ": " + ec.message());
    for (const auto& f : files) {
        // Each call resets the error code, so one failure is logged and the rest still go ahead.
        std::filesystem::remove(f, ec);
        if (ec)
            engine::Debug::LogWarning("QC: cannot delete " + f.string() + ": " + ec.message());
        else
            engine::Debug::Log("Clear file at: " + f.string());
    }
    for (const auto& d : folders) {
        std::filesystem::remove_all(d, ec);
        if (ec)
            engine::Debug::LogWarning("QC: cannot delete " + d.string() + ": " + ec.message());
        else
            engine::Debug::Log("Clear Folder at: " + d.string());
    }
}
