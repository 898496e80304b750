/*
 * Drives the life of components and scenes: what is switched on is woken, queued for its Start and
 * entered in the lists that the fixed, normal and late update passes walk. Destruction has two
 * halves. TearDown runs the callbacks and turns Refs null, and DeleteDead frees the memory later,
 * so objects stay readable while a tree goes down. Scenes are built from a registry of builder
 * functions while still off, then activated as one batch. The SceneManager and Time functions at
 * the end read and change the state of the World that World::Get() returns.
 */
#include "core/World.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

// A null component, or one with no game object, is logged under the name "?". Otherwise a line
// reads like "Start of Door failed: " and the exception's text.
void LogCallbackError(Component* c, const char* what, const std::exception& e) {
    Debug::LogError(std::string(what) + " of " + (c && c->gameObject() ? c->gameObject()->name() : "?") +
                    " failed: " + e.what());
}

// Reset sets up the starting state too, so a new world and a reset one both begin with the same
// two scenes.
World::World() {
    Reset();
}

// --- pass lists -------------------------------------------------------------------------

std::size_t PassList::Find(std::uint64_t sequence) const {
    // The binary search relies on entries being sorted by sequence. A hole keeps its sequence
    // number, so emptied slots do not upset it.
    auto it = std::lower_bound(entries.begin(), entries.end(), sequence,
                               [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
    return static_cast<std::size_t>(it - entries.begin());
}

// The place in the list comes from the sequence number given at registration, not from the time of
// enabling. With 3, 5 and 9 listed, switching 5 off and on puts it back between the other two, in
// its old slot if that is still there as a hole.
void PassList::Add(Component* c) {
    const std::size_t at = Find(c->sequence_);
    if (at < entries.size() && entries[at].sequence == c->sequence_) {
        if (!entries[at].component) --holes;
        entries[at].component = c;
        return;
    }
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{c->sequence_, c});
    // An insert at or before a running walk's index pushes the entry there up by one, so the index
    // moves with it. With a walk at 2, an insert at 1 makes it 3; left alone, it would point at
    // the entry before.
    for (std::size_t* walk : walks)
        if (at <= *walk) ++*walk;
}

void PassList::Remove(const Component* c) {
    const std::size_t at = Find(c->sequence_);
    // An absent component or one already removed is ignored, which keeps the count of holes exact.
    if (at == entries.size() || entries[at].sequence != c->sequence_ || !entries[at].component) return;
    // The slot is emptied rather than erased, because erasing would shift the entries under a
    // running walk. Compacting waits until no walk is running and more than half the slots are
    // holes: with 5 entries, the third hole sets it off, as 3 > 5 / 2.
    entries[at].component = nullptr;
    ++holes;
    if (walks.empty() && holes > entries.size() / 2) Compact();
}

void PassList::Compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.component; });
    holes = 0;
}

void PassList::Clear() {
    entries.clear();
    holes = 0;
}

// --- lifecycle ---------------------------------------------------------------------------

void World::Register(Component* c) {
    // Numbers only go up and the pass lists are sorted by them, so components are called in the
    // order they were registered.
    c->sequence_ = ++lastSequence;
    const std::type_info* declared = nullptr;
    // The call also reports which class the mask was declared for. A subclass that merely inherits
    // the declaration has a different typeid, and so falls into the case below.
    unsigned mask = c->OverriddenPasses(&declared);
    // A class that did not declare itself gets every call, as its overrides are unknown.
    if (!declared || *declared != typeid(*c)) mask = detail::kAllPasses;
    c->passes_ = mask;
}

// The flag and the pass lists are set before OnEnable runs. If OnEnable switches its own component
// off, CallDisable then finds the flag set and the entries in place to take out again.
void World::CallEnable(Component* c) {
    if (c->enabledCalled_ || c->destroying_) return;
    c->enabledCalled_ = true;
    // A component that woke while disabled is still waiting in pendingStart, and RunPendingStarts
    // does not look there again until this is set.
    if (!c->started_) startsDue = true;
    for (int p = 0; p < kPassCount; ++p)
        if (c->passes_ & (1u << p)) passes[p].Add(c);
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
}

