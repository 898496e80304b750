// A texture written as a JPEG file reads back as the same picture, within JPEG's loss.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(TextureJpeg, WrittenPictureReadsBackWithoutItsAlpha) {
    test_support::TempDir dir;
    Texture2D picture(16, 8);
    // Columns 0 to 7 are half-transparent red and 8 to 15 opaque blue, so only the left half has
    // an alpha to lose.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, x < 8 ? Color{1, 0, 0, 0.5f} : Color{0, 0, 1, 1});
    const auto file = dir.path() / "picture.jpg";
    std::string error;
    ASSERT_TRUE(picture.SaveJPG(file, 75, &error)) << error;

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);  // start of image
    EXPECT_EQ(bytes[1], 0xD8);
    // It starts at 1 x 1, so the 16 x 8 checked below can only have come from the file.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(bytes));
    ASSERT_EQ(back.width(), 16);
    ASSERT_EQ(back.height(), 8);
    // Columns 2 and 13 lie well away from the colour edge at x = 8, where lossy compression may
    // mix red and blue.
    const Color left = back.GetPixel(2, 4), right = back.GetPixel(13, 4);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.2f);
    // JPEG stores no alpha, so the 0.5 written reads back as exactly 1, with no tolerance needed.
    EXPECT_EQ(left.a, 1.0f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.2f);
}

TEST(TextureJpeg, AnUnwritableFileIsAFailureWithItsReason) {
    test_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(Texture2D(4, 4).SaveJPG(dir.path() / "missing" / "folder" / "x.jpg", 75, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
