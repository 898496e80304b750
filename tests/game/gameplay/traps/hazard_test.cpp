// Traps that change how the stickman itself breaks: the shrinking portal wins the level, and a
// prop that caught the "Trap" tag hurts a part like a trap does.
#include <unistd.h>

#include <filesystem>

#include "TrapFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/StickmanPart.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "support/TempDir.h"

using namespace trap_test;
using namespace Zorvin::RagdollBreak;
namespace fs = std::filesystem;

namespace {

// A level with a two-part stickman: a torso and an arm hinged to it, under a gameplay
// controller, so breaks reach the controller's win.
class Hazards : public TrapTest {
protected:
    void SetUp() override {
        TrapTest::SetUp();
        engine::Paths::SetDataDir(data_);  // the Immortal switch is a preference

        gameplay = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        GameObject* root = GameObject::Create("Level", gameplay->transform());
        level = root->AddComponent<LevelController>();
        GameObject* man = GameObject::Create("Stickman", root->transform());
        stickman = man->AddComponent<StickmanController>();
        torso = MakePart("Torso", man, {0, 0}, {0.4f, 1.0f});
        arm = MakePart("Arm", man, {0.4f, 0.3f}, {0.15f, 0.6f});
        auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({0, 0.25f});
        hinge->SetConnectedBody(torso->rb);
        arm->joint = hinge;
        stickman->stickmanParts = {torso, arm};
        gameplay->levelController = level;
        gameplay->gameplayStatus = Zorvin::GameplayStatus::Playing;
        Step();  // wakes and starts everything
        level->stickman = stickman;
    }
    static StickmanPart* MakePart(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(1);
        auto* part = go->AddComponent<StickmanPart>();
        part->rb = rb;
        return part;
    }

    GameplayController* gameplay = nullptr;
    LevelController* level = nullptr;
    StickmanController* stickman = nullptr;
    StickmanPart* torso = nullptr;
    StickmanPart* arm = nullptr;
    test_support::TempDir data_{"snapdoll-hazard"};
    LogCapture quiet_;  // the controller complains that this scene has no player store
};

}  // namespace

TEST_F(Hazards, PortalShrinksTheTouchingPartAndWinsTheLevel) {
    GameObject* portal = Circle("portal", {3, 0.3f}, 0.5f, true);
    portal->AddComponent<ScaleOnCollision>();
    Rigidbody2D* crate = Part("crate", {3, 3}, "Untagged");
    crate->SetVelocity({0, -10});
    Step(30);
    EXPECT_FALSE(stickman->isBreak) << "only the stickman falls in";
    EXPECT_FLOAT_EQ(crate->transform()->localScale().x, 1.0f);

    arm->rb->SetVelocity({20, 0});
    torso->rb->SetVelocity({20, 0});
    ASSERT_TRUE(Loop::RunUntil([&] { return stickman->isBreak; }, 60, Physics2D::kFixedTimeStep));
    EXPECT_EQ(gameplay->gameplayStatus, Zorvin::GameplayStatus::Win);
    // Whichever part went in first shrinks linearly to nothing in a second.
    StickmanPart* in = Tweening::IsTweening(arm->transform()) ? arm : torso;
    ASSERT_TRUE(Tweening::IsTweening(in->transform()));
    Step(25);
    EXPECT_NEAR(in->transform()->localScale().x, 0.5f, 0.03f);
    Step(30);
    EXPECT_FLOAT_EQ(in->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(in->transform()->localScale().y, 0.0f);
}

TEST_F(Hazards, PropHurtsLikeATrapOnlyOnceATrapHasTouchedIt) {
    torso->canBreak = arm->canBreak = true;  // as from the eleventh level start on
    GameObject* plank = Box("plank", {0.4f, -2}, {2, 0.3f});
    plank->AddComponent<ChangeTagTrap>()->targetTag = "Trap";

    // The arm hits the plank first: nothing about it is a hazard yet.
    for (StickmanPart* p : {torso, arm}) p->rb->SetVelocity({0, -8});
    Step(30);
    EXPECT_EQ(arm->joint->breakForce(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(plank->tag(), "Untagged");

    // A spike falls on it and it takes the tag over; the next touch lowers the break force.
    Rigidbody2D* spike = Part("spike", {-0.4f, 0}, "Trap");
    spike->SetVelocity({0, -10});
    Step(30);
    EXPECT_EQ(plank->tag(), "Trap");
    for (StickmanPart* p : {torso, arm}) {
        p->rb->SetPosition(p->rb->position() + Vector2{0, 1.5f});
        p->rb->SetVelocity({0, -8});
    }
    Step(30);
    EXPECT_FLOAT_EQ(arm->joint->breakForce(), 1000.0f);
}
