#include "sdk/sim/After.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace sdk {
namespace {

class AfterRunner : public engine::Component {
    ENGINE_COMPONENT(AfterRunner)
public:
    struct Entry {
        float due;
        int frame;
        std::function<void()> fn;
    };
    std::vector<Entry> queue;

    void Update() override {
        const float now = engine::Time::realtimeSinceStartup();
        const int frame = engine::Time::frameCount();
        // Due entries leave the queue before any callback runs, since a callback may call After
        // and grow the vector being walked.
        std::vector<Entry> due;
        std::erase_if(queue, [&](Entry& e) {
            // The frame test holds back a zero delay: queued in frame 10, it is due at once but
            // runs in frame 11 at the earliest.
            if (e.frame >= frame || e.due > now) return false;
            due.push_back(std::move(e));
            return true;
        });
        for (Entry& e : due) {
            // One throwing callback is logged and the rest of the batch still runs.
            try {
                e.fn();
            } catch (const std::exception& ex) {
                engine::Debug::LogError(std::string("A stand-in SDK's completion failed: ") + ex.what());
            }
        }
    }
};

engine::Ref<AfterRunner>& Runner() {
    static engine::Ref<AfterRunner> runner;
    return runner;
}

}  // namespace

void After(float realSeconds, std::function<void()> fn) {
    if (!Runner()) {
        engine::GameObject* go = engine::GameObject::Create("SDK completions");
        engine::DontDestroyOnLoad(go);
        Runner() = go->AddComponent<AfterRunner>();
    }
    Runner()->queue.push_back(
        {engine::Time::realtimeSinceStartup() + realSeconds, engine::Time::frameCount(), std::move(fn)});
}

int AnswersDue() {
    if (!Runner()) return 0;
    const float now = engine::Time::realtimeSinceStartup();
    return static_cast<int>(std::count_if(Runner()->queue.begin(), Runner()->queue.end(),
                                          [now](const AfterRunner::Entry& e) { return e.due <= now; }));
}

void After(float realSeconds, std::function<void()> fn, const std::shared_ptr<int>& alive) {
    // A weak pointer, so a queued answer does not itself keep the token alive. An expired entry
    // stays queued until due, and AnswersDue counts it too.
    std::weak_ptr<int> weak = alive;
    After(realSeconds, [weak, fn = std::move(fn)] {
        if (!weak.expired() && fn) fn();
    });
}

}  // namespace sdk
