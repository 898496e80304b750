#pragma once
// A text in its rectangle, DejaVu Sans (or Bold), aligned, wrapped at words and optionally
// shrunk to fit. Sizes are canvas units; a line is about 1.17 font sizes high.
//
// After layout the glyphs are open to rewriting: textInfo() holds every character's quad in the
// rect()'s space, and the quads are drawn as they are. A layout happens when the text, its
// settings or its rectangle's size change; it replaces the quads and then raises
// onGlyphsLaidOut, the place for a component that bends or moves letters.
//
// Texts are not raycast targets by default, so captions over a control or over the playfield
// never take its presses.
#include <string>

#include "engine/Event.h"
#include "engine/Graphics.h"
#include "engine/TextInfo.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An event whose listeners stay with the object they were added to: a copy starts empty.
template <class... Args>
class OwnEvent : public Event<Args...> {
public:
    OwnEvent() = default;
    OwnEvent(const OwnEvent&) : Event<Args...>() {}
    OwnEvent& operator=(const OwnEvent&) { return *this; }
};

class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    Text();

    std::string text;  // UTF-8; '\n' breaks a line
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false: lines run past the rectangle's sides
    float lineSpacing = 1;
    // Best fit: the largest size from minFontSize to maxFontSize at which the text fits.
    bool bestFit = false;
    float minFontSize = 10;
    float maxFontSize = 40;

    // The glyphs as they will be drawn; lays the text out first when something changed.
    const TextInfo& textInfo();
    // Lays out now (raising onGlyphsLaidOut) and hands out the glyphs for rewriting; the
    // changes are drawn until the next layout.
    TextInfo& ForceMeshUpdate();
    // Raised after each layout, before drawing. A copy of the text has no listeners: they
    // belong to the components that added them.
    OwnEvent<TextInfo&> onGlyphsLaidOut;

    // The size the text needs unwrapped (width) and wrapped at its rectangle's width (height).
    float preferredWidth();
    float preferredHeight();

    void OnDraw(const GraphicDrawArgs& args) override;

private:
    struct Key {
        std::string text;
        float fontSize, lineSpacing, minFontSize, maxFontSize, width, height;
        FontStyle fontStyle;
        TextAnchor alignment;
        bool wrap, bestFit;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Layout(const Key& key);

    TextInfo info_;
    Key laidOut_{};
    bool hasLayout_ = false;
    bool sizeReported_ = false;
};

}  // namespace engine
