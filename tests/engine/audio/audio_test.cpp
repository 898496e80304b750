/*
 * Tests how audio sources play, pause, mute, fade and stop, and what each request leaves in the
 * shared log that Audio::Recorded() returns. Most tests build a source on a fresh object, drive
 * simulated time with Loop, then compare isPlaying() and the order of logged kinds. Clips are
 * either silent ones of a chosen length, which make the timing exact, or real files loaded from
 * the assets directory. Two tests open an audio device and go back with Audio::UseSilent() before
 * they end, because the mode is global. The last test covers the separate vibration log.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/AudioSource.h"
#include "engine/Haptics.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/Env.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

using Kind = Audio::Event::Kind;

class AudioTest : public test_support::WorldTest {
protected:
    // The base set-up runs first, then the assets directory is pointed at the source tree, so
    // AudioClip::Load finds its files whatever directory the tests run from.
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDir(std::filesystem::path(SNAPDOLL_SOURCE_DIR) / "assets");
    }
    // The object's name matters: it is what a logged event reports as its source. Each call
    // creates another object, even for a name already used.
    AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // Reduces the log to its kinds, so one comparison checks the order and also fails on any extra
    // or absent event.
    static std::vector<Kind> Kinds() {
        std::vector<Kind> out;
        for (const auto& e : Audio::Recorded()) out.push_back(e.kind);
        return out;
    }
};

TEST_F(AudioTest, OneShotPlaysOverTheSourceWithoutReplacingItsClip) {
    auto music = AudioClip::Silent("Sounds/menu1", 8);
    auto hit = AudioClip::Silent("Sounds/hit", 0.3f);
    AudioSource* s = Source("Music", music);
    s->loop = true;
    s->Play();
    s->PlayOneShot(hit, 0.5f);
    EXPECT_EQ(s->clip, music);
    EXPECT_TRUE(s->isPlaying());
    // An ASSERT, since index 1 is read next and must exist.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::PlayOneShot}));
    const auto& shot = Audio::Recorded()[1];
    EXPECT_EQ(shot.source, "Music");
    EXPECT_EQ(shot.clip, "Sounds/hit");
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    // One second outlasts the 0.3 s hit but not the 8 s music.
    Loop::RunSeconds(1);
    EXPECT_TRUE(s->isPlaying());  // the one-shot ended, the music goes on
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Kinds().back(), Kind::Stop);
}

TEST_F(AudioTest, PlayingLastsTheClipUnlessItLoops) {
    struct Case {
        bool loop;
        double after;
        bool playing;
    };
    // The clip lasts 0.5 s: at 0.4 s it still plays and at 0.6 s it is over, while a looping one
    // is still on after 5 s, ten times its length.
    const Case cases[] = {{false, 0.4, true}, {false, 0.6, false}, {true, 0.6, true}, {true, 5.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " after " << c.after);
        AudioSource* s = Source("Sfx", AudioClip::Silent("Sounds/splash", 0.5f));
        s->loop = c.loop;
        s->Play();
        Loop::RunSeconds(c.after);
        EXPECT_EQ(s->isPlaying(), c.playing);
        Destroy(s->gameObject());
        // A frame of zero length follows Destroy, so the old source is dealt with before the next
        // case creates another of the same name.
        Loop::Frame(0);
    }
}

// Every sound pauses with the app and resumes with it: a sound cut short by the pause plays the
// rest of its length after it, one started as the app leaves waits for it to come back.
TEST_F(AudioTest, SoundsPauseWithTheAppAndResumeWhereTheyWere) {
    AudioSource* music = Source("Music", AudioClip::Silent("Sounds/menu1", 8));
    music->loop = true;
    music->Play();
    AudioSource* sfx = Source("Sfx", AudioClip::Silent("Sounds/explosion", 1));
    sfx->Play();
    Loop::RunSeconds(0.5);
    Application::EnterBackground();
    EXPECT_TRUE(Audio::paused());
    AudioSource* late = Source("Late", AudioClip::Silent("Sounds/hit", 0.3f));
    late->Play();  // started in the frame the app leaves
    // Five seconds is far more than either short sound has left, so a clock that kept running
    // under the pause would end both.
    Loop::RunSeconds(5);
    EXPECT_TRUE(sfx->isPlaying()) << "held, not played out under the pause";
    EXPECT_TRUE(late->isPlaying());
    Application::ReturnToForeground();
    EXPECT_FALSE(Audio::paused());
    // Time played after the return: at 0.25 s the explosion has had 0.75 of 1 s and the late hit
    // 0.25 of 0.3 s. At 0.4 s the hit is over and the explosion is at 0.9 s; at 0.6 s it has
    // passed its end too.
    Loop::RunSeconds(0.25);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    Loop::RunSeconds(0.15);
    EXPECT_TRUE(sfx->isPlaying()) << "half a second of it is left after the pause";
    EXPECT_FALSE(late->isPlaying());
    Loop::RunSeconds(0.2);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    // Pause and Resume are logged once for the app, not per source, and a sound that runs out by
    // itself logs no Stop.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Pause, Kind::Play, Kind::Resume}));
}

TEST_F(AudioTest, MuteSilencesEverythingTheSourcePlaysAndIsRecorded) {
    AudioSource* s = Source("Sfx", AudioClip::Silent("Sounds/click", 0.1f));
    s->SetVolume(0.8f);
    s->SetMute(true);
    s->SetMute(true);  // no change, no record
    s->Play();
    s->PlayOneShot(AudioClip::Silent("Sounds/hit", 0.3f));
    s->SetMute(false);
    s->Play();
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Volume, Kind::Mute, Kind::Play, Kind::PlayOneShot, Kind::Mute,
                                          Kind::Play}));
    const auto& r = Audio::Recorded();
    EXPECT_FLOAT_EQ(r[0].volume, 0.8f);
    EXPECT_TRUE(r[1].mute);
    // The log holds the volume actually heard: 0 while muted, for the clip and the one-shot alike.
    // The source keeps its own 0.8, which the last Play shows once the mute is lifted.
    EXPECT_FLOAT_EQ(r[2].volume, 0);
    EXPECT_FLOAT_EQ(r[3].volume, 0);
    EXPECT_FALSE(r[4].mute);
    EXPECT_FLOAT_EQ(r[5].volume, 0.8f);
}

TEST_F(AudioTest, VolumeFadeRunsAsATweenAndEndsWithTheSource) {
    AudioSource* s = Source("Music", AudioClip::Silent("Sounds/menu1", 8));
    s->SetVolume(0.5f);
    DOFade(s, 0, 0.2f).SetUpdate(true);
    Loop::RunSeconds(0.1);
    // Halfway through the fade only the bounds are checked, so the test doesn't depend on the
    // easing curve.
    EXPECT_GT(s->volume(), 0);
    EXPECT_LT(s->volume(), 0.5f);
    Loop::RunSeconds(0.15);
    EXPECT_FLOAT_EQ(s->volume(), 0);
    // SetVolume above accounts for one record, so more than two means the fade itself logged
    // several steps rather than one jump.
    EXPECT_GT(std::count_if(Audio::Recorded().begin(), Audio::Recorded().end(),
                            [](const Audio::Event& e) { return e.kind == Kind::Volume; }),
              2);
    DOFade(s, 1, 1);
    Destroy(s->gameObject());
    // Half of the one-second fade: a tween that outlived its source would still be running here.
    Loop::RunSeconds(0.5);  // the fade died with its source
    EXPECT_FALSE(Tweening::IsTweening(s));
}

TEST_F(AudioTest, PlayOnAwakeAndDisableFollowTheObject) {
    GameObject* g = GameObject::Create("Engine");
    // Inactive before the component is added, so the clip and flags are in place when activation
    // triggers playOnAwake.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = AudioClip::Silent("Sounds/car", 1);
    s->loop = true;
    s->playOnAwake = true;
    EXPECT_TRUE(Audio::Recorded().empty());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioTest, ClipsComeFromTheAssetsAndMissingOnesNameThePath) {
    auto win = AudioClip::Load("Sounds/win");
    EXPECT_EQ(win->name(), "Sounds/win");
    EXPECT_GT(win->length(), 0.5f);
    try {
        AudioClip::Load("Sounds/nothing-here");
        FAIL() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Sounds/nothing-here"), std::string::npos);
    }
}

// The generated sounds the game uses: every one loads, the loops are long enough to loop, and
// all of them together stay small.
TEST_F(AudioTest, GeneratedSoundsLoadAndStaySmall) {
    // Lengths are in seconds.
    const struct {
        const char* name;
        float minLength, maxLength;
    } sounds[] = {{"click", 0.02f, 0.2f},    {"win", 0.8f, 3},  {"hit", 0.1f, 0.6f},
                  {"bonebreak", 0.1f, 0.6f}, {"die1", 0.3f, 2}, {"die2", 0.3f, 2.5f},
                  {"explosion", 0.5f, 2},    {"car", 0.5f, 2},  {"splash", 0.3f, 1.5f},
                  {"menu1", 6, 12},          {"menu2", 6, 12},  {"ingame1", 6, 12},
                  {"ingame2", 6, 12}};
    std::uintmax_t bytes = 0;
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        auto clip = AudioClip::Load(std::string("Sounds/") + s.name);
        EXPECT_GE(clip->length(), s.minLength);
        EXPECT_LE(clip->length(), s.maxLength);
        bytes += std::filesystem::file_size(clip->file());
    }
    // The sum is of file sizes on disk, not decoded audio, and must stay under 3 MiB.
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

// SDL's dummy audio driver stands in for a sound card; the loop keeps the test free of timing.
TEST_F(AudioTest, DeviceBackendPlaysLoopsFromTheAssetsUntilStopped) {
    // Must come before OpenDevice, as SDL reads the variable when it picks its audio driver.
    const test_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(Audio::OpenDevice());
    EXPECT_EQ(Audio::mode(), Audio::Mode::Device);
    AudioSource* s = Source("Car", AudioClip::Load("Sounds/car"));
    s->loop = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->SetVolume(0.25f);
    s->PlayOneShot(AudioClip::Load("Sounds/hit"));
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Volume, Kind::PlayOneShot, Kind::Stop}));
    Destroy(s->gameObject());
    Loop::Frame(0);
    Audio::UseSilent();
    EXPECT_EQ(Audio::mode(), Audio::Mode::Silent);
}

// The window opens the device after its first frame: what started before it is settled there.
TEST_F(AudioTest, DeviceOpenedLateTakesOverTheLoopsPlayingSilently) {
    const test_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSource* music = Source("Music", AudioClip::Load("Sounds/menu1"));
    music->loop = true;
    music->Play();
    music->SetVolume(0.5f);
    AudioSource* click = Source("Click", AudioClip::Load("Sounds/click"));
    // No frame runs between this and OpenDevice, so the click is not over by time: opening the
    // device ends it because it doesn't loop.
    click->Play();
    AudioSource* stopped = Source("Car", AudioClip::Load("Sounds/car"));
    stopped->loop = true;
    stopped->Play();
    // A loop stopped beforehand must not be revived by the switch.
    stopped->Stop();
    ASSERT_TRUE(Audio::OpenDevice());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    // The loop is the same voice: its source still controls it.
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    Audio::UseSilent();
}

TEST_F(AudioTest, HeadlessVibrationIsOnlyRecorded) {
    // The log is shared, so it is emptied before counting.
    Haptics::ClearRecorded();
    EXPECT_FALSE(Haptics::Available());
    Haptics::Vibrate(28);
    Haptics::Vibrate(25);
    Haptics::Vibrate(-5);
    // Requests are logged even though no vibration is available, and a negative duration is logged
    // as 0.
    EXPECT_EQ(Haptics::Recorded(), (std::vector<int>{28, 25, 0}));
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

}  // namespace
}  // namespace engine
