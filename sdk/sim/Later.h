#pragma once
// How the stand-ins answer asynchronously: `fn` runs on the main thread in the next frame, like
// an SDK's callback moved to the main thread, and not at all once `owner` (the asking
// component, when given) or the stand-in (`alive`) is gone. It rides the frame clock, not a
// worker, so a test that steps frames sees each answer at the same frame every run.
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "sdk/sim/After.h"

namespace sdk {

inline void Later(std::function<void()> fn, const std::shared_ptr<int>& alive,
                  const engine::Object* owner = nullptr) {
    std::weak_ptr<const engine::Object*> ownerAlive;
    if (owner) ownerAlive = owner->LifeToken();
    After(
        0,
        [fn = std::move(fn), ownerAlive, hasOwner = owner != nullptr] {
            if (hasOwner && ownerAlive.expired()) return;
            if (fn) fn();
        },
        alive);
}

}  // namespace sdk
