// A replay file reads back to the replay written: every frame's seconds to the bit (the clock
// is kept run-length), the finger in world units, where the level was made and the outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "game/gameplay/replay/ReplayFile.h"
#include "support/TempDir.h"

namespace {

using namespace Zorvin::RagdollBreak;

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    Replay r;
    r.build = "snapdoll 1.0.0 debug";
    r.level = 7;
    r.identity = {"Level_7.tmj", std::string(64, 'a'), std::string(64, 'b')};
    std::ostringstream random;
    random << std::mt19937(5);
    r.random = random.str();
    r.start = {engine::Loop::Phase::FixedStep, 1};
    r.fixedPhase = 0.0066666667;
    r.levelStarts = 12;
    r.immortal = true;
    // A steady run, a hitch, frames of a jittery clock and a float no decimal text of 7 digits holds.
    r.clock = {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 0.3333333f, 0.0213f, 0.0163f, 0.0163f, 0.1f + 1e-8f};
    r.input = {{FingerEvent::Press, 2, {-3.99f, 0.55f}, 0.38f},
               {FingerEvent::Drag, 2, {-3.5f, 1.0f / 3}, 0},
               {FingerEvent::Release, 5, {-3.5f, 2.0f}, 0}};
    r.outcome = {true, 6, "UpperArmL"};

    test_support::TempDir dir("snapdoll-replay-file");
    r.Write(dir / "r.json");
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json.new"));
    const Replay back = Replay::Read(dir / "r.json");
    EXPECT_EQ(back.build, r.build);
    EXPECT_EQ(back.level, r.level);
    EXPECT_EQ(back.identity.levelFile, r.identity.levelFile);
    EXPECT_EQ(back.identity.levelSha256, r.identity.levelSha256);
    EXPECT_EQ(back.identity.prefabsSha256, r.identity.prefabsSha256);
    EXPECT_EQ(back.random, r.random);
    EXPECT_EQ(back.start, r.start);
    EXPECT_EQ(back.fixedPhase, r.fixedPhase);
    EXPECT_EQ(back.levelStarts, r.levelStarts);
    EXPECT_EQ(back.immortal, r.immortal);
    EXPECT_EQ(back.clock, r.clock);
    EXPECT_EQ(back.input, r.input);
    EXPECT_EQ(back.outcome, r.outcome);
    EXPECT_DOUBLE_EQ(back.TimeAt(3), 3 * static_cast<double>(1 / 60.0f));
}

TEST(ReplayFile, TheOutcomeLine) {
    EXPECT_EQ(OutcomeLine(7, {true, 74, "UpperArmL"}),
              "outcome: level 7 won at frame 74, torn joint UpperArmL");
    EXPECT_EQ(OutcomeLine(3, {false, 600, ""}), "outcome: level 3 not won after 600 frames");
}

}  // namespace
