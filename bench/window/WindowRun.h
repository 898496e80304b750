#pragma once
// Runs a windowed program of this build on a private virtual display (Xvfb) and watches it from
// outside, as a player's screen would: when its window first shows a picture (any pixel that is
// not the display's black), how much processor time it had used by then, and how much memory it
// holds while it runs. The window benchmarks measure the game and a bare SDL2 window this way,
// in the same run, and compare the two.
#include <string>
#include <vector>

namespace bench {

struct WindowRun {
    bool ok = false;
    std::string error;           // why the run failed
    double firstPicture = 0;     // seconds from the program's start to its first picture
    double cpuAtPicture = 0;     // seconds of processor time (user + system) used by then
    double residentMiB = 0;      // resident memory at the end of the hold
    double peakResidentMiB = 0;  // the largest resident set seen while it ran
};

// The virtual display every run of this process shares; started on first use, stopped at exit.
// Empty when Xvfb cannot start (the reason is in *error).
std::string VirtualDisplay(std::string* error);

// Starts `program` (a file beside this benchmark) with `args` on the virtual display, waits for
// its first picture (at most `timeout` seconds), keeps it running `hold` seconds more, sampling
// its memory, then stops it with SIGTERM.
WindowRun RunWindowed(const std::string& program, const std::vector<std::string>& args, double hold,
                      double timeout = 30);

// The game's arguments for a windowed run at the bare window's size: a data folder of its own
// (made under `scratch`, which the caller removes), online phone services, consent given.
std::vector<std::string> GameArgs(const std::string& scratch);

// A fresh scratch folder under the system's temporary folder; empty on failure.
std::string MakeScratch();
void RemoveScratch(const std::string& dir);

double Median(std::vector<double> v);

}  // namespace bench
