#pragma once
// The screen canvas of the game scene, built by code: a 1080 x 1920 portrait canvas with its
// event system, the UIController object at its root, and every screen under that object.
//
// How screens are made. Each screen's builder lives beside its screen, in the screen's own
// source file (`UIHome* BuildHomeScreen(ScreenContext&)` in UIHome.cpp, declared in UIHome.h),
// and uses the shared pieces of ScreenParts.h. The table of screens in ScreensScene.cpp
// lists every builder once, bottom first: each adds its screen as the next child of the
// controller's object, so a later screen draws over the earlier ones and takes presses first.
// A screen keeps its component on an object that stays active and switches only its panel
// child (the controller's accessors rely on it); a builder also sets the references of the
// controller that belong to its screen (the native-ad panels). The screen component lists its
// references in DeclareFields (engine/Fields.h) so that copies of it point into themselves.
//
// To add a screen: its component and builder in game/screens/UIName.{h,cpp}, then one line in the
// table at its place in the stack. Nothing registers itself: the table is the whole list.
#include "engine/GameObject.h"
#include "game/screens/ScreenParts.h"

namespace Zorvin {

class UIController;

// Builds the canvas, its event system, the controller and every screen of the table in the
// scene being built (or the active scene), all hidden until gameplay shows one. Returns the
// controller.
UIController* BuildScreens();

}  // namespace Zorvin
