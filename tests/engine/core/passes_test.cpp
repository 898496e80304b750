// Who gets the per-frame calls, in which order, and what a walk does with changes made during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
// Filled through Note and emptied by the fixture; tests clear it again after the frames that
// merely start things.
std::vector<std::string> calls;

void Note(const Component* c, const char* what) {
    // Entries carry the name of the object, not of the class, so several components of one class
    // can be told apart.
    calls.push_back(c->gameObject()->name() + "." + what);
}

struct UpdateOnly : Component {
    ENGINE_COMPONENT(UpdateOnly)
    void Update() override { Note(this, "Update"); }
};
struct LateOnly : Component {
    ENGINE_COMPONENT(LateOnly)
    void LateUpdate() override { Note(this, "LateUpdate"); }
};
// Overrides two callbacks, so it belongs in two lists, and a message sent outside the frame is
// covered as well.
struct FixedAndFocus : Component {
    ENGINE_COMPONENT(FixedAndFocus)
    void FixedUpdate() override { Note(this, "FixedUpdate"); }
    void OnApplicationFocus(bool) override { Note(this, "Focus"); }
};
struct Quiet : Component {
    ENGINE_COMPONENT(Quiet)
};
// Declared, overriding nothing; its subclasses override without declaring themselves.
struct QuietBase : Component {
    ENGINE_COMPONENT(QuietBase)
};
// Inherits the declaration of QuietBase, which speaks for a class without overrides; relying on it
// would lose this Update.
struct Undeclared : QuietBase {
    void Update() override { Note(this, "Update"); }
};
struct DeclaredLate : QuietBase {
    ENGINE_COMPONENT(DeclaredLate)
    void LateUpdate() override { Note(this, "LateUpdate"); }
};
struct UndeclaredOnComponent : Component {
    void FixedUpdate() override { Note(this, "FixedUpdate"); }
};

class Passes : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
    // Reads the size of a list directly. Calls alone cannot show who is listed, since a component
    // with the default empty callback writes nothing.
    static std::size_t Listed(World::PassIndex p) { return World::Get().passes[p].size(); }
};

TEST_F(Passes, EachCallGoesToTheClassesThatOverrideIt) {
    GameObject::Create("update")->AddComponent<UpdateOnly>();
    GameObject::Create("late")->AddComponent<LateOnly>();
    GameObject::Create("fixed")->AddComponent<FixedAndFocus>();
    GameObject::Create("quiet")->AddComponent<Quiet>();
    GameObject::Create("undeclared")->AddComponent<Undeclared>();
    GameObject::Create("declared")->AddComponent<DeclaredLate>();
    GameObject::Create("bare")->AddComponent<UndeclaredOnComponent>();
    Loop::Frame(0.02);  // starts them
    calls.clear();
    Loop::Frame(0.02);  // one fixed step
    Application::SendFocus(false);
    // Phases come first, then creation order within a phase: "fixed" was created before "bare",
    // and "update" before "undeclared".
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed.FixedUpdate", "bare.FixedUpdate", "update.Update",
                                               "undeclared.Update", "late.LateUpdate", "declared.LateUpdate",
                                               "fixed.Focus"}));
    // What a class without its own declaration overrides is unknown: it is in every list.
    EXPECT_EQ(Listed(World::kUpdate), 3u);      // update, undeclared, bare
    EXPECT_EQ(Listed(World::kLateUpdate), 4u);  // late, declared, undeclared, bare
    // One declared class that overrides it, plus the two undeclared ones; the same sum holds for
    // focus below.
    EXPECT_EQ(Listed(World::kFixedUpdate), 3u);
    EXPECT_EQ(Listed(World::kFocus), 3u);
}

TEST_F(Passes, CreationOrderHoldsThroughSwitchingOffAndOnAndReparenting) {
    auto* a = GameObject::Create("a")->AddComponent<UpdateOnly>();
    auto* b = GameObject::Create("b")->AddComponent<UpdateOnly>();
    auto* c = GameObject::Create("c")->AddComponent<UpdateOnly>();
    Loop::Frame(0.02);
    b->SetEnabled(false);
    a->gameObject()->SetActive(false);
    Loop::Frame(0.02);
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    c->transform()->SetParent(a->transform());
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    // Going under an inactive parent switches b off, and the next line switches it on again by
    // making it a root.
    b->transform()->SetParent(holder->transform());
    b->transform()->SetParent(nullptr);
    calls.clear();
    Loop::Frame(0.02);
    // If coming back meant joining at the end of the list, this would read c, a, b: c never left,
    // and b was the last to return.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(Passes, AWalkMeetsWhatChangesAheadOfItNotBehindIt) {
    struct Meddler : Component {
        ENGINE_COMPONENT(Meddler)
        Ref<Component> disableAhead, enableBehind, enableAhead;
        Ref<GameObject> destroyAhead;
        void Update() override {
            Note(this, "Update");
            // This reference also serves as a once-only switch. It is unset in the starting frame,
            // and clearing it at the end keeps later frames from repeating the changes.
            if (!disableAhead) return;
            disableAhead->SetEnabled(false);
            enableBehind->SetEnabled(true);
            enableAhead->SetEnabled(true);
            Destroy(destroyAhead.get());
            GameObject::Create("new")->AddComponent<UpdateOnly>();
            disableAhead = nullptr;
        }
    };
    // Creation order fixes the places in the walk: behind, meddler, off, on, doomed. What lies
    // ahead or behind is meant relative to the meddler.
    auto* behind = GameObject::Create("behind")->AddComponent<UpdateOnly>();
    auto* meddler = GameObject::Create("meddler")->AddComponent<Meddler>();
    auto* off = GameObject::Create("off")->AddComponent<UpdateOnly>();
    auto* on = GameObject::Create("on")->AddComponent<UpdateOnly>();
    GameObject::Create("doomed")->AddComponent<UpdateOnly>();
    // Gets the starts out of the way while all of them are enabled and the meddler still has
    // nothing to do.
    Loop::Frame(0.02);
    behind->SetEnabled(false);
    on->SetEnabled(false);
    meddler->disableAhead = off;
    meddler->enableBehind = behind;
    meddler->enableAhead = on;
    meddler->destroyAhead = GameObject::Find("doomed");
    calls.clear();
    Loop::Frame(0.02);
    // Destruction waits for the frame's updates; a component made now starts next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler.Update", "on.Update", "doomed.Update"}));
    calls.clear();
    Loop::Frame(0.02);
    // Now behind gets its turn, doomed is gone, off remains disabled, and the new object comes
    // last as the youngest.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"behind.Update", "meddler.Update", "on.Update", "new.Update"}));
}

