#pragma once
// Something a canvas draws in its rectangle: the base of Image and Text. A graphic with
// raycastTarget set also takes presses for its object (see EventSystem).
//
// The colour drawn is `color`, times a tint that selectable controls cross-fade (the press and
// disabled looks), with the alpha of every CanvasGroup above multiplied in.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// What the canvas hands a graphic when it draws.
struct GraphicDrawArgs {
    float groupAlpha = 1;   // canvas-group alpha from above
    float canvasScale = 1;  // screen pixels per canvas unit
    Rect clip;              // screen pixels; what falls outside is not seen
};

class Graphic : public Component {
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
    virtual bool Raycast(Vector2 screen) const;
    // Draws in the frame being rendered.
    virtual void OnDraw(const GraphicDrawArgs& args) = 0;

    // Canvas bookkeeping: advances the tint fade by this frame's time.
    void AdvanceFade(float scaledDt, float unscaledDt);

    void Awake() override;

protected:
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
