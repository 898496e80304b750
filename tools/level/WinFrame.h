#pragma once
// The win sequence's widest frame: when the stickman breaks, the camera flies out over the
// level (GameplayController::MoveCamera), and what it shows at the end of the flight must all be
// the level's art, never the clear colour behind it.
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSession.h"

namespace level_tool {

// Wins the level now started in `session` as a torn joint does and plays on (no advertisement
// in between) to the end of the camera's flight, the widest frame of the sequence.
void PlayToWidestWinFrame(LevelSession& session);

// Where the clear colour shows in the frame drawn at this moment: the share of the screen, and
// which edges it touches ("left", "bottom", ...). Draws the moment twice, over two clear
// colours, and compares.
struct ClearShown {
    float share = 0;
    std::vector<std::string> edges;
};
ClearShown ClearColourShown(LevelSession& session);

// Starts `file` as level `level` and refuses it when the widest frame of its win shows the
// clear colour anywhere. Each problem names the file.
std::vector<std::string> CheckWinFrame(LevelSession& session, const std::filesystem::path& file, int level);

}  // namespace level_tool