// The flag pairs each OnDisable with an earlier OnEnable, so calling this on a component that is
// already off does nothing. Routines are stopped after the callback, which also catches those that
// OnDisable itself started.
void World::CallDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    for (int p = 0; p < kPassCount; ++p)
        if (c->passes_ & (1u << p)) passes[p].Remove(c);
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    StopRoutinesOf(c);
}

// Awake runs once in a component's life, guarded by awoken_, while OnEnable runs again after each
// disable. Transforms get neither. Calling this again on a component that is awake and enabled
// changes nothing.
void World::Wake(Component* c) {
    if (c->destroying_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy()) return;
    if (dynamic_cast<Transform*>(c)) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        // Queued before Awake runs, so that components which Awake adds and wakes come later in
        // the queue and start after this one.
        pendingStart.emplace_back(c);
        startsDue = true;
        SafeCall(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have disabled the component or switched its object off, so the conditions are
    // tested afresh.
    if (c->enabled_ && c->gameObject_ && c->gameObject_->activeInHierarchy()) CallEnable(c);
}

// Wakes an object's components before those of its children. The activeInHierarchy flags must be
// up to date first, which is why callers run RefreshActive beforehand.
void World::ActivateTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // Whatever changed while it was off, a layout over it looks at all of it again.
    go->transform_->MarkChanged();
    // Snapshot: Awake may add components or children.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (!r) continue;
        // During a batch components are only noted, and EndBatch wakes them once all the trees
        // have been gathered.
        if (batchDepth > 0)
            batchWake.push_back(r);
        else
            Wake(r.get());
    }
    // Taken after the components woke, so it includes children that an Awake added. One that was
    // already woken on its own is passed over by the flags in Wake and CallEnable.
    std::vector<Ref<Transform>> kids(go->transform_->children_.begin(), go->transform_->children_.end());
    for (auto& k : kids)
        if (k && k->gameObject_->activeSelf_) ActivateTree(k->gameObject_);
}

void World::DeactivateTree(GameObject* go) {
    for (auto& c : go->components_) CallDisable(c.get());
    // A child that is switched off itself is skipped with all below it, since nothing there was
    // active through this parent.
    for (Transform* k : go->transform_->children_)
        if (k->gameObject_->activeSelf_) DeactivateTree(k->gameObject_);
}

// Batches nest, and only the end of the outermost wakes anything. The list is moved out first, so
// a batch opened by an Awake fills a fresh one. Components destroyed in the meantime have null
// Refs and are skipped.
void World::EndBatch() {
    if (--batchDepth > 0) return;
    auto list = std::move(batchWake);
    batchWake.clear();
    for (auto& r : list)
        if (r) Wake(r.get());
}

void World::RunPendingStarts(bool outsideOnly) {
    // Until a component wakes or is switched on, every waiting one is still waiting.
    if (!startsDue) return;
    // Cleared before any Start runs, so that a component woken or enabled by one sets it again.
    // Such newcomers go to the emptied pendingStart and get their Start on the next call.
    startsDue = false;
    auto list = std::move(pendingStart);
    pendingStart.clear();
    std::vector<Ref<Component>> waiting;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->destroying_ || c->started_) continue;
        if (outsideOnly && !c->runsWhileAppPaused) {
            waiting.push_back(r);
            startsDue = true;  // due as soon as the app runs again
            continue;
        }
        // A component that is off keeps waiting without setting startsDue, as CallEnable sets it
        // when the component is switched on.
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(r);
            continue;
        }
        c->started_ = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    // Those still waiting go ahead of those that woke during the loop, which keeps the order of
    // waking. If A is disabled and B's Start wakes C, the queue is then A, C.
    pendingStart.insert(pendingStart.begin(), waiting.begin(), waiting.end());
}

// Routines and invocations are only marked here and are erased at the end of ResumeRoutines. A
// routine may stop itself through this call, and its body must outlive the step it is in.
void World::StopRoutinesOf(const Component* c) {
    if (!c->hasRoutines_) return;
    for (auto& r : routines)
        if (r->ownerRaw == c) r->dead = true;
    for (auto& i : invocations)
        if (i.ownerRaw == c) i.dead = true;
}

