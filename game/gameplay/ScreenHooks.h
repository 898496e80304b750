#pragma once
// What gameplay shows on the screens, which sit a layer above it. Each screen fills in its
// hooks when it becomes its class's instance and empties them when it goes, so an empty hook is
// a screen that is not there.
#include <functional>
#include <optional>

#include "engine/Math.h"
#include "game/data/SkinDataSO.h"

namespace engine {
class Canvas;
}

namespace Zorvin::RagdollBreak {

struct ScreenHooks {
    // The home screen (UIHome): shown at start when there is no level to resume.
    std::function<void()> showHome;
    // The in-game HUD (UIInGame): its panel, the canvas it is on, and the skin-swap bubble at a
    // local position on that canvas.
    std::function<void(bool)> displayInGame;
    std::function<const engine::Canvas*()> inGameCanvas;
    std::function<void()> hideLevelSkinButton;
    std::function<void(SkinType, engine::Vector3)> showLevelSkinButton;
    // The level is won: the HUD clears what covers the level's win caption.
    std::function<void()> levelWon;
    // The win screen (UIWin), after the win's interstitial.
    std::function<void()> showWin;
    // The instant replay's caption and the tap that skips it, over the level.
    std::function<void(bool)> displayReplay;
    // The screen controller (UIController): the screen canvas (null when it has none), and the
    // skin shop's type for a skin id (none without a shop).
    std::function<const engine::Canvas*()> screenCanvas;
    std::function<std::optional<SkinType>(int)> shopSkinType;
};

inline ScreenHooks screenHooks;

}  // namespace Zorvin::RagdollBreak
