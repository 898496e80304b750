#pragma once
// Something a canvas draws in its rectangle: the base of Image and Text. A graphic with
// raycastTarget set also takes presses for its object (see EventSystem).
//
// The colour drawn is `color`, times a tint that selectable controls cross-fade (the press and
// disabled looks), with the alpha of every CanvasGroup above multiplied in.
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

// The affine map from an object's own space (the space of its rect()) to screen pixels.
struct LocalToScreen {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 operator()(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The local point that lands on `screen` (the origin when the map is degenerate).
    Vector2 Inverse(Vector2 screen) const;
    // The map of a child placed by its Transform's local position, rotation and scale.
    LocalToScreen Then(const Transform& child) const;
    // No rotation and no mirroring: an upright local rectangle stays an upright screen one.
    bool upright() const;
    // Screen pixels per local unit, the smaller of the two axes.
    float scale() const;
};

// What the canvas hands a graphic when it draws.
struct GraphicDrawArgs {
    float groupAlpha = 1;    // canvas-group alpha from above
    float canvasScale = 1;   // screen pixels per canvas unit
    Rect clip;               // screen pixels; what falls outside is not seen
    LocalToScreen toScreen;  // the graphic's own space to the screen
    Rect rect;               // the graphic's rect(), in its own space
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The object's rectangle transform (added when it has none).
    RectTransform* rectTransform() const;
    // The root canvas drawing this graphic, or null when it is under none.
    Canvas* canvas() const;

    // color × tint, with the alpha of the canvas groups above.
    Color EffectiveColor() const;
    Color tint() const { return tint_; }
    // Fades the tint to `target` over `duration` seconds (0: at once), on real time or game
    // time. useAlpha false keeps the tint's alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a screen point hits this graphic (its rectangle, with scale and rotation).
    bool Raycast(Vector2 screen) const;
    // Whether a point in the graphic's own space hits it; `rect` is its rect(). Override for
    // shapes that are not their whole rectangle.
    virtual bool IsRaycastLocationValid(Vector2 local, const Rect& rect) const;
    // Draws in the frame being rendered.
    virtual void OnDraw(const GraphicDrawArgs& args) = 0;

    // Canvas bookkeeping: advances the tint fade by this frame's time.
    void AdvanceFade(float scaledDt, float unscaledDt);
    bool fading() const { return fading_; }

    void Awake() override;

protected:
    Graphic() : UIBehaviour(kGraphic) {}
    // The colour to draw with, the group alpha taken from the walk that draws.
    Color DrawColor(const GraphicDrawArgs& args) const;

private:
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool fading_ = false;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
