/*
 * Downloads pictures, text and clips through the catalogue component from a counting loopback
 * server and checks what is delivered, logged and left on disk. A test queues its requests and
 * then calls Pump, which waits for the background jobs and runs two frames, since a download's
 * callback is held back until the loop runs. A clip already in the cache is the exception: it is
 * answered inside the call. Request counts show whether the network was used, and the files under
 * the data folder show what a clip download leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "PromoFixture.h"
#include "engine/Log.h"

namespace promo_test {
namespace {

const std::string kSource = SNAPDOLL_SOURCE_DIR;

class DownloadTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        icon_ = ReadFile(kSource + "/assets/promo/mossrocket/icon.png");
        banner_ = ReadFile(kSource + "/assets/promo/teacuptower/banner.png");
        // A fatal failure here keeps the test body from running, so an unreadable picture is not
        // mistaken for a failed download.
        ASSERT_FALSE(icon_.empty());
        server_.Serve("/icon.png", icon_);
        server_.Serve("/other.png", ReadFile(kSource + "/assets/promo/puddlecomet/icon.png"));
        server_.Serve("/banner.png", banner_);
        server_.Serve("/clip.webm", "clip bytes");
        server_.Serve("/x", "x bytes");
        server_.Serve("/", "root bytes");
        // Answered with status 200, so a request for it as a picture fails on its bytes and not on
        // the HTTP status.
        server_.Serve("/junk.png", "not a picture");
    }
    // An empty path gives an entry whose address is the empty string, not a catalogue without the
    // app.
    std::string Catalogue(const std::string& path) const {
        return path.empty() ? R"({"app":[""]})" : R"({"app":[")" + server_.Url(path) + R"("]})";
    }
    // Every file under the data folder, outside the preference store.
    std::vector<fs::path> DataFiles() const {
        std::vector<fs::path> out;
        // rfind with position 0 matches only at the start of a name, so prefs files are left out
        // while a clip called my-prefs would still be listed.
        for (const auto& e : fs::recursive_directory_iterator(data_))
            if (e.is_regular_file() && e.path().filename().string().rfind("prefs", 0) != 0)
                out.push_back(fs::relative(e.path(), data_));
        // Directory order is unspecified, so the list is sorted to be comparable with a fixed one.
        std::sort(out.begin(), out.end());
        return out;
    }

    mutable CountingServer server_;
    std::string icon_, banner_;
};

TEST_F(DownloadTest, SetUpDownloadsTheCurrentIconAndBanner) {
    SetNewDay(false);
    CrossPromotionManager* cross = MakeCatalogue();
    cross->iconConfigStr = Catalogue("/icon.png");
    cross->bannerConfigStr = Catalogue("/banner.png");
    cross->videoConfigStr = Catalogue("/clip.webm");
    cross->SetUp();
    Pump();
    ASSERT_TRUE(cross->appIcon);
    ASSERT_TRUE(cross->appBanner);
    // The two pictures have different widths, so one delivered to the other's field would show.
    EXPECT_EQ(cross->appIcon->width(), 256);
    EXPECT_EQ(cross->appBanner->width(), 900);
    EXPECT_EQ(server_.Hits("/clip.webm"), 0);  // the video is played from its address, not fetched here
}

TEST_F(DownloadTest, AnEmptyIconAddressRequestsNothingAndKeepsTheIcon) {
    SetNewDay(false);
    CrossPromotionManager* cross = MakeCatalogue();
    // A marker picture: comparing the pointer afterwards shows that the field was not even
    // replaced by an equal picture.
    auto before = std::make_shared<engine::Texture2D>(3, 3);
    cross->appIcon = before;
    cross->iconConfigStr = Catalogue("");
    cross->SetUp();
    Pump();
    EXPECT_EQ(server_.TotalHits(), 0);
    EXPECT_EQ(cross->appIcon, before);
}

// Two set-ups in a row: only the second one's icon arrives. With no second icon at all,
// nothing arrives, so the first download was stopped and not merely overtaken.
TEST_F(DownloadTest, ANewerImageDownloadOfAKindStopsTheOlderOne) {
    struct Case {
        const char* second;
        const char* delivered;
    } cases[] = {{"/other.png", "/other.png"}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        SetNewDay(false);
        CrossPromotionManager* cross = MakeCatalogue();
        cross->iconConfigStr = Catalogue("/icon.png");
        cross->SetUp();
        cross->iconConfigStr = Catalogue(c.second);
        // Removed so that the second set-up does not start from anything stored under this key by
        // the first. There is no Pump between the two, so the first icon has not been delivered
        // yet.
        engine::PlayerPrefs::DeleteKey("CrossIconInfo");
        cross->SetUp();
        Pump();
        if (c.delivered) {
            ASSERT_TRUE(cross->appIcon);
            // A downloaded texture is named after its address, which tells the two icons apart.
            EXPECT_EQ(cross->appIcon->name(), server_.Url(c.delivered));
        } else {
            EXPECT_FALSE(cross->appIcon);
        }
        // Each case makes its own component, so this one is destroyed and a frame run before the
        // next begins.
        Destroy(cross->gameObject());
        engine::Loop::Frame(1.0 / 60);
    }
}

TEST_F(DownloadTest, FailedDownloadsLogTheReasonAndCallNothing) {
    CrossPromotionManager* cross = MakeCatalogue();
    struct Case {
        std::string url;
        const char* reason;
    } cases[] = {
        {server_.Url("/missing.png"), "404"},
        {"http://127.0.0.1:1/refused.png", "127.0.0.1"},
        {server_.Url("/junk.png"), "not a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each case, so a reason logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        int calls = 0;
        cross->GetImage(c.url, [&](std::shared_ptr<engine::Texture2D>) { ++calls; });
        // The junk bytes are perfectly good text and would arrive, so the text request uses an
        // unregistered path in that case and gets a 404.
        cross->GetText(c.url.find("junk") != std::string::npos ? server_.Url("/gone.txt") : c.url,
                       [&](const std::string&) { ++calls; });
        Pump();
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    }
}

TEST_F(DownloadTest, TextArrivesOnTheMainThread) {
    CrossPromotionManager* cross = MakeCatalogue();
    std::string text;
    cross->GetText(server_.Url("/x"), [&](const std::string& t) { text = t; });
    // Still empty right after the call: the callback runs in Pump's frames, which is why it can
    // write a local variable without a lock.
    EXPECT_EQ(text, "");
    Pump();
    EXPECT_EQ(text, "x bytes");
}

TEST_F(DownloadTest, AClipIsDownloadedOnceAndThenServedFromTheCache) {
    CrossPromotionManager* cross = MakeCatalogue();
    std::vector<fs::path> paths;
    cross->GetVideo(server_.Url("/clip.webm"), [&](const fs::path& p) { paths.push_back(p); });
    Pump();
    // No Pump follows this call, so the second path can only have been added before GetVideo
    // returned.
    cross->GetVideo(server_.Url("/clip.webm"), [&](const fs::path& p) { paths.push_back(p); });
    ASSERT_EQ(paths.size(), 2u);  // the second at once
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(ReadFile(paths[0]), "clip bytes");
    EXPECT_EQ(server_.Hits("/clip.webm"), 1);
}

TEST_F(DownloadTest, AFailedClipDownloadLeavesNothingInTheCache) {
    CrossPromotionManager* cross = MakeCatalogue();
    int calls = 0;
    cross->GetVideo(server_.Url("/missing.webm"), [&](const fs::path&) { ++calls; });
    Pump();
    EXPECT_EQ(calls, 0);
    // Covers part files as well as finished clips, since DataFiles lists both.
    EXPECT_EQ(DataFiles(), std::vector<fs::path>{});
}

// A game killed between writing a clip and renaming it left its part behind; the next run's
// first clip clears it, and leaves the part of a game still running.
TEST_F(DownloadTest, PartsLeftByEndedRunsAreClearedWhenAClipIsWritten) {
    // The child exits at once and is reaped below, which yields a process id that no longer
    // belongs to a running process.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path cache = data_ / "video-cache";
    test_support::WriteFile(cache / (".part-" + std::to_string(ended) + "-1"), "half a clip");
    // The parent of the test process is still running and is not the test itself, so its part has
    // to be kept.
    test_support::WriteFile(cache / (".part-" + std::to_string(::getppid()) + "-1"), "still being written");
    CrossPromotionManager* cross = MakeCatalogue();
    cross->GetVideo(server_.Url("/clip.webm"), [](const fs::path&) {});
    Pump();
    EXPECT_EQ(DataFiles(), (std::vector<fs::path>{
                               fs::path("video-cache") / (".part-" + std::to_string(::getppid()) + "-1"),
                               "video-cache/clip.webm"}));
}

TEST_F(DownloadTest, NoAddressWritesOutsideTheCache) {
    CrossPromotionManager* cross = MakeCatalogue();
    // The last piece of the first address is x and that of the second is empty; the dots before x
    // must not lead out of the cache folder.
    for (const std::string path : {"/a/../../x", "/"}) {
        SCOPED_TRACE(path);
        int calls = 0;
        cross->GetVideo(server_.Url(path), [&](const fs::path& p) {
            ++calls;
            EXPECT_EQ(p.parent_path(), data_ / "video-cache");
        });
        Pump();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(DataFiles(), (std::vector<fs::path>{"video-cache/%", "video-cache/x"}));
}

TEST_F(DownloadTest, CacheNamesArePlainFileNamesInTheCache) {
    const fs::path cache = data_ / "video-cache";
    // The name is the last piece of the address, query included, with unsafe characters written as
    // % and two hex digits. A leading dot is escaped too, so no clip can take a name like those of
    // the part files, and a real % becomes %25, which keeps the bare % free for an empty piece.
    struct Case {
        std::string url;
        std::string name;
    } cases[] = {
        {"http://h/v/clip.webm?v=2", "clip.webm%3Fv%3D2"},
        {"http://other/w/clip.webm?v=2", "clip.webm%3Fv%3D2"},  // same last piece, same file
        {"http://h/a/../..", "%2E."},
        {"http://h/.hidden", "%2Ehidden"},
        {"http://h/", "%"},
        {"no-slash", "no-slash"},
        {"http://h/a\\..\\b", "a%5C..%5Cb"},
        {std::string("http://h/tab\there\nnl"), "tab%09here%0Anl"},
        {"http://h/100%", "100%25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const fs::path p = CrossPromotionManager::VideoCachePath(c.url);
        EXPECT_EQ(p.parent_path(), cache);
        EXPECT_EQ(p.filename().string(), c.name);
    }
    // Both pieces are far above the 120 character limit and differ only in the last character, so
    // cutting them short alone would give both the same file.
    const std::string longPiece(400, 'a');
    const fs::path a = CrossPromotionManager::VideoCachePath("http://h/" + longPiece);
    const fs::path b = CrossPromotionManager::VideoCachePath("http://h/" + longPiece + "b");
    EXPECT_EQ(a.parent_path(), cache);
    EXPECT_LE(a.filename().string().size(), 120u);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace promo_test
