// Pictures of the assets are decoded once per file and shared, and never stand in for another
// file, a changed file or a file that failed to load.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"

namespace engine::testing_render {
namespace {

namespace fs = std::filesystem;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Gives each test its own assets folder, so that a name such as Pictures/arm finds the file that
// the test wrote there.
class TextureCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The folder must exist before Write runs, because IMG_SavePNG does not create
        // directories.
        fs::create_directories(assets / "Pictures");
        Paths::SetAssetsDir(assets);
    }
    // A 40 x 20 picture of one colour at assets/Pictures/NAME.png.
    fs::path Write(const std::string& name, Color c) {
        // The returned path carries the extension, while the tests load by the name without it.
        // Writing a name again replaces its file.
        const fs::path file = assets / "Pictures" / (name + ".png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        // Channels go from 0..1 to 0..255, so kBlue becomes (0, 0, 255). Alpha is fixed at 255 and
        // c.a is ignored.
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                                 static_cast<Uint8>(c.b * 255), 255));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return file;
    }
    test_support::TempDir assets{"snapdoll-cache"};
};

TEST_F(TextureCacheTest, EachFileIsDecodedOnceAndSharedByEveryUser) {
    const fs::path arm = Write("arm", kBlue);
    const fs::path leg = Write("leg", kRed);
    const auto first = Texture2D::Load("Pictures/arm");
    const auto again = Texture2D::Load("Pictures/arm");
    const auto sprite = Sprite::Load("Pictures/arm");
    const auto other = Texture2D::Load("Pictures/leg");
    EXPECT_EQ(again, first);
    EXPECT_EQ(sprite->texture(), first);
    ASSERT_NE(other, first);
    // The pixels are read before the counts are checked, because loading alone does not decode: a
    // picture is decoded when something first needs its pixels.
    EXPECT_EQ(first->GetPixel(5, 5), kBlue);
    EXPECT_EQ(other->GetPixel(5, 5), kRed);
    EXPECT_EQ(TextureCache::stats().decodes, 2);
    // Of the four loads, the first of arm and the one of leg are misses; the second arm and the
    // sprite are the two hits.
    EXPECT_EQ(TextureCache::stats().hits, 2);
    EXPECT_EQ(TextureCache::decodesByFile(),
              (std::map<std::string, int>{{arm.string(), 1}, {leg.string(), 1}}));
}

TEST_F(TextureCacheTest, AChangedFileIsDecodedAgainWhileOldHoldersKeepTheirPicture) {
    const fs::path file = Write("arm", kBlue);
    const auto before = Texture2D::Load("Pictures/arm");
    // Taken before the rewrite, so the new time below is certain to differ even if both writes
    // fall within one tick of the file system's clock.
    const auto stamp = fs::last_write_time(file);
    Write("arm", kGreen);
    fs::last_write_time(file, stamp + std::chrono::seconds(5));  // same size: only the time tells
    const auto after = Texture2D::Load("Pictures/arm");
    EXPECT_NE(after, before);
    EXPECT_EQ(after->GetPixel(5, 5), kGreen);
    // This is the first read of the old picture's pixels, and its file is already green. Blue can
    // only come from what the texture kept in memory, not from the disk.
    EXPECT_EQ(before->GetPixel(5, 5), kBlue);
    EXPECT_EQ(Texture2D::Load("Pictures/arm"), after);
}

// The first bytes of a PNG: its signature and a header announcing `w` x `h` pixels.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed because the text starts with zero bytes, which would otherwise end it
    // at once. 0x0d is 13, the size of the header's data: two 4-byte numbers and the 5 bytes added
    // last.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG numbers are stored with the highest byte first: 100000 is 0x000186A0 and becomes 00 01
    // 86 A0.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    // Again the length keeps the zero bytes. No checksum and no picture data follow, so only a
    // reader of the header can make use of the result.
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

TEST_F(TextureCacheTest, FilesThatFailedToLoadAreTriedAgain) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file
        const char* says;
    };
    const Case cases[] = {
        {"missing", "", "'Pictures/missing' not found"},
        {"text", "not a picture", "'Pictures/text' is not a readable image"},
        {"huge", PngHeader(100000, 1), "'Pictures/huge' is not a readable image"},
        {"empty", PngHeader(0, 20), "its header says 0x20 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "missing" case has no content and so gets no file, which makes the load fail at the
        // search rather than at reading.
        if (!c.content.empty())
            std::ofstream(assets / "Pictures" / (std::string(c.name) + ".png"), std::ios::binary)
                << c.content;
        const std::string path = std::string("Pictures/") + c.name;
        // Two attempts, because a failure must not leave an entry behind that the second load
        // would return; both have to throw with the same reason.
        for (int attempt = 0; attempt < 2; ++attempt) try {
                Texture2D::Load(path);
                ADD_FAILURE() << path << " loaded";
            } catch (const ResourceError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        // A good picture now takes the place of the bad file under the same name. Its time is
        // moved ahead so that it cannot be mistaken for the file that failed.
        const fs::path file = Write(c.name, kGreen);
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(5));
        EXPECT_EQ(Texture2D::Load(path)->GetPixel(0, 0), kGreen);
    }
}

