// Every program's command line: --version and --help answer with status 0, a bad line is
// refused with status 2 and a reason that names the flag, and the README's tables of flags say
// what --help says.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "support/RunProgram.h"

namespace {

using test_support::RunProgram;
using test_support::RunResult;

// Named one by one so that each is built before this test runs.
const std::vector<std::filesystem::path>& Programs() {
    // Built on the first call and kept to the end of the run, so the reference handed out stays
    // valid for callers that loop over it or hold a path from it.
    static const std::vector<std::filesystem::path> all = {
        test_support::Tool("snapdoll"),           test_support::Tool("snapdoll-save"),
        test_support::Tool("snapdoll-level"),     test_support::Tool("snapdoll-calendar"),
        test_support::Tool("snapdoll-report"),    test_support::Tool("snapdoll-synth"),
        test_support::Tool("snapdoll-promo-art"), test_support::Tool("snapdoll-promo-serve"),
    };
    return all;
}

// Compares the file name alone, whatever folder the program was built in. An unknown name marks
// the running test as failed and gives an empty path. ADD_FAILURE does not end the test, so the
// caller still goes on with that path.
std::filesystem::path ProgramNamed(const std::string& name) {
    for (const auto& p : Programs())
        if (p.filename() == name) return p;
    ADD_FAILURE() << "no program " << name;
    return {};
}

TEST(CommandLine, EveryProgramAnswersVersionAndHelp) {
    for (const auto& program : Programs()) {
        const std::string name = program.filename().string();
        SCOPED_TRACE(name);
        const RunResult version = RunProgram(program, {"--version"});
        EXPECT_EQ(version.exit, 0) << version.err;
        // The whole of standard output is compared, so an extra line or a missing line break fails
        // as well as a wrong version.
        EXPECT_EQ(version.out, snapdoll::VersionLine(name) + "\n");
        EXPECT_EQ(version.err, "");
        const RunResult help = RunProgram(program, {"--help"});
        EXPECT_EQ(help.exit, 0) << help.err;
        EXPECT_NE(help.out.find("Usage: " + name), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
        const RunResult bad = RunProgram(program, {"--no-such-flag"});
        EXPECT_EQ(bad.exit, 2);
        // A refused line leaves standard output empty: whatever reads the program's output through
        // a pipe must not take the reason for a result.
        EXPECT_EQ(bad.out, "");
        EXPECT_NE(bad.err.find(name + ": "), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find("--no-such-flag"), std::string::npos) << bad.err;
    }
}

TEST(CommandLine, BadValuesNameTheFlagAndEndWithStatusTwo) {
    // One bad line: the program, its arguments, and a piece of text that its standard error must
    // contain. Since `says` is only searched for, a case may give the whole reason or just the
    // flag and the value.
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* says;
    };
    // Where the reason states a range, the value often lies just past its end: 109 for 1 to 108, 0
    // for a count that starts at 1. The 145 for --throws is one more than the grid of 3 strengths,
    // 2 moments, 2 bodies and 12 directions holds, which is 144.
    const Case cases[] = {
        {"snapdoll-promo-serve", {"--port", "abc"}, "--port: 'abc' is not a whole number from 0 to 65535"},
        {"snapdoll-promo-serve", {"--port", "70000"}, "--port: '70000' is not a whole number"},
        {"snapdoll-promo-serve", {"--port", "-1"}, "--port: '-1'"},
        {"snapdoll-promo-serve", {"--port"}, "--port: 1 required N missing"},
        {"snapdoll", {"--autoplay", "0"}, "--autoplay: '0' is not a whole number from 1"},
        {"snapdoll", {"--autoplay", "two"}, "--autoplay: 'two'"},
        {"snapdoll", {"--seed", "1.5"}, "--seed: '1.5'"},
        {"snapdoll-level", {"solve", "x.tmj", "--seed", "-1"}, "--seed: '-1'"},
        {"snapdoll-level",
         {"solve", "x.tmj", "--level", "109"},
         "--level: '109' is not a whole number from 1 to 108"},
        {"snapdoll-level", {"grade", "x.tmj", "--jobs", "0"}, "--jobs: '0'"},
        {"snapdoll-level", {"grade", "x.tmj", "--throws", "145"}, "--throws: '145'"},
        {"snapdoll-level", {"validate", "x.tmj", "--idle", "601"}, "--idle: '601'"},
        {"snapdoll-level", {"validate", "x.tmj", "--fps", "0"}, "--fps: '0': frame rates"},
        {"snapdoll-level", {"render", "x.tmj", "x.png", "--size", "9x9"}, "--size: '9x9' is not a size"},
        {"snapdoll-level", {"render", "x.tmj", "x.png", "--at", "soon"}, "--at: 'soon'"},
        {"snapdoll-level", {"--assets", "/no/such/folder", "classes"}, "--assets: no folder /no/such/folder"},
        {"snapdoll-level", {"fly"}, "fly"},
        {"snapdoll-save", {"--assets", "/no/such/folder", "show"}, "--assets: no folder"},
        {"snapdoll-calendar", {"2024-02-30"}, "FROM: '2024-02-30' is not a date"},
        {"snapdoll-report", {"--data-dir", "d", "--out"}, "--out: 1 required FILE.html missing"},
        {"snapdoll-synth", {"--list=yes"}, "--list takes no value"},
        {"snapdoll-promo-art", {"a", "b"}, "not expected: b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.says);
        const RunResult r = RunProgram(ProgramNamed(c.program), c.args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Each refusal also points to the help of the program that was run, under that program's
        // own name.
        EXPECT_NE(r.err.find("(see " + std::string(c.program) + " --help)"), std::string::npos) << r.err;
    }
}

// Takes the arguments by value because it adds --help behind them: {"solve"} becomes "solve
// --help", the help of one command. The status is checked with EXPECT because gtest's ASSERT
// macros return nothing and so cannot stand in a function that returns a string.
std::string Help(const std::string& program, std::vector<std::string> args = {}) {
    args.push_back("--help");
    const RunResult r = RunProgram(ProgramNamed(program), args);
    EXPECT_EQ(r.exit, 0) << program << ": " << r.err;
    return r.out;
}

// The README's table rows of one section: the text between "## TITLE" and the next "## ".
std::vector<std::string> TableRows(const std::string& title) {
    // If the README cannot be opened, the loop reads nothing and the result is empty. The callers'
    // minimum row counts turn that into a failure.
    std::ifstream in(std::string(SNAPDOLL_SOURCE_DIR) + "/README.md");
    std::vector<std::string> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Each "## " heading switches the section on or off. A "### " heading does not start with
        // "## ", so it leaves the section as it was.
        if (line.starts_with("## ")) inside = line == "## " + title;
        // Only rows whose first cell opens with a code span count, which drops the table's heading
        // row and the line of dashes under it.
        if (inside && line.starts_with("| `")) rows.push_back(line);
    }
    return rows;
}

// "--flag" or "--flag VALUE" as the README writes them in code spans.
std::vector<std::string> FlagsIn(const std::string& text) {
    // The value is part of the match only when it starts with a capital after one space: "--out
    // FILE.html" is taken whole, while "--seed 5" gives just "--seed".
    static const std::regex flag(R"(--[a-z][a-z-]*( [A-Z][A-Za-z.]*)?)");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), flag), end; it != end; ++it)
        out.push_back(it->str());
    return out;
}

