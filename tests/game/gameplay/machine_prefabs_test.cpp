// The machine prefabs of the late levels as shipped: the spiked ball swung on a motor, and the
// tram that drives like the car. Each is placed in a plain level beside the real stickman.
#include <cmath>

#include "GameplayFixture.h"
#include "game/gameplay/traps/MoveCarTrap.h"

namespace gameplay_test {
namespace {

using nlohmann::json;
using Zorvin::RagdollBreak::MoveCarTrap;

// Every inner pair starts with a string, so nlohmann::json builds an object from the braces and
// not an array of arrays.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// The position is in map pixels with y growing downwards. The default for props is an explicit
// empty array, because a default-constructed json would be written as null.
json Placed(int id, const std::string& prefab, float x, float y, json props = json::array()) {
    return {{"id", id}, {"name", prefab}, {"type", prefab},     {"x", x},
            {"y", y},   {"point", true},  {"properties", props}};
}

class MachinePrefabs : public GameplayFixture {
protected:
    // Walks the level's tree from its root with an explicit stack and compares full names. The
    // child pushed last is visited first, so if two siblings share a name the later one is
    // returned. The result is null when nothing matches, hence the ASSERT after the calls.
    static GameObject* Named(const char* name) {
        std::vector<Transform*> todo{gameplay()->levelController->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject()->name() == name) return t->gameObject();
            for (Transform* c : t->children()) todo.push_back(c);
        }
        return nullptr;
    }
    // Counts in frames at 60 per second, rounded to the nearest, so 0.5 becomes 30 frames.
    static void Seconds(float s) { Loop::RunFrames(static_cast<int>(std::lround(s * 60))); }
};

// The angle lies between -180 and 180, so a difference of two results can be a full turn out and
// has to be wrapped by the caller.
float Degrees(Vector2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

}  // namespace

TEST_F(MachinePrefabs, TheMaceSwingsItsBallRoundThePivotAtTheMotorsPace) {
    struct Case {
        const char* name;
        float px, py;  // the pivot, in the map's pixels
        float motor;   // deg/s; negative turns clockwise on screen
    };
    const Case cases[] = {{"Clockwise mace", 400, 340, -90}, {"Anticlockwise mace", 700, 1000, 60}};
    json maces = json::array();
    int id = 10;
    for (const Case& c : cases) {
        // The motor setting travels as one string. std::to_string writes six decimals, so the
        // first case sends "-90.000000,60000".
        json m = Placed(id++, "DeepMace", c.px, c.py,
                        json::array({Prop("motor", "string", std::to_string(c.motor) + ",60000")}));
        // Both maces share a prefab name. Their own names let Named tell them apart, while the
        // type still selects the prefab.
        m["name"] = c.name;
        maces.push_back(m);
    }
    // Both out of the stickman's reach, and of each other's.
    WritePlainLevel(2, true, "basic", maces, 150);
    StartLevel(2, 20);
    std::vector<GameObject*> balls;
    for (const Case& c : cases) {
        GameObject* mace = Named(c.name);
        ASSERT_NE(mace, nullptr) << c.name;
        Transform* ball = mace->transform()->Find("mace/Ball");
        ASSERT_NE(ball, nullptr) << c.name;
        EXPECT_EQ(ball->gameObject()->tag(), "Die");
        balls.push_back(ball->gameObject());
    }
    // Converts the pivot from map pixels to world units: the origin is at pixel (540, 960), 100
    // pixels make a unit and y is flipped. Pixel (400, 340) becomes (-1.4, 6.2). The ball's
    // position is read anew on every call.
    auto offset = [&](size_t i) {
        const Vector2 pivot{(cases[i].px - 540) * 0.01f, -(cases[i].py - 960) * 0.01f};
        return balls[i]->transform()->position().xy() - pivot;
    };
    Seconds(0.5f);  // up to speed
    std::vector<Vector2> from;
    for (size_t i = 0; i < balls.size(); ++i) from.push_back(offset(i));
    Seconds(1);
    for (size_t i = 0; i < balls.size(); ++i) {
        const Vector2 to = offset(i);
        EXPECT_NEAR(from[i].Magnitude(), 2.6f, 0.05f) << cases[i].name;
        EXPECT_NEAR(to.Magnitude(), 2.6f, 0.05f) << cases[i].name << ": the chain keeps its length";
        // Wraps the difference into -180 to 180: from 170 to -130 degrees is -300 raw, but 60
        // turned. This holds because neither mace covers half a turn in the second measured.
        const float turned = std::remainder(Degrees(to) - Degrees(from[i]), 360.0f);
        // The sign is compared as well, so a mace turning the wrong way fails. The tolerance is a
        // tenth of the speed: 9 degrees for the first mace, 6 for the second.
        EXPECT_NEAR(turned, cases[i].motor, std::abs(cases[i].motor) * 0.1f)
            << cases[i].name << ": a second at the motor's speed";
    }
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing) << "nothing reached him";
}

TEST_F(MachinePrefabs, AMaceThatSweepsTheStickmanWinsTheLevel) {
    // The ball's circle passes through his chest.
    WritePlainLevel(2, true, "basic", json::array({Placed(10, "DeepMace", 540, 1100)}));
    StartLevel(2);
    // Stops at the first winning frame, or after 360 frames; the check below tells the two endings
    // apart.
    for (int f = 0; f < 6 * 60 && gameplay()->gameplayStatus != Zorvin::GameplayStatus::Win; ++f)
        Loop::RunFrames(1);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
}

TEST_F(MachinePrefabs, TheTramDrivesLeftIntoTheStickmanStopsForGoodAndShowsItsCrash) {
    // On the floor, to the right of the stickman, its nose a few units from him.
    WritePlainLevel(2, true, "basic", json::array({Placed(10, "DeepTram", 760, 1660 - 70)}), 150);
    StartLevel(2);
    // Named needs an exact match, so this looks for an object called "Tram" and passes over one
    // still called "DeepTram".
    GameObject* tram = Named("Tram");
    ASSERT_NE(tram, nullptr);
    auto* car = tram->GetComponent<MoveCarTrap>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isMoving);
    ASSERT_TRUE(car->impactFx);
    EXPECT_FALSE(car->impactFx->activeSelf());
    // Taken before any further frame runs, so that the half second below measures the tram's own
    // travel.
    const float x0 = tram->transform()->position().x;
    Seconds(0.5f);
    EXPECT_LT(tram->transform()->position().x, x0 - 0.5f) << "it drives to the left";
    for (int f = 0; f < 5 * 60 && car->isMoving; ++f) Loop::RunFrames(1);
    EXPECT_FALSE(car->isMoving) << "it hit the stickman";
    EXPECT_TRUE(car->impactFx->activeSelf());
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win) << "a Die hit in the first starts";
    // Running on after the crash shows that the stop lasts: a tram that started again would have
    // isMoving set by now.
    Seconds(2);
    EXPECT_FALSE(car->isMoving);
    ASSERT_TRUE(car->afterWheel && car->frontWheel);
    EXPECT_FALSE(car->afterWheel->useMotor()) << "the motors stay off";
    EXPECT_FALSE(car->frontWheel->useMotor());
    // If both fields held the same wheel, the two motor checks above would look at one joint
    // twice.
    EXPECT_NE(car->afterWheel->gameObject(), car->frontWheel->gameObject()) << "two wheels";
}

}  // namespace gameplay_test
