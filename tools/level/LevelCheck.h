#pragma once
// What makes a level file playable beyond loading at all: a LevelController on the map, exactly
// one stickman inside the picture, no empty list entries, and every reference a trap cannot do
// without. Each problem names the file, the object and the field, like the loader's errors.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace level_tool {

// The camera's view at level start: 10.8 x 19.2 units around the origin (9:16 at size 9.6).
inline constexpr float kHalfWidth = 5.4f;
inline constexpr float kHalfHeight = 9.6f;

struct CheckResult {
    std::vector<std::string> errors;    // the level cannot be played as it is
    std::vector<std::string> warnings;  // it plays, but breaks a convention of the level files
    bool ok() const { return errors.empty(); }
};

// Loads `file` into a template (never woken) and checks it. Loading errors come back as the
// one error of the result; nothing throws.
CheckResult CheckLevelFile(const std::filesystem::path& file);

// The checks on a level already built from `file` under `root`.
void CheckLevel(const engine::GameObject& root, const std::filesystem::path& file, CheckResult& out);

}  // namespace level_tool
