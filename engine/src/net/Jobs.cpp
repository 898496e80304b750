// A small fixed pool of workers with one queue in and one queue out. The pool lives behind a
// shared pointer that every worker holds, so a worker left behind by Shutdown (stuck in a name
// lookup) still has its queues when it wakes, and finishes into a pool nobody reads any more.
#include "engine/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"

namespace engine::Jobs {
namespace {

constexpr int kWorkers = 4;

struct Ticket {
    CancelToken token;
    std::weak_ptr<const Object*> owner;
    bool hasOwner = false;
    bool Dropped() const { return token.cancelled() || (hasOwner && owner.expired()); }
};

struct Task {
    Work work;
    Ticket ticket;
};

struct Finished {
    std::function<void()> deliver;
    std::string error;
    Ticket ticket;
};

struct Pool {
    std::mutex m;
    std::condition_variable wake;  // workers: a task arrived or the pool stops
    std::condition_variable idle;  // WaitIdle and Shutdown: a task finished
    std::deque<Task> queue;
    std::deque<Finished> finished;
    // Whether `finished` may hold something: looked at without the lock once a frame, so a
    // frame with nothing to hand over takes no lock and makes nothing.
    std::atomic<bool> anyFinished{false};
    std::vector<CancelToken> running;
    std::vector<std::thread> threads;
    bool stopping = false;
};

void WorkerLoop(const std::shared_ptr<Pool>& pool) {
    std::unique_lock lock(pool->m);
    for (;;) {
        pool->wake.wait(lock, [&] { return pool->stopping || !pool->queue.empty(); });
        if (pool->stopping) return;
        Task task = std::move(pool->queue.front());
        pool->queue.pop_front();
        pool->running.push_back(task.ticket.token);
        lock.unlock();

        Finished out{.ticket = task.ticket};
        if (!task.ticket.token.cancelled()) {
            try {
                out.deliver = task.work(task.ticket.token);
            } catch (const std::exception& e) {
                out.error = e.what();
            } catch (...) {
                out.error = "unknown error";
            }
        }
        task.work = nullptr;  // its captures die here, on the worker, outside the lock

        lock.lock();
        auto it = std::find(pool->running.begin(), pool->running.end(), task.ticket.token);
        if (it != pool->running.end()) pool->running.erase(it);
        if (!pool->stopping) {
            pool->finished.push_back(std::move(out));
            pool->anyFinished.store(true, std::memory_order_release);
        }
        pool->idle.notify_all();
        if (pool->stopping) {
            // Results of a stopped pool are dropped; let their captures go without the lock.
            lock.unlock();
            out = {};
            lock.lock();
        }
    }
}

// Never destroyed: a worker detached by Shutdown may outlive every static of the program.
std::shared_ptr<Pool>& Current() {
    static auto* pool = new std::shared_ptr<Pool>();
    return *pool;
}

struct Delivery final : Subsystem {
    // Results wait while the app is paused: no code of the app runs then.
    void PumpInput() override {
        if (!Application::isPaused()) Deliver();
    }
    void Shutdown() override { Jobs::Shutdown(); }
};

Delivery& DeliverySubsystem() {
    static Delivery d;
    return d;
}

std::shared_ptr<Pool> EnsurePool() {
    std::shared_ptr<Pool>& pool = Current();
    if (!pool) {
        pool = std::make_shared<Pool>();
        for (int i = 0; i < kWorkers; ++i) pool->threads.emplace_back([p = pool] { WorkerLoop(p); });
    }
    Loop::AddSubsystem(&DeliverySubsystem());
    return pool;
}

}  // namespace

Job Start(Work work, const Object* owner) {
    Ticket ticket;
    if (owner) {
        ticket.owner = owner->LifeToken();
        ticket.hasOwner = true;
    }
    const std::shared_ptr<Pool> pool = EnsurePool();
    {
        std::lock_guard lock(pool->m);
        pool->queue.push_back({std::move(work), ticket});
    }
    pool->wake.notify_one();
    return Job(ticket.token);
}

void Deliver() {
    if (!Current() || !Current()->anyFinished.load(std::memory_order_acquire)) return;
    const std::shared_ptr<Pool> pool = Current();
    std::deque<Finished> ready;
    {
        std::lock_guard lock(pool->m);
        ready.swap(pool->finished);
        pool->anyFinished.store(false, std::memory_order_relaxed);
    }
    for (Finished& f : ready) {
        if (f.ticket.Dropped()) continue;
        if (!f.error.empty()) {
            Debug::LogError("background job failed: " + f.error);
            continue;
        }
        if (!f.deliver) continue;
        try {
            f.deliver();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("background job result failed: ") + e.what());
        }
    }
}

int Pending() {
    const std::shared_ptr<Pool> pool = Current();
    if (!pool) return 0;
    std::lock_guard lock(pool->m);
    return static_cast<int>(pool->queue.size() + pool->running.size() + pool->finished.size());
}

bool WaitIdle(std::chrono::milliseconds limit) {
    const std::shared_ptr<Pool> pool = Current();
    if (!pool) return true;
    std::unique_lock lock(pool->m);
    return pool->idle.wait_for(lock, limit, [&] { return pool->queue.empty() && pool->running.empty(); });
}

void Shutdown(std::chrono::milliseconds limit) {
    std::shared_ptr<Pool> pool = std::exchange(Current(), nullptr);
    if (!pool) return;
    std::deque<Task> dropped;
    std::deque<Finished> undelivered;
    bool clean = false;
    {
        std::unique_lock lock(pool->m);
        pool->stopping = true;
        for (const Task& t : pool->queue) t.ticket.token.Cancel();
        for (const CancelToken& t : pool->running) t.Cancel();
        dropped.swap(pool->queue);
        undelivered.swap(pool->finished);
        pool->anyFinished.store(false, std::memory_order_relaxed);
        pool->wake.notify_all();
        clean = pool->idle.wait_for(lock, limit, [&] { return pool->running.empty(); });
    }
    for (std::thread& t : pool->threads) {
        if (clean)
            t.join();
        else
            t.detach();
    }
    pool->threads.clear();
    if (!clean) Debug::LogWarning("background jobs: a worker did not stop in time and was left to finish");
}

}  // namespace engine::Jobs
