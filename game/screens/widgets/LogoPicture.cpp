/*
 * Hands out one cached sprite per size, decoding the built-in picture when the size matches and
 * painting otherwise. A sprite stays in the static map for the rest of the run.
 */
#include "game/screens/widgets/LogoPicture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "engine/Log.h"
#include "game/screens/widgets/LogoPng.h"

engine::SpritePtr LogoSprite(int pixels) {
    static std::map<int, engine::SpritePtr> made;
    const int n = std::max(64, pixels);
    // The reference points into the map, so assigning to it below fills the cache.
    engine::SpritePtr& sprite = made[n];
    if (sprite) return sprite;
    std::shared_ptr<engine::Texture2D> tex;
    if (n == kLogoPngPixels) {
        // Kept encoded: the decoded pixels go once the renderer has its own copy.
        const std::span<const std::uint8_t> png = LogoPng();
        tex = engine::Texture2D::FromImage({png.begin(), png.end()}, "logo");
        // A picture of the wrong size counts as unreadable and is painted instead.
        if (tex && (tex->width() != n || tex->height() != n)) tex = nullptr;
        if (!tex)
            engine::Debug::LogError("the logo painted when the game was built cannot be read; painting it");
    }
    if (!tex) tex = PaintLogo(n);
    sprite = engine::Sprite::Create(tex, engine::Rect{0, 0, static_cast<float>(n), static_cast<float>(n)});
    return sprite;
}
