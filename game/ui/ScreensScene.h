#pragma once
// The screen canvas of the game scene, built by code: a 1080 x 1920 portrait canvas with its
// event system, the UIController object at its root, and every screen under that object.
//
// Each screen is made by a builder. Builders run in ascending order and each adds its screen
// as the next child of the controller's object, so a later screen draws over the earlier ones
// and takes presses first. A screen keeps its component on an object that stays active and
// switches only its panel child (the controller's accessors rely on it). A builder also sets
// the references of the controller that belong to its screen (the native-ad panels).
//
// The home, in-game, win and level-choice screens are built here; other screens plug in with
// RegisterScreenBuilder, called before the game scene is built (from main, or from a
// namespace-scope registrar in a source file that the game links for other reasons: the
// controller's accessors name every screen class, which links each screen's source).
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Zorvin {

class UIController;

struct ScreenContext {
    engine::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;  // the controller's object; fills the canvas
    UIController* controller = nullptr;
};

// Where each screen goes in the stack, bottom first.
namespace ScreenOrder {
inline constexpr int Home = 100;
inline constexpr int InGame = 200;
inline constexpr int Win = 300;
inline constexpr int SelectLevel = 400;
inline constexpr int Level = 500;
inline constexpr int Skin = 600;
inline constexpr int SkinOffer = 700;
inline constexpr int Setting = 800;
inline constexpr int Widgets = 900;  // notice, native-ad panels, frame-time display
inline constexpr int Fade = 1000;    // the fade covers everything
}  // namespace ScreenOrder

using ScreenBuilder = std::function<void(ScreenContext&)>;

// Adds a builder for every later BuildScreens; a second builder of the same name replaces the
// first. Builders of equal order run in the order they were registered.
void RegisterScreenBuilder(int order, std::string name, ScreenBuilder builder);

// Builds the canvas, its event system, the controller and every screen in the scene being
// built (or the active scene), all hidden until gameplay shows one. Returns the controller.
UIController* BuildScreens();

// The builders of the screens made here, for a scene that wants only some of them.
void BuildHomeScreen(ScreenContext& ctx);
void BuildInGameScreen(ScreenContext& ctx);
void BuildWinScreen(ScreenContext& ctx);
void BuildSelectLevelScreen(ScreenContext& ctx);
void BuildLevelScreen(ScreenContext& ctx);

}  // namespace Zorvin
