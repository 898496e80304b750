#include "WinFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Camera.h"
#include "engine/Loop.h"
#include "engine/Rendering.h"
#include "game/gameplay/GameplayController.h"

namespace level_tool {
namespace fs = std::filesystem;
using Zorvin::RagdollBreak::GameplayController;

void PlayToWidestWinFrame(LevelSession& session) {
    GameplayController* gameplay = session.gameplay();
    gameplay->Win();
    // The flight ends a frame or two after its second is over.
    engine::Loop::RunSeconds(GameplayController::kWinDelay + GameplayController::kWinFlight + 0.1,
                             LevelSession::kFrameSeconds);
}

ClearShown ClearColourShown(LevelSession& session) {
    engine::Camera* cam = session.gameplay()->cam.get();
    const bool wasNull = engine::Rendering::mode() == engine::Rendering::Mode::Null;
    if (!cam || !engine::Rendering::UseOffscreen()) throw std::runtime_error("cannot draw offscreen");
    // Drawn with no time passing, the two pictures differ only where the clear colour shows.
    auto draw = [](engine::Color background, engine::Camera* c) {
        c->backgroundColor = background;
        engine::Loop::Frame(0);
        return engine::Rendering::CaptureFrame();
    };
    const engine::Color clear = cam->backgroundColor;
    const auto a = draw(clear, cam);
    const auto b = draw({1 - clear.r, 1 - clear.g, 1 - clear.b, 1}, cam);
    cam->backgroundColor = clear;
    if (wasNull) engine::Rendering::UseNull();
    if (!a || !b || a->width() != b->width() || a->height() != b->height())
        throw std::runtime_error("no frame was drawn");
    const int w = a->width(), h = a->height();
    // Judged in the channel where the two clear colours lie furthest apart: a pixel that moves by
    // more than a third of that lets the clear colour through. Where two bands of paint meet,
    // their soft edges let through a quarter at most.
    const engine::Color other{1 - clear.r, 1 - clear.g, 1 - clear.b, 1};
    const float spreads[3] = {std::fabs(clear.r - other.r), std::fabs(clear.g - other.g),
                              std::fabs(clear.b - other.b)};
    const int k = static_cast<int>(std::max_element(spreads, spreads + 3) - spreads);
    auto channel = [k](engine::Color c) { return k == 0 ? c.r : k == 1 ? c.g : c.b; };
    long shown = 0;
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::fabs(channel(a->GetPixel(x, y)) - channel(b->GetPixel(x, y))) <= spreads[k] / 3)
                continue;
            ++shown;
            left |= x == 0, right |= x == w - 1, top |= y == 0, bottom |= y == h - 1;
        }
    ClearShown out;
    out.share = static_cast<float>(shown) / static_cast<float>(static_cast<long>(w) * h);
    for (const auto& [on, name] :
         {std::pair{left, "left"}, {right, "right"}, {top, "top"}, {bottom, "bottom"}})
        if (on) out.edges.emplace_back(name);
    return out;
}

std::vector<std::string> CheckWinFrame(LevelSession& session, const fs::path& file, int level) {
    if (!session.Start(file, level, 1)) return {};
    engine::Loop::RunFrames(2, LevelSession::kFrameSeconds);
    PlayToWidestWinFrame(session);
    const ClearShown shown = ClearColourShown(session);
    if (shown.share <= 0) return {};
    std::string edges;
    for (const std::string& e : shown.edges) edges += (edges.empty() ? " at the " : ", ") + e;
    if (!shown.edges.empty()) edges += shown.edges.size() > 1 ? " edges" : " edge";
    const int percent = std::max(1, static_cast<int>(std::lround(shown.share * 100)));
    return {file.string() + ": the widest frame of the win shows the clear colour on " +
            std::to_string(percent) + " % of the screen" + edges +
            ": paint the level's backdrop over the whole picture and beyond (render --win shows the frame)"};
}

}  // namespace level_tool
