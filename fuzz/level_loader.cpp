// A level file as the game loads it: it is refused with an error that names the file, or it
// loads, and then it plays a second of physics without anything giving way. The shipped
// prefabs and pictures are the ones a level can use.
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/Registration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Paths::SetAssetsDir(std::filesystem::path(SNAPDOLL_SOURCE_DIR) / "assets");
    std::string data = (std::filesystem::temp_directory_path() / "snapdoll-fuzz-XXXXXX").string();
    if (::mkdtemp(data.data())) engine::Paths::SetDataDir(data);
    engine::Audio::UseSilent();
    engine::Screen::SetSize(1080, 1920);
    // A component that refuses its own values logs and goes on; that is not a failure here.
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    Zorvin::RagdollBreak::RegisterGameplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Loop::Reset();
    engine::GameObject* level = engine::GameObject::CreateTemplate("level");
    try {
        Zorvin::Levels::LoadTiledMapText(*level, text, "Level_1.tmj");
    } catch (const std::exception& e) {
        const std::string what = e.what();
        fuzz::Require(what.find(".tmj") != std::string::npos,
                      "the error names no file: " + what.substr(0, 200));
        fuzz::Require(what.size() <= 1000, "an error of " + std::to_string(what.size()) + " characters");
        engine::Loop::Reset();
        return 0;
    }
    engine::Instantiate(level);
    engine::Loop::RunFrames(60);
    engine::Loop::Reset();
    return 0;
}
