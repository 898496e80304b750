#pragma once
// The one reset of the engine's shared state between tests, and the fixture built on it.
// Engine state lives in process-wide singletons (the world, input, audio, preferences, paths,
// physics settings, screen size, time scale), so every test starts from, and leaves behind,
// the state a fresh program has: an empty world on a 1080 x 1920 screen at time scale 1, no
// scripted input, silent audio and nothing recorded, closed preferences, no folders chosen,
// physics defaults, no pictures cached, no local file open to outside addresses.
#include <gtest/gtest.h>

namespace test_support {

// Destroys every object, routine and tween and puts every engine setting back to its default.
void ResetWorld();

// Resets the world before and after each test. Fixtures that add their own set-up call
// WorldTest::SetUp() first and WorldTest::TearDown() last.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { ResetWorld(); }
};

}  // namespace test_support
