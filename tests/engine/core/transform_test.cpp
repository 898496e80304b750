#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

using TransformTest = test_support::WorldTest;

TEST_F(TransformTest, WorldPositionComposesParentRotationAndScale) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerZ(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->transform()->eulerZ(), 90);
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({3, -1, 0})),
               {3, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementAndRejectsCycles) {
    auto* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({5, 5, 0});
    a->transform()->SetLocalEulerZ(30);
    auto* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({1, 2, 0});
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 2, 0});
    EXPECT_NEAR(b->transform()->eulerZ(), 0, 1e-4f);
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_THROW(a->transform()->SetParent(b->transform()), std::logic_error);
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(a->transform()->childCount(), 0);
}

TEST_F(TransformTest, FindsComponentsOnChildrenAndParents) {
    struct Marker : Component {
        ENGINE_COMPONENT(Marker)
    };
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* m = mid->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}