void World::MarkDestroy(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroying_ || go->dead_) return;
        if (go->isTemplate_) {
            // Templates never woke: remove at once.
            DestroyNow(go);
            return;
        }
        go->destroying_ = true;
        go->transform_->MarkChanged();  // layouts leave it out from now on
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // A Transform cannot be destroyed apart from its object. A component asked for twice
        // before the queue is processed is queued twice but destroyed once, as the second Ref is
        // null by then.
        if (c->destroying_ || dynamic_cast<Transform*>(c)) return;
    }
    destroyQueue.push_back(o);
}

namespace {
// Lists a parent before its children. TearDown calls back in this order and MoveTree files objects
// by it.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* k : go->transform()->children()) CollectTree(k->gameObject(), out);
}
}  // namespace

// OnDisable comes first, and destroying_ is set before OnDestroy, so that OnDestroy cannot get the
// component enabled again. OnDestroy is left out for a component that never had its Awake. The
// erase at the end deletes the component, so nothing may use it after that.
void World::DestroyNow(Component* c) {
    if (c->destroying_) return;
    CallDisable(c);
    c->destroying_ = true;
    StopRoutinesOf(c);
    if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    Tweening::KillTarget(c, false);
    GameObject* go = c->gameObject_;
    go->transform_->MarkChanged();
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
}

void World::TearDown(GameObject* root) {
    if (root->dead_) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // The whole tree is marked before the first callback, so a callback that destroys another
    // object of the tree does not queue it a second time.
    for (GameObject* go : tree) go->destroying_ = true;
    // Everything in the tree is disabled before anything gets OnDestroy, so no OnDestroy meets a
    // sibling or child that is still running.
    for (GameObject* go : tree)
        for (auto& c : go->components_) CallDisable(c.get());
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            Component* p = c.get();
            p->destroying_ = true;
            StopRoutinesOf(p);
            if (p->awoken_) SafeCall(p, "OnDestroy", [p] { p->OnDestroy(); });
            Tweening::KillTarget(p, false);
        }
        Tweening::KillTarget(go, false);
    }
    // Only the root is cut from its parent. Links inside the tree stay, as all of it is deleted
    // together.
    if (Transform* parent = root->transform_->parent_) {
        parent->MarkChanged();
        auto& ch = parent->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), root->transform_), ch.end());
        root->transform_->parent_ = nullptr;
    }
    // Done after the last OnDestroy, so that Refs between objects of the tree still work inside
    // those callbacks.
    for (GameObject* go : tree) {
        go->dead_ = true;
        go->activeInHierarchy_ = false;
        // Refs go null now, as they would if the object were deleted.
        go->token_.reset();
        for (auto& c : go->components_) c->token_.reset();
    }
    // Tells DeleteDead which lists to sweep, sparing it a pass over scenes that lost nothing.
    if (root->isTemplate_)
        deadTemplates = true;
    else if (root->scene_)
        root->scene_->hasDead_ = true;
    anyDead = true;
}

// The flags are cleared before anything is deleted, so whatever a destructor tears down raises
// them again for a later sweep. The partition is stable and leaves the survivors in their order.
void World::DeleteDead() {
    if (!anyDead) return;
    anyDead = false;
    // Taken out of their lists first and deleted after: a destructor may still look at another
    // dead object, never at a list with a hole in it.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    auto collect = [&](std::vector<std::unique_ptr<GameObject>>& objs) {
        auto keep = std::stable_partition(objs.begin(), objs.end(), [](const auto& o) { return !o->dead_; });
        std::move(keep, objs.end(), std::back_inserter(graveyard));
        objs.erase(keep, objs.end());
    };
    if (deadTemplates) {
        deadTemplates = false;
        collect(templates);
    }
    for (auto& sc : scenes)
        if (sc->hasDead_) {
            sc->hasDead_ = false;
            collect(sc->objects_);
        }
    graveyard.clear();
}

void World::DestroyNow(GameObject* root) {
    TearDown(root);
    DeleteDead();
}

