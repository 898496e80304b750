// The tween clock: delay, start-up, loops and completion, and the bookkeeping that keeps all of
// it safe while callbacks create and kill tweens in the middle of a pass.
#include "tween/TweenRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace engine::tween_detail {

// Keeps tweens in reusable slots and moves them from Update, which hands each live, unpaused slot
// to Advance. That spends the delay, starts the plugin once, then either writes a progress through
// ApplyAt or ends the tween through Finish. A kill only marks the slot dead; Compact later unlinks
// it and puts it on the free list. Getters, setters and completion callbacks may re-enter the
// registry, so loops that run them use a snapshot or a fixed count, and check a slot again before
// relying on it.
Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

Tween Registry::Create(std::unique_ptr<Plugin> plugin, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // The generation has to survive the reset: Slot{} would set it back to 1, and an old handle
    // with generation 1 would match the new tween.
    const std::uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.state = Slot::State::Live;
    s.duration = duration;
    s.plugin = std::move(plugin);
    live_.push_back(index);
    return HandleOf(index);
}

Slot* Registry::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.generation == generation && s.state == Slot::State::Live ? &s : nullptr;
}

bool Registry::StillLive(Ref ref) const {
    const Slot& s = slots_[ref.index];
    return s.generation == ref.generation && s.state == Slot::State::Live;
}

void Registry::SetTarget(std::uint32_t index, const void* key) {
    Slot& s = slots_[index];
    if (s.target == key) return;
    if (s.target != nullptr) Unlink(index, s.target);
    s.target = key;
    if (key != nullptr) byTarget_[key].push_back(index);
}

void Registry::Unlink(std::uint32_t index, const void* key) {
    const auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    const auto pos = std::find(list.begin(), list.end(), index);
    // The last entry fills the gap, so a key's list loses creation order: removing 4 from {4, 7,
    // 9} leaves {9, 7}.
    if (pos != list.end()) {
        *pos = list.back();
        list.pop_back();
    }
    if (list.empty()) byTarget_.erase(it);
}

void Registry::Kill(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    // A setter that kills its own tween while Finish writes the end value would otherwise enter
    // Finish again.
    if (s.state != Slot::State::Live || s.finishing) return;
    if (complete) {
        Finish(index);
    } else {
        MarkDead(index);
    }
}

int Registry::KillTarget(const void* key, bool complete) {
    if (key == nullptr) return 0;
    const auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return 0;
    // Completion callbacks may add or kill tweens of the same key: work from a snapshot.
    std::vector<Ref> refs;
    for (const std::uint32_t index : it->second) {
        const Slot& s = slots_[index];
        if (s.state == Slot::State::Live && !s.finishing) refs.push_back({index, s.generation});
    }
    int killed = 0;
    for (const Ref ref : refs) {
        // An earlier callback in this loop may have killed this tween or given it another target.
        if (!StillLive(ref) || slots_[ref.index].target != key) continue;
        Kill(ref.index, complete);
        ++killed;
    }
    return killed;
}

int Registry::KillAll(bool complete) {
    std::vector<Ref> refs;
    refs.reserve(live_.size());
    for (const std::uint32_t index : live_) {
        const Slot& s = slots_[index];
        if (s.state == Slot::State::Live && !s.finishing) refs.push_back({index, s.generation});
    }
    int killed = 0;
    for (const Ref ref : refs) {
        if (!StillLive(ref)) continue;
        Kill(ref.index, complete);
        ++killed;
    }
    // Outside any pass and callback nothing can be running: release everything now.
    if (!updating_ && callbackDepth_ == 0) Compact();
    return killed;
}

bool Registry::IsTweening(const void* key) const {
    if (key == nullptr) return false;
    const auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return false;
    // Killed tweens stay in the key's list until Compact, so finding a list proves nothing by
    // itself.
    return std::any_of(it->second.begin(), it->second.end(),
                       [this](std::uint32_t index) { return slots_[index].state == Slot::State::Live; });
}

