/*
 * Checks the Tamblor helpers that work on scene objects: counting active children and measuring
 * between transforms. Objects are created in the test world, their flags or positions set, and the
 * helpers called on their transforms.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "game/data/toolkit/Tamblor.h"
#include "support/WorldTest.h"

using Brisalt::Tamblor;
using engine::GameObject;

namespace {

using TamblorScene = test_support::WorldTest;

TEST_F(TamblorScene, ChildCountActiveCountsOwnFlagsOfDirectChildren) {
    auto* root = GameObject::Create("root");
    auto* on1 = GameObject::Create("on1", root->transform());
    GameObject::Create("on2", root->transform());
    GameObject::Create("off", root->transform())->SetActive(false);
    // Grandchildren do not count, active or not.
    GameObject::Create("grandchild", on1->transform());
    // Of three direct children, on1 and on2 are active and off is not, which gives 2.
    EXPECT_EQ(Tamblor::ChildCountActive(root->transform()), 2);
    // A child switched on under an inactive parent still counts by its own flag.
    auto* sleeping = GameObject::Create("sleeping", root->transform());
    GameObject::Create("a", sleeping->transform());
    GameObject::Create("b", sleeping->transform());
    // Switching the parent off after its children were made leaves their own flags on, so the
    // count stays 2 although neither is active in the scene.
    sleeping->SetActive(false);
    EXPECT_EQ(Tamblor::ChildCountActive(sleeping->transform()), 2);
    // A leaf gives 0, while a null transform throws.
    EXPECT_EQ(Tamblor::ChildCountActive(on1->transform()->Find("grandchild")), 0);
    EXPECT_THROW(Tamblor::ChildCountActive(nullptr), std::invalid_argument);
}

TEST_F(TamblorScene, TransformDistancesIgnoreDepth) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    // The points differ by 3 and 4 in x and y, so the distance is 5; the 40 units between the z
    // values must not enter. The limit is inclusive: 5.0 passes and 4.9 does not.
    a->transform()->SetPosition({1, 1, -10});
    b->transform()->SetPosition({4, 5, 30});
    EXPECT_FLOAT_EQ(Tamblor::Distance(a->transform(), b->transform()), 5.0f);
    EXPECT_TRUE(Tamblor::Distance(a->transform(), b->transform(), 5.0f));
    EXPECT_FALSE(Tamblor::Distance(a->transform(), b->transform(), 4.9f));

    // Capturing starts here, so the two lines counted below come from the calls with a Vector2,
    // which log the distance: 3.5 - 1 = 2.5.
    engine::LogCapture log;
    EXPECT_TRUE(Tamblor::Distance(a->transform(), engine::Vector2(1, 3.5f), 2.5f));
    EXPECT_FALSE(Tamblor::Distance(a->transform(), engine::Vector2(1, 3.5f), 2.4f));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].text, "2.5");
    EXPECT_THROW(Tamblor::Distance(nullptr, b->transform()), std::invalid_argument);
}

}  // namespace