void World::ProcessDestroyQueue() {
    if (destroyQueue.empty() && delayedDestroys.empty() && !anyDead) return;
    if (!delayedDestroys.empty()) {
        // A delayed destroy that has come due joins the normal queue. Its target is then set to
        // null, which marks the entry for the erase below, together with entries whose target died
        // by other means.
        for (auto& d : delayedDestroys)
            if (d.target && d.at <= gameTime) {
                MarkDestroy(d.target.get());
                d.target = nullptr;
            }
        std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
    }
    // Repeats until the queue stays empty, because an OnDestroy may destroy more. The raw pointers
    // are turned into Refs first: if a parent and its child are both queued, tearing down the
    // parent nulls the child's Ref and the child is skipped.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> list;
        for (Object* o : destroyQueue) list.emplace_back(o);
        destroyQueue.clear();
        for (auto& r : list) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                TearDown(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
    DeleteDead();
}

// Runs one fixed step. fixedTime moves on after the subsystems have stepped, so during FixedUpdate
// and the step itself it still shows the time at which the step began.
void World::FixedPass(int step) {
    Enter(Loop::Phase::FixedStarts, step);
    RunPendingStarts();
    Passed(Loop::Phase::FixedStarts, step);
    Enter(Loop::Phase::FixedUpdate, step);
    passes[kFixedUpdate].Walk(lastSequence, [](Component* c) {
        // A component woken in the middle of the pass is listed but not started, so it is passed
        // over until RunPendingStarts has given it its Start.
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled())
            SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    });
    // What FixedUpdate destroyed takes no part in the step.
    ProcessDestroyQueue();
    Passed(Loop::Phase::FixedUpdate, step);
    Enter(Loop::Phase::FixedStep, step);
    EachSubsystem([](Subsystem* s) { s->FixedStep(kFixedDeltaTime); });
    fixedTime += kFixedDeltaTime;
    Passed(Loop::Phase::FixedStep, step);
}

// Runs the calls waiting for exactly this phase and step, once each. One that asks for the same
// point again waits until that point is next passed.
void World::Passed(Loop::Phase phase, int step) {
    if (pointCalls.empty()) return;
    const Loop::FramePoint at{phase, step};
    // A call may ask for another point: take the due ones out first.
    std::vector<std::function<void()>> due;
    std::erase_if(pointCalls, [&](PointCall& c) {
        if (!(c.point == at)) return false;
        due.push_back(std::move(c.fn));
        return true;
    });
    for (auto& fn : due) fn();
}

void World::UpdatePass(bool outsideOnly) {
    passes[kUpdate].Walk(lastSequence, [outsideOnly](Component* c) {
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled() &&
            (!outsideOnly || c->runsWhileAppPaused))
            SafeCall(c, "Update", [c] { c->Update(); });
    });
}

void World::LatePass() {
    passes[kLateUpdate].Walk(lastSequence, [](Component* c) {
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled())
            SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    });
}

// Runs the body to its next yield and records what to wait for. A body that throws leaves more
// false, so it ends just like one that has finished.
void World::ResumeRoutine(Routine& r) {
    bool more = false;
    try {
        more = r.body.MoveNext();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine of ") +
                        (r.owner && r.owner->gameObject() ? r.owner->gameObject()->name() : "?") +
                        " failed: " + e.what());
    }
    if (!more) {
        r.dead = true;
        return;
    }
    // Waits in seconds are counted from the clock at the yield: 0.5 s yielded at game time 2.0 is
    // due at 2.5. Conditions are copied into the routine to be polled later.
    const YieldInstruction& y = r.body.Current();
    r.startFrame = frameCount;
    r.condition = nullptr;
    if (std::holds_alternative<std::monostate>(y)) {
        r.kind = Routine::NextFrame;
    } else if (auto* s = std::get_if<WaitForSeconds>(&y)) {
        r.kind = Routine::GameSeconds;
        r.resumeAt = gameTime + s->seconds;
    } else if (auto* rs = std::get_if<WaitForSecondsRealtime>(&y)) {
        r.kind = Routine::RealSeconds;
        r.resumeAt = realTime + rs->seconds;
    } else if (auto* u = std::get_if<WaitUntil>(&y)) {
        r.kind = Routine::Until;
        r.condition = u->condition;
    } else if (auto* w = std::get_if<WaitWhile>(&y)) {
        r.kind = Routine::While;
        r.condition = w->condition;
    } else {
        r.kind = Routine::EndOfFrame;
    }
}

