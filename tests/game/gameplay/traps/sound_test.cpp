// The sound props: timed and looping ambience, sounds on collision, one-shot trap sounds, and
// the sound switch read at the moment it matters.
#include "TrapFixture.h"
#include "engine/AudioSource.h"
#include "game/gameplay/traps/AudioPlay.h"
#include "game/gameplay/traps/AudioTrap.h"

using namespace trap_test;
using Zorvin::RagdollBreak::AudioPlay;
using Zorvin::RagdollBreak::AudioTrap;

namespace {

class Sounds : public TrapTest {
protected:
    static AudioSource* Source(GameObject* go, float seconds = 0.4f) {
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::Silent("Sounds/hit", seconds);
        return s;
    }
    static AudioPlay* Ambience(bool loop, float delayStart, float delayEachLoop, bool collide = false) {
        GameObject* go = Box("siren", {0, 0}, {1, 1});
        auto* p = go->AddComponent<AudioPlay>();
        p->audioSource = Source(go);
        p->loop = loop;
        p->delayStart = delayStart;
        p->delayEachLoop = delayEachLoop;
        p->collide = collide;
        return p;
    }
};

}  // namespace

TEST_F(Sounds, TimedAmbiencePlaysOnceOrRepeatsWithItsPause) {
    struct Case {
        const char* what;
        bool loop;
        float delayStart, delayEachLoop;
        // Expected start of each play. The count matters as much as the times, since a missing or
        // extra play fails the case.
        std::vector<float> times;  // of the plays, seconds after the start
        bool sourceLoops;
    };
    // With a pause of 3 the component starts each play itself: 1, 4, 7 and 10 s, the next at 13
    // being past the end. With a pause of 0 it plays once and sets the source's own loop instead,
    // so just one play is logged.
    const Case cases[] = {
        {"once", false, 1, 3, {1}, false},
        {"every 3 s after 1 s", true, 1, 3, {1, 4, 7, 10}, false},
        {"looping by itself", true, 2, 0, {2}, true},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        AudioPlay* p = Ambience(c.loop, c.delayStart, c.delayEachLoop);
        Step(520);
        const auto times = PlayTimes();  // within 10.4 s
        // The counts must match before the loop below uses one index for both lists.
        ASSERT_EQ(times.size(), c.times.size()) << c.what;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 0.1f) << c.what << " #" << i;
        EXPECT_EQ(p->audioSource->loop, c.sourceLoops) << c.what;
    }
}

TEST_F(Sounds, TheSwitchIsReadWhenTheLevelStarts) {
    SetSound(false);
    Ambience(true, 1, 3);
    Step(50);
    SetSound(true);
    // Ten more seconds with sound on. A loop that asked again later would be heard at 4, 7 and 10
    // s.
    Step(500);
    EXPECT_EQ(Plays(), 0) << "muted at the start: silent all level";

    test_support::ResetWorld();
    SetSound(true);
    Ambience(true, 1, 3);
    // 1.2 s, just past the first play at 1 s, so the loop is already running when the sound goes
    // off. The 8 s that follow cover the plays at 4 and 7 s.
    Step(60);
    SetSound(false);
    Step(400);
    EXPECT_EQ(Plays(), 3) << "a loop that started goes on after muting (1 s, 4 s, 7 s)";
}

TEST_F(Sounds, CollisionSoundsOverlapOnEveryHitOfAnything) {
    Physics2D::SetGravity({0, -9.81f});
    AudioPlay* p = Ambience(false, 0, 0, true);
    // Different heights and sideways places make the two bodies land one after the other on the
    // siren itself.
    Part("crate", {-0.2f, 2}, "Untagged");
    Part("hand", {0.2f, 4});
    Step(150);
    // One-shots are logged apart from normal plays, so this also shows that a hit does not restart
    // the source.
    EXPECT_EQ(Plays(Audio::Event::PlayOneShot), 2) << "one shot per object that lands on it";
    EXPECT_EQ(Plays(Audio::Event::Play), 0) << "nothing timed in collide mode";
    EXPECT_EQ(p->audioSource->clip->name(), "Sounds/hit");

    test_support::ResetWorld();
    Physics2D::SetGravity({0, -9.81f});
    SetSound(false);
    Ambience(false, 0, 0, true);
    Part("hand", {0, 2});
    Step(100);
    EXPECT_EQ(Plays(Audio::Event::PlayOneShot), 0) << "muted";
}

TEST_F(Sounds, TrapSoundPlaysForTheFirstStickmanContactOnly) {
    struct Case {
        const char* what;
        bool trigger;
        // Whether sound is on when the stickman first touches the trap. It is switched on later in
        // all cases.
        bool soundAtFirst;
        int plays;
    };
    // The muted case expects no play at all: the first contact uses the trap up even if nothing is
    // heard.
    const Case cases[] = {
        {"trigger", true, true, 1},
        {"collision", false, true, 1},
        {"first contact muted", true, false, 0},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        SetSound(c.soundAtFirst);
        GameObject* go = Box("buzzer", {0, 0}, {1, 1}, c.trigger);
        auto* t = go->AddComponent<AudioTrap>();
        t->audioSource = Source(go);
        Rigidbody2D* crate = Part("crate", {-3, 0}, "Untagged");
        crate->SetVelocity({10, 0});
        Step(40);
        EXPECT_FALSE(t->played) << c.what << ": not the stickman";

        Rigidbody2D* hand = Part("hand", {-3, 2});
        // Comes down from above the crate's path: after a quarter second it is at about {-0.5,
        // 0.375}, on the side of the box.
        hand->SetVelocity({10, -6.5f});
        Step(40);
        EXPECT_TRUE(t->played) << c.what;
        // With sound back on, silence for the foot can only come from the played flag.
        SetSound(true);
        Rigidbody2D* foot = Part("foot", {3, 0.3f});
        foot->SetVelocity({-10, 0});
        Step(40);
        EXPECT_EQ(Plays(), c.plays) << c.what;
    }
}
