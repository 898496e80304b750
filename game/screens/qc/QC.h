#pragma once
// The quality-check component. A build whose scenes hold one is a quality-check build: the
// screens route to the full level list and the hide-UI button works while QC::instance exists.
// It also listens for key chords: Ctrl+Shift or Shift with F, G, V, N or B switch the window to
// fixed sizes (full screen with Ctrl), Ctrl+Shift+C wipes every saved preference and file and
// reloads the game scene. After a chord no other is taken for 0.5 s of real time.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

class QC : public engine::Component {
public:
    ENGINE_COMPONENT(QC)

    // The one component; it survives scene loads. A second one removes itself.
    static inline engine::Ref<QC> instance;

    bool isAllowKeyCode = false;  // true during a chord's lock-out

    // The window mode last asked for by a chord.
    struct Resolution {
        int width;
        int height;
        bool fullScreen;
    };
    static inline Resolution lastResolution{0, 0, false};

    // Resizes the game's window (full screen or windowed), or the headless screen.
    static void SetResolution(int width, int height, bool fullScreen);
    // Deletes every preference, then every file and folder directly in the data folder whose
    // path does not contain ".log", logging each.
    static void ClearAllData();

    // Makes this a quality-check build: a component on an object that survives the scene
    // changes, with the frame-time overlay beside it (the command line's --qc).
    static QC* Place();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::IEnumerator LockOut(bool reloadGame);
};