// Frame times are single precision: 25 frames of 0.02 s add up to a hair under 0.5 s, and
// still end a wait of 0.5 s.
constexpr double kWaitTolerance = 1e-6;

void World::ResumeRoutines(bool endOfFrame) {
    // The count is fixed on entry, so routines started by a resumed one wait for a later call.
    // They are reached by index because the list may grow meanwhile, and the reference holds since
    // each routine is its own allocation.
    const size_t n = routines.size();
    for (size_t i = 0; i < n && i < routines.size(); ++i) {
        Routine& r = *routines[i];
        if (r.dead) continue;
        if (!r.owner || r.owner->destroying()) {
            r.dead = true;
            continue;
        }
        // Splits the work between the two kinds of call: one handles end-of-frame waits alone, the
        // other all the rest.
        if ((r.kind == Routine::EndOfFrame) != endOfFrame) continue;
        bool ready = false;
        switch (r.kind) {
            case Routine::NextFrame:
                // A routine that yields in frame 7 resumes in frame 8 at the earliest, even if
                // this runs more than once in frame 7.
                ready = frameCount > r.startFrame;
                break;
            case Routine::GameSeconds:
                ready = gameTime >= r.resumeAt - kWaitTolerance;
                break;
            case Routine::RealSeconds:
                ready = realTime >= r.resumeAt - kWaitTolerance;
                break;
            case Routine::Until:
                // An empty condition counts as met here and in the While case, so the routine goes
                // on instead of waiting for ever.
                ready = !r.condition || r.condition();
                break;
            case Routine::While:
                ready = !r.condition || !r.condition();
                break;
            case Routine::EndOfFrame:
                ready = true;
                break;
        }
        if (ready) ResumeRoutine(r);
    }
    if (!endOfFrame) {
        const size_t m = invocations.size();
        for (size_t i = 0; i < m && i < invocations.size(); ++i) {
            if (invocations[i].dead) continue;
            if (!invocations[i].owner) {
                invocations[i].dead = true;
                continue;
            }
            // Compared in single precision, as Time::time() reports it, and without the tolerance
            // used for routine waits.
            if (static_cast<float>(gameTime) >= invocations[i].at) {
                // Marked before the call so that it fires once. The function is copied out because
                // it may schedule another invocation and so change the list it is stored in.
                invocations[i].dead = true;
                auto fn = invocations[i].fn;
                SafeCall(invocations[i].ownerRaw, "Invoke", fn);
            }
        }
        std::erase_if(invocations, [](const Invocation& i) { return i.dead; });
    }
    std::erase_if(routines, [](const std::unique_ptr<Routine>& r) { return r->dead; });
}

// --- scenes ---------------------------------------------------------------------------

namespace {
struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};
// Created on first use, so scenes can be registered from static initialisers in any order. Reset
// leaves the registry as it is.
std::map<int, SceneEntry>& Registry() {
    static std::map<int, SceneEntry> r;
    return r;
}
}  // namespace

Scene* World::BuildScene(int index, bool activate) {
    auto it = Registry().find(index);
    if (it == Registry().end())
        throw std::runtime_error("no scene with build index " + std::to_string(index) + " is registered");
    auto s = std::make_unique<Scene>();
    s->buildIndex_ = index;
    s->name_ = it->second.name;
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    // Kept and put back, also when the builder throws, so that a build started inside another
    // returns to the outer scene.
    Scene* previousBuilding = building;
    building = raw;
    try {
        it->second.builder(*raw);
    } catch (...) {
        building = previousBuilding;
        throw;
    }
    building = previousBuilding;
    if (activate) ActivateScene(raw);
    return raw;
}

void World::ActivateScene(Scene* s) {
    s->activated_ = true;
    const std::vector<GameObject*> roots = s->GetRootGameObjects();
    for (GameObject* root : roots) root->RefreshActive();
    // The active flags of all roots are refreshed above and the components of all roots gathered
    // before the first Awake, so an Awake can look at any object of the scene and find its state
    // settled.
    BeginBatch();
    for (GameObject* root : roots)
        if (root->activeSelf_ && !root->dead_) ActivateTree(root);
    EndBatch();
}

