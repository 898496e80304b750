// The audio controller: settings applied at start, the real-time music fade, the sound gate,
// random clips and the vibration pulses.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "StoreFixture.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/data/AudioController.h"
#include "game/data/Vibration.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio::Event;
using store_test::kPass;
using Zorvin::AudioController;
using Zorvin::Manager;

// Drives the audio controller through a real store and two audio sources, and checks the sources'
// state and the recorded audio and haptic events instead of real output. Scene saves the settings,
// wakes the store and builds the controller; a test then runs one frame, in which the settings are
// applied, before it flips switches or plays clips. Recorded events pile up until they are
// cleared, so tests either clear them or count from what came before.
class AudioControllerTest : public store_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A fixed seed makes the random clip draws the same on every run.
        engine::Random::InitState(4242u);
    }

    // The settings file of an earlier run, then the store and the controller as the scene has them.
    AudioController* Scene(Manager::PlayerSetting settings = {}) {
        // The order matters: the file must exist before the store wakes and reads it, and the
        // store must exist before the controller starts. Sources and clips are assigned after
        // AddComponent but before the first frame, which is when the controller uses them.
        SaveSystem::Save(settings, "PlayerSettings", "", kPass);
        store = WakeStore();
        auto* go = engine::GameObject::Create("Audio");
        music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        music->loop = true;
        sound = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
        auto* audio = go->AddComponent<AudioController>();
        audio->musicSource = music;
        audio->soundSource = sound;
        audio->buttonClick = Clip("click");
        audio->win = Clip("win");
        audio->hit = Clip("hit");
        audio->boneBreak = Clip("bone");
        return audio;
    }
    static AudioController::Clip Clip(const std::string& name) {
        return engine::AudioClip::Silent(name, 0.3f);
    }
    // Clip names of the one-shots recorded on the effects source.
    static std::vector<std::string> Shots() {
        // Events are told apart by the source's object name, so "Sound" here and "Music" below
        // must match the names given in Scene.
        std::vector<std::string> out;
        for (const Event& e : engine::Audio::Recorded())
            if (e.kind == Event::PlayOneShot && e.source == "Sound") out.push_back(e.clip);
        return out;
    }
    static std::vector<std::string> MusicPlays() {
        std::vector<std::string> out;
        for (const Event& e : engine::Audio::Recorded())
            if (e.kind == Event::Play && e.source == "Music") out.push_back(e.clip);
        return out;
    }

    // Set by Scene and owned by the engine's world, not by the fixture. They are stale once their
    // object is destroyed or the loop is reset, until Scene runs again.
    Manager* store = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(AudioControllerTest, StartAppliesTheStoredSettingsAtOnce) {
    struct Case {
        bool muteMusic, muteSound;
        float volume;
    };
    // All four combinations: the music volume is 0.5 or 0 by the music switch alone, and the sound
    // switch leaves it as it is.
    for (const Case& c :
         {Case{false, false, 0.5f}, Case{true, false, 0}, Case{false, true, 0.5f}, Case{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "music off " << c.muteMusic << ", sound off " << c.muteSound);
        // Starts each combination with a fresh world, as the fixture's own setup runs only once
        // per test.
        engine::Loop::Reset();
        AudioController* audio = Scene({c.muteMusic, c.muteSound, false});
        // The instance is there as soon as the component is added; the settings arrive only with
        // the frame below.
        EXPECT_EQ(AudioController::instance.get(), audio);
        engine::Loop::Frame(1.0 / 60);
        EXPECT_EQ(audio->isMuteMusic, c.muteMusic);
        EXPECT_EQ(music->mute(), c.muteMusic);
        EXPECT_FLOAT_EQ(music->volume(), c.volume);
        EXPECT_EQ(sound->mute(), c.muteSound);
        // No fade at start: the next frames change nothing.
        EXPECT_FALSE(engine::Tweening::IsTweening(music));
        engine::Loop::RunFrames(20);
        EXPECT_FLOAT_EQ(music->volume(), c.volume);
    }
}

TEST_F(AudioControllerTest, SwitchingMusicFadesInRealTimeAndMutesOrUnmutesAtTheEnd) {
    Scene({true, false, false});
    engine::Loop::Frame(1.0 / 60);
    ASSERT_TRUE(music->mute());
    // The settings screen may sit behind a frozen game; the fade runs on real time.
    engine::Time::SetTimeScale(0);

    // SetMusic flips the stored switch and returns the new muted flag, so false means the music is
    // now on.
    EXPECT_FALSE(store->SetMusic());
    // 0.1 s falls inside the fade and 0.25 s in total falls after it, so the volume is first
    // strictly between 0 and 0.5 and then exactly at its end.
    engine::Loop::RunSeconds(0.1);
    EXPECT_TRUE(music->mute()) << "switching music on stays silent during the fade";
    EXPECT_GT(music->volume(), 0.0f);
    EXPECT_LT(music->volume(), 0.5f);
    engine::Loop::RunSeconds(0.15);
    EXPECT_FALSE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    EXPECT_TRUE(store->SetMusic());
    engine::Loop::RunSeconds(0.1);
    // The mute waits for the end of the fade-out; set at the start, it would cut the music off at
    // once.
    EXPECT_FALSE(music->mute()) << "switching music off fades out audibly";
    EXPECT_GT(music->volume(), 0.0f);
    EXPECT_LT(music->volume(), 0.5f);
    engine::Loop::RunSeconds(0.15);
    EXPECT_TRUE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

// The fade-out ends by muting the source. If the second switch left it running, that late mute
// would silence music that is switched on; half a second is enough for both fades to have ended.
TEST_F(AudioControllerTest, ASecondSwitchDuringTheFadeWins) {
    Scene();
    engine::Loop::Frame(1.0 / 60);
    store->SetMusic();  // off
    engine::Loop::RunSeconds(0.1);
    store->SetMusic();  // on again before the fade-out ended
    engine::Loop::RunSeconds(0.5);
    EXPECT_FALSE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(AudioControllerTest, EffectsFollowTheSoundSwitchAndPulsesTheVibrationSwitch) {
    struct Case {
        const char* name;
        void (AudioController::*play)();
        const char* clip;
        int pulse;  // 0: none
    };
    // Only the button click and the bone break pulse; win and hit expect none even with vibration
    // on.
    const Case calls[] = {
        {"button click", &AudioController::PlaySoundButtonClick, "click", 28},
        {"bone break", &AudioController::PlayBoneBreak, "bone", 25},
        {"win", &AudioController::PlaySoundWin, "win", 0},
        {"hit", &AudioController::PlaySoundHit, "hit", 0},
    };
    for (const bool muteSound : {false, true}) {
        for (const bool offVibration : {false, true}) {
            engine::Loop::Reset();
            AudioController* audio = Scene({false, muteSound, offVibration});
            engine::Loop::Frame(1.0 / 60);
            for (const Case& c : calls) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", sound off " << muteSound << ", vibration off " << offVibration);
                // Both recordings are cleared before each call, so the checks see that call alone.
                engine::Audio::ClearRecorded();
                engine::Haptics::ClearRecorded();
                (audio->*c.play)();
                // With sound off no one-shot is recorded at all, rather than one played on a muted
                // source.
                EXPECT_EQ(Shots(), muteSound ? std::vector<std::string>{} : std::vector<std::string>{c.clip});
                // The pulse does not depend on the sound switch: with sound off and vibration on,
                // a button click still pulses 28.
                const bool pulses = c.pulse != 0 && !offVibration;
                EXPECT_EQ(engine::Haptics::Recorded(),
                          pulses ? std::vector<int>{c.pulse} : std::vector<int>{});
            }
        }
    }
}

TEST_F(AudioControllerTest, TheSoundGateReadsTheSwitchAtEachCallAndQueuesNothing) {
    AudioController* audio = Scene();
    engine::Loop::Frame(1.0 / 60);
    const auto win = audio->win;
    audio->PlaySFX(win);
    // SetSound also returns the new muted flag. The source is muted at once, with no frame in
    // between, unlike the music with its fade.
    EXPECT_TRUE(store->SetSound());
    EXPECT_TRUE(sound->mute());
    audio->PlaySFX(win);
    audio->PlaySFX(nullptr);
    EXPECT_FALSE(store->SetSound());
    EXPECT_FALSE(sound->mute());
    // Gives a clip held back while the sound was off time to appear. The list still has one "win":
    // the call made while muted is dropped, and so is the null clip.
    engine::Loop::RunFrames(30);
    EXPECT_EQ(Shots(), std::vector<std::string>{"win"});
    audio->PlaySFX(audio->hit);
    audio->PlaySFX(nullptr);
    EXPECT_EQ(Shots(), (std::vector<std::string>{"win", "hit"}));
}

TEST_F(AudioControllerTest, RandomMusicSkipsEmptyEntriesAndKeepsWhatPlays) {
    AudioController* audio = Scene();
    engine::Loop::Frame(1.0 / 60);
    // Empty lists must neither crash nor record a play.
    audio->PlayInGameMusic();  // nothing to choose from
    audio->PlayMenuMusic();
    EXPECT_TRUE(MusicPlays().empty());

    audio->menu = {Clip("menu")};
    audio->PlayMenuMusic();
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{"menu"});
    EXPECT_TRUE(music->isPlaying());
    // Looping was set in Scene, and starting a clip must leave it on.
    EXPECT_TRUE(music->loop);

    audio->inGame = {Clip("level-a"), nullptr, Clip("level-b")};
    std::multiset<std::string> played;
    int kept = 0;
    for (int i = 0; i < 60; ++i) {
        // The outcome of a draw is read from the number of plays: if it did not grow, the empty
        // entry was drawn, and the clip must be the one from before the call.
        const auto before = MusicPlays().size();
        const auto current = music->clip;
        audio->PlayInGameMusic();
        if (MusicPlays().size() == before) {
            // The empty entry was drawn: the music that played goes on.
            ++kept;
            ASSERT_EQ(music->clip, current);
            EXPECT_TRUE(music->isPlaying());
        } else {
            played.insert(MusicPlays().back());
            ASSERT_TRUE(music->clip);
            EXPECT_EQ(music->clip->name(), MusicPlays().back());
        }
    }
    // With three entries drawn evenly, each would come up about 20 times in 60, so a missing one
    // means it is left out of the draw.
    EXPECT_GT(played.count("level-a"), 0u);
    EXPECT_GT(played.count("level-b"), 0u);
    EXPECT_GT(kept, 0) << "the empty entry is drawn too";
}

