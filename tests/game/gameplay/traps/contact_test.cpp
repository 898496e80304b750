// Props that react to a touch: catching a hazard's tag, the one-time blast, the splash.
#include "TrapFixture.h"
#include "engine/AudioSource.h"
#include "engine/Effector2D.h"
#include "engine/PointEffector2D.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/TrapBonCau.h"
#include "game/gameplay/traps/TrapBoom.h"

using namespace trap_test;
using Zorvin::RagdollBreak::ChangeTagTrap;
using Zorvin::RagdollBreak::TrapBonCau;
using Zorvin::RagdollBreak::TrapBoom;

namespace {
class Contacts : public TrapTest {
protected:
    // Throws a body at the prop at the origin from the left.
    static Rigidbody2D* ThrowAt(const std::string& name, const std::string& tag, float y = 0) {
        Rigidbody2D* rb = Part(name, {-3, y}, tag);
        // 15 units a second is 0.3 a step, so the body reaches a unit box at the origin after
        // about 8 of the 30 steps. Heights between -0.5 and 0.5 still hit it.
        rb->SetVelocity({15, 0});
        Step(30);
        return rb;
    }
};
}  // namespace

TEST_F(Contacts, PropCatchesTheTagOfWhatTouchesIt) {
    // The same rules must hold whether the touch arrives as a collision or as a trigger overlap,
    // so both kinds of collider run through the whole sequence.
    for (bool trigger : {false, true}) {
        test_support::ResetWorld();
        GameObject* crate = Box("crate", {0, 0}, {1, 1}, trigger);
        auto* t = crate->AddComponent<ChangeTagTrap>();
        t->targetTag = "Fire";
        auto* push = crate->AddComponent<PointEffector2D>();
        // The effector starts switched off so that the later check can tell that the trap switched
        // it on together with the tag.
        push->SetEnabled(false);
        t->effector = push;

        ThrowAt("hand", "Player");
        EXPECT_EQ(crate->tag(), "Untagged") << "the stickman gives it nothing";
        EXPECT_FALSE(push->enabled());

        ThrowAt("torch", "Fire", 0.2f);
        EXPECT_EQ(crate->tag(), "Fire") << (trigger ? "trigger" : "collision");
        EXPECT_TRUE(push->enabled());

        ThrowAt("ember", "Fire", -0.2f);
        EXPECT_EQ(crate->tag(), "Fire") << "again: no further change";
    }
}

TEST_F(Contacts, PropWithoutEffectorOnlyTakesTheTag) {
    GameObject* plank = Box("plank", {0, 0}, {1, 1});
    // The effector stays unset here: the tag change must work without one.
    auto* t = plank->AddComponent<ChangeTagTrap>();
    t->targetTag = "Trap";
    ThrowAt("spike", "Trap");
    EXPECT_EQ(plank->tag(), "Trap");
}