TEST_F(TextureCacheTest, APngBrokenAfterItsHeaderIsNamedInTheLogAndDrawnTransparent) {
    const fs::path file = Write("arm", kBlue);
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable and
    // cut off the picture data.
    fs::resize_file(file, 40);
    const auto sprite = Sprite::Load("Pictures/arm");
    // The size comes from the intact header: 40 x 20 pixels at 100 pixels to a unit.
    EXPECT_EQ(sprite->size(), (Vector2{0.4f, 0.2f}));
    GameObject* g = GameObject::Create("arm");
    g->transform()->SetLocalScale({4, 4, 1});
    g->AddComponent<SpriteRenderer>()->sprite = sprite;
    // Capturing starts after the load, so the error looked for below must come from drawing, when
    // the pixels are first needed.
    LogCapture log;
    Render();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "picture 'Pictures/arm' (" + file.string() + ") cannot be decoded"));
    // The sprite, scaled to 1.6 x 0.8 units, covers this point, yet the background shows through.
    EXPECT_TRUE(Near(AtWorld(0, 0), kBackground));
}

TEST_F(TextureCacheTest, SharedPicturesRefuseChangesToTheirPixels) {
    Write("arm", kBlue);
    const auto shared = Texture2D::Load("Pictures/arm");
    EXPECT_TRUE(shared->shared());
    EXPECT_THROW(shared->SetPixel(0, 0, kRed), std::logic_error);
    EXPECT_THROW(shared->mutablePixels(), std::logic_error);
    // These bytes are no picture, but a shared texture must throw rather than merely report that
    // loading failed.
    const std::vector<std::uint8_t> junk{1, 2, 3};
    EXPECT_THROW(shared->LoadImage(junk), std::logic_error);
    EXPECT_EQ(Texture2D::Load("Pictures/arm")->GetPixel(0, 0), kBlue);
    Texture2D own(1, 1);  // a texture of one's own stays writable
    own.SetPixel(0, 0, kRed);
    EXPECT_EQ(own.GetPixel(0, 0), kRed);
}

TEST_F(TextureCacheTest, PicturesNoOneHoldsAreKeptUpToTheBudgetOldestDroppedFirst) {
    for (const char* name : {"a", "b", "c", "d"}) Write(name, kBlue);
    // Loaded and drawn (its pixels read), then let go at once.
    auto use = [](const char* name) {
        // The caller decides what happens next: keeping the returned pointer holds the picture,
        // dropping it leaves the picture idle in the cache.
        auto t = Texture2D::Load(std::string("Pictures/") + name);
        t->GetPixel(0, 0);
        return t;
    };
    const auto held = use("d");
    // Room for one idle picture: what one of these alike pictures holds, its file's bytes and
    // its pixels.
    TextureCache::SetIdleBudget(TextureCache::stats().bytes);
    use("a");
    use("b");
    use("c");  // a and b idle, over budget: a goes
    // One decode each for d, a, b and c.
    EXPECT_EQ(TextureCache::stats().decodes, 4);
    use("b");
    EXPECT_EQ(TextureCache::stats().decodes, 4) << "b was kept";
    use("a");
    EXPECT_EQ(TextureCache::stats().decodes, 5) << "a was dropped";
    // With no room for idle pictures all of them go at once, but d stays because `held` still
    // points to it.
    TextureCache::SetIdleBudget(0);
    EXPECT_EQ(TextureCache::stats().pictures, 1u) << "only the held picture is left";
    // The budget of 0 does not touch held pictures, so this is a hit on the same texture and the
    // decode count stays at 5.
    EXPECT_EQ(use("d"), held);
    EXPECT_EQ(TextureCache::stats().decodes, 5);
}

TEST_F(TextureCacheTest, APictureFirstLoadedWhileNothingDrawsDrawsLater) {
    Write("arm", kBlue);
    // The sprite is loaded under a renderer that draws nothing. It must keep what it needs to be
    // decoded later, after the switch to the offscreen one.
    Rendering::UseNull();
    const auto early = Sprite::Load("Pictures/arm");
    EXPECT_EQ(early->size(), (Vector2{0.4f, 0.2f}));
    Loop::RunFrames(3);
    EXPECT_EQ(TextureCache::stats().decodes, 0) << "nothing drew it";
    ASSERT_TRUE(Rendering::UseOffscreen());
    GameObject* g = GameObject::Create("arm");
    g->transform()->SetLocalScale({4, 4, 1});
    g->AddComponent<SpriteRenderer>()->sprite = early;
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0), kBlue));
    EXPECT_EQ(Sprite::Load("Pictures/arm")->texture(), early->texture());
    EXPECT_EQ(TextureCache::stats().decodes, 1);
}

