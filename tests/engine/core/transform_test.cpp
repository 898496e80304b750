/*
 * Checks how transforms combine along a chain of parents, and that values read earlier do not go
 * stale. Small hierarchies are built with known local positions, angles about z and scales, and
 * the world values are compared with hand-worked numbers or with a separate composition in
 * doubles. Two tests run a table of changes in order, each on the state the previous one left, and
 * read the pose before every change so that an out-of-date result would show. The others cover
 * reparenting, searches through the hierarchy and setting position and angle in one call.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
// Compares with a tolerance, since rotation by sine and cosine in floats does not land on exact
// values: a quarter turn leaves a tiny remainder where 0 is expected.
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
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2). Any other order of these steps gives another point.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->transform()->eulerZ(), 90);
    // Setting a world position runs the same steps backwards: (10, 4) less (10, 0) is (0, 4),
    // turned back it is (4, 0), and divided by the scale it is (2, 0).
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
    // By default the world placement is kept, so b's local values are recomputed under a. It still
    // reads as 0 degrees in the world although its new parent is turned by 30.
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 2, 0});
    EXPECT_NEAR(b->transform()->eulerZ(), 0, 1e-4f);
    EXPECT_EQ(a->transform()->childCount(), 1);
    // b is already below a, so this would close a loop, and any walk up the parents would never
    // end.
    EXPECT_THROW(a->transform()->SetParent(b->transform()), std::logic_error);
    // A null parent makes b a root again, and a's list of children must lose it.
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
    // The marker sits in the middle so that one component serves both searches, upwards from the
    // leaf and downwards from the root.
    auto* m = mid->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    mid->SetActive(false);
    // The downward search passes over inactive objects unless true is given. The path lookup
    // further down still goes through the inactive "mid".
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

namespace {
// The world position by composing the chain from the top, in doubles: what a cache must give.
Vector3 Composed(const Transform* t) {
    // Starts in the space of the direct parent and moves out one parent at a time, so after the
    // last one x and y are world values. Nothing is cached, which makes it an independent check.
    double x = t->localPosition().x, y = t->localPosition().y;
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        const double r = p->localEulerZ() * 3.14159265358979323846 / 180.0;
        // Scale comes before rotation and the parent's position last; with unequal scales such as
        // (2, 0.5) swapping the first two would give a different point.
        const double sx = x * p->localScale().x, sy = y * p->localScale().y;
        x = p->localPosition().x + std::cos(r) * sx - std::sin(r) * sy;
        y = p->localPosition().y + std::sin(r) * sx + std::cos(r) * sy;
    }
    // Depth is left out, so this suits only chains that stay at z = 0, as in the test below.
    return {static_cast<float>(x), static_cast<float>(y), 0};
}
}  // namespace

TEST_F(TransformTest, WorldPosesFollowEveryChangeAboveThemAfterBeingRead) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({-3, 1, 0});
    other->transform()->SetLocalEulerZ(-45);
    mid->transform()->SetLocalPosition({1, 0, 0});
    leaf->transform()->SetLocalPosition({0, 2, 0});
    // The changes add up and their order matters: moving the new parent, for instance, only
    // reaches the leaf because the step before hung "mid" under it. After the first change the
    // leaf stands at (0, 2) + (1, 0) + (4, -1) = (5, 1).
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"move the top",
         [&] {
             root->transform()->SetLocalPosition({4, -1, 0});
         }},
        {"turn the middle", [&] { mid->transform()->SetLocalEulerZ(30); }},
        {"scale the top",
         [&] {
             root->transform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"turn the top", [&] { root->transform()->SetLocalEulerZ(-70); }},
        {"move the leaf in the world",
         [&] {
             leaf->transform()->SetPosition({1, 1, 0});
         }},
        {"reparent the middle", [&] { mid->transform()->SetParent(other->transform(), false); }},
        {"move the new parent",
         [&] {
             other->transform()->SetPosition({0, 5, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf->transform()->position();  // a fresh cache before the change
        c.apply();
        ExpectNear(leaf->transform()->position(), Composed(leaf->transform()));
        // The world angle is the plain sum of the local angles, whatever the scales. After "turn
        // the top" it is 0 + 30 - 70 = -40, expected as it is and not wrapped to 320. The parent
        // is looked up anew each time because a later change replaces it.
        EXPECT_NEAR(leaf->transform()->eulerZ(),
                    leaf->transform()->localEulerZ() + mid->transform()->localEulerZ() +
                        mid->transform()->parent()->localEulerZ(),
                    1e-3f);
    }
}

TEST_F(TransformTest, ThePoseVersionChangesWithEveryMoveHereOrAboveAndOnlyThen) {
    auto* root = GameObject::Create("root");
    auto* leaf = GameObject::Create("leaf", root->transform());
    auto* sibling = GameObject::Create("sibling", root->transform());
    auto* elsewhere = GameObject::Create("elsewhere");
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Whether the leaf's version must differ afterwards. The rows with false matter as much as
        // the others: reading, setting an equal value or moving a sibling must not look like a
        // move.
        bool changes;
    };
    const Change changes[] = {
        {"read the pose", [&] { (void)leaf->transform()->position(); }, false},
        {"set the same place",
         [&] { leaf->transform()->SetLocalPosition(leaf->transform()->localPosition()); }, false},
        {"move a sibling",
         [&] {
             sibling->transform()->SetLocalPosition({1, 0, 0});
         },
         false},
        {"move the leaf",
         [&] {
             leaf->transform()->SetLocalPosition({0, 1, 0});
         },
         true},
        {"turn the parent", [&] { root->transform()->SetLocalEulerZ(20); }, true},
        {"turn it twice unread",
         [&] {
             root->transform()->SetLocalEulerZ(25);
             // By the second turn the leaf's cached pose is already out of date. Skipping the
             // repeated work is fine as long as the version still differs from the one before both
             // turns.
             root->transform()->SetLocalEulerZ(30);
         },
         true},
        {"scale the parent",
         [&] {
             root->transform()->SetLocalScale({2, 2, 1});
         },
         true},
        {"reparent", [&] { leaf->transform()->SetParent(elsewhere->transform(), false); }, true},
        {"move the new parent",
         [&] {
             elsewhere->transform()->SetPosition({0, 3, 0});
         },
         true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf->transform()->position();
        // Taken after the read above, so it belongs to an up-to-date pose and pending work from
        // the previous row is not counted as this row's change.
        const std::uint64_t before = leaf->transform()->poseVersion();
        c.apply();
        // Only a difference is required; nothing here relies on versions growing or on the size of
        // the step.
        EXPECT_EQ(leaf->transform()->poseVersion() != before, c.changes);
    }
}

TEST_F(TransformTest, APlanarPosePlacesAsSettingPositionAndRotationDoesAndKeepsTheDepth) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({2, -1, 0.5f});
    parent->transform()->SetLocalEulerZ(35);
    parent->transform()->SetLocalScale({2, 0.5f, 1});
    auto* a = GameObject::Create("a", parent->transform());
    auto* b = GameObject::Create("b", parent->transform());
    a->transform()->SetLocalPosition({0, 0, 3});
    b->transform()->SetLocalPosition({0, 0, 3});
    // a is the reference, placed by separate calls. It passes its own world depth back in, since
    // SetPosition takes all three coordinates while the planar call leaves depth alone.
    a->transform()->SetPosition({4, 3, a->transform()->position().z});
    a->transform()->SetEulerZ(-60);
    b->transform()->SetPlanarPose({4, 3}, -60);
    // Under this parent the world point (4, 3) is about (1.97, 4.26) locally: (2, 4) from the
    // parent's position, turned back by 35 degrees and divided by (2, 0.5).
    ExpectNear(b->transform()->localPosition(), a->transform()->localPosition());
    EXPECT_FLOAT_EQ(b->transform()->localEulerZ(), a->transform()->localEulerZ());
    // The depth is the parent's 0.5 plus the local 3, which the planar call did not touch.
    ExpectNear(b->transform()->position(), {4, 3, 3.5f});
    const std::uint64_t version = b->transform()->poseVersion();
    b->transform()->SetPlanarPose({4, 3}, -60);
    EXPECT_EQ(b->transform()->poseVersion(), version) << "the same place again is no change";
    // Placed and not read since, it still gets a new version when its parent moves.
    b->transform()->SetPlanarPose({1, 1}, 10);
    const std::uint64_t placed = b->transform()->poseVersion();
    // The parent moves while b's pose has only been set, not read. A cache that passes on changes
    // only to poses somebody has read would miss this one.
    parent->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_NE(b->transform()->poseVersion(), placed);
}
