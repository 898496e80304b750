#pragma once
// A text that takes colour tags: "Ends in <color=#FFD23F>02:03:04</color>". A tag colours the
// characters up to its closing tag (or to the end); tags nest, and a closing tag returns to the
// colour around it. Colours are "#RRGGBB", "#RRGGBBAA" or one of the names white, black, red,
// green, blue, yellow, orange and purple. A colour multiplies the text's own colour, so keep
// that white for exact colours. Anything else that looks like a tag is shown as written.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RichText : public Text {
public:
    ENGINE_COMPONENT(RichText)
    RichText();
    RichText(const RichText& other);

    // Sets the marked-up text; `text` becomes what is shown, without its tags.
    void SetRichText(const std::string& markup);
    const std::string& richText() const { return markup_; }
    // The colour of each shown code point of `text`.
    const std::vector<Color>& colors() const { return colors_; }

private:
    void Listen();

    std::string markup_;
    std::vector<Color> colors_;
};

}  // namespace engine
