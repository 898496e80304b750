#include "sdk/ads/Activity.h"

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"

namespace sdk::ads::Activity {
namespace {

struct State {
    int covers = 0;
    engine::Event<bool> changed;
};
State& S() {
    static State s;
    return s;
}

// Hears the app leave and come back, whatever the cause; lives outside the scenes.
class PauseRelay : public engine::Component {
    ENGINE_COMPONENT(PauseRelay)
public:
    void OnApplicationPause(bool paused) override { S().changed.Invoke(!paused); }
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

}  // namespace

void Cover() {
    // The advertisement is another activity: it owns the pointer from now on, and a press the
    // app was following ends here.
    engine::Input::CancelPointer();
    ++S().covers;
    engine::Application::EnterBackground();
}
void Uncover() {
    if (S().covers == 0) return;
    --S().covers;
    engine::Application::ReturnToForeground();
}
bool foreground() {
    return !engine::Application::isPaused();
}
int covers() {
    return S().covers;
}

std::size_t Listen(std::function<void(bool)> listener) {
    EnsureRelay();
    return S().changed.AddListener(std::move(listener));
}
void Unlisten(std::size_t id) {
    S().changed.RemoveListener(id);
}

void Reset() {
    S().changed.RemoveAllListeners();
    while (S().covers > 0) Uncover();
}

}  // namespace sdk::ads::Activity
