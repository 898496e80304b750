#pragma once
// What the player must see at a level's start must not lie under the screen laid over it: the
// HUD's top rows, the skin card and the bottom banner strip (game/screens/PlayArea.h, on a 9:16 phone).
// The stickman is refused when any of his parts is under one, as drawn at the start or once he
// stands (a press there would not grab him); a hazard, or the working part of a trap (a bomb,
// water, a portal, a switch, a car...), when less than half of it can be seen in the picture as
// first drawn. What moves by design (a car coming round, a shuttling saw) may start beyond the
// picture, but not under a cover. Each problem names the file, the level's object and what
// covers it.
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSession.h"

namespace level_tool {

// Plays `file` as level `level` up to the moment its stickman stands, and checks it.
std::vector<std::string> CheckPlayArea(LevelSession& session, const std::filesystem::path& file, int level);

}  // namespace level_tool
