#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/AddressPolicy.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Rendering.h"
#include "engine/VideoPlayer.h"
#include "engine/VideoWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/HoldingServer.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Six pictures at 10 per second, each one flat colour, so the picture shown names its time.
const std::array<Color, 6> kColours{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                                    Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 1, 1, 1}};

// Adds up the differences of red, green and blue and takes the smallest sum, because video
// encoding does not give colours back exactly. Alpha is ignored. On a tie the earlier colour wins.
int Nearest(Color c) {
    int best = -1;
    float bestD = 1e9f;
    for (size_t i = 0; i < kColours.size(); ++i) {
        const float d =
            std::fabs(c.r - kColours[i].r) + std::fabs(c.g - kColours[i].g) + std::fabs(c.b - kColours[i].b);
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    // Two of the clip's colours differ by at least 1 in this sum, so 0.5 leaves room for encoding
    // loss without mixing neighbours up. A decoded (0.9, 0.1, 0) is 0.2 from red and gives 0; mid
    // grey is 1.5 from each colour and gives -1.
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

    // The clips' folder is the one folder that addresses may name files of.
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDir(dir_);
        AddressPolicy::SetFileRoots({{AddressPolicy::FileRoot::Base::Assets, {}}});
    }

    // Frames of 1/60 s until `done`, for what only the network's own time brings about;
    // false when a minute of real time passes first.
    static bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Loop::Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    VideoPlayer* MakePlayer(const fs::path& source, bool loop = true) {
        auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->url = source.string();
        player->isLooping = loop;
        return player;
    }
    // The colour index of the picture in the player's texture (-1: none or unknown).
    static int Shown(const VideoPlayer& player) {
        // Pixel (16, 16) is the middle of the 32 by 32 clip. Targets of another size are sampled
        // by the tests themselves.
        return player.texture() ? Nearest(player.texture()->GetPixel(16, 16)) : -1;
    }

    static std::string ClipBytes() { return test_support::ReadFile(clip_); }

    static inline std::unique_ptr<test_support::TempDir> suiteDir_;
    static inline fs::path dir_, clip_;
};

TEST_F(VideoPlayerTest, PicturesFollowTheVirtualClockAndLoop) {
    VideoPlayer* player = MakePlayer(clip_);
    player->Play();
    // Frames land half-way between picture times: 0.05 s, then every 0.1 s.
    Loop::Frame(0.05);
    // The samples fall at 0.05, 0.15 ... 0.55 s for indices 0 to 5; 0.65 s is past the 0.6 s clip
    // and wraps to 0.05 s, index 0 again. Staying half a picture from each boundary keeps rounding
    // from choosing the neighbour.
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
    // Runs to 1.05 s, well past the clip's 0.6 s, so a player that wrapped round would show
    // another picture or still be playing.
    for (int i = 0; i < 10; ++i) Loop::Frame(0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(*player), 5);
    // At the end the frame number equals the count of pictures, 6, while the texture keeps the
    // picture with index 5.
    EXPECT_EQ(player->frame(), 6);
}

TEST_F(VideoPlayerTest, PicturesAreScaledToTheTargetTexture) {
    VideoPlayer* player = MakePlayer(clip_);
    auto target = std::make_shared<Texture2D>(16, 8);
    player->targetTexture = target;
    player->Play();
    Loop::Frame(0.15);
    EXPECT_EQ(player->texture(), target);
    // (8, 4) is the middle of the 16 by 8 target, and 0.15 s lies within the second picture.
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
    // Without this Stop, the pending Play would start as soon as the object is shown, as in the
    // first half of the test.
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
    // Three ways to fail: no file at all, a file whose content is not video, and an empty file.
    for (const fs::path& source : {dir_ / "missing.webm", junk, textOnly}) {
        SCOPED_TRACE(source.string());
        LogCapture log;
        VideoPlayer* player = MakePlayer(source);
        auto before = std::make_shared<Texture2D>(4, 4);
        player->targetTexture = before;
        int errors = 0;
        player->errorReceived = [&](const std::string&) { ++errors; };
        player->Play();
        // Ten frames give a player that retries or reports on each frame the chance to raise the
        // counts above one.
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
    // The texture is assigned after the previous frame, so another one has to draw it. At 0.26 s
    // the third picture, from 0.2 to 0.3 s, is still current.
    Loop::Frame(0.01);
    auto frame = Rendering::CaptureFrame();
    // The renderer and screen size are shared with later tests, so they are put back before
    // ASSERT_TRUE, which leaves the test when it fails.
    Rendering::UseNull();
    Screen::SetSize(1080, 1920);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Nearest(frame->GetPixel(54, 96)), 2);
    EXPECT_EQ(Nearest(frame->GetPixel(2, 2)), -1);  // outside the panel: not the picture
}

