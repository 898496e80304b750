// A full-screen test advertisement over the level in play: on a phone it is another activity,
// so nothing of the game below it hears a press, a drag or a release, and a press that began
// before it opened ends when it opens.
#include "GameplayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/mediation/MediationSim.h"

namespace gameplay_test {
namespace {

// A prop that counts the presses on its collider.
class PressCounter : public Component {
    ENGINE_COMPONENT(PressCounter)
public:
    int downs = 0, ups = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
};

// One full-screen advertisement of either stand-in, loaded and then shown on demand.
struct Format {
    const char* name;
    std::function<void()> load;
    std::function<bool()> ready;
    std::function<void()> show;
    std::function<sdk::ads::FullScreenAdView*()> showing;
};

class AdCoverTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        sdk::ads::Install(sdk::ads::AdsSim::Defaults());
    }
    void TearDown() override {
        sdk::ads::Reset();
        GameplayFixture::TearDown();
    }
    static std::vector<Format> Formats() {
        using sdk::adnetwork::AppOpenAd;
        using sdk::adnetwork::InterstitialAd;
        using sdk::mediation::MediationSdk;
        auto appOpen = std::make_shared<std::shared_ptr<AppOpenAd>>();
        auto inter = std::make_shared<std::shared_ptr<InterstitialAd>>();
        return {
            {"mediation interstitial", [] { MediationSdk::Instance().LoadInterstitial("inter"); },
             [] { return MediationSdk::Instance().IsInterstitialReady("inter"); },
             [] { MediationSdk::Instance().ShowInterstitial("inter", "win"); },
             [] { return sdk::mediation::MediationSim::Installed().showing(); }},
            {"mediation rewarded", [] { MediationSdk::Instance().LoadRewardedAd("rewarded"); },
             [] { return MediationSdk::Instance().IsRewardedAdReady("rewarded"); },
             [] { MediationSdk::Instance().ShowRewardedAd("rewarded", "skip"); },
             [] { return sdk::mediation::MediationSim::Installed().showing(); }},
            {"ad-network app-open",
             [appOpen] { AppOpenAd::Load("open", {}, [appOpen](auto ad, auto) { *appOpen = ad; }); },
             [appOpen] { return *appOpen && (*appOpen)->CanShowAd(); },
             [appOpen] { (*appOpen)->Show("backtogame_aoa"); },
             [] { return sdk::adnetwork::AdNetworkSim::Installed().showing(); }},
            {"ad-network interstitial",
             [inter] { InterstitialAd::Load("inter", {}, [inter](auto ad, auto) { *inter = ad; }); },
             [inter] { return *inter && (*inter)->CanShowAd(); }, [inter] { (*inter)->Show("win"); },
             [] { return sdk::adnetwork::AdNetworkSim::Installed().showing(); }},
        };
    }
    // A fresh world, the stand-in ad SDKs with their defaults and level 2 playing: one format
    // of a table each.
    void StartAfresh() {
        Loop::Reset();
        sdk::ads::Reset();
        sdk::ads::Install(sdk::ads::AdsSim::Defaults());
        StartLevel(2);
    }
    // Loads the advertisement while the level plays.
    static void Load(const Format& f) {
        f.load();
        ASSERT_TRUE(Loop::RunUntil(f.ready, 600));
    }
    static bool Held() { return gameplay()->springJoint2D->connectedBody() != nullptr; }
    static Vector2 AnchorAt() { return gameplay()->springJoint2D->transform()->position().xy(); }
    Vector2 TorsoAt() const { return part(Torso)->transform()->position().xy(); }
};

TEST_F(AdCoverTest, APressHeldWhenTheAdvertisementOpensEndsThereAndItsDragAndReleaseStayWithTheAd) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        StartAfresh();
        Load(f);
        const Vector2 grip = TorsoAt();
        InputInjector::Press(NextFrame(), ScreenOf(grip));
        Loop::RunFrames(1);
        ASSERT_TRUE(Held());

        f.show();
        Loop::RunFrames(2);
        ASSERT_NE(f.showing(), nullptr);
        EXPECT_FALSE(Held()) << "the press ends when the advertisement opens";
        const Vector2 anchor = AnchorAt();
        InputInjector::Move(NextFrame(), ScreenOf(grip + Vector2{3, 4}));
        Loop::RunFrames(3);
        EXPECT_FALSE(Held());
        EXPECT_EQ(AnchorAt(), anchor) << "the spring's anchor does not follow the pointer on the ad";
        InputInjector::Release(NextFrame(), ScreenOf(grip + Vector2{3, 4}));
        Loop::RunFrames(2);
        EXPECT_FALSE(Held());
        EXPECT_NE(f.showing(), nullptr) << "the release was not a press of the advertisement";
    }
}

