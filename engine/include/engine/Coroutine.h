#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning IEnumerator that
// `co_yield`s what it waits for:
//   co_yield nullptr;                        // the next frame
//   co_yield WaitForSeconds{2};              // game time: frozen while the time scale is 0
//   co_yield WaitForSecondsRealtime{2};      // real time
//   co_yield WaitUntil{[&] { return ok; }};  // tested every frame
//   co_yield WaitForEndOfFrame{};            // after rendering, this frame
// Start one with Component::StartCoroutine; it runs at once up to its first yield and ends
// with its component (disabled, deactivated or destroyed). A lambda coroutine must not
// capture: its captures die with the lambda. Pass what it needs as parameters by value.
// GCC 12 destroys a capturing lambda written inside a co_yield expression twice: make such a
// wait in a function that returns the YieldInstruction, or in a named local, and yield that.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
struct WaitForEndOfFrame {};

using YieldInstruction = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitUntil,
                                      WaitWhile, WaitForEndOfFrame>;

class IEnumerator {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;
        IEnumerator get_return_object() { return IEnumerator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction y) {
            current = std::move(y);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            current = std::monostate{};
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    IEnumerator() = default;
    explicit IEnumerator(Handle h) : h_(h) {}
    IEnumerator(IEnumerator&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    IEnumerator& operator=(IEnumerator&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    IEnumerator(const IEnumerator&) = delete;
    IEnumerator& operator=(const IEnumerator&) = delete;
    ~IEnumerator() { Destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // Runs to the next yield; returns false when the routine has ended. Rethrows its error.
    bool MoveNext() {
        if (Done()) return false;
        h_.resume();
        if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, {}));
        return !h_.done();
    }
    const YieldInstruction& Current() const { return h_.promise().current; }

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Names a started routine so it can be stopped. Stale handles are harmless.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
