/*
 * Splits colour markup into the plain characters to show and one colour per code point.
 * SetRichText does the parsing and puts the plain string in the inherited text, which Text lays
 * out. The listener added by Listen then paints the laid-out glyphs from colors_, taking a glyph's
 * index as its position in that list, so text and colors_ must be replaced together.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace engine {
namespace {

std::optional<Color> ParseColor(std::string_view v) {
    // The length test keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        unsigned value = 0;
        for (char c : v) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 16 +
                    static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                              ? c - '0'
                                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        if (v.size() == 6) return Color::FromRGB(value);
        // Eight digits carry alpha last: #FF000080 gives colour 0xFF0000 and alpha 0x80 / 255,
        // about 0.5.
        return Color::FromRGB(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {{"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF0000},
                                       {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                                       {"orange", 0xFFA500}, {"purple", 0xA020F0}};
    for (const Named& n : kNames)
        if (v == n.name) return Color::FromRGB(n.rgb);
    return std::nullopt;
}

}  // namespace

RichText::RichText() {
    Listen();
}

RichText::RichText(const RichText& other) : Text(other), markup_(other.markup_), colors_(other.colors_) {
    // The listener captures this, so the copy needs one that reads its own colors_.
    Listen();
}

void RichText::Listen() {
    onGlyphsLaidOut.AddListener([this](TextInfo& info) {
        // Glyphs whose index falls outside the list keep the colour the layout gave them.
        for (TextGlyph& g : info.characterInfo)
            if (g.index >= 0 && static_cast<std::size_t>(g.index) < colors_.size())
                g.color = colors_[static_cast<std::size_t>(g.index)];
    });
}

// An a, a red tag, a b, a closing tag and a c become the text abc with the colours white, red,
// white.
void RichText::SetRichText(const std::string& markup) {
    markup_ = markup;
    std::string shown;
    std::vector<Color> colors;
    std::vector<Color> stack{Color::white()};
    const std::string_view s = markup;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            const std::size_t end = s.find('>', i);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, end - i - 1);
                if (tag == "/color") {
                    // The white at the bottom stays, so stack.back() is valid even after surplus
                    // closing tags, which are dropped from the text.
                    if (stack.size() > 1) stack.pop_back();
                    i = end + 1;
                    continue;
                }
                if (tag.starts_with("color=")) {
                    // A colour that cannot be parsed falls through, and the tag is then shown as
                    // ordinary text.
                    if (auto c = ParseColor(tag.substr(6))) {
                        stack.push_back(*c);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // One code point of UTF-8, in the colour on top of the stack.
        std::size_t len = 1;
        while (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) ++len;
        shown.append(s.substr(i, len));
        colors.push_back(stack.back());
        i += len;
    }
    // A text that reads the same is not laid out again by itself: recolour its glyphs now.
    const bool recolour = shown == text && colors != colors_;
    // Moved only after the comparison, which needs the old values, and before ForceMeshUpdate,
    // whose listener reads colors_.
    colors_ = std::move(colors);
    text = std::move(shown);
    if (recolour) ForceMeshUpdate();
}

}  // namespace engine