TEST_F(AudioControllerTest, DieSoundsAreDrawnFromTheirArray) {
    AudioController* audio = Scene();
    engine::Loop::Frame(1.0 / 60);
    // No clips are set yet, so this call must do nothing.
    audio->PlaySoundDie();
    EXPECT_TRUE(Shots().empty());
    audio->die = {Clip("die-1"), Clip("die-2"), Clip("die-3")};
    for (int i = 0; i < 60; ++i) audio->PlaySoundDie();
    const auto shots = Shots();
    // One shot per call, so a later sound does not replace an earlier one or get skipped while
    // that one plays.
    EXPECT_EQ(shots.size(), 60u);
    EXPECT_EQ(std::set<std::string>(shots.begin(), shots.end()),
              (std::set<std::string>{"die-1", "die-2", "die-3"}));
    EXPECT_TRUE(engine::Haptics::Recorded().empty());
}

TEST_F(AudioControllerTest, WithoutAStoreNothingPlaysOrPulses) {
    AudioController* audio = Scene();
    engine::Loop::Frame(1.0 / 60);
    // The object is gone only after the next frame, hence the check on the instance. `store` must
    // not be used from here on.
    engine::Destroy(store->gameObject());
    engine::Loop::Frame(1.0 / 60);
    ASSERT_FALSE(Manager::instance);
    engine::Audio::ClearRecorded();
    audio->PlaySoundButtonClick();
    audio->PlayBoneBreak();
    // Called directly because the store that normally passes the switch on is gone.
    audio->SetMuteMusic(true);
    engine::Loop::RunSeconds(0.5);
    // Tried without the controller too, to show that the vibration itself stays quiet when there
    // is no store.
    Vibration::Vibrate(40);
    EXPECT_TRUE(engine::Audio::Recorded().empty());
    EXPECT_TRUE(engine::Haptics::Recorded().empty());
}

