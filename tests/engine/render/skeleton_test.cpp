#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "support/WorldTest.h"

namespace engine::testing_render {
namespace {

SkeletonAnimation* Head(const char* skin, const char* anim = nullptr, float size = 2) {
    GameObject* g = GameObject::Create("Head");
    auto* a = g->AddComponent<SkeletonAnimation>();
    a->size = size;
    a->skeleton.SetSkin(skin);
    if (anim) a->state.SetAnimation(0, anim, true);
    return a;
}

using SkeletonTest = test_support::WorldTest;

TEST_F(SkeletonTest, SkinAndAnimationAreKeptForChecks) {
    SkeletonAnimation* a = Head("basic");
    EXPECT_EQ(a->skeleton.skinName(), "basic");
    EXPECT_EQ(a->state.GetCurrent(0), nullptr);
    a->skeleton.SetSkin("hulk");
    a->state.SetAnimation(0, "z-07-1-be", true);
    a->state.SetAnimation(0, "z-07-1-win", true);
    EXPECT_EQ(a->skeleton.skinName(), "hulk");
    ASSERT_NE(a->state.GetCurrent(0), nullptr);
    EXPECT_EQ(a->state.GetCurrent(0)->animationName(), "z-07-1-win");
    EXPECT_TRUE(a->state.GetCurrent(0)->loop());
    EXPECT_EQ(a->state.history(), (std::vector<std::string>{"z-07-1-be", "z-07-1-win"}));
    LogCapture log;
    EXPECT_EQ(a->state.SetAnimation(1, "wave", true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "track 1"));
    EXPECT_EQ(a->state.GetCurrent(0)->animationName(), "z-07-1-win");
}

TEST_F(SkeletonTest, AuthoredSkinAndAnimationApplyOnWake) {
    GameObject* t = GameObject::CreateTemplate("Bomb");
    auto* a = t->AddComponent<SkeletonAnimation>();
    a->skeletonDataName = "bomb";
    a->initialSkinName = "default";
    a->AnimationName = "idle";
    GameObject* copy = Instantiate(t);
    auto* c = copy->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(c->skeleton.skinName(), "default");
    ASSERT_NE(c->state.GetCurrent(0), nullptr);
    EXPECT_EQ(c->state.GetCurrent(0)->animationName(), "idle");
    EXPECT_EQ(a->state.GetCurrent(0), nullptr);  // the template never woke
}

TEST_F(SkeletonTest, OneShotCompletesOnceAndLoopsCompleteEveryPass) {
    SkeletonAnimation* a = Head("basic");
    a->skeletonDataName = "bomb";
    a->state.skeletonDataName = "bomb";
    int entryDone = 0, anyDone = 0;
    a->state.Complete.AddListener([&](TrackEntry*) { ++anyDone; });
    auto boom = a->state.SetAnimation(0, "boom", false);
    boom->Complete.AddListener([&](TrackEntry* e) {
        ++entryDone;
        EXPECT_EQ(e->animationName(), "boom");
    });
    const float d = boom->animationEnd();
    ASSERT_GT(d, 0);
    Loop::RunSeconds(d * 0.9);
    EXPECT_EQ(entryDone, 0);
    EXPECT_FALSE(boom->isComplete());
    Loop::RunSeconds(d * 2);
    EXPECT_EQ(entryDone, 1);
    EXPECT_EQ(anyDone, 1);
    EXPECT_TRUE(boom->isComplete());

    auto idle = a->state.SetAnimation(0, "idle", true);
    int loops = 0;
    idle->Complete.AddListener([&](TrackEntry*) { ++loops; });
    a->state.Update(idle->animationEnd() * 3.5f);
    EXPECT_EQ(loops, 3);
    EXPECT_NEAR(idle->animationTime(), idle->animationEnd() * 0.5f, 1e-3f);
}

TEST_F(SkeletonTest, CompletionHandlerMayStartTheNextAnimation) {
    AnimationState state;
    state.skeletonDataName = "bomb";
    auto first = state.SetAnimation(0, "explode", false);
    first->Complete.AddListener([&](TrackEntry*) { state.SetAnimation(0, "idle", true); });
    state.Update(first->animationEnd() + 0.01f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

// The colour of the chin, which no expression covers.
TEST_F(RenderTest, EachSkinPaintsItsOwnFace) {
    struct Case {
        const char* skin;
        Color chin;
    };
    const Case cases[] = {
        {"basic", Color::FromRGB(0xFAFAF7)},      {"hulk", Color::FromRGB(0xE9B086)},
        {"captain", Color::FromRGB(0xF6CFA6)},    {"thanos", Color::FromRGB(0x3A2A20)},
        {"doge", Color::FromRGB(0xF6E7C8)},       {"deadpool", Color::FromRGB(0x27386A)},
        {"wolverrine", Color::FromRGB(0x8A5F3F)}, {"someone-else", Color::FromRGB(0xFAFAF7)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        SkeletonAnimation* h = Head(c.skin, "z-01-1-be");
        Render();
        EXPECT_TRUE(Near(AtWorld(-0.3f, -0.68f), c.chin, 0.08f));
        EXPECT_TRUE(Near(AtWorld(0.95f, -0.95f), kBackground));
        Destroy(h->gameObject());
        Loop::Frame(0);
    }
}

TEST_F(RenderTest, ExpressionsDifferByAnimationName) {
    auto eyes = [&](const char* anim) {
        SkeletonAnimation* h = Head("basic", anim);
        Render();
        // Dark pixels around the left eye.
        int dark = 0;
        for (float y = -0.05f; y < 0.3f; y += 0.01f)
            for (float x = -0.55f; x < -0.15f; x += 0.01f)
                if (AtWorld(x, y).r < 0.3f) ++dark;
        Destroy(h->gameObject());
        Loop::Frame(0);
        return dark;
    };
    const int idle = eyes("idle"), worried = eyes("z-03-1-be"), dizzy = eyes("z-03-1-win");
    EXPECT_GT(idle, 0);
    EXPECT_NE(idle, worried);
    EXPECT_NE(worried, dizzy);
    EXPECT_NE(idle, dizzy);
}

TEST_F(RenderTest, ExplosionLeavesNothingOnceFinished) {
    SkeletonAnimation* b = Head("default", nullptr, 1);
    b->skeletonDataName = "bomb";
    b->state.skeletonDataName = "bomb";
    b->state.SetAnimation(0, "idle", true);
    Render();
    EXPECT_TRUE(Near(AtWorld(0.1f, -0.1f), Color::FromRGB(0x2B2D35), 0.1f));
    auto boom = b->state.SetAnimation(0, "boom", false);
    Render();
    EXPECT_FALSE(Near(AtWorld(0.1f, -0.1f), kBackground));
    Loop::RunSeconds(boom->animationEnd() + 0.1);
    Render();
    for (float x = -0.6f; x <= 0.6f; x += 0.1f) EXPECT_TRUE(Near(AtWorld(x, 0), kBackground));
}

}  // namespace
}  // namespace engine::testing_render
