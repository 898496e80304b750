#include "sdk/ads/Activity.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace sdk::ads::Activity {
namespace {

struct State {
    int covers = 0;
    bool paused = false;  // the window is minimised
    engine::Event<bool> changed;
};
State& S() {
    static State s;
    return s;
}

// Hears the engine's pause notifications; lives outside the scenes.
class PauseRelay : public engine::Component {
    ENGINE_COMPONENT(PauseRelay)
public:
    void OnApplicationPause(bool paused) override {
        State& s = S();
        if (s.paused == paused) return;
        const bool before = foreground();
        s.paused = paused;
        if (foreground() != before) s.changed.Invoke(foreground());
    }
};

engine::Ref<PauseRelay>& Relay() {
    static engine::Ref<PauseRelay> relay;
    return relay;
}

void EnsureRelay() {
    if (Relay()) return;
    engine::GameObject* go = engine::GameObject::Create("App activity");
    engine::DontDestroyOnLoad(go);
    Relay() = go->AddComponent<PauseRelay>();
}

void Change(int delta) {
    State& s = S();
    const bool before = foreground();
    s.covers = std::max(0, s.covers + delta);
    if (foreground() != before) s.changed.Invoke(foreground());
}

}  // namespace

void Cover() {
    // The advertisement is another activity: it owns the pointer from now on, and a press the
    // app was following ends here.
    engine::Input::CancelPointer();
    Change(+1);
}
void Uncover() {
    Change(-1);
}
bool foreground() {
    return S().covers == 0 && !S().paused;
}

std::size_t Listen(std::function<void(bool)> listener) {
    EnsureRelay();
    return S().changed.AddListener(std::move(listener));
}
void Unlisten(std::size_t id) {
    S().changed.RemoveListener(id);
}

void Reset() {
    S().covers = 0;
    S().paused = false;
    S().changed.RemoveAllListeners();
}

}  // namespace sdk::ads::Activity
