/*
 * Checks how the game's screens show cross-promotion: clips on the home, win and lose panels, an
 * icon on the home screen and a banner in the settings. LaunchWith fills the catalogue object
 * first, then starts the game scene, whose placement object takes addresses and pictures from that
 * catalogue. The tests then show panels, tap buttons or call the placement directly, and read the
 * players, cards and log lines that result. The catalogue must be complete before the launch,
 * because the placement applies its start rule as the scene comes up.
 */
#include <gtest/gtest.h>

#include "ScreenFlowFixture.h"
#include "engine/Jobs.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/screens/UISetting.h"
#include "game/screens/promotion_placements/CrossPromotionManager.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"
#include "game/services/promotion_catalogue/FakePhone.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "sdk/sim/Services.h"
#include "support/HoldingServer.h"

namespace ui_test {
namespace {

using Catalogue = Brisalt::CrossPromotion::CrossPromotionManager;

// The generated files in the source tree; they are only read, as LaunchWith copies them into the
// test's own assets.
const std::filesystem::path kPromo = std::filesystem::path(SNAPDOLL_SOURCE_DIR) / "assets" / "promo";

// Builds a catalogue string for one app with one address, such as {"app":["address"]}. An empty
// address gives a list holding an empty string, not an empty list. Nothing is escaped, so neither
// argument may contain quotes or backslashes.
std::string One(const std::string& app, const std::string& address) {
    return R"({")" + app + R"(":[")" + address + R"("]})";
}

class PromoPlacementTest : public ScreenFlowFixture {
protected:
    // Everything is on by default, so a test names only the switch it is about, as in {.enabled =
    // false}.
    struct Promo {
        bool enabled = true;
        bool startVideo = true;
        bool endgameVideo = true;
        bool settingBanner = true;
        bool menuIcon = true;
        // Relative: a file of the generated promotion, copied into the test's assets.
        std::string video = "mossrocket/video.webm";
    };

    // The generated promotion in the assets, where catalogue addresses may name its files.
    std::string Promoted(const std::string& file) const { return (assets_ / "promo" / file).string(); }

    // The catalogue as the hub leaves it after a fetch, then the game scene. Pictures come
    // from the generated files.
    void LaunchWith(const Promo& p, const Progress& progress = {{1, 2, 3}, 0, 3}) {
        Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();
        std::filesystem::create_directories(assets_ / "promo");
        // Some tests launch several times in a loop, so files copied by an earlier round must not
        // make the copy fail.
        std::filesystem::copy(
            kPromo / "mossrocket", assets_ / "promo" / "mossrocket",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // Only a path with no leading slash and no colon is placed under the assets.
        // "mossrocket/video.webm" becomes a full path there, while "pipe:0", a server's address or
        // an empty string reaches the catalogue exactly as the test wrote it.
        const bool relative =
            !p.video.empty() && p.video.front() != '/' && p.video.find(':') == std::string::npos;
        catalogue_ = engine::GameObject::Create("CrossPromotion")->AddComponent<Catalogue>();
        catalogue_->EnableCrossPromotion = p.enabled;
        catalogue_->SetEnableIconOnMenu(p.menuIcon);
        catalogue_->SetEnableVideoOnStart(p.startVideo);
        catalogue_->SetEnableVideoOnEndgame(p.endgameVideo);
        catalogue_->SetEnableBannerOnSetting(p.settingBanner);
        catalogue_->iconConfigStr =
            One("io.snapdoll.mossrocket", "file://" + Promoted("mossrocket/icon.png"));
        catalogue_->videoConfigStr = One("io.snapdoll.mossrocket", relative ? Promoted(p.video) : p.video);
        catalogue_->bannerConfigStr =
            One("io.snapdoll.mossrocket", "file://" + Promoted("mossrocket/banner.png"));
        // Comes after the switches and the three strings, which it has to find in place, and
        // before Launch, which creates the placement that reads the catalogue.
        catalogue_->SetUp();
        Launch(false, progress);
        // Picture loading runs as background jobs. Once they are idle, the two frames that follow
        // let the results reach the screens. A timeout leaves only this helper, with placement_
        // still null.
        ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(20)));
        engine::Loop::RunFrames(2);
        // The leading colons pick the screens' class; the catalogue's class has the same name and
        // goes by the alias Catalogue here.
        placement_ = ::CrossPromotionManager::instance.get();
        ASSERT_TRUE(placement_);
    }
    // The card is the object right above the player. Showing or hiding a clip switches the card,
    // not the player's own object.
    static engine::GameObject* Card(engine::VideoPlayer* player) {
        return player->transform()->parent()->gameObject();
    }
    engine::GameObject* Banner() const { return placement_->sprBannerSetting->gameObject(); }
    void OpenSettings() const { ui_->UISetting()->DisplayPanelSetting(true); }