TEST_F(Passes, InactiveObjectsAreInNoList) {
    GameObject* panel = GameObject::Create("panel");
    for (int i = 0; i < 500; ++i) {
        GameObject* row = GameObject::Create("row", panel->transform());
        row->AddComponent<UpdateOnly>();
        // A second component on the same row that overrides nothing; the count below must stay
        // 500, not 1000.
        row->AddComponent<Quiet>();
    }
    EXPECT_EQ(Listed(World::kUpdate), 500u);
    panel->SetActive(false);
    // The list empties within SetActive, before any frame runs, so inactive rows are not even
    // visited.
    EXPECT_EQ(Listed(World::kUpdate), 0u);
    Loop::Frame(0.02);
    EXPECT_TRUE(calls.empty());
    panel->SetActive(true);
    EXPECT_EQ(Listed(World::kUpdate), 500u);
    Destroy(panel);
    Loop::Frame(0.02);
    EXPECT_EQ(Listed(World::kUpdate), 0u);
}

// activeInHierarchy is kept, not computed: after each change it must equal its definition.
bool Computed(const GameObject* go) {
    // Works upwards from the object: one inactive or template ancestor is enough for false.
    if (!go->activeSelf() || go->isTemplate()) return false;
    if (const Transform* p = go->transform()->parent()) return Computed(p->gameObject());
    // Reached for a root alone, so the scene of the topmost object decides for the whole branch;
    // no scene counts as inactive.
    return go->scene() && go->scene()->isLoaded();
}

TEST_F(Passes, ActiveInHierarchyFollowsEveryChangeThatDecidesIt) {
    SceneManager::ClearRegistry();
    std::vector<GameObject*> all;
    SceneManager::RegisterScene(3, "extra", [&](Scene&) {
        // The builder stores its objects when the scene is built, so they follow the six added
        // below and take places 6 and 7.
        GameObject* built = GameObject::Create("built");
        all.push_back(built);
        all.push_back(GameObject::Create("built child", built->transform()));
    });
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* other = GameObject::Create("other");
    GameObject* templ = GameObject::CreateTemplate("template");
    GameObject* templChild = GameObject::Create("template child", templ->transform());
    all.insert(all.end(), {root, mid, leaf, other, templ, templChild});
    // Compares the kept flag with the computed one for all collected objects, not just the one
    // changed, since a change may reach a whole branch.
    auto check = [&](const char* after) {
        for (const GameObject* go : all)
            EXPECT_EQ(go->activeInHierarchy(), Computed(go)) << go->name() << " after " << after;
    };
    check("creation");
    mid->SetActive(false);
    check("switching a parent off");
    // Leaf leaves an inactive parent for an active one, so it must become active without a
    // SetActive of its own.
    leaf->transform()->SetParent(other->transform());
    check("moving out from under it");
    other->transform()->SetParent(mid->transform());
    check("moving under it");
    root->SetActive(false);
    // Mid's own flag is on again, but the root above it is off, so the branch has to stay
    // inactive.
    mid->SetActive(true);
    check("switching the top off and the middle on");
    root->SetActive(true);
    check("switching the top on");
    DontDestroyOnLoad(root);
    check("moving to the lasting scene");
    // Held back before the first frame, so the scene gets built but not loaded, and its objects
    // must count as inactive.
    SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive)->allowSceneActivation = false;
    Loop::Frame(0.02);
    check("building a scene not yet shown");
    // Six objects from above plus two from the builder; it also guards the access to place 6.
    ASSERT_EQ(all.size(), 8u);
    GameObject* built = all[6];
    ASSERT_EQ(built->name(), "built");
    // The parent is now in a shown scene, so built and its child must become active although their
    // own scene is still held.
    built->transform()->SetParent(leaf->transform());
    check("moving a built object into a shown scene");
    // The copy is not collected; what is checked is that the template and its child stay inactive
    // after being copied.
    Instantiate(templ);
    check("copying a template");
    // The registered builder refers to this test's local vector, so it is removed before that
    // vector goes.
    SceneManager::ClearRegistry();
}

}  // namespace
