#pragma once
// The one store of live tweens and their clocks.
//
// Slots live in a deque, so creating a tween from a callback never moves the slot whose
// callback is running. A slot is addressed by index and generation; killing bumps the
// generation, which makes every handle to it stale at once. Dead slots stay in the update list
// (skipped) until Compact runs after the update pass, and only then are their callbacks
// destroyed and the slot reused.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Tween.h"
#include "tween/TweenPlugin.h"

namespace engine {

// The private side of a handle, for the registry only.
struct TweenAccess {
    static Tween Make(std::uint32_t index, std::uint32_t generation) { return Tween(index, generation); }
    static std::uint32_t Index(const Tween& t) { return t.index_; }
    static std::uint32_t Generation(const Tween& t) { return t.generation_; }
};

}  // namespace engine

namespace engine::tween_detail {

struct Slot {
    enum class State : std::uint8_t { Free, Live, Dead };

    std::uint32_t generation = 1;
    State state = State::Free;
    bool started = false;
    bool delayDone = false;
    bool paused = false;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool finishing = false;  // writing its end value or running OnComplete
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: endless
    float duration = 0;
    float delay = 0;
    double elapsedDelay = 0;
    double position = 0;  // seconds into the current loop
    std::int64_t completedLoops = 0;
    const void* target = nullptr;
    std::unique_ptr<Plugin> plugin;  // none for a delayed call
    std::function<void()> onComplete;
};

class Registry {
public:
    static Registry& Get();

    Tween Create(std::unique_ptr<Plugin> plugin, float duration);
    // The live slot a handle names, or nullptr when the handle is stale.
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    Tween HandleOf(std::uint32_t index) const;

    void SetTarget(std::uint32_t index, const void* key);
    void Kill(std::uint32_t index, bool complete);
    int KillTarget(const void* key, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* key) const;
    std::size_t ActiveCount() const { return live_.size() - dead_; }

    void Update(float scaledDt, float unscaledDt);

private:
    struct Ref {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // Counts user code on the stack; nothing is destroyed while it is above zero.
    struct CallbackScope {
        explicit CallbackScope(Registry& r) : registry(r) { ++registry.callbackDepth_; }
        ~CallbackScope() { --registry.callbackDepth_; }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
        Registry& registry;
    };

    bool StillLive(Ref ref) const;
    void Advance(std::uint32_t index, float dt);
    void Startup(std::uint32_t index);
    void ApplyAt(std::uint32_t index, float t, std::int64_t loop);
    void Finish(std::uint32_t index);
    void MarkDead(std::uint32_t index);
    void Compact();
    void Unlink(std::uint32_t index, const void* key);

    std::deque<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> live_;  // update order: creation order
    std::unordered_map<const void*, std::vector<std::uint32_t>> byTarget_;
    std::size_t dead_ = 0;  // dead slots still in live_
    int callbackDepth_ = 0;
    bool updating_ = false;
};

}  // namespace engine::tween_detail
