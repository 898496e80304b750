/*
 * Checks the skeleton component from its state up to its pixels. The first tests follow the skin,
 * the animation on track 0 and the completion events, driven by the game loop or by calling Update
 * directly. The later ones register a stand-alone drawing under a skeleton data name; that drawing
 * supplies both the length of an animation and the shape that Render puts on screen. Registered
 * drawings are shared by the whole program, so their fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "support/WorldTest.h"

namespace engine::testing_render {
namespace {

// Builds an object with the skin set and, if a name is given, that animation looping on track 0.
// With no name the track stays empty and GetCurrent(0) is null.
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
    SkeletonAnimation* a = Head("plain");
    EXPECT_EQ(a->skeleton.skinName(), "plain");
    EXPECT_EQ(a->state.GetCurrent(0), nullptr);
    a->skeleton.SetSkin("armoured");
    a->state.SetAnimation(0, "z-07-1-be", true);
    // The second call replaces the current entry at once, while the history keeps both names in
    // the order they were set.
    a->state.SetAnimation(0, "z-07-1-win", true);
    EXPECT_EQ(a->skeleton.skinName(), "armoured");
    ASSERT_NE(a->state.GetCurrent(0), nullptr);
    EXPECT_EQ(a->state.GetCurrent(0)->animationName(), "z-07-1-win");
    EXPECT_TRUE(a->state.GetCurrent(0)->loop());
    EXPECT_EQ(a->state.history(), (std::vector<std::string>{"z-07-1-be", "z-07-1-win"}));
    LogCapture log;
    // Only track 0 is accepted here: the call for track 1 returns null, logs an error and leaves
    // track 0 as it was. Callers must therefore check the result before using it.
    EXPECT_EQ(a->state.SetAnimation(1, "wave", true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "track 1"));
    EXPECT_EQ(a->state.GetCurrent(0)->animationName(), "z-07-1-win");
}

TEST_F(SkeletonTest, AuthoredSkinAndAnimationApplyOnWake) {
    GameObject* t = GameObject::CreateTemplate("Prop");
    auto* a = t->AddComponent<SkeletonAnimation>();
    a->skeletonDataName = "prop";
    a->initialSkinName = "default";
    a->AnimationName = "idle";
    // Waking the copy is what turns the authored names into a live skin and a track entry.
    GameObject* copy = Instantiate(t);
    auto* c = copy->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(c->skeleton.skinName(), "default");
    ASSERT_NE(c->state.GetCurrent(0), nullptr);
    EXPECT_EQ(c->state.GetCurrent(0)->animationName(), "idle");
    EXPECT_EQ(a->state.GetCurrent(0), nullptr);  // the template never woke
}

TEST_F(SkeletonTest, OneShotCompletesOnceAndLoopsCompleteEveryPass) {
    SkeletonAnimation* a = Head("plain");
    a->skeletonDataName = "prop";
    // The state finds animation lengths by its own data name, so this must be set before
    // SetAnimation creates an entry.
    a->state.skeletonDataName = "prop";
    int entryDone = 0, anyDone = 0;
    // This listener hears every entry of the state, whereas the one added to boom below hears that
    // entry alone. Both must fire once for the same completion.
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
    // The total is now 2.9 lengths, so a one-shot that wrongly started over would have completed
    // twice.
    Loop::RunSeconds(d * 2);
    EXPECT_EQ(entryDone, 1);
    EXPECT_EQ(anyDone, 1);
    EXPECT_TRUE(boom->isComplete());

    auto idle = a->state.SetAnimation(0, "idle", true);
    int loops = 0;
    idle->Complete.AddListener([&](TrackEntry*) { ++loops; });
    // One large step must report each pass it crosses: 3.5 lengths give 3 completions and leave
    // the time at half a length.
    a->state.Update(idle->animationEnd() * 3.5f);
    EXPECT_EQ(loops, 3);
    EXPECT_NEAR(idle->animationTime(), idle->animationEnd() * 0.5f, 1e-3f);
}

TEST_F(SkeletonTest, CompletionHandlerMayStartTheNextAnimation) {
    AnimationState state;
    state.skeletonDataName = "prop";
    auto first = state.SetAnimation(0, "explode", false);
    // The handler replaces the entry on the track while Update is still working on it. Update must
    // cope with that and must not put the finished entry back or clear the new one.
    first->Complete.AddListener([&](TrackEntry*) { state.SetAnimation(0, "idle", true); });
    state.Update(first->animationEnd() + 0.01f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

// Fills the unit square in a colour named by the skin, and records what it was asked to draw.
class SquareDrawing : public SkeletonDrawing {
public:
    explicit SquareDrawing(float seconds) : seconds_(seconds) {}
    // The same length is given for any animation name, so a test picks it through the constructor.
    float Duration(std::string_view) const override { return seconds_; }
    void Draw(Pen& pen, const Skeleton& skeleton, const TrackEntry* current) const override {
        pen.Polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
                    skeleton.skinName() == "red" ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
        drawn.push_back(skeleton.skinName() + "/" + (current ? current->animationName() : "-"));
    }
    // Draw is const, so the record has to be mutable to be written from there.
    mutable std::vector<std::string> drawn;

private:
    float seconds_;
};

class SkeletonDrawingTest : public RenderTest {
protected:
    void TearDown() override {
        // Drawings left registered would change lengths and pictures in later tests.
        SkeletonDrawings::Clear();
        RenderTest::TearDown();
    }
};

TEST_F(SkeletonDrawingTest, ARegisteredDrawingDrawsEachSkeletonOfItsNameAtItsSize) {
    auto square = std::make_shared<SquareDrawing>(0.5f);
    SkeletonDrawings::Register("square", square);
    SkeletonAnimation* a = Head("red", "wave", 1);
    a->skeletonDataName = "square";
    a->transform()->SetPosition({-0.5f, 0, 0});
    // The drawing spans -1 to 1 and is scaled to the component's size. At size 0.5 the blue square
    // reaches 0.25 from its centre, so y = 0.2 is inside and y = 0.3 outside.
    SkeletonAnimation* b = Head("blue", nullptr, 0.5f);
    b->skeletonDataName = "square";
    b->transform()->SetPosition({0.5f, 0, 0});
    b->color = Color(1, 1, 1, 0.5f);
    Render();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0.4f), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0.6f), kBackground)) << "size 1 is one unit across";
    // An alpha of 0.5 mixes blue with the background: 0.5 x 1 + 0.5 x 0.1 = 0.55 for the blue
    // channel and 0.05 for the others.
    EXPECT_TRUE(Near(AtWorld(0.5f, 0.2f), Color(0.05f, 0.05f, 0.55f, 1))) << "half tinted away";
    EXPECT_TRUE(Near(AtWorld(0.5f, 0.3f), kBackground));
    EXPECT_EQ(square->drawn, (std::vector<std::string>{"red/wave", "blue/-"}));
}

TEST_F(SkeletonDrawingTest, DurationsComeFromTheDrawingOfTheNameOrTheFallback) {
    SkeletonDrawings::Register("square", std::make_shared<SquareDrawing>(0.25f));
    AnimationState state;
    // Sets the animation afresh on each call, because the length is wanted from the drawing
    // registered at that moment.
    auto duration = [&](const char* data) {
        state.skeletonDataName = data;
        return state.SetAnimation(0, "wave", true)->animationEnd();
    };
    EXPECT_FLOAT_EQ(duration("square"), 0.25f);
    EXPECT_FLOAT_EQ(duration("other"), 1.0f) << "no drawing: a second";
    SkeletonDrawings::SetFallback(std::make_shared<SquareDrawing>(3.0f));
    // The fallback replaces the default of one second, but a drawing registered under the name
    // still comes first.
    EXPECT_FLOAT_EQ(duration("other"), 3.0f);
    EXPECT_FLOAT_EQ(duration("square"), 0.25f);
    // Registering a name again replaces its drawing. The length of 0 is not used as it stands; one
    // second takes its place.
    SkeletonDrawings::Register("square", std::make_shared<SquareDrawing>(0.0f));
    EXPECT_FLOAT_EQ(duration("square"), 1.0f) << "a length of 0 would complete every frame";
}

TEST_F(SkeletonDrawingTest, ANameWithoutADrawingIsDrawnAsNothingAndLoggedOnce) {
    SkeletonAnimation* a = Head("red", "wave", 1);
    a->skeletonDataName = "ghost";
    LogCapture log;
    Render();
    // The second frame meets the same unknown name and must not add another log line.
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0), kBackground));
    int lines = 0;
    for (const auto& l : log.lines)
        lines += l.text.find("skeleton data 'ghost' has no drawing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Having been reported as missing does not bar the name: once a fallback exists, the next
    // frame draws with it.
    SkeletonDrawings::SetFallback(std::make_shared<SquareDrawing>(1.0f));
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0), Color(1, 0, 0, 1)));
}

}  // namespace
}  // namespace engine::testing_render
