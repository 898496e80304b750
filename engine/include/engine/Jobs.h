#pragma once
// Blocking work off the main thread. A job's work runs on one of a few worker threads; what it
// returns runs on the main thread at the start of a later frame (the input phase of the loop),
// in the order the jobs finished. So a caller never sees its result inside the call that
// started the job, and game state is only ever touched by the main thread.
//
//   engine::Jobs::Run(
//       [host](const engine::Jobs::CancelToken&) { return SlowLookup(host); },  // worker
//       [this](Answer a) { Use(a); },                                           // main thread
//       this);  // nothing is delivered once this component is gone
//
// The work must not touch scene objects, preferences or the log sink: it gets copies of what it
// needs and hands back a value. A job that throws has its error logged on the main thread.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {
class Object;

namespace Jobs {

// Shared between a job and whoever may stop it. Long work polls cancelled() and returns early.
class CancelToken {
public:
    CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    bool cancelled() const { return flag_->load(std::memory_order_relaxed); }
    void Cancel() const { flag_->store(true, std::memory_order_relaxed); }
    bool operator==(const CancelToken&) const = default;  // the same job

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Names a started job. Cancel() on the main thread guarantees its result is never delivered;
// the work itself stops only when it polls the token.
class Job {
public:
    Job() = default;
    explicit Job(CancelToken token) : token_(std::move(token)), valid_(true) {}
    void Cancel() const {
        if (valid_) token_.Cancel();
    }
    bool cancelled() const { return valid_ && token_.cancelled(); }
    explicit operator bool() const { return valid_; }
    const CancelToken& token() const { return token_; }

private:
    CancelToken token_;
    bool valid_ = false;
};

// The work returns what the main thread should run with its result (or an empty function).
using Work = std::function<std::function<void()>(const CancelToken&)>;

// Starts `work` on a worker. `owner`, when given, must be alive now; once it is destroyed the
// job delivers nothing.
Job Start(Work work, const Object* owner = nullptr);

// Typed form: `work(token)` returns an R on the worker, `done(R)` runs on the main thread.
template <class WorkFn, class DoneFn>
Job Run(WorkFn work, DoneFn done, const Object* owner = nullptr) {
    using R = std::invoke_result_t<WorkFn&, const CancelToken&>;
    return Start(
        [work = std::move(work),
         done = std::move(done)](const CancelToken& token) mutable -> std::function<void()> {
            auto result = std::make_shared<R>(work(token));
            return [done, result] { done(std::move(*result)); };
        },
        owner);
}

// Runs, on the calling (main) thread, what finished since the last call. The loop calls this
// once per frame; tests and tools without a loop may call it themselves.
void Deliver();

// Jobs started and not yet delivered or dropped.
int Pending();

// Blocks until no job is queued or running (finished results may still wait for Deliver);
// false when `limit` passed first. For tests and tools, never for a frame of the game.
bool WaitIdle(std::chrono::milliseconds limit);

// Cancels every job, drops what was not delivered and joins the workers. Work that polls its
// token (the engine's lookups and transfers look at it every few milliseconds) stops at once;
// work stuck in a call it cannot leave is waited for at most `limit`, then left to finish on
// its own: it delivers nothing and nothing of the program waits for it or reads what it
// leaves. Jobs started afterwards get fresh workers. The loop's Reset and the program's exit
// call this, so a run ends within a frame or two of its last one.
void Shutdown(std::chrono::milliseconds limit = std::chrono::milliseconds(50));

}  // namespace Jobs
}  // namespace engine