TEST_F(AudioControllerTest, ControllerDestroyedDuringAFadeLeavesTheSourceAlone) {
    AudioController* audio = Scene();
    engine::Loop::Frame(1.0 / 60);
    store->SetMusic();
    engine::Loop::RunSeconds(0.05);
    // The volume part-way through the fade. It may fall a little more before the controller is
    // gone but must not rise, and the source staying unmuted shows that the end of the fade did
    // not run.
    const float volume = music->volume();
    engine::Destroy(audio->gameObject());
    engine::Loop::RunSeconds(0.5);
    EXPECT_FALSE(AudioController::instance);
    EXPECT_FALSE(music->mute());
    EXPECT_LE(music->volume(), volume);
}

TEST_F(AudioControllerTest, ClipsComeFromTheSoundsFolderAndMissingOnesAreNamed) {
    const fs::path sounds = assets_ / "Sounds";
    fs::create_directories(sounds);
    // Shortest valid WAV: a header with no samples.
    const auto wav = [](const fs::path& p) {
        const unsigned char header[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                          'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                          1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,
                                          0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // LoadClips looks for it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    };
    // "die2" is written before "die1" so that the order checked below has to come from the loader.
    // No menu, hit or bone break file is written, and "splash" matches none of the clips.
    for (const char* name : {"die2", "die1", "win", "ingame1", "click", "splash"})
        wav(sounds / (std::string(name) + ".wav"));
    // A plain object outside the world, so no frame or start step runs and LoadClips is all that
    // fills it. The log capture must exist before that call to catch its warnings.
    AudioController loaded;
    engine::LogCapture log;
    loaded.LoadClips();
    ASSERT_EQ(loaded.die.size(), 2u);
    // A clip is named by its path under the assets folder, without the extension.
    EXPECT_EQ(loaded.die[0]->name(), "Sounds/die1");
    EXPECT_EQ(loaded.die[1]->name(), "Sounds/die2");
    ASSERT_EQ(loaded.inGame.size(), 1u);
    ASSERT_TRUE(loaded.win);
    ASSERT_TRUE(loaded.buttonClick);
    EXPECT_TRUE(loaded.menu.empty());
    EXPECT_FALSE(loaded.hit);
    EXPECT_FALSE(loaded.boneBreak);
    // A missing single clip is named by its path, a set with no files by its pattern.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sounds/hit"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sounds/bonebreak"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "menu*"));
}

TEST_F(AudioControllerTest, TheShippedSoundsFillEveryClip) {
    // Replaces the fixture's temporary assets folder with the real one of the source tree.
    engine::Paths::SetAssetsDir(fs::path(SNAPDOLL_SOURCE_DIR) / "assets");
    AudioController loaded;
    engine::LogCapture log;
    loaded.LoadClips();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    for (const auto* set : {&loaded.menu, &loaded.inGame, &loaded.die}) {
        EXPECT_FALSE(set->empty());
        for (const auto& clip : *set) EXPECT_GT(clip->length(), 0.0f) << clip->name();
    }
    for (const auto& clip : {loaded.buttonClick, loaded.win, loaded.hit, loaded.boneBreak}) {
        // Stops the test at a missing clip before the next line reads its length.
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.0f) << clip->name();
    }
}

}  // namespace
