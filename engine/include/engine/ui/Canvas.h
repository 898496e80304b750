#pragma once
// A screen-space overlay canvas: the root of a user-interface hierarchy, drawn over the world
// after every camera, through one Graphics overlay pass per canvas.
//
// The canvas's own rectangle covers the screen. Its size in canvas units is the screen size
// divided by scaleFactor(), which a CanvasScaler on the same object decides (1 without one).
// The canvas places its Transform so that world coordinates under it are screen pixels: keep a
// canvas at the root of its scene.
//
// Order: canvases with a higher sortingOrder draw later and take presses first; among equal
// orders the one enabled later is on top. Inside a canvas, children draw after their parent and
// later siblings after earlier ones. A Canvas under another canvas is part of the outer one.
//
// Layout (size fitters, layout groups, rectangles following their parents, control states) is
// redone in LateUpdate only where something it reads changed since the last time: a transform or
// rectangle below the canvas, an object switched on or off, a component added, removed or
// switched (those mark their way up to the canvas); a layout group's, size fitter's (and its
// text's) or canvas group's settings, the screen or the scale (those make it lay out everything).
// Drawing and tint fades go on every frame.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
struct RaycastResult;

class Canvas final : public UIBehaviour {
public:
    ENGINE_COMPONENT(Canvas)
    Canvas() : UIBehaviour(kCanvas) {}
    Canvas(const Canvas& other);

    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's rectangle in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    // False for a canvas nested in another one.
    bool isRootCanvas() const;
    // The outermost canvas above (or at) this one.
    Canvas* rootCanvas() const;

    // Reads the screen size and the scaler and places the canvas's Transform; done before each
    // use, so a resized window needs nothing else.
    void Refresh() const;
    // The raycast targets under a screen point, top-most first.
    std::vector<RaycastResult> Raycast(Vector2 screen) const;
    // Layout groups and size fitters, selectable states: what drawing and hit tests rely on.
    void UpdateLayout() const;

    // Root canvases that are active and enabled, the top-most first.
    static std::vector<Canvas*> CanvasesTopFirst();
    // Updates the layout of every canvas now (after building a screen in code, before reading
    // the positions it gets).
    static void ForceUpdateCanvases();
    // The canvas whose hierarchy holds `t`, or null.
    static Canvas* Containing(const Transform* t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Draw() const;
    void Register();
    void Unregister();
    // What a layout now must go over to come out as one of the whole canvas would: nothing, the
    // objects on the way to what changed (and below those whose rectangle changed), or all.
    enum class Layout { None, Changed, Whole };
    Layout LayoutNeeded() const;
    void LayOut(Layout what) const;

    int passId_ = 0;
    int passOrder_ = 0;
    unsigned long sequence_ = 0;  // when it was enabled; later ones are on top of equal orders
    mutable float scale_ = 1;
    // What the last layout read that no transform change reports: the screen and scale, and the
    // settings of the layout groups, size fitters and canvas groups it met, in that order.
    mutable bool laidOut_ = false;
    mutable int laidOutWidth_ = 0, laidOutHeight_ = 0;
    mutable Ref<Component> scaler_;  // the CanvasScaler the last layout found, if any
    mutable std::vector<Ref<Component>> watched_;
    mutable std::vector<std::uint64_t> settings_;
};

}  // namespace engine
