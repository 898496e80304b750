/*
 * Checks what Instantiate does with a template: references that point inside it are redirected to
 * the matching parts of the copy, while those pointing outside keep their target. Tags, layers,
 * positions and inactive children carry over, and waking comes after the references are in place.
 * A component that cannot be copied makes the call throw. The last test builds a template from a
 * registered prefab and follows it until its handle goes.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
struct Linker : Component {
    ENGINE_COMPONENT(Linker)
    Ref<Transform> inside;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    // Stays -1 if Awake has not run, and becomes 0 or 1 for waking without or with the inside
    // reference set.
    int wokenWithInside = -1;
    void Awake() override { wokenWithInside = inside ? 1 : 0; }
    // These declared fields are what the copy reads to find the references it has to redirect.
    static void DeclareFields(FieldList<Linker>& f) {
        f.Ref("inside", &Linker::inside);
        f.Ref("outside", &Linker::outside);
        f.RefList("list", &Linker::list);
    }
};

using Instantiation = test_support::WorldTest;
}  // namespace

TEST_F(Instantiation, ReferencesIntoTheTemplatePointIntoTheCopy) {
    GameObject* outsider = GameObject::Create("outsider");
    GameObject* tpl = GameObject::CreateTemplate("level");
    GameObject* arm = GameObject::Create("arm", tpl->transform());
    arm->SetTag("Player");
    arm->SetLayer(8);
    arm->transform()->SetLocalPosition({1, 2, 0});
    auto* link = tpl->AddComponent<Linker>();
    link->inside = arm->transform();
    link->outside = outsider;
    link->list = {arm, outsider};
    EXPECT_EQ(link->wokenWithInside, -1) << "templates never wake";

    GameObject* copy = Instantiate(tpl);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedArm = copy->transform()->Find("arm")->gameObject();
    EXPECT_NE(copiedArm, arm);
    EXPECT_EQ(copied->inside.get(), copiedArm->transform());
    EXPECT_EQ(copied->outside.get(), outsider);
    EXPECT_EQ(copied->list[0].get(), copiedArm);
    EXPECT_EQ(copied->list[1].get(), outsider);
    EXPECT_EQ(copied->wokenWithInside, 1) << "references are remapped before waking";
    EXPECT_EQ(copiedArm->tag(), "Player");
    EXPECT_EQ(copiedArm->layer(), 8);
    // The copy's root sits at the origin, so the arm's local position (1, 2, 0) is also its world
    // position.
    EXPECT_EQ(copiedArm->transform()->position(), (Vector3{1, 2, 0}));
}

TEST_F(Instantiation, InactiveChildrenStayInactiveInTheCopy) {
    GameObject* tpl = GameObject::CreateTemplate("t");
    GameObject* hidden = GameObject::Create("hidden", tpl->transform());
    hidden->SetActive(false);
    GameObject* copy = Instantiate(tpl);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->transform()->Find("hidden")->gameObject()->activeSelf());
}

TEST_F(Instantiation, ComponentsWithoutCopySupportFailClearly) {
    // Lacks the ENGINE_COMPONENT declaration that the other components here have, so it can be
    // added but not copied.
    struct Plain : Component {};
    GameObject* tpl = GameObject::CreateTemplate("t");
    tpl->AddComponent<Plain>();
    EXPECT_THROW(Instantiate(tpl), std::logic_error);
    // The failed copy leaves no half-built object in the scene, and the template itself is not
    // listed there either.
    EXPECT_TRUE(SceneManager::GetActiveScene()->objects().empty());
}

TEST_F(Instantiation, PrefabBuildersMakeTemplatesThatDieWithTheirHandle) {
    Resources::ClearRegistry();
    Resources::RegisterPrefab("Effects/Hit",
                              [](GameObject& root) { GameObject::Create("spark", root.transform()); });
    Ref<GameObject> tplRef;
    {
        Prefab p = Resources::LoadPrefab("Effects/Hit");
        // A Ref does not keep its object alive, so it can show below that the template went when p
        // left its scope.
        tplRef = p.get();
        GameObject* fx = Instantiate(p.get());
        // The root takes its name from the last part of the path, and its copy has that name with
        // no suffix added.
        EXPECT_EQ(fx->name(), "Hit");
        EXPECT_NE(fx->transform()->Find("spark"), nullptr);
    }
    EXPECT_FALSE(tplRef);
    EXPECT_THROW(Resources::LoadPrefab("Effects/Nope"), ResourceError);
}
