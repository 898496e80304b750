#pragma once
// Everything the scene core keeps: scenes, the template store, start and destroy queues,
// routines, the clock. One per process; the loop drives it.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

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
    float resumeAt = 0;  // game or real time, by kind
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

struct World {
    static World& Get();

    // Clock.
    double realTime = 0, unscaledTime = 0, gameTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double fixedAccumulator = 0;
    int frameCount = 0;
    int targetFrameRate = -1;
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; [0] survives scene changes
    Scene* activeScene = nullptr;
    Scene* building = nullptr;  // the scene whose builder runs now
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<Subsystem*> subsystems;

    // Every component in creation order (null once destroyed) for the update passes.
    std::vector<Component*> behaviours;
    bool compactBehaviours = false;
    std::vector<Ref<Component>> pendingStart;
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
    void RunPendingStarts();
    void StopRoutinesOf(const Component* c);
    void MarkDestroy(Object* o);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void UnloadScene(Scene* s);
    void MoveTree(GameObject* root, Scene* to);

    // Passes.
    void FixedPass();
    void UpdatePass();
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
