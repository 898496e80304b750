// Colour tags of rich labels: what is shown and in which colour.
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "support/WorldTest.h"

namespace {

using engine::Color;
using RichTextTest = test_support::WorldTest;

TEST_F(RichTextTest, ColourTagsColourTheirCharactersAndAreNotShown) {
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Label", canvas->transform());
    engine::RectTransform::Of(go)->SetSizeDelta({800, 100});
    auto* label = go->AddComponent<engine::RichText>();
    const Color w = Color::white(), gold = Color::FromRGB(0xFFD23F), red = Color::FromRGB(0xFF0000);
    const Color half = Color::FromRGB(0x00FF00, 128 / 255.0f);
    struct Case {
        const char* markup;
        const char* shown;
        std::vector<Color> colors;
    } cases[] = {
        {"a<color=#FFD23F>bc</color>d", "abcd", {w, gold, gold, w}},
        {"<color=red>x<color=#00FF0080>y</color>z", "xyz", {red, half, red}},
        {"<b>1</b>", "<b>1</b>", std::vector<Color>(8, w)},                     // not a colour tag
        {"<color=nope>é</color>", "<color=nope>é", std::vector<Color>(13, w)},  // a colour it does not know
    };
    for (const Case& c : cases) {
        label->SetRichText(c.markup);
        EXPECT_EQ(label->text, c.shown) << c.markup;
        EXPECT_EQ(label->colors(), c.colors) << c.markup;
        EXPECT_EQ(label->richText(), c.markup);
    }
    // The laid-out glyphs carry the colours, also when only the colour changed.
    label->SetRichText("<color=#FFD23F>ab</color>");
    label->SetRichText("<color=red>ab</color>");
    for (const engine::TextGlyph& g : label->textInfo().characterInfo) EXPECT_EQ(g.color, red);
}

}  // namespace
