#pragma once
// A text that bends its letters along a curve: each glyph is lifted by the curve's value at
// its place across the text's width and turned to follow the curve's slope. The bend is made
// when the object is enabled and again after every later layout of the text, so a changed
// text or size stays bent.
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextInfo.h"
#include "engine/ui/Text.h"
#include "game/screens/widgets/AnimationCurve.h"

class WarpTMP : public engine::Component {
public:
    ENGINE_COMPONENT(WarpTMP)
    WarpTMP() = default;
    WarpTMP(const WarpTMP& other);

    engine::Ref<engine::Text> m_TextComponent;  // the text on this object when unset
    // Height over the text's width (0 left edge, 1 right edge), in canvas units.
    AnimationCurve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    float CurveScale = 1;
    bool isUpdate = false;   // kept with the settings; the bend follows every layout anyway
    int ignoreLength = 2;    // texts of at most this many characters stay straight
    std::string cacheValue;  // the text last bent

    void WarpText();

    static void DeclareFields(engine::FieldList<WarpTMP>& f);
    void OnEnable() override;
    void OnDisable() override;

private:
    // Bends freshly laid-out glyphs; leaves a short or empty text straight.
    void Bend(engine::TextInfo& info) const;
    void Listen();
    void StopListening();

    engine::Ref<engine::Text> listening_;
    std::size_t listenerId_ = 0;
};
