// Pictures of levels: the start of a level as the player sees it, and the previews of the
// level lists, one per level file.
#include <cmath>
#include <vector>

#include "LevelToolFixture.h"
#include "engine/Texture2D.h"

using namespace level_test;

namespace {

class LevelPictures : public LevelToolTest {
protected:
    // A failed decode is only recorded, since ASSERT_ macros need a void function; the texture is
    // returned anyway, so callers check its size too.
    static engine::Texture2D ReadPng(const fs::path& file) {
        const std::string bytes = ReadFile(file);
        engine::Texture2D t(1, 1);
        EXPECT_TRUE(t.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << file;
        return t;
    }
    // Tolerance per channel is 0.03, about 7 steps of 255; alpha is not compared.
    static bool Near(engine::Color a, unsigned rgb) {
        const engine::Color b = engine::Color::FromRGB(rgb);
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    }
};

}  // namespace

TEST_F(LevelPictures, RenderDrawsTheLevelAtItsStart) {
    const fs::path out = dir_ / "quarry.png";
    const Result r = Run({"render", LevelFile(2).string(), out.string(), "--size", "108x192"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const engine::Texture2D picture = ReadPng(out);
    // A wrong size stops the test here, because the pixel positions below hold only for 108x192.
    ASSERT_EQ(picture.width(), 108);
    ASSERT_EQ(picture.height(), 192);
    // 10 pixels per unit with the world origin in the middle: (54, 96) is (0, 0).
    EXPECT_TRUE(Near(picture.GetPixel(100, 2), 0xFFCC80)) << "the top of the quarry's sky";
    // Rows count downwards: row 185 is (96 - 185) / 10 = -8.9 units, near the bottom edge.
    EXPECT_TRUE(Near(picture.GetPixel(54, 185), 0xA1887F)) << "the quarry floor";
    EXPECT_TRUE(Near(picture.GetPixel(10, 170), 0xA1887F));
    // Column 34 gives (34 - 54) / 10 = -2, row 156 gives -6.
    const engine::Color torso = picture.GetPixel(34, 156);  // the stickman stands at x = -2
    EXPECT_FALSE(Near(torso, 0xFFCC80) || Near(torso, 0xA1887F)) << "the stickman is drawn";
}

TEST_F(LevelPictures, PreviewsAreWrittenForEveryLevelFile) {
    const fs::path levels = dir_ / "levels", icons = dir_ / "icons";
    fs::create_directories(levels);
    fs::copy_file(LevelFile(1), levels / "Level_1.tmj");
    fs::copy_file(LevelFile(12), levels / "Level_12.tmj");
    // Must yield no picture; the exact list compared below would show an extra one.
    std::ofstream(levels / "notes.txt") << "not a level";
    const Result r = Run({"render-icons", icons.string(), "--levels", levels.string(), "--size", "90x160"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(icons)) written.push_back(e.path().filename().string());
    // Directory order is unspecified. As text, "1.png" sorts before "12.png" because '.' precedes
    // '2'.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"1.png", "12.png"}));
    EXPECT_EQ(ReadPng(icons / "12.png").width(), 90);
}