// Addresses that lead anywhere but http, https or the allowed folders are refused when play
// starts: no file is opened (a named pipe outside the folders gets no reader, the game's own
// standard input is not read) and no connection is made.
TEST_F(VideoPlayerTest, RefusedAddressesOpenNothing) {
    test_support::TempDir outside("snapdoll-video-outside");
    const std::string fifo = (outside / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::write(input[1], "x", 1), 1);
    const int savedStdin = ::dup(0);
    ASSERT_EQ(::dup2(input[0], 0), 0);
    test_support::HoldingServer server;
    ASSERT_TRUE(server.ok());
    const std::string host = "127.0.0.1:" + std::to_string(server.port());

    const std::string addresses[] = {
        "pipe:0",
        "pipe:" + std::to_string(input[0]),
        "file://" + fifo,
        fifo,
        "concat:" + clip_.string() + "|" + fifo,
        "subfile,,start,0,end,0,,:" + fifo,
        "file:///etc/passwd",
        "/proc/self/environ",
        "tcp://" + host,
        "gopher://" + host + "/",
        "ftp://" + host + "/",
        "concat:http://" + host + "/a|http://" + host + "/b",
        "async:http://" + host + "/a",
    };
    LogCapture log;
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        VideoPlayer* player = MakePlayer(address);
        std::string reason;
        player->errorReceived = [&](const std::string& why) { reason = why; };
        player->Play();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(reason, "the address is refused");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "address refused: '" + address.substr(0, 20)));
        Loop::RunFrames(3, 1.0 / 60);
        Destroy(player->gameObject());
    }
    Loop::Frame(1.0 / 60);

    EXPECT_EQ(server.accepted(), 0);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1) << "the pipe has a reader";
    EXPECT_EQ(errno, ENXIO);
    if (writer >= 0) ::close(writer);
    int unread = 0;
    EXPECT_EQ(::ioctl(0, FIONREAD, &unread), 0);
    EXPECT_EQ(unread, 1);
    ::dup2(savedStdin, 0);
    for (int fd : {savedStdin, input[0], input[1]}) ::close(fd);
}

// No frame waits for a network. The server never answers: if a frame waited for the picture,
// a few of them would outlast the player's timeout and end playback; instead ten seconds of
// frames go by and the player is still waiting for its first picture.
TEST_F(VideoPlayerTest, ASilentServerHoldsNoFrame) {
    test_support::HoldingServer server;
    ASSERT_TRUE(server.ok());
    VideoPlayer* player = MakePlayer(server.Url("/clip.webm"));
    int errors = 0;
    player->errorReceived = [&](const std::string&) { ++errors; };
    player->Play();
    Loop::RunFrames(600, 1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(player->time(), 10.0, 1e-6);
    Destroy(player->gameObject());  // does not wait for the worker either
    Loop::Frame(1.0 / 60);
}

// A server that never answers, that answers a byte at a time, or that stops in the middle of
// the clip ends in the player's failure path once the timeout passes.
TEST_F(VideoPlayerTest, ASilentOrSlowServerEndsPlaybackWithAnError) {
    const std::string clip = ClipBytes();
    ASSERT_FALSE(clip.empty());
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: video/webm\r\nContent-Length: " + std::to_string(clip.size() * 10) +
        "\r\n\r\n";
    struct Case {
        const char* what;
        std::string quick, trickle;
    } cases[] = {
        {"silent", "", ""},
        {"a byte at a time", "", head + clip},
        {"stops mid-clip", head + clip.substr(0, clip.size() / 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::HoldingServer server(c.quick, c.trickle);
        ASSERT_TRUE(server.ok());
        LogCapture log;
        VideoPlayer* player = MakePlayer(server.Url("/clip.webm"));
        player->timeoutSeconds = 0.3;
        std::vector<std::string> reasons;
        player->errorReceived = [&](const std::string& why) { reasons.push_back(why); };
        player->Play();
        ASSERT_TRUE(FramesUntil([&] { return !player->isPlaying(); }));
        ASSERT_EQ(reasons.size(), 1u);
        EXPECT_NE(reasons[0].find("no answer within 300 ms"), std::string::npos) << reasons[0];
        EXPECT_TRUE(log.Contains(LogLevel::Error, server.Url("/clip.webm")));
        Destroy(player->gameObject());
        Loop::Frame(1.0 / 60);
    }
}

// And a server that does answer is played from.
TEST_F(VideoPlayerTest, AClipStreamsFromAServer) {
    // Before the server, so it outlives every request the server answers with it.
    const std::string clip = ClipBytes();
    test_support::LoopbackServer server;
    server.http.Get("/clip.webm", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(clip, "video/webm");
    });
    ASSERT_TRUE(server.Start());
    VideoPlayer* player = MakePlayer(server.Url("/clip.webm"));
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return player->frame() > 0 || !player->isPlaying(); }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GE(Shown(*player), 0);
    Destroy(player->gameObject());
    Loop::Frame(1.0 / 60);
}

}  // namespace
