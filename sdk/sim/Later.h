#pragma once
// How the stand-ins answer asynchronously: `fn` runs on the main thread in a later frame, like
// an SDK's callback moved to the main thread, and not at all once `owner` (the asking
// component, when given) or the stand-in (`alive`) is gone.
#include <functional>
#include <memory>

#include "engine/Jobs.h"

namespace sdk {

inline void Later(std::function<void()> fn, const std::shared_ptr<int>& alive,
                  const engine::Object* owner = nullptr) {
    std::weak_ptr<int> weak = alive;
    engine::Jobs::Run([](const engine::Jobs::CancelToken&) { return 0; },
                      [fn = std::move(fn), weak](int) {
                          if (!weak.expired() && fn) fn();
                      },
                      owner);
}

}  // namespace sdk
