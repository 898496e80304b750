// Pictures of levels: the start of a level as the player sees it, and the previews of the
// level lists, one per level file.
#include <cmath>
#include <regex>
#include <vector>

#include "LevelToolFixture.h"
#include "engine/Texture2D.h"

using namespace level_test;

namespace {

// The tests here let the tool write its pictures into the test's own folder and then judge the
// files: ReadPng decodes them, and Near compares a pixel with an expected colour.
class LevelPictures : public LevelToolTest {
protected:
    // The 1x1 texture is only a start; loading the image gives it the picture's size. A failed
    // decode is recorded, but the texture is still returned, so callers check its size before
    // trusting pixels.
    static engine::Texture2D ReadPng(const fs::path& file) {
        const std::string bytes = ReadFile(file);
        engine::Texture2D t(1, 1);
        EXPECT_TRUE(t.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << file;
        return t;
    }
    // Allows a little drift per channel, about 7 steps of 255, and ignores alpha.
    static bool Near(engine::Color a, unsigned rgb) {
        const engine::Color b = engine::Color::FromRGB(rgb);
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    }
};

}  // namespace

// Samples a few pixels whose world position is known. Rows count from the top, so (100, 2) is x =
// (100 - 54) / 10 = 4.6 and y = (96 - 2) / 10 = 9.4, near the upper edge.
TEST_F(LevelPictures, RenderDrawsTheLevelAtItsStart) {
    const fs::path out = dir_ / "quarry.png";
    const Result r = Run({"render", LevelFile(2).string(), out.string(), "--size", "108x192"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const engine::Texture2D picture = ReadPng(out);
    // The size must be right before any pixel is read, since the coordinates below hold only for
    // 108x192.
    ASSERT_EQ(picture.width(), 108);
    ASSERT_EQ(picture.height(), 192);
    // 10 pixels per unit with the world origin in the middle: (54, 96) is (0, 0).
    EXPECT_TRUE(Near(picture.GetPixel(100, 2), 0xFFCC80)) << "the top of the quarry's sky";
    EXPECT_TRUE(Near(picture.GetPixel(54, 185), 0xA1887F)) << "the quarry floor";
    EXPECT_TRUE(Near(picture.GetPixel(10, 170), 0xA1887F));
    // Column 34 gives (34 - 54) / 10 = -2, and row 156 gives (96 - 156) / 10 = -6.
    const engine::Color torso = picture.GetPixel(34, 156);  // the stickman stands at x = -2
    // The torso's colour is left open; it only has to differ from the sky and the floor.
    EXPECT_FALSE(Near(torso, 0xFFCC80) || Near(torso, 0xA1887F)) << "the stickman is drawn";
}

// The numbers 1 and 12 leave a gap, which shows that a picture is named after its level's number
// and not its place in the list. The text file must yield no picture.
TEST_F(LevelPictures, PreviewsAreWrittenForEveryLevelFile) {
    const fs::path levels = dir_ / "levels", icons = dir_ / "icons";
    fs::create_directories(levels);
    fs::copy_file(LevelFile(1), levels / "Level_1.tmj");
    fs::copy_file(LevelFile(12), levels / "Level_12.tmj");
    std::ofstream(levels / "notes.txt") << "not a level";
    const Result r = Run({"render-icons", icons.string(), "--levels", levels.string(), "--size", "90x160"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(icons)) written.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. Sorted as text, 1.png comes before 12.png because a
    // dot sorts before a digit.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"1.png", "12.png", "levels.sha256"}));
    EXPECT_EQ(ReadPng(icons / "12.png").width(), 90);
    // In sha256sum's format: the digest, two spaces, the level file it was drawn from.
    const std::string digests = ReadFile(icons / "levels.sha256");
    // regex_match has to cover the whole text, so a further line or a different order fails too.
    EXPECT_TRUE(
        std::regex_match(digests, std::regex("[0-9a-f]{64}  Level_1\\.tmj\n[0-9a-f]{64}  Level_12\\.tmj\n")))
        << digests;
    // The second digest starts just after the first line break. Two different levels must not
    // share one.
    EXPECT_NE(digests.substr(0, 64), digests.substr(digests.find('\n') + 1, 64));
}

// The check draws nothing: it compares each level file with the digest its picture was drawn from.
TEST_F(LevelPictures, ThePreviewsCheckFindsEveryPreviewOlderThanItsLevel) {
    // Takes one set of previews through three states: never drawn, freshly drawn, and out of date
    // in several ways at once.
    const fs::path levels = dir_ / "levels", icons = dir_ / "icons";
    fs::create_directories(levels);
    for (int n : {1, 2, 12}) fs::copy_file(LevelFile(n), levels / ("Level_" + std::to_string(n) + ".tmj"));
    const std::vector<std::string> check = {"render-icons", icons.string(), "--levels", levels.string(),
                                            "--check"};
    const Result never = Run(check);
    EXPECT_EQ(never.exit, 1);
    EXPECT_NE(never.err.find((icons / "levels.sha256").string() + ": missing"), std::string::npos)
        << never.err;

    ASSERT_EQ(Run({"render-icons", icons.string(), "--levels", levels.string(), "--size", "36x64"}).exit, 0);
    const Result fresh = Run(check);
    EXPECT_EQ(fresh.exit, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("3 previews"), std::string::npos) << fresh.out;

    // An added line break leaves the JSON's meaning alone but alters the digest, so the picture
    // counts as older than its level.
    std::ofstream(levels / "Level_12.tmj", std::ios::app) << "\n";  // the same level, other bytes
    fs::remove(icons / "2.png");
    // A level added after the drawing has neither picture nor digest, so it accounts for two of
    // the messages below.
    fs::copy_file(LevelFile(4), levels / "Level_4.tmj");
    // The reverse case: the digest stays in the list while its level file is gone.
    fs::remove(levels / "Level_1.tmj");
    const Result stale = Run(check);
    EXPECT_EQ(stale.exit, 1);
    EXPECT_EQ(stale.out, "");
    // One run must report every problem, not stop at the first, and end up telling the designer
    // which command redraws the set.
    for (const std::string& problem :
         {(icons / "12.png").string() + ": drawn from an older Level_12.tmj",
          (icons / "2.png").string() + ": missing: no preview of Level_2.tmj",
          (icons / "4.png").string() + ": missing: no preview of Level_4.tmj",
          (icons / "4.png").string() + ": not drawn from Level_4.tmj (no digest of it)",
          (icons / "levels.sha256").string() + ": Level_1.tmj is no level file of the set",
          "draw them again: snapdoll-level render-icons " + icons.string()})
        EXPECT_NE(stale.err.find(problem), std::string::npos) << problem << "\nin:\n" << stale.err;
}
