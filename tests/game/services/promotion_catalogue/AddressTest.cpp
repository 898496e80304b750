// Catalogue addresses that lead anywhere but the web or the game's own files are refused
// before anything is opened or sent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "PromoFixture.h"
#include "engine/Log.h"
#include "support/HoldingServer.h"

namespace promo_test {
namespace {

// Hands the catalogue addresses it must refuse, through SetUp and through direct calls, and judges
// by side effects that nothing was touched. The holding server counts connections, the named pipe
// lies outside the game's folders and would show a reader, and the job queue must stay empty. A
// second test reads pictures from the assets and the clip cache, so a refusal of everything would
// not pass either.
class AddressTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        ASSERT_TRUE(server_.ok());
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    }
    // Whether anything holds the named pipe open for reading.
    bool FifoHasReader() const {
        // POSIX lets a non-blocking open for writing fail with ENXIO when a pipe has no reader.
        // Any other failure counts as a reader, so a broken pipe path fails the test instead of
        // passing it.
        const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        return fd >= 0 || errno != ENXIO;
    }
    std::vector<std::string> Addresses() const {
        const std::string host = "127.0.0.1:" + std::to_string(server_.port());
        return {
            "file:///etc/passwd",
            "pipe:0",
            "concat:http://" + host + "/a|" + fifo_,
            "tcp://" + host,
            "gopher://" + host + "/",
            "file://" + fifo_,
            fifo_,
        };
    }
    // The address goes into the JSON unescaped, so it must hold no quote or backslash.
    static std::string One(const std::string& address) { return R"({"app":[")" + address + R"("]})"; }

    test_support::HoldingServer server_;
    test_support::TempDir outside_{"snapdoll-outside"};
    // Built from outside_, so it has to stay declared after it: members are initialised in order
    // of declaration.
    const std::string fifo_ = (outside_ / "fifo").string();
};

TEST_F(AddressTest, RefusedCatalogueAddressesOpenAndSendNothing) {
    SetNewDay(false);
    CrossPromotionManager* cross = MakeCatalogue();
    engine::LogCapture log;
    for (const std::string& address : Addresses()) {
        SCOPED_TRACE(address);
        int calls = 0;
        cross->iconConfigStr = One(address);
        cross->bannerConfigStr = One(address);
        cross->videoConfigStr = One(address);
        // Without the records each address is met as on a first launch, not through the position
        // that the previous one left.
        for (const char* key : {"CrossIconInfo", "CrossBannerInfo", "CrossVideoInfo"})
            engine::PlayerPrefs::DeleteKey(key);
        cross->SetUp();
        cross->GetText(address, [&](const std::string&) { ++calls; });
        cross->GetVideo(address, [&](const fs::path&) { ++calls; });
        cross->GetImage(address, [&](std::shared_ptr<engine::Texture2D>) { ++calls; });
        // Checked before the loop runs on, as a request could finish during the frames and leave
        // no trace here.
        EXPECT_EQ(engine::Jobs::Pending(), 0) << "a request was sent";
        engine::Loop::RunFrames(3, 1.0 / 60);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(cross->appIcon);
        EXPECT_FALSE(cross->appBanner);
        EXPECT_EQ(cross->GetVideoURL(), address);  // kept in the catalogue, never played
        // One line for the address, however often it was met.
        int lines = 0;
        // substr stops at the end of the text, so "pipe:0" is compared whole and the longer
        // addresses by their first 12 characters.
        for (const auto& line : log.lines)
            if (line.text.starts_with("address refused: '" + address.substr(0, 12))) ++lines;
        EXPECT_EQ(lines, 1);
    }
    EXPECT_EQ(server_.accepted(), 0);
    EXPECT_FALSE(FifoHasReader());
    EXPECT_FALSE(fs::exists(data_ / "video-cache"));
}

// The game's own files stay within reach: the assets and the clip cache.
TEST_F(AddressTest, FilesOfTheAssetsAndTheCacheAreRead) {
    const std::string icon = ReadFile(std::string(SNAPDOLL_SOURCE_DIR) + "/assets/promo/mossrocket/icon.png");
    test_support::WriteFile(root_ / "assets" / "promo" / "icon.png", icon);
    test_support::WriteFile(data_ / "video-cache" / "cached.png", icon);
    CrossPromotionManager* cross = MakeCatalogue();
    int pictures = 0;
    for (const fs::path& file :
         {root_ / "assets" / "promo" / "icon.png", data_ / "video-cache" / "cached.png"})
        cross->GetImage("file://" + file.string(), [&](std::shared_ptr<engine::Texture2D> t) {
            EXPECT_EQ(t->width(), 256);
            ++pictures;
        });
    // The callbacks write to a local counter, so they have to run before the test returns.
    Pump();
    // The width is checked only inside the callbacks; the count proves that both of them ran.
    EXPECT_EQ(pictures, 2);
}

}  // namespace
}  // namespace promo_test
