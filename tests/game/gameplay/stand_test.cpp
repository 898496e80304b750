// The idle stickman on flat ground: upright for a minute, whatever the frame rate (a busy
// phone's 30 frames a second, a fast screen's 144, a window whose frame time jitters), and on
// his feet again after being thrown or laid down. Knees count: a stickman sunk onto bent knees
// is not standing.
#include <random>

#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

// How long the frames last: steady at `fps`, or each one anything between 1 / fps and
// 1 / slowestFps, from a fixed seed.
struct Pace {
    const char* name;
    double fps, slowestFps = 0;
};
void PrintTo(const Pace& p, std::ostream* os) {
    *os << p.name;
}

// 60 fps, the headless rate, is the test above.
const Pace kPaces[] = {{"At30fps", 30},
                       {"At20fps", 20},
                       {"At144fps", 144},
                       {"Jittered30To60", 60, 30},
                       {"Jittered50To144", 144, 50}};

class FrameClock {
public:
    explicit FrameClock(const Pace& p) : pace_(p) {}
    double Next() {
        const double shortest = 1 / pace_.fps;
        if (pace_.slowestFps <= 0) return shortest;
        return shortest +
               static_cast<double>(random_()) / std::mt19937::max() * (1 / pace_.slowestFps - shortest);
    }
    // Frames until `seconds` of game time have passed, `each` after every one.
    void Run(double seconds, const std::function<void()>& each = {}) {
        const double end = Time::time() + seconds - 1e-6;
        while (Time::time() < end) {
            Loop::Frame(Next());
            if (each) each();
        }
    }

private:
    Pace pace_;
    std::mt19937 random_{7};
};

// The worst pose seen over a stretch of play.
struct Posture {
    float torsoTilt = 0, headTilt = 0, kneeBend = 0;  // degrees
    float torsoDrop = 0;                              // units below where he stood at first
};

void ExpectStanding(const Posture& p, const std::string& when) {
    EXPECT_LE(p.torsoTilt, 3.0f) << when;
    EXPECT_LE(p.headTilt, 3.0f) << when;
    EXPECT_LE(p.kneeBend, 5.0f) << "knees straight, " << when;
    EXPECT_LE(p.torsoDrop, 0.05f) << "not sunk, " << when;
}

class StandTest : public GameplayFixture {
protected:
    static Posture Watch(double seconds, float torsoStartY) {
        Posture p;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Loop::RunFrames(1);
            Note(p, torsoStartY);
        }
        return p;
    }
    static void Note(Posture& p, float torsoStartY) {
        p.torsoTilt = std::max(p.torsoTilt, std::abs(part(Torso)->rb->rotation()));
        p.headTilt = std::max(p.headTilt, std::abs(part(Head)->rb->rotation()));
        for (auto [thigh, shin] : {std::pair{UpperLegL, LowerLegL}, std::pair{UpperLegR, LowerLegR}})
            p.kneeBend =
                std::max(p.kneeBend, std::abs(part(thigh)->rb->rotation() - part(shin)->rb->rotation()));
        p.torsoDrop = std::max(p.torsoDrop, torsoStartY - part(Torso)->rb->position().y);
    }
};

TEST_F(StandTest, AloneOnFlatGroundHeStaysUprightForAMinute) {
    StartLevel(2);
    Loop::RunSeconds(1);  // settles onto the floor
    const float standing = part(Torso)->rb->position().y;
    ExpectStanding(Watch(60, standing), "over a minute left alone");
}

class StandAtPace : public StandTest, public testing::WithParamInterface<Pace> {};

TEST_P(StandAtPace, AloneOnFlatGroundHeStaysUprightForAMinute) {
    FrameClock clock(GetParam());
    StartLevel(2);
    clock.Run(1);  // settles onto the floor
    const float standing = part(Torso)->rb->position().y;
    Posture p;
    clock.Run(60, [&] { Note(p, standing); });
    ExpectStanding(p, std::string("over a minute left alone, ") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paces, StandAtPace, testing::ValuesIn(kPaces),
                         [](const auto& info) { return std::string(info.param.name); });

struct Upset {
    const char* name;
    int body;
    Vector2 pull;  // where the finger goes from the grabbed body, units
    int dragFrames, holdFrames;
};
void PrintTo(const Upset& u, std::ostream* os) {
    *os << u.name;
}

class UpsetTest : public StandTest, public testing::WithParamInterface<Upset> {};

TEST_P(UpsetTest, HeIsOnHisFeetAgainSoonAfterAndStaysThere) {
    const Upset& u = GetParam();
    StartLevel(2);
    Loop::RunSeconds(1);
    const float standing = part(Torso)->rb->position().y;
    const Vector2 from = part(u.body)->rb->position(), to = from + u.pull;
    InputInjector::Drag(NextFrame(), ScreenOf(from), ScreenOf(to), u.dragFrames, false);
    InputInjector::Release(NextFrame() + u.dragFrames + u.holdFrames, ScreenOf(to));
    Loop::RunFrames(u.dragFrames + u.holdFrames + 1);
    ASSERT_FALSE(gameplay()->springJoint2D->connectedBody());

    // Balance comes back 2 s after the release; a few seconds more to get up.
    Loop::RunSeconds(7);
    ExpectStanding(Watch(20, standing), u.name);
}

INSTANTIATE_TEST_SUITE_P(Upsets, UpsetTest,
                         testing::Values(Upset{"ThrownUpAndDropped", Torso, {2, 6}, 20, 0},
                                         // Pulled down by the head and held until he lies flat.
                                         Upset{"LaidFlatOnTheGround", Head, {3, -2}, 40, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
