// The bomb's push: strength by distance, direction with and without the upward lift, one shot.
#include "TrapFixture.h"
#include "game/gameplay/traps/AddForceBomb.h"

using namespace trap_test;
using Zorvin::RagdollBreak::AddForceBomb;

namespace {

class Bomb : public TrapTest {
protected:
    // A bomb at the origin whose trigger reaches 2 units, so far bodies still enter it.
    AddForceBomb* MakeBomb(float force, float upwards) {
        GameObject* go = Circle("bomb", {0, 0}, 2.0f, true);
        auto* b = go->AddComponent<AddForceBomb>();
        b->implosionForce = force;
        // If this radius set the falloff, the part 1.5 units away would still be pushed. The zero
        // expected there shows that the reach is one unit.
        b->implosionRadius = 5;  // must not matter
        b->upwardsModifier = upwards;
        return b;
    }
    // The force of one step, read back from the velocity change of a 1 kg body.
    static Vector2 ForceOn(const Rigidbody2D* rb) { return rb->velocity() / Physics2D::kFixedTimeStep; }
};

}  // namespace

TEST_F(Bomb, PushFadesToNothingOneUnitAwayAndPointsAwayFromTheBomb) {
    struct Case {
        const char* what;
        float upwards;
        Vector2 at;
        Vector2 force;
    };
    // The expected force is 500 * (1 - distance) along the normalised offset from the bomb, so
    // 0.25 units away gives 375. The lift is added to the offset's y before normalising but leaves
    // the distance alone: {0.5, 0} lifted by 1 points along {0.5, 1} / sqrt(1.25), still with
    // strength 250. Without lift, a part at the very centre has no direction and gets no push.
    const Case cases[] = {
        {"a quarter unit to the right", 0, {0.25f, 0}, {375, 0}},
        {"half a unit below", 0, {0, -0.5f}, {0, -250}},
        {"on the diagonal", 0, {0.3f, 0.4f}, {0.6f * 250, 0.8f * 250}},
        {"one and a half units away", 0, {1.5f, 0}, {0, 0}},
        {"exactly one unit away", 0, {1, 0}, {0, 0}},
        {"at the bomb, lifted", 1, {0, 0}, {0, 500}},
        {"beside the bomb, lifted",
         1,
         {0.5f, 0},
         {0.5f / std::sqrt(1.25f) * 250, 1 / std::sqrt(1.25f) * 250}},
        {"at the bomb, not lifted", 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        // ForceOn takes any velocity for a push, so gravity has to be off: -9.81 over three steps
        // would read as about -29.4.
        Physics2D::SetGravity({0, 0});
        AddForceBomb* bomb = MakeBomb(500, c.upwards);
        Rigidbody2D* part = Part("hand", c.at);
        Step(3);
        // Firing and pushing are separate: the flag is set even in the cases where the force comes
        // out as zero.
        EXPECT_TRUE(bomb->bomb) << c.what;
        EXPECT_NEAR(ForceOn(part).x, c.force.x, 0.05f) << c.what;
        EXPECT_NEAR(ForceOn(part).y, c.force.y, 0.05f) << c.what;
        Step(5);
        EXPECT_NEAR(ForceOn(part).x, c.force.x, 0.05f) << c.what << ": pushed over one step only";
    }
}

TEST_F(Bomb, FiresOnceForTheFirstStickmanPartOnly) {
    AddForceBomb* bomb = MakeBomb(500, 0);
    Rigidbody2D* crate = Part("crate", {0.2f, 0}, "Untagged");
    Step(3);
    EXPECT_FALSE(bomb->bomb) << "only the stickman sets it off";
    EXPECT_EQ(crate->velocity(), (Vector2{0, 0}));

    Rigidbody2D* first = Part("foot", {-0.5f, 0});
    Step(3);
    EXPECT_TRUE(bomb->bomb);
    EXPECT_NEAR(ForceOn(first).x, -250, 0.05f);

    // At a quarter unit a live bomb would push this part with 375, so zero velocity means the bomb
    // was already spent.
    Rigidbody2D* second = Part("head", {0, 0.25f});
    Step(3);
    EXPECT_EQ(second->velocity(), (Vector2{0, 0})) << "a spent bomb pushes nobody";
}