TEST(CommandLine, TheReadmesGameFlagsAreTheGamesOwn) {
    const std::vector<std::string> rows = TableRows("The game program");
    // Without a minimum, a renamed section would give no rows and the loop below would pass with
    // nothing checked.
    ASSERT_GE(rows.size(), 10u);
    const std::string help = Help("snapdoll");
    for (const std::string& row : rows) {
        // The search starts at 2 to get past the bar that opens the row, so the cut falls at the
        // end of the first cell. Flags that the description mentions are not looked up.
        const std::string cell = row.substr(0, row.find('|', 2));
        const std::vector<std::string> flags = FlagsIn(cell);
        ASSERT_FALSE(flags.empty()) << row;
        // The spaces on both sides make it a match of the whole flag with its value name: "
        // --auto " is not found in a line that offers --autoplay.
        for (const std::string& f : flags) EXPECT_NE(help.find("  " + f + " "), std::string::npos) << f;
    }
}

TEST(CommandLine, TheReadmesToolsAreTheToolsOwn) {
    const std::vector<std::string> rows = TableRows("Tools");
    ASSERT_GE(rows.size(), 8u);
    std::set<std::string> seen;
    for (const std::string& row : rows) {
        static const std::regex program(R"(`(snapdoll-[a-z-]+)( [a-z][a-z-]*)?)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(row, m, program)) << row;
        const std::string name = m[1].str();
        seen.insert(name);
        // The whole text the tool prints about itself: its help and each command's.
        std::string help = Help(name);
        static const std::regex span(R"(`([^`]*)`)");
        // Looks for commands in the row's code spans. From `snapdoll-level solve FILE` the
        // program's name is cut off and "solve" is the first word left. A span such as `--seed N`
        // yields a word that starts with a dash and is passed over.
        for (std::sregex_iterator it(row.begin(), row.end(), span), end; it != end; ++it) {
            std::string words = (*it)[1].str();
            if (words.starts_with(name)) words.erase(0, name.size());
            std::istringstream first(words);
            std::string command;
            first >> command;
            // The word must also stand at the start of a line in the help gathered so far. Other
            // lower-case words, a file name for instance, are thus not run as commands, which
            // would fail on the exit status in Help.
            if (!command.empty() && command[0] >= 'a' && command[0] <= 'z' &&
                help.find("\n  " + command + " ") != std::string::npos)
                help += Help(name, {command});
        }
        // Here the flags of the whole row count, the description included, against the joined help
        // texts.
        for (const std::string& f : FlagsIn(row))
            EXPECT_NE(help.find("  " + f + " "), std::string::npos) << name << " " << f;
    }
    for (const auto& p : Programs()) {
        // The game has a section of its own, which the test above covers.
        if (p.filename() == "snapdoll") continue;
        EXPECT_TRUE(seen.count(p.filename().string())) << p.filename() << " is not in the README";
    }
}

}  // namespace