void Registry::Update(float scaledDt, float unscaledDt) {
    if (updating_ || callbackDepth_ > 0) {
        Debug::LogError("Tweening::Update: called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    // Tweens created during the pass are appended behind `count` and wait for the next one.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index because a callback that creates a tween can reallocate live_; it cannot
        // shrink here, as Compact waits for the pass to end.
        const std::uint32_t index = live_[i];
        const Slot& s = slots_[index];
        if (s.state != Slot::State::Live || s.paused) continue;
        Advance(index, s.ignoreTimeScale ? unscaledDt : scaledDt);
    }
    updating_ = false;
    Compact();
}

void Registry::Advance(std::uint32_t index, float dt) {
    Slot& s = slots_[index];
    const Ref self{index, s.generation};
    // A negative, infinite or NaN frame time counts as zero.
    double step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0;
    if (!s.delayDone) {
        s.elapsedDelay += step;
        if (s.elapsedDelay < s.delay) return;
        // Time beyond the delay goes to the first loop: with a delay of 0.5, 0.48 elapsed and a
        // step of 0.05, 0.03 is left.
        step = s.elapsedDelay - s.delay;
        s.delayDone = true;
    }
    const bool justStarted = !s.started;
    if (justStarted) {
        Startup(index);
        // The plugin's getter may have killed this tween.
        if (!StillLive(self)) return;
    }
    // Ends even an endless tween, and keeps the divisions below from dividing by zero.
    if (s.duration <= 0.0f) {
        Finish(index);
        return;
    }
    // The starting frame writes its value even when no time is left for it.
    if (step == 0.0 && !justStarted) return;
    s.position += step;
    if (s.position >= s.duration) {
        const double whole = std::floor(s.position / s.duration);
        // With duration 2, a position of 6.5 holds 3 whole loops; after 1 completed loop, a tween
        // of 4 loops finishes, while one of 5 goes on at position 0.5 with 4 completed.
        if (s.loops >= 0 && static_cast<double>(s.completedLoops) + whole >= s.loops) {
            Finish(index);
            return;
        }
        // An endless tween may be handed one absurd frame; keep the count representable.
        s.completedLoops += static_cast<std::int64_t>(std::min(whole, 1e15));
        s.position = std::fmod(s.position, static_cast<double>(s.duration));
    }
    ApplyAt(index, static_cast<float>(s.position / s.duration), s.completedLoops);
}

void Registry::Startup(std::uint32_t index) {
    Slot& s = slots_[index];
    s.started = true;
    if (s.plugin == nullptr) return;
    CallbackScope scope(*this);
    s.plugin->Startup(s.relative);
}

void Registry::ApplyAt(std::uint32_t index, float t, std::int64_t loop) {
    Slot& s = slots_[index];
    if (s.plugin == nullptr) return;
    // Odd loops run backwards, before easing: 0.25 into loop 1 is applied as 0.75.
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    const std::int64_t increment = s.loopType == LoopType::Incremental ? loop : 0;
    CallbackScope scope(*this);
    s.plugin->Apply(t, s.ease, increment);
}

void Registry::Finish(std::uint32_t index) {
    Slot& s = slots_[index];
    s.finishing = true;
    // A tween completed during its delay still has to read its start value first.
    if (!s.started) Startup(index);
    // The end of the last loop, or of the loop in progress when the tween is endless.
    const std::int64_t lastLoop = s.loops >= 0 ? std::max(s.loops - 1, 0) : s.completedLoops;
    // A yoyo of 2 loops ends in loop 1, where ApplyAt turns 1 into 0, so it stops on its start
    // value.
    ApplyAt(index, 1.0f, lastLoop);
    // Dead before onComplete runs, so the callback finds its own handle stale and cannot kill this
    // tween again.
    MarkDead(index);
    if (s.onComplete) {
        CallbackScope scope(*this);
        s.onComplete();
    }
}

void Registry::MarkDead(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.state != Slot::State::Live) return;
    s.state = Slot::State::Dead;
    // A counter that wraps skips 0 and goes on from 1.
    if (++s.generation == 0) s.generation = 1;
    ++dead_;
}

void Registry::Compact() {
    if (dead_ == 0) return;
    // Destroying a callback can run user destructors; do it after the books are straight.
    std::vector<std::unique_ptr<Plugin>> plugins;
    std::vector<std::function<void()>> callbacks;
    std::size_t kept = 0;
    // Survivors slide forward in place, which keeps their update order.
    for (const std::uint32_t index : live_) {
        Slot& s = slots_[index];
        if (s.state == Slot::State::Live) {
            live_[kept++] = index;
            continue;
        }
        if (s.target != nullptr) Unlink(index, s.target);
        s.target = nullptr;
        plugins.push_back(std::move(s.plugin));
        callbacks.push_back(std::move(s.onComplete));
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        s.onComplete = nullptr;
        s.state = Slot::State::Free;
        free_.push_back(index);
    }
    live_.resize(kept);
    dead_ = 0;
    // Keeps a destructor that calls KillAll or Update from starting a second Compact inside this
    // one.
    CallbackScope scope(*this);
    plugins.clear();
    callbacks.clear();
}

Tween Registry::HandleOf(std::uint32_t index) const {
    return TweenAccess::Make(index, slots_[index].generation);
}

}  // namespace engine::tween_detail