// The objects go before the scene that owns them, and activeScene is cleared so that it does not
// point at a deleted scene.
void World::UnloadScene(Scene* s) {
    for (GameObject* root : s->GetRootGameObjects()) TearDown(root);
    DeleteDead();
    if (activeScene == s) activeScene = nullptr;
    std::erase_if(scenes, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

// Hands ownership of a tree to another scene. Objects already there, or with no scene, are not
// taken out of any list.
void World::MoveTree(GameObject* root, Scene* to) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::unordered_map<const GameObject*, std::size_t> moving;  // to its place in the tree
    std::vector<Scene*> from;
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (Scene* s = tree[i]->scene_; s && s != to) {
            if (std::find(from.begin(), from.end(), s) == from.end()) from.push_back(s);
            moving[tree[i]] = i;
        }
    // One pass over each old scene's list; the moved objects join the new one in tree order.
    std::vector<std::unique_ptr<GameObject>> moved;
    for (Scene* f : from) {
        auto& objs = f->objects_;
        auto keep = std::stable_partition(objs.begin(), objs.end(),
                                          [&](const auto& p) { return !moving.count(p.get()); });
        std::move(keep, objs.end(), std::back_inserter(moved));
        objs.erase(keep, objs.end());
    }
    // Objects were gathered scene by scene and must be put back in tree order. For a tree A, B, C
    // with B from a second scene, the list is A, C, B before the sort and A, B, C after it.
    std::sort(moved.begin(), moved.end(),
              [&](const auto& a, const auto& b) { return moving.at(a.get()) < moving.at(b.get()); });
    std::move(moved.begin(), moved.end(), std::back_inserter(to->objects_));
    for (GameObject* g : tree) g->scene_ = to;
    root->RefreshActive();
}

// Only queues the load; AdvanceLoads does the work. An unknown index throws here, where the caller
// can still see it.
std::shared_ptr<AsyncOperation> World::QueueLoad(int index, LoadSceneMode mode, bool immediate) {
    if (!Registry().count(index))
        throw std::runtime_error("no scene with build index " + std::to_string(index) + " is registered");
    auto op = std::make_shared<AsyncOperation>();
    op->immediate_ = immediate;
    op->index_ = index;
    op->mode_ = mode;
    loads.push_back(op);
    return op;
}

void World::AdvanceLoads() {
    // Works on a copy, so a load queued by an Awake or a completed callback does not disturb the
    // loop and waits for the next call.
    auto list = loads;
    for (auto& op : list) {
        if (op->done_) continue;
        if (op->stage_ == 0) {
            op->scene_ = BuildScene(op->index_, false);
            op->progress_ = 0.9f;
            op->stage_ = 1;
            // An immediate load goes straight on to activation. Any other stays at 0.9 until a
            // later call finds allowSceneActivation set.
            if (!op->immediate_) continue;  // activation no earlier than the next frame, as with a real load
        }
        if (!op->allowSceneActivation) continue;
        if (op->mode_ == LoadSceneMode::Single) {
            // The old scenes go only now, when the new one is built and about to wake; the
            // persistent scene stays. They are gathered first because UnloadScene erases from
            // scenes.
            std::vector<Scene*> others;
            for (auto& s : scenes)
                if (s.get() != op->scene_ && s.get() != &Persistent()) others.push_back(s.get());
            for (Scene* s : others) UnloadScene(s);
        }
        ActivateScene(op->scene_);
        if (op->mode_ == LoadSceneMode::Single || !activeScene) activeScene = op->scene_;
        op->progress_ = 1.0f;
        op->done_ = true;
        if (op->completed) op->completed();
    }
    std::erase_if(loads, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

void World::Reset() {
    loads.clear();
    routines.clear();
    invocations.clear();
    for (auto& s : scenes)
        for (GameObject* root : s->GetRootGameObjects()) TearDown(root);
    // Templates last, and only their roots: a child goes with its root.
    for (std::size_t i = 0; i < templates.size(); ++i)
        if (!templates[i]->dead_ && !templates[i]->transform_->parent_) TearDown(templates[i].get());
    DeleteDead();
    // What a teardown made (an OnDestroy may create objects) goes too.
    while (!templates.empty()) DestroyNow(templates.back().get());
    scenes.clear();
    // Emptied after the teardowns, since their callbacks may have queued more.
    destroyQueue.clear();
    delayedDestroys.clear();
    pendingStart.clear();
    startsDue = false;
    batchWake.clear();
    batchDepth = 0;
    for (PassList& p : passes) p.Clear();
    Tweening::KillAll();
    // The persistent scene goes in first, followed by an empty one that is made active, so there
    // is an active scene before anything is loaded.
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "DontDestroyOnLoad";
    persistent->activated_ = true;
    scenes.push_back(std::move(persistent));
    auto untitled = std::make_unique<Scene>();
    untitled->name_ = "Untitled";
    untitled->activated_ = true;
    activeScene = untitled.get();
    scenes.push_back(std::move(untitled));
    building = nullptr;
    realTime = unscaledTime = gameTime = fixedTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    fixedAccumulator = 0;
    frameCount = 0;
    point = {};
    pointCalls.clear();
    gameClock = nullptr;
    undrawnFrames = 0;
    quit = false;
    focused = true;
    backgroundCauses = 0;
}

// Returns a copy in creation or arrival order, so callers can tear roots down while they go
// through it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->dead_) out.push_back(o.get());
    return out;
}

namespace SceneManager {
// Registering an index again replaces the earlier entry.
void RegisterScene(int buildIndex, std::string name, Builder builder) {
    Registry()[buildIndex] = {std::move(name), std::move(builder)};
}
void ClearRegistry() {
    Registry().clear();
}
// The scene is not there yet on return. It is built and, unless held back, activated in the next
// AdvanceLoads.
void LoadScene(int buildIndex, LoadSceneMode mode) {
    World::Get().QueueLoad(buildIndex, mode, true);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!Registry().count(buildIndex))
        throw std::runtime_error("no scene with build index " + std::to_string(buildIndex) +
                                 " is registered");
    return World::Get().QueueLoad(buildIndex, mode);
}
Scene* GetActiveScene() {
    return World::Get().activeScene;
}
bool SetActiveScene(Scene* scene) {
    // A null or unloaded scene is refused and the active one stays.
    if (!scene || !scene->isLoaded()) return false;
    World::Get().activeScene = scene;
    return true;
}
Scene* GetSceneByBuildIndex(int buildIndex) {
    // A negative index finds nothing, even if a scene carries that number.
    for (auto& s : World::Get().scenes)
        if (s->buildIndex() == buildIndex && buildIndex >= 0) return s.get();
    return nullptr;
}
int sceneCount() {
    // Leaves out the persistent scene: after a Reset there are two scenes and this gives 1.
    return static_cast<int>(World::Get().scenes.size()) - 1;
}
Scene* PersistentScene() {
    return &World::Get().Persistent();
}
}  // namespace SceneManager

// --- time -----------------------------------------------------------------------------

namespace Time {
float time() {
    // Narrowed for callers only; routine waits are checked against the world's own clock.
    return static_cast<float>(World::Get().gameTime);
}
float deltaTime() {
    return World::Get().deltaTime;
}
float unscaledTime() {
    return static_cast<float>(World::Get().unscaledTime);
}
float unscaledDeltaTime() {
    return World::Get().unscaledDeltaTime;
}
float realtimeSinceStartup() {
    return static_cast<float>(World::Get().realTime);
}
float fixedDeltaTime() {
    return World::kFixedDeltaTime;
}
float fixedTime() {
    return static_cast<float>(World::Get().fixedTime);
}
int frameCount() {
    return World::Get().frameCount;
}
float timeScale() {
    return World::Get().timeScale;
}
void SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 has the same effect as 0.
    World::Get().timeScale = scale < 0 ? 0 : scale;
}
int targetFrameRate() {
    return World::Get().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    World::Get().targetFrameRate = fps;
}
}  // namespace Time

}  // namespace engine
