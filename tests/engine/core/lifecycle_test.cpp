/*
 * Checks when components wake, start, update, switch off and die, using a probe that writes each
 * callback into a shared journal. Waking and enabling happen at once, inside the call that adds or
 * activates something, while Start, updates and destruction wait for the loop to run a frame.
 * Scene tests register builder functions under a number and load them, so the fixture empties both
 * the registry and the journal before a test begins. Order is checked either against the whole
 * journal or by comparing positions in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    // The id comes through the constructor because Awake and OnEnable run inside AddComponent; a
    // name assigned afterwards would be missing from those first entries.
    explicit Probe(std::string name) : id(std::move(name)) {}
    std::string id;
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

struct Solo : Component {
    ENGINE_COMPONENT(Solo)
    static inline Ref<Solo> instance;
    // The first one to wake takes the static slot; a later one finds it filled and destroys its
    // own object.
    void Awake() override {
        if (!instance)
            instance = this;
        else
            Destroy(gameObject());
    }
};

Probe* AddProbe(GameObject* go, std::string id) {
    return go->AddComponent<Probe>(std::move(id));
}

class Lifecycle : public test_support::WorldTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then leftovers of earlier tests are dropped, so scene
        // numbers such as 1 can be registered again.
        WorldTest::SetUp();
        SceneManager::ClearRegistry();
        journal.clear();
    }
    // Gives the first position of an entry, or -1 if it is absent. As -1 is below any real
    // position, a check for "earlier" needs the presence of the entry established separately.
    static int IndexOf(const std::string& s) {
        for (size_t i = 0; i < journal.size(); ++i)
            if (journal[i] == s) return static_cast<int>(i);
        return -1;
    }
};
}  // namespace

TEST_F(Lifecycle, SceneLoadWakesEveryComponentBeforeAnyStarts) {
    SceneManager::RegisterScene(1, "game", [](Scene&) {
        auto* a = GameObject::Create("a");
        AddProbe(a, "a");
        auto* b = GameObject::Create("b", a->transform());
        AddProbe(b, "b");
    });
    SceneManager::LoadScene(1);
    Loop::Frame(1.0 / 60);
    const std::vector<std::string> firstFrame(journal.begin(), journal.end());
    // Makes sure the frame got as far as starting the child before positions are compared.
    ASSERT_GE(IndexOf("b.Start"), 0);
    EXPECT_LT(IndexOf("a.Awake"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("b.OnEnable"), IndexOf("a.Start"));
    // The starts of all new components come before the first update, even when the updating
    // component was created earlier.
    EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));
    EXPECT_EQ(journal.front(), "a.Awake");
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateAndNotInTheCreatingFrame) {
    auto* go = GameObject::Create("x");
    AddProbe(go, "x");
    // No frame has run yet, so these two entries come from AddComponent itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    Loop::Frame(0.016);
    Loop::Frame(0.016);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsNeitherWakeNorStartNorUpdate) {
    auto* parent = GameObject::Create("parent");
    // The parent is switched off before the child gets its probe; otherwise the probe would wake
    // on being added.
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    AddProbe(child, "c");
    Loop::RunFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Activation wakes the child within the call, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Loop::Frame(0.016);
    EXPECT_EQ(journal.back(), "c.Update");
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "c.OnDisable");
    // Remembers the length after OnDisable, so that two more frames can be shown to add nothing.
    const size_t n = journal.size();
    Loop::RunFrames(2);
    EXPECT_EQ(journal.size(), n);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        ENGINE_COMPONENT(Killer)
        Ref<GameObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // The reference turns false once the victim is gone, which ends the work in later
            // frames.
            if (!victim) return;
            Destroy(victim.get());
            // Read right after Destroy: the object is only marked at this point, so the reference
            // must still hold.
            sawAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* victim = GameObject::Create("victim");
    AddProbe(victim, "v");
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    Ref<GameObject> watch = victim;
    Loop::Frame(0.016);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(watch);
    EXPECT_EQ(journal.back(), "v.OnDestroy");
    // OnDisable comes directly before OnDestroy when an enabled component is destroyed.
    EXPECT_EQ(journal[journal.size() - 2], "v.OnDisable");
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndNullsRefs) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    Probe* probe = AddProbe(child, "c");
    Ref<Probe> ref = probe;
    Ref<Transform> childTransform = child->transform();
    // Only the parent is named; the child, its probe and its transform have to go along and empty
    // the references to them.
    Destroy(parent);
    Loop::Frame(0.016);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 0u);
}

TEST_F(Lifecycle, SingletonPatternRemovesTheSecondCopy) {
    // The slot is static and outlives a test, so it is emptied before the first component wakes.
    Solo::instance = nullptr;
    auto* first = GameObject::Create("first")->AddComponent<Solo>();
    auto* second = GameObject::Create("second");
    second->AddComponent<Solo>();
    // The second object destroyed itself inside AddComponent, but it lives until a frame runs, so
    // taking a reference here is still valid.
    Ref<GameObject> secondRef = second;
    Loop::Frame(0.016);
    EXPECT_EQ(Solo::instance.get(), first);
    EXPECT_FALSE(secondRef);
}

TEST_F(Lifecycle, DisablingAComponentStopsUpdatesAndReenablingResumesThem) {
    auto* go = GameObject::Create("x");
    Probe* p = AddProbe(go, "x");
    Loop::Frame(0.016);
    p->SetEnabled(false);
    Loop::Frame(0.016);
    p->SetEnabled(true);
    Loop::Frame(0.016);
    // Start appears once: enabling again repeats OnEnable but not Awake or Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update",
                                                 "x.OnDisable", "x.OnEnable", "x.Update"}));
}

TEST_F(Lifecycle, ObjectsMarkedToSurviveOutliveASingleSceneLoad) {
    SceneManager::RegisterScene(0, "loading", [](Scene&) {
        AddProbe(GameObject::Create("keeper"), "keeper");
        AddProbe(GameObject::Create("local"), "local");
    });
    SceneManager::RegisterScene(1, "game", [](Scene&) { AddProbe(GameObject::Create("game"), "game"); });
    SceneManager::LoadScene(0);
    Loop::Frame(0.016);
    // Moves the keeper out of the loaded scene, so the load below, which replaces that scene,
    // takes away "local" alone.
    DontDestroyOnLoad(GameObject::Find("keeper"));
    SceneManager::LoadScene(1);
    Loop::RunFrames(3);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);
    EXPECT_GE(IndexOf("local.OnDestroy"), 0);
    // Below 0 means the entry is absent: the keeper was not destroyed and later found under the
    // same name.
    EXPECT_LT(IndexOf("keeper.OnDestroy"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(Lifecycle, AsyncLoadHeldBackUntilActivationIsAllowed) {
    SceneManager::RegisterScene(1, "game", [](Scene&) { AddProbe(GameObject::Create("g"), "g"); });
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    // Set before any frame runs, so the load cannot complete before it is held back.
    op->allowSceneActivation = false;
    Loop::RunFrames(5);
    // A held load stays at 0.9 however many frames pass, and nothing in the new scene wakes.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty());
    op->allowSceneActivation = true;
    // One frame is enough to finish once activation is allowed.
    Loop::Frame(0.016);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(journal.front(), "g.Awake");
}

TEST_F(Lifecycle, FocusAndPauseReachActiveComponents) {
    struct Watcher : Component {
        ENGINE_COMPONENT(Watcher)
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    };
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    auto* off = GameObject::Create("off");
    auto* w2 = off->AddComponent<Watcher>();
    // Switched off after its component woke, so being inactive is what keeps the messages from it.
    off->SetActive(false);
    Application::SendFocus(false);
    Application::SendPause(true);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(w2->seen.empty());
}
