#pragma once
// What lies over a level while it is played on a 9:16 phone: the HUD's top rows, the skin card
// (TRY IT) and the standard banner's strip at the bottom. The HUD is built from these pieces,
// and the level tools read them to keep what the player must see and press out from under them.
// Sizes are canvas units of the 1080 x 1920 layout, y up from the bottom edge.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace Zorvin::PlayArea {

inline constexpr engine::Vector2 kLayout{1080, 1920};

// A rectangle of the HUD: centred on `anchor` (a fraction of the screen) at `pos`, `size` big.
struct Piece {
    std::string_view name;  // the HUD object's name
    std::string_view what;  // what a designer calls it
    engine::Vector2 anchor;
    engine::Vector2 pos;
    engine::Vector2 size;

    constexpr engine::Rect Box() const {
        const engine::Vector2 c{anchor.x * kLayout.x + pos.x, anchor.y * kLayout.y + pos.y};
        return engine::Rect(c.x - size.x / 2, c.y - size.y / 2, size.x, size.y);
    }
};

namespace Hud {
inline constexpr Piece kBack{"btnBack", "the HUD's back button", {0, 1}, {110, -130}, {150, 150}};
inline constexpr Piece kReplay{"btnReplay", "the HUD's replay button", {1, 1}, {-110, -130}, {150, 150}};
inline constexpr Piece kLevel{"txtLevel", "the HUD's level caption", {0.5f, 1}, {0, -125}, {600, 150}};
inline constexpr Piece kTitle{"txtTitle", "the HUD's title caption", {0.5f, 1}, {0, -245}, {640, 80}};
inline constexpr Piece kSkip{"btnSkip", "the HUD's SKIP button", {1, 1}, {-170, -330}, {280, 120}};
inline constexpr Piece kSkinCard{"buttonSkin", "the skin card (TRY IT)", {0, 1}, {140, -420}, {220, 290}};
}  // namespace Hud

// Something the player cannot see the level through, in canvas units.
struct Cover {
    std::string_view what;
    engine::Rect box;
};

// Every cover of the play area: the HUD's pieces, then the banner strip.
std::vector<Cover> Covers();

// A canvas rectangle as world units under the play camera (at its start, on a 9:16 screen).
engine::Rect ToWorld(const engine::Rect& canvas);
// The world the play camera shows at a level's start on a 9:16 screen.
engine::Rect PlayView();

}  // namespace Zorvin::PlayArea