TEST_F(Contacts, BlastHappensOnceWithItsAnimationEffectsAndSound) {
    struct Case {
        const char* what;
        bool trigger;
        // A solid hit clears the spin as well as the velocity, while an overlap clears the
        // velocity and leaves the spin running.
        bool angularStops;
    };
    const Case cases[] = {{"hit", false, true}, {"overlap", true, false}};
    for (const Case& c : cases) {
        test_support::ResetWorld();
        SetSound(false);  // the blast does not ask
        GameObject* barrel = Box("barrel", {0, 0}, {1, 1}, c.trigger);
        auto* rb = barrel->AddComponent<Rigidbody2D>();
        rb->SetMass(50);
        // Spin and drift start out non-zero, otherwise the checks after the blast could not tell a
        // stopped body from one that never moved.
        rb->SetAngularVelocity(90);
        rb->SetVelocity({0, -1});
        auto* sprite = barrel->AddComponent<SpriteRenderer>();
        GameObject* fx = GameObject::Create("fireball");
        // The fireball starts off and the fuse on, the reverse of what the blast must leave
        // behind.
        fx->SetActive(false);
        GameObject* fuse = GameObject::Create("fuse");
        GameObject* skull = GameObject::Create("skull");
        auto* anim = skull->AddComponent<SkeletonAnimation>();
        anim->skeletonDataName = "bomb";
        auto* boom = barrel->AddComponent<TrapBoom>();
        boom->spriteRenderer = sprite;
        boom->vfxShow = {fx};
        boom->vfxHide = {fuse};
        boom->anim = anim;
        boom->animOld = "idle";
        boom->animNew = "explode";
        boom->audioSource = barrel->AddComponent<AudioSource>();
        boom->audioSource->clip = AudioClip::Silent("Sounds/explosion", 1);
        // The first step starts the trap, which puts the old animation on track 0 as a loop. That
        // is the first of the two history entries counted at the end.
        Step();
        ASSERT_NE(anim->state.GetCurrent(0), nullptr);
        EXPECT_EQ(anim->state.GetCurrent(0)->animationName(), "idle");
        EXPECT_TRUE(anim->state.GetCurrent(0)->loop());

        // The barrel drifts down and spins until the stickman reaches it.
        rb->SetPosition({0, 0});
        Rigidbody2D* hand = Part("hand", {-2, 0}, "Player", 0.3f);
        hand->SetVelocity({20, 0});
        // Stopping in the very step that sets the flag lets the checks below see the body as the
        // blast left it. They mean nothing without a blast, hence the fatal assert.
        ASSERT_TRUE(Loop::RunUntil([&] { return boom->boom; }, 50, Physics2D::kFixedTimeStep)) << c.what;
        EXPECT_FALSE(sprite->enabled());
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
        EXPECT_EQ(rb->velocity(), (Vector2{0, 0})) << c.what;
        if (c.angularStops)
            EXPECT_FLOAT_EQ(rb->angularVelocity(), 0) << c.what;
        else
            EXPECT_NEAR(rb->angularVelocity(), 90, 1) << c.what;
        EXPECT_EQ(anim->state.GetCurrent(0)->animationName(), "explode");
        EXPECT_FALSE(anim->state.GetCurrent(0)->loop());
        EXPECT_TRUE(fx->activeSelf());
        EXPECT_FALSE(fuse->activeSelf());

        // A second touch does nothing more.
        fx->SetActive(false);
        // The effect was just switched off by hand, so a second blast would show up as the effect
        // coming back on, a second sound or a third animation entry.
        hand->SetPosition({-2, 0});
        hand->SetVelocity({20, 0});
        Step(40);
        EXPECT_FALSE(fx->activeSelf()) << c.what;
        EXPECT_EQ(Plays(), 1) << c.what << ": one blast, one sound";
        EXPECT_EQ(anim->state.history().size(), 2u);
    }
}

TEST_F(Contacts, BlastWithoutPictureLeavesTheBodyAlone) {
    GameObject* mine = Box("mine", {0, 0}, {1, 1}, true);
    auto* rb = mine->AddComponent<Rigidbody2D>();
    // The drift is slow enough for the foot to meet the mine: after the 8 or so steps of its
    // flight the mine has risen less than 0.1.
    rb->SetVelocity({0, 0.5f});
    // No sprite renderer is set. The trap still fires, but the body is not made kinematic and
    // keeps its velocity, so freezing the body depends on having a picture.
    auto* boom = mine->AddComponent<TrapBoom>();
    ThrowAt("foot", "Player");
    EXPECT_TRUE(boom->boom);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-4f);
}

TEST_F(Contacts, OnlyTheStickmanSetsPropsOff) {
    // Each prop switches its effect object on for a "Player" contact, and for nothing else.
    struct Case {
        const char* what;
        // Adds the trap under test to the prop and hooks the effect to it. This happens before the
        // first step, so the trap starts with its references in place.
        std::function<GameObject*(GameObject* prop, GameObject* fx)> attach;
    };
    const Case cases[] = {
        {"splash",
         [](GameObject* prop, GameObject* fx) {
             prop->AddComponent<TrapBonCau>()->waterFx = fx;
             return fx;
         }},
        {"blast",
         [](GameObject* prop, GameObject* fx) {
             prop->AddComponent<TrapBoom>()->vfxShow = {fx};
             return fx;
         }},
    };
    for (const Case& c : cases) {
        for (bool trigger : {false, true}) {
            test_support::ResetWorld();
            GameObject* prop = Box("prop", {0, 0}, {1, 1}, trigger);
            GameObject* fx = GameObject::Create("fx");
            fx->SetActive(false);
            c.attach(prop, fx);
            // The harmless bodies have to come first: once the stickman has touched the prop the
            // effect is on, and a wrong reaction to the others could no longer be seen.
            ThrowAt("ball", "Untagged");
            ThrowAt("spikes", "Trap", 0.3f);
            EXPECT_FALSE(fx->activeSelf()) << c.what;
            ThrowAt("hand", "Player", -0.3f);
            EXPECT_TRUE(fx->activeSelf()) << c.what << (trigger ? " (trigger)" : " (collision)");
        }
    }
}