// Once the renderer has a file's picture, its decoded pixels are not kept as well; the file's
// bytes are, so reading the pixels decodes them again. A picture painted by code keeps its own.
TEST_F(TextureCacheTest, ADrawnPictureLetsGoOfItsDecodedPixels) {
    Write("arm", kBlue);
    const auto sprite = Sprite::Load("Pictures/arm");
    auto painted = std::make_shared<Texture2D>(40, 20);
    // Only row 0 is painted, so the check at the end has to read from that row.
    for (int x = 0; x < 40; ++x) painted->SetPixel(x, 0, kGreen);
    for (auto [s, x] :
         {std::pair{sprite, -0.5f}, std::pair{Sprite::Create(painted, Rect(0, 0, 40, 20)), 0.5f}}) {
        // At scale 2 each picture is 0.8 units wide, so centres at -0.5 and 0.5 keep the two
        // apart.
        GameObject* g = GameObject::Create("picture");
        g->transform()->SetPosition({x, 0, 0});
        g->transform()->SetLocalScale({2, 2, 1});
        g->AddComponent<SpriteRenderer>()->sprite = s;
    }
    Render();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0), kBlue));
    EXPECT_EQ(TextureCache::stats().decodes, 1);
    // Must be asked before GetPixel below, which brings the decoded pixels back and raises the
    // count to 2.
    EXPECT_FALSE(sprite->texture()->decoded());
    EXPECT_TRUE(painted->decoded());
    Render();  // drawn again from the renderer's copy
    EXPECT_EQ(TextureCache::stats().decodes, 1);
    EXPECT_TRUE(Near(sprite->texture()->GetPixel(3, 3), kBlue));
    EXPECT_EQ(TextureCache::stats().decodes, 2);
    EXPECT_TRUE(Near(painted->GetPixel(3, 0), kGreen));
}

// A picture written as a PNG reads back exactly, soft alpha included; nothing has no file.
TEST(TexturePng, EncodedPixelsReadBackUnchanged) {
    Texture2D tex(7, 5);
    // The divisors make each channel run from 0 to 1 at most. Pixel (0, 0) has alpha 0 but blue
    // 0.5, so the exact comparison also demands that colour under full transparency survives.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) tex.SetPixel(x, y, Color(x / 6.0f, y / 4.0f, 0.5f, (x + y) / 10.0f));
    const std::vector<std::uint8_t> png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D back(0, 0);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.height(), 5);
    EXPECT_EQ(back.pixels(), tex.pixels());
    EXPECT_TRUE(Texture2D(0, 3).EncodeToPNG().empty());
    // Kept encoded: shared, sized from the header, decoded when read.
    const auto kept = Texture2D::FromImage(png, "kept");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->shared());
    EXPECT_EQ(kept->width(), 7);
    // Checked before pixels() is called, since that call decodes the picture.
    EXPECT_FALSE(kept->decoded());
    EXPECT_EQ(kept->pixels(), tex.pixels());
    EXPECT_FALSE(Texture2D::FromImage({1, 2, 3}, "junk"));
}

// A resized picture keeps what its top-left part held; the rest is clear. A picture nothing
// wrote stays out of memory, and a shared one refuses.
TEST(TextureResize, KeepsTheTopLeftPixelsAndClearsTheRest) {
    struct Case {
        int w, h;
    };
    // The sizes cover growing both ways, shrinking both ways, growing in width alone, and growing
    // in height while the width shrinks.
    for (const Case c : {Case{6, 9}, Case{3, 2}, Case{8, 4}, Case{2, 7}}) {
        Texture2D tex(4, 4);
        // Red follows x and green follows y, so no two pixels are alike and a row or column copied
        // to the wrong place is noticed.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, Color(x / 3.0f, y / 3.0f, 1, 1));
        // Resizing has to raise the revision, as the check below demands, even where it only cuts
        // pixels away.
        const std::uint64_t revision = tex.revision();
        tex.Resize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_EQ(tex.pixels().size(), static_cast<size_t>(c.w * c.h));
        EXPECT_GT(tex.revision(), revision);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(tex.GetPixel(x, y),
                          x < 4 && y < 4 ? Color(x / 3.0f, y / 3.0f, 1, 1) : Color::clear())
                    << x << "," << y;
    }
    Texture2D blank(512, 512);
    blank.Resize(512, 64);
    EXPECT_EQ(blank.height(), 64);
    EXPECT_EQ(blank.GetPixel(0, 63), Color::clear());
    // FromImage gives a shared texture, which must refuse a resize just as it refuses SetPixel.
    const auto shared = Texture2D::FromImage(Texture2D(2, 2).EncodeToPNG(), "shared");
    ASSERT_TRUE(shared);
    EXPECT_THROW(shared->Resize(4, 4), std::logic_error);
}

}  // namespace
}  // namespace engine::testing_render
