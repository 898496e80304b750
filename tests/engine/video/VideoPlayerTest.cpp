#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Rendering.h"
#include "engine/VideoPlayer.h"
#include "engine/VideoWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Six pictures at 10 per second, each one flat colour, so the picture shown names its time.
const std::array<Color, 6> kColours{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                                    Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 1, 1, 1}};

int Nearest(Color c) {
    int best = -1;
    float bestD = 1e9f;
    for (size_t i = 0; i < kColours.size(); ++i) {
        const float d =
            std::fabs(c.r - kColours[i].r) + std::fabs(c.g - kColours[i].g) + std::fabs(c.b - kColours[i].b);
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return bestD < 0.5f ? best : -1;
}

class VideoPlayerTest : public test_support::WorldTest {
protected:
    // One clip for every test of the suite: writing it is the slow part.
    static void SetUpTestSuite() {
        suiteDir_ = std::make_unique<test_support::TempDir>("snapdoll-video-test");
        dir_ = suiteDir_->path();
        clip_ = dir_ / "colours.webm";
        VideoWriter writer(clip_, 32, 32, 10);
        for (const Color& c : kColours) {
            Texture2D picture(32, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) picture.SetPixel(x, y, c);
            writer.Write(picture);
        }
        writer.Finish();
    }
    static void TearDownTestSuite() { suiteDir_.reset(); }

    VideoPlayer* MakePlayer(const fs::path& source, bool loop = true) {
        auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->url = source.string();
        player->isLooping = loop;
        return player;
    }
    // The colour index of the picture in the player's texture (-1: none or unknown).
    static int Shown(const VideoPlayer& player) {
        return player.texture() ? Nearest(player.texture()->GetPixel(16, 16)) : -1;
    }

    static inline std::unique_ptr<test_support::TempDir> suiteDir_;
    static inline fs::path dir_, clip_;
};

TEST_F(VideoPlayerTest, PicturesFollowTheVirtualClockAndLoop) {
    VideoPlayer* player = MakePlayer(clip_);
    player->Play();
    // Frames land half-way between picture times: 0.05 s, then every 0.1 s.
    Loop::Frame(0.05);
    std::vector<int> seen{Shown(*player)};
    for (int i = 0; i < 8; ++i) {
        Loop::Frame(0.1);
        seen.push_back(Shown(*player));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2}));
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(player->texture());
    EXPECT_EQ(player->texture()->width(), 32);
}

TEST_F(VideoPlayerTest, WithoutLoopingPlaybackEndsOnTheLastPicture) {
    VideoPlayer* player = MakePlayer(clip_, false);
    player->Play();
    Loop::Frame(0.05);
    for (int i = 0; i < 10; ++i) Loop::Frame(0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(*player), 5);
    EXPECT_EQ(player->frame(), 6);
}

TEST_F(VideoPlayerTest, PicturesAreScaledToTheTargetTexture) {
    VideoPlayer* player = MakePlayer(clip_);
    auto target = std::make_shared<Texture2D>(16, 8);
    player->targetTexture = target;
    player->Play();
    Loop::Frame(0.15);
    EXPECT_EQ(player->texture(), target);
    EXPECT_EQ(Nearest(target->GetPixel(8, 4)), 1);
}

TEST_F(VideoPlayerTest, HidingThePlayersObjectStopsPlayback) {
    VideoPlayer* player = MakePlayer(clip_);
    player->Play();
    Loop::Frame(0.05);
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    const long shown = player->frame();
    Loop::Frame(0.1);
    EXPECT_EQ(player->frame(), shown);
    // Shown again, it plays only when told to, from the start.
    player->gameObject()->SetActive(true);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    Loop::Frame(0.05);
    EXPECT_EQ(Shown(*player), 0);
}

TEST_F(VideoPlayerTest, PlayWhileHiddenStartsWhenShown) {
    VideoPlayer* player = MakePlayer(clip_);
    player->gameObject()->SetActive(false);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    player->gameObject()->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    Loop::Frame(0.15);
    EXPECT_EQ(Shown(*player), 1);
    // Stop forgets a Play that waits for the object.
    player->gameObject()->SetActive(false);
    player->Play();
    player->Stop();
    player->gameObject()->SetActive(true);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, PlayWithoutAnAddressDoesNothing) {
    VideoPlayer* player = MakePlayer("");
    player->Play();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, ABadSourceLogsOnceAndHidesNothing) {
    const fs::path junk = dir_ / "junk.webm";
    std::ofstream(junk) << "this is not a video";
    const fs::path textOnly = dir_ / "picture.txt";
    std::ofstream(textOnly) << "";
    for (const fs::path& source : {dir_ / "missing.webm", junk, textOnly}) {
        SCOPED_TRACE(source.string());
        LogCapture log;
        VideoPlayer* player = MakePlayer(source);
        auto before = std::make_shared<Texture2D>(4, 4);
        player->targetTexture = before;
        int errors = 0;
        player->errorReceived = [&](const std::string&) { ++errors; };
        player->Play();
        for (int i = 0; i < 10; ++i) Loop::Frame(0.1);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(player->gameObject()->activeSelf());
        EXPECT_EQ(player->texture(), before);
        int lines = 0;
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error && line.text.find(source.string()) != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1);
        Destroy(player->gameObject());
        Loop::Frame(0.01);
    }
}

TEST_F(VideoPlayerTest, ARawImageDrawsThePlayersPicture) {
    Screen::SetSize(108, 192);
    if (!Rendering::UseOffscreen()) GTEST_SKIP() << "no software renderer";
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* panel = GameObject::Create("Panel", root->transform());
    auto* rt = RectTransform::Of(panel);
    rt->SetSizeDelta({540, 540});
    auto* image = panel->AddComponent<RawImage>();
    VideoPlayer* player = panel->AddComponent<VideoPlayer>();
    player->url = clip_.string();
    player->Play();
    Loop::Frame(0.25);  // the third picture, blue
    image->texture = player->texture();
    Loop::Frame(0.01);
    auto frame = Rendering::CaptureFrame();
    Rendering::UseNull();
    Screen::SetSize(1080, 1920);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Nearest(frame->GetPixel(54, 96)), 2);
    EXPECT_EQ(Nearest(frame->GetPixel(2, 2)), -1);  // outside the panel: not the picture
}

}  // namespace
