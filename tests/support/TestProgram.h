#pragma once
// The program that engine::App tests run as: the game's name and sizes, so paths and messages
// read as the game's.
#include <string>

#include "engine/App.h"

namespace test_support {

inline engine::App::Program TestProgram(std::string summary = "") {
    return {.name = "snapdoll",
            .summary = std::move(summary),
            .version = "snapdoll 0.0.test",
            .window = {540, 960},
            .screen = {1080, 1920}};
}

}  // namespace test_support
