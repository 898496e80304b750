#pragma once
// Everything the scene core keeps: scenes, the template store, start and destroy queues,
// routines, the clock. One per process; the loop drives it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

namespace engine {

struct Routine {
    std::uint64_t id;
    Ref<Component> owner;
    Component* ownerRaw;
    IEnumerator body;
    int startFrame;
    // Game or real time, by kind, in the clock's own precision: a wait of the same length ends on
    // the same frame whether it starts early or late in the run.
    double resumeAt = 0;
    enum Kind { NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame } kind = NextFrame;
    std::function<bool()> condition;
    bool dead = false;
};

struct Invocation {
    Ref<Component> owner;
    Component* ownerRaw;
    float at;
    std::function<void()> fn;
    bool dead = false;
};

struct DelayedDestroy {
    Ref<Object> target;
    float at;
};

// The components that one per-frame call goes to: those whose class overrides it, from their
// OnEnable to their OnDisable, in creation order. A walk may enable, disable, create and destroy
// components: a removed entry is left empty until no walk is under way, an entry added behind
// the walk's position is met later in the same walk, and components newer than the walk are
// not met at all.
struct PassList {
    struct Entry {
        std::uint64_t sequence;
        Component* component;  // null once removed
    };
    std::vector<Entry> entries;  // by sequence
    std::size_t holes = 0;
    std::vector<std::size_t*> walks;  // where each walk under way stands

    void Add(Component* c);
    void Remove(const Component* c);
    void Clear();
    std::size_t size() const { return entries.size() - holes; }

    // Calls visit(c) for each component listed, up to sequence `newest`.
    template <class F>
    void Walk(std::uint64_t newest, F&& visit) {
        std::size_t i = 0;
        struct Guard {
            PassList& list;
            ~Guard() {
                list.walks.pop_back();
                if (list.walks.empty() && list.holes > 0) list.Compact();
            }
        } guard{*this};
        walks.push_back(&i);
        for (; i < entries.size(); ++i) {
            const Entry e = entries[i];
            if (e.sequence > newest) break;
            if (e.component) visit(e.component);
        }
    }

private:
    std::size_t Find(std::uint64_t sequence) const;
    void Compact();
};

struct World {
    static World& Get() {
        static World w;
        return w;
    }

    // Clock.
    double realTime = 0, unscaledTime = 0, gameTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double fixedAccumulator = 0;
    int frameCount = 0;
    // Replays (Loop.h): where the frame stands, what waits for a point of it, the clock.
    Loop::FramePoint point;
    struct PointCall {
        Loop::FramePoint point;
        std::function<void()> fn;
    };
    std::vector<PointCall> pointCalls;
    Loop::GameClock gameClock;
    int undrawnFrames = 0;
    // Marks the part of the frame under way; at the end of a part, runs what waits for it.
    void Enter(Loop::Phase phase, int step = 0) { point = {phase, step}; }
    void Passed(Loop::Phase phase, int step = 0);
    int targetFrameRate = -1;
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; [0] survives scene changes
    Scene* activeScene = nullptr;
    Scene* building = nullptr;  // the scene whose builder runs now
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<Subsystem*> subsystems;
    // Calls fn on each subsystem listed when the walk began that is still listed: the calls may
    // add or remove subsystems (one that is a component leaves when destroyed).
    template <class F>
    void EachSubsystem(F&& fn) {
        constexpr std::size_t kOnStack = 16;
        const std::size_t n = subsystems.size();
        std::array<Subsystem*, kOnStack> small;
        std::vector<Subsystem*> large;
        Subsystem** now = small.data();
        if (n > kOnStack) {
            large = subsystems;
            now = large.data();
        } else {
            std::copy(subsystems.begin(), subsystems.end(), small.begin());
        }
        for (std::size_t i = 0; i < n; ++i) {
            Subsystem* s = now[i];
            const bool same = i < subsystems.size() && subsystems[i] == s;
            if (same || std::find(subsystems.begin(), subsystems.end(), s) != subsystems.end()) fn(s);
        }
    }

    // The per-frame calls' lists, indexed as the detail::Pass bits.
    enum PassIndex { kFixedUpdate, kUpdate, kLateUpdate, kFocus, kPause, kQuit, kPassCount };
    PassList passes[kPassCount];
    std::uint64_t lastSequence = 0;            // of the newest component
    std::uint64_t reparents = 0;               // counts every change of a transform's parent
    std::uint64_t layerChanges = 0;            // counts every change of an object's layer
    std::vector<Ref<Component>> pendingStart;  // woken, not started; disabled ones wait here
    bool startsDue = false;                    // one of them may start now
    std::vector<Object*> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    // Waking held back while a batch (a load or an instantiate) builds its objects.
    int batchDepth = 0;
    std::vector<Ref<Component>> batchWake;

    std::vector<std::unique_ptr<Routine>> routines;
    std::vector<Invocation> invocations;
    std::uint64_t nextRoutineId = 1;

    std::vector<std::shared_ptr<AsyncOperation>> loads;

    bool quit = false;
    bool focused = true;
    int backgroundCauses = 0;  // the app is paused while above 0

    World();
    Scene& Persistent() { return *scenes.front(); }

    // Lifecycle helpers.
    void Register(Component* c);
    void Wake(Component* c);              // Awake then OnEnable as due
    void ActivateTree(GameObject* go);    // the subtree became active in the hierarchy
    void DeactivateTree(GameObject* go);  // the subtree became inactive
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void BeginBatch() { ++batchDepth; }
    void EndBatch();
    // outsideOnly: only components that run while the app is paused; the others stay due.
    void RunPendingStarts(bool outsideOnly = false);
    void StopRoutinesOf(const Component* c);
    void MarkDestroy(Object* o);
    // Destroys what Destroy asked for (and what is due of the delayed ones) now.
    void ProcessDestroyQueue();
    // Tears the object and its children down and deletes them before returning.
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    // Tears down without deleting: the objects stay in their lists, marked dead, until
    // DeleteDead removes every dead one in a single pass.
    void TearDown(GameObject* root);
    void DeleteDead();
    bool deadTemplates = false;
    bool anyDead = false;
    // Calls fn on the listed components that are active and enabled (started ones only for
    // the update passes).
    template <class F>
    void Broadcast(PassIndex pass, F&& fn) {
        passes[pass].Walk(lastSequence, [&](Component* c) {
            if (!c->destroying_ && c->isActiveAndEnabled()) fn(c);
        });
    }
    void UnloadScene(Scene* s);
    void MoveTree(GameObject* root, Scene* to);

    // Passes.
    void FixedPass(int step = 0);
    void UpdatePass(bool outsideOnly = false);
    void LatePass();
    void ResumeRoutines(bool endOfFrame);
    void ResumeRoutine(Routine& r);
    void AdvanceLoads();
    std::shared_ptr<AsyncOperation> QueueLoad(int index, LoadSceneMode mode, bool immediate = false);
    void ActivateScene(Scene* s);

    Scene* BuildScene(int index, bool activate);
    void Reset();
};

void LogCallbackError(Component* c, const char* what, const std::exception& e);

// Runs a callback of a component, logging what it throws instead of ending the game.
template <class F>
void SafeCall(Component* c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogCallbackError(c, what, e);
    }
}

}  // namespace engine
