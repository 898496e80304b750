// The screen size a run without a window takes from SetResolution.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"

namespace engine {
namespace {

TEST(ScreenResolution, WithoutAWindowTheSizeIsTheScreenSize) {
    const int width = Screen::width(), height = Screen::height();
    for (const bool fullScreen : {false, true}) {
        std::string error;
        EXPECT_TRUE(Screen::SetResolution(800, 600, fullScreen, &error)) << error;
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(Screen::height(), 600);
        EXPECT_TRUE(error.empty());
    }
    Screen::SetSize(width, height);
}

}  // namespace
}  // namespace engine
