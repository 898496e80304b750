// The shared test support: programs run without a shell, word for word, with their streams
// kept apart; temporary folders go away with everything in them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/Env.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using test_support::RunProgram;
using test_support::RunResult;

// Given as a full path, so the tests do not depend on a search through PATH.
const std::filesystem::path kSh = "/bin/sh";

// The word "sh" after the script becomes $0, so "$@" holds the four words behind it; printf ends
// each with a bar, which would show a word that was split or expanded.
TEST(RunProgram, ArgumentsArriveWordForWordAndTheStreamsStayApart) {
    // A shell only as the program under test: the runner itself never quotes or expands.
    const RunResult r = RunProgram(
        kSh, {"-c", "printf '%s|' \"$@\"; echo oops >&2; exit 3", "sh", "a b", "*", "$HOME", "it's"});
    EXPECT_EQ(r.exit, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.out, "a b|*|$HOME|it's|");
    EXPECT_EQ(r.err, "oops\n");
}

// cat writes while it still has input to read, so a runner that sent all 1048576 bytes before
// reading anything would wait forever. The pipeline's status is that of head, hence exit 0
// although the endless cat before it is cut off.
TEST(RunProgram, InputAndMuchOutputOnBothStreamsDoNotBlock) {
    const std::string input(1 << 20, 'x');  // more than any pipe holds
    const RunResult r = RunProgram(kSh, {"-c", "cat; cat /dev/zero | head -c 300000 >&2"}, {.input = input});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, input);
    EXPECT_EQ(r.err.size(), 300000u);
}

// std::nullopt removes a variable and a string sets one; KEPT is not mentioned and is inherited.
// The last two checks show that the test's own environment stayed as it was.
TEST(RunProgram, TheEnvironmentChangesOnlyForTheProgram) {
    const test_support::ScopedEnv keep("SNAPDOLL_HARNESS_KEPT", "kept");
    const test_support::ScopedEnv gone("SNAPDOLL_HARNESS_GONE", "there");
    const RunResult r = RunProgram(
        kSh, {"-c", "echo \"$SNAPDOLL_HARNESS_KEPT/${SNAPDOLL_HARNESS_GONE-unset}/$SNAPDOLL_HARNESS_NEW\""},
        {.env = {{"SNAPDOLL_HARNESS_GONE", std::nullopt}, {"SNAPDOLL_HARNESS_NEW", "new"}}});
    EXPECT_EQ(r.out, "kept/unset/new\n");
    EXPECT_STREQ(std::getenv("SNAPDOLL_HARNESS_GONE"), "there");
    EXPECT_EQ(std::getenv("SNAPDOLL_HARNESS_NEW"), nullptr);
}

// The old text has 24 characters and the new one 8, so a file that was not truncated would keep a
// visible tail.
TEST(RunProgram, StandardOutputMayGoToAFile) {
    const test_support::TempDir dir("snapdoll-harness");
    test_support::WriteFile(dir / "out.txt", "an older and longer text");
    const RunResult r =
        RunProgram(kSh, {"-c", "echo to-file; echo to-err >&2"}, {.outFile = dir / "out.txt"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "to-err\n");
    EXPECT_EQ(test_support::ReadFile(dir / "out.txt"), "to-file\n");
}

// $$ is the shell's own process id, so the shell itself dies by the signal. A program that cannot
// be started throws instead of returning a result.
TEST(RunProgram, ACrashIsNoExitStatusAndAMissingProgramIsAnError) {
    const RunResult r = RunProgram(kSh, {"-c", "kill -SEGV $$"});
    EXPECT_EQ(r.exit, -1);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.err.rfind("[sh was ended by signal 11 (SIGSEGV: Segmentation fault)", 0), 0u) << r.err;
    EXPECT_THROW(RunProgram("/no/such/program", {}), std::runtime_error);
}

// Both objects ask for the same prefix and must still get different folders. The path is copied
// out of the block because the check needs it after the destructors have run.
TEST(TempDir, IsFreshPerObjectAndRemovedWithItsContents) {
    std::filesystem::path kept;
    {
        const test_support::TempDir a("snapdoll-harness"), b("snapdoll-harness");
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        // The folder was empty a line ago, so WriteFile has to create "deep" itself.
        test_support::WriteFile(a / "deep" / "file.txt", "text");
        EXPECT_EQ(test_support::ReadFile(a / "deep" / "file.txt"), "text");
        kept = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