TEST_F(AdCoverTest, PressesOnTheAdvertisementReachNeitherTheStickmanNorPropsNorButtons) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        StartAfresh();
        // A prop beside the stickman and a screen button over the lower half of the screen.
        GameObject* prop = Hazard("Untagged", {3, 2}, {1.5f, 1.5f});
        auto* counter = prop->AddComponent<PressCounter>();
        GameObject* canvasGo = GameObject::Create("Screen");
        canvasGo->AddComponent<Canvas>();
        GameObject* buttonGo = GameObject::Create("Button", canvasGo->transform());
        RectTransform* rt = RectTransform::Of(buttonGo);
        rt->SetAnchors({0, 0}, {1, 0.2f});
        rt->SetSizeDelta({0, 0});
        auto* button = buttonGo->AddComponent<Button>();
        button->targetGraphic = buttonGo->AddComponent<Image>();
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        Load(f);
        Loop::RunFrames(1);

        f.show();
        Loop::RunFrames(2);
        ASSERT_NE(f.showing(), nullptr);
        for (const Vector2 at : {ScreenOf(TorsoAt()), ScreenOf({3, 2}), Vector2{540, 100}}) {
            InputInjector::Drag(NextFrame(), at, at + Vector2{200, 300}, 4, true);
            Loop::RunFrames(6);
            EXPECT_FALSE(Held());
        }
        EXPECT_EQ(counter->downs, 0);
        EXPECT_EQ(counter->ups, 0);
        EXPECT_EQ(clicks, 0);
    }
}

// The app behind a full-screen advertisement of any format: the level in play holds where it is,
// the game clock stands still, the music and a sound started as it opened are paused; when it
// closes, all of them go on from there.
TEST_F(AdCoverTest, AFullScreenAdvertisementStopsTheGameAndItsSoundUntilItCloses) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        StartAfresh();
        Load(f);
        ASSERT_TRUE(audio->musicSource->isPlaying());
        // Flung up, so that he is moving when the advertisement opens.
        part(Torso)->rb->SetVelocity({4, 12});
        Loop::RunFrames(3);
        audio->PlaySoundDie();  // the break sound of the frame it opens in
        f.show();
        Loop::RunFrames(1);
        ASSERT_NE(f.showing(), nullptr);
        const float gameTime = Time::time();
        const Vector2 torso = TorsoAt();
        Loop::RunSeconds(3);
        EXPECT_FLOAT_EQ(Time::time(), gameTime) << "the game clock stands still";
        EXPECT_EQ(TorsoAt(), torso) << "no physics step";
        EXPECT_TRUE(Audio::paused());
        EXPECT_TRUE(audio->musicSource->isPlaying()) << "held, not stopped";

        ASSERT_TRUE(Loop::RunUntil([&f] { return f.showing() == nullptr; }, 60 * 60));
        EXPECT_FALSE(Audio::paused());
        Loop::RunFrames(2);
        EXPECT_GT(Time::time(), gameTime);
        EXPECT_NE(TorsoAt(), torso) << "he flies on from where he was";
        EXPECT_TRUE(audio->musicSource->isPlaying());
        // The break sound started before the pause, and is held with the rest.
        const auto& sounds = Audio::Recorded();
        const auto die = std::find_if(sounds.begin(), sounds.end(), [](const Audio::Event& e) {
            return e.kind == Audio::Event::PlayOneShot && e.clip == "die";
        });
        const auto pause = std::find_if(die, sounds.end(),
                                        [](const Audio::Event& e) { return e.kind == Audio::Event::Pause; });
        ASSERT_NE(pause, sounds.end());
        EXPECT_NE(std::find_if(pause, sounds.end(),
                               [](const Audio::Event& e) { return e.kind == Audio::Event::Resume; }),
                  sounds.end());
    }
}

}  // namespace
}  // namespace gameplay_test
