#pragma once
// The game's sounds, each made by a recipe: effects play once, music and the engine loop
// seamlessly. Resource names are "Sounds/<name>".
#include <string>
#include <vector>

#include "Synth.h"

namespace synth {

struct Sound {
    std::string name;
    std::string what;
    bool loops;
    Buffer (*make)();
};

const std::vector<Sound>& AllSounds();

}  // namespace synth