    Catalogue* catalogue_ = nullptr;
    ::CrossPromotionManager* placement_ = nullptr;
};

// At start the placement hides the home video (the level is below 5); the home screen shown
// again plays it.
TEST_F(PromoPlacementTest, TheHomeScreenPlaysTheCurrentClip) {
    LaunchWith({});
    engine::VideoPlayer* player = placement_->videoPlayer.get();
    EXPECT_FALSE(Card(player)->activeSelf());
    // Hidden first, because it is showing the panel that asks for the clip, and the home screen is
    // already up after the launch.
    Home()->DisplayPanelHome(false);
    Home()->DisplayPanelHome(true);
    EXPECT_TRUE(Shown(Home()->pnlHome));
    EXPECT_TRUE(Card(player)->activeInHierarchy());
    EXPECT_EQ(player->url, Promoted("mossrocket/video.webm"));
    EXPECT_TRUE(player->isPlaying());
    RunSeconds(0.5);
    // Half a second must move the clip on by more than five frames, so a player that merely claims
    // to be playing fails.
    EXPECT_GT(player->frame(), 5);
}

TEST_F(PromoPlacementTest, SwitchedOffThePanelsAndTheBannerHide) {
    LaunchWith({.enabled = false});
    struct Case {
        const char* what;
        engine::VideoPlayer* player;
        std::function<void()> show;
    } cases[] = {
        {"home", placement_->videoPlayer.get(), [this] { placement_->ShowVideoMenu(); }},
        {"win", placement_->videoPlayerWin.get(), [this] { placement_->ShowVideoWin(); }},
        {"lose", placement_->videoPlayerLose.get(), [this] { placement_->ShowVideoLose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched on by hand, so that finding it off afterwards can only be the work of the call
        // under test.
        Card(c.player)->SetActive(true);
        // Hides the panel that holds the card. The card's own flag stays on, but the player is no
        // longer active in the hierarchy, so the show call does not meet a clip already on view.
        // The check below reads activeSelf, which the hidden panel does not affect.
        if (c.player->gameObject()->activeInHierarchy())
            c.player->transform()->parent()->parent()->gameObject()->SetActive(false);
        c.show();
        EXPECT_FALSE(Card(c.player)->activeSelf());
    }
    Banner()->SetActive(true);  // left on while the settings screen is closed
    placement_->_ShowBannerInSettings();
    EXPECT_FALSE(Banner()->activeSelf());
    EXPECT_FALSE(placement_->videoPlayer->isPlaying());
}

TEST_F(PromoPlacementTest, TheStartRuleAsksForTheHomeVideoFromLevelFive) {
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        // Starts before the launch, since the line it looks for is logged while the scene comes
        // up.
        engine::LogCapture log;
        LaunchWith({}, {{1, 2, 3}, level, 3});
        const bool asked = level > 4;
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Video"), asked);
        // A player that was never asked to play still has an empty address, so this tells the two
        // levels apart even without the log.
        EXPECT_EQ(placement_->videoPlayer->url.empty(), !asked);
        // Both the world and the stored preferences go, so the round at level 5 does not start
        // from what the round at level 4 saved.
        engine::Loop::Reset();
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(PromoPlacementTest, WithTheStartSwitchOffTheHomePanelStaysAsItWas) {
    LaunchWith({.startVideo = false});
    engine::GameObject* card = Card(placement_->videoPlayer.get());
    // This switch makes the call leave the card alone, unlike the main switch, which hides it.
    // Trying both states tells "unchanged" from "always hidden" and "always shown".
    for (const bool before : {true, false}) {
        card->SetActive(before);
        placement_->ShowVideoMenu();
        EXPECT_EQ(card->activeSelf(), before);
    }
}

TEST_F(PromoPlacementTest, AnEmptyAddressHidesThePanel) {
    engine::LogCapture log;
    LaunchWith({.video = ""});
    // Checked straight after the launch: the panel is hidden without the home screen being shown
    // again.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No Video"));
    EXPECT_FALSE(Card(placement_->videoPlayer.get())->activeSelf());
}

// A clip address the address check refuses hides the panel as an empty one does, and plays
// nothing.
TEST_F(PromoPlacementTest, ARefusedClipAddressHidesThePanel) {
    // Each of these has a colon, so LaunchWith passes it on unchanged. The file address is refused
    // even though LaunchWith has allowed local files.
    for (const std::string address : {"pipe:0", "file:///etc/passwd", "concat:/etc/passwd|/etc/group"}) {
        SCOPED_TRACE(address);
        engine::LogCapture log;
        LaunchWith({.video = address});
        Home()->DisplayPanelHome(false);
        Home()->DisplayPanelHome(true);
        engine::VideoPlayer* player = placement_->videoPlayer.get();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(Card(player)->activeSelf());
        // The warning has to quote the address, so it is clear which catalogue entry was turned
        // down.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "address refused: '" + address + "'"));
        engine::Loop::Reset();
        engine::PlayerPrefs::DeleteAll();
    }
}

// A promotion server that takes the connection and never answers: the home screen shows the
// card and the game plays on at one frame per frame, the clip simply not there yet.
TEST_F(PromoPlacementTest, AClipFromASilentServerHoldsNoFrame) {
    test_support::HoldingServer server;
    ASSERT_TRUE(server.ok());
    LaunchWith({.video = server.Url("/promo/mossrocket/video.webm")});
    Home()->DisplayPanelHome(false);
    Home()->DisplayPanelHome(true);
    engine::VideoPlayer* player = placement_->videoPlayer.get();
    ASSERT_TRUE(player->isPlaying());
    const double before = engine::Time::realtimeSinceStartup();
    // 600 frames at 60 a second are ten seconds on the engine's clock. The tolerance of 0.01 s is
    // less than one frame, so a single extra or lengthened frame fails.
    engine::Loop::RunFrames(600);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - before, 10.0, 0.01);
    // Ten seconds of frames outlast the clip's timeout: had one frame waited for the picture,
    // playback would have ended.
    EXPECT_TRUE(player->isPlaying());
    // Playing but still at frame 0: playback has been asked for and no picture has come.
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(Card(player)->activeInHierarchy());
}

TEST_F(PromoPlacementTest, TheWinVideoIsNotRestartedWhileItShows) {
    LaunchWith({});
    gameplay_->Init(4);
    WinLevel();
    engine::VideoPlayer* player = placement_->videoPlayerWin.get();
    ASSERT_TRUE(Card(player)->activeInHierarchy());
    RunSeconds(0.5);
    // No frame runs between this reading and the check, so the time must be exactly equal; a
    // restart would put it back to the beginning.
    const double time = player->time();
    placement_->ShowVideoWin();
    EXPECT_EQ(player->time(), time);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(PromoPlacementTest, CloseButtonsHideTheirPanelAndEndPlayback) {
    LaunchWith({});
    Home()->DisplayPanelHome(false);
    Home()->DisplayPanelHome(true);
    engine::VideoPlayer* player = placement_->videoPlayer.get();
    ASSERT_TRUE(player->isPlaying());
    // Looked up inside this player's card, because the name alone does not say which panel a close
    // button belongs to.
    Tap(Named(Card(player)->GetComponent<engine::Transform>(), "btnClose"));
    engine::Loop::RunFrames(3);
    EXPECT_FALSE(Card(player)->activeSelf());
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(PromoPlacementTest, TheIconAndTheBannerShowOnceTheirPicturesArrive) {
    LaunchWith({});
    engine::Image* icon = Named(Home(), "imgIcon")->GetComponent<engine::Image>();
    EXPECT_TRUE(icon->transform()->parent()->gameObject()->activeInHierarchy());
    ASSERT_TRUE(icon->sprite);
    // The same texture object the catalogue loaded, not just one that looks alike.
    EXPECT_EQ(icon->sprite->texture(), catalogue_->appIcon);
    OpenSettings();
    // The banner is checked a frame after the settings open, not at the moment of the call.
    engine::Loop::RunFrames(1);
    EXPECT_TRUE(Banner()->activeInHierarchy());
    EXPECT_EQ(placement_->sprBannerSetting->sprite->texture(), catalogue_->appBanner);
}

TEST_F(PromoPlacementTest, WithoutPicturesTheIconAndBannerHide) {
    engine::LogCapture log;
    // Does not go through LaunchWith: the switches are on, but no addresses are given and SetUp is
    // not called. The icon and banner can then be hidden only because their pictures are missing.
    catalogue_ = engine::GameObject::Create("CrossPromotion")->AddComponent<Catalogue>();
    catalogue_->EnableCrossPromotion = true;
    catalogue_->SetEnableIconOnMenu(true);
    catalogue_->SetEnableBannerOnSetting(true);
    Launch(false, {{1, 2, 3}, 0, 3});
    placement_ = ::CrossPromotionManager::instance.get();
    engine::Image* icon = Named(Home(), "imgIcon")->GetComponent<engine::Image>();
    EXPECT_FALSE(icon->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("No Icon"));
    OpenSettings();
    engine::Loop::RunFrames(1);
    EXPECT_FALSE(Banner()->activeSelf());
    EXPECT_TRUE(log.Contains("No Banner Cross"));
}

TEST_F(PromoPlacementTest, PressingTheVideoOpensItsStorePageAndMovesToTheNextApp) {
    auto phone = std::make_unique<promo_test::FakePhone>();
    // Ownership moves to Services below, so this plain pointer is kept to read what was opened. It
    // is valid only until Services::Reset.
    promo_test::FakePhone* fake = phone.get();
    sdk::Services::SetAndroid(std::move(phone));
    ::setenv("SNAPDOLL_STORE_APP_DETAILS_PREFIX", "https://store.test/app?id=", 1);
    LaunchWith({.video = ""});
    // Two apps, so the step to the next one can be seen. The first name has a space on purpose:
    // the store address must carry it as %20.
    catalogue_->videoConfigStr = R"({"io.snapdoll.moss rocket":[")" + Promoted("mossrocket/video.webm") +
                                 R"("],"io.snapdoll.teacuptower":["t0"]})";
    // LaunchWith already ran SetUp with the one-app string. The stored entry is dropped so that
    // the second SetUp starts at the first app of the new string.
    engine::PlayerPrefs::DeleteKey("CrossVideoInfo");
    catalogue_->SetUp();
    Home()->DisplayPanelHome(false);
    Home()->DisplayPanelHome(true);
    Tap(Named(Card(placement_->videoPlayer.get())->GetComponent<engine::Transform>(), "Video"));
    engine::Loop::RunFrames(3);
    ASSERT_EQ(fake->opened.size(), 1u);
    EXPECT_EQ(fake->opened[0], "https://store.test/app?id=io.snapdoll.moss%20rocket");
    // "t0" is the second app's only address, so the press has moved the catalogue on by one app.
    EXPECT_EQ(catalogue_->GetVideoURL(), "t0");
    ::unsetenv("SNAPDOLL_STORE_APP_DETAILS_PREFIX");
    // Removes the fake phone, after which `fake` must not be used; like the environment variable
    // above, it would otherwise outlast this test.
    sdk::Services::Reset();
}

// The generated clip drawn by the software renderer: the card shows the picture the player
// decoded. The frame is written to the temporary folder to look at.
TEST_F(PromoPlacementTest, AFrameOfTheGeneratedClipAppearsInTheHomePanel) {
    // Drawing needs the software renderer; where it cannot be started the test is skipped rather
    // than failed.
    if (!engine::Rendering::UseOffscreen()) GTEST_SKIP() << "no software renderer";
    LaunchWith({});
    Home()->DisplayPanelHome(false);
    Home()->DisplayPanelHome(true);
    engine::Loop::RunFrames(20);
    auto frame = engine::Rendering::CaptureFrame();
    const std::string file = (std::filesystem::temp_directory_path() / "snapdoll-promo-home.png").string();
    engine::Rendering::SaveFrame(file);
    // Put back before the first check that can end the test, so later tests do not run with the
    // offscreen renderer.
    engine::Rendering::UseNull();
    ASSERT_TRUE(frame);
    engine::RawImage* surface = placement_->meshVideo.get();
    const engine::Rect box = surface->rectTransform()->WorldBounds();
    const auto texture = surface->texture;
    ASSERT_TRUE(texture);
    // Points across the surface: the screen shows the decoded picture there.
    int matched = 0, total = 0;
    // Steps through 0.2, 0.4, 0.6 and 0.8 both ways, 16 points in all, staying clear of the edges,
    // where scaling blends the picture with its surroundings.
    for (float fx = 0.2f; fx < 0.9f; fx += 0.2f)
        for (float fy = 0.2f; fy < 0.9f; fy += 0.2f) {
            const int sx = static_cast<int>(box.x + box.width * fx),
                      sy = static_cast<int>(box.y + box.height * fy);
            // The surface's y grows upwards while the frame's rows count down from the top, so y
            // is flipped: in a frame 1000 rows high, sy = 200 is row 799. The texture's rows run
            // the same way, hence 1 - fy below.
            const engine::Color screen = frame->GetPixel(sx, frame->height() - 1 - sy);
            const engine::Color picture = texture->GetPixel(static_cast<int>(texture->width() * fx),
                                                            static_cast<int>(texture->height() * (1 - fy)));
            // A point matches when the red, green and blue differences together stay under 0.1,
            // which leaves room for scaling and rounding.
            ++total;
            if (std::fabs(screen.r - picture.r) + std::fabs(screen.g - picture.g) +
                    std::fabs(screen.b - picture.b) <
                0.1f)
                ++matched;
        }
    // One of the 16 points may differ; the message names the saved frame to look at.
    EXPECT_GE(matched, total - 1) << "see " << file;
    // And the picture is the clip's, not an empty texture: its sky is blue.
    const engine::Color sky = texture->GetPixel(texture->width() / 2, 20);
    // Strong blue alone would also fit white, so blue must be well above red too.
    EXPECT_GT(sky.b, 0.6f);
    EXPECT_GT(sky.b, sky.r + 0.2f);
}

}  // namespace
}  // namespace ui_test
