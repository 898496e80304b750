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
    engine::SpritePtr& sprite = made[n];
    if (sprite) return sprite;
    std::shared_ptr<engine::Texture2D> tex;
    if (n == kLogoPngPixels) {
        tex = std::make_shared<engine::Texture2D>(0, 0);
        if (tex->LoadImage(LogoPng()) && tex->width() == n && tex->height() == n)
            tex->SetName("logo");
        else
            tex = nullptr;
        if (!tex)
            engine::Debug::LogError("the logo painted when the game was built cannot be read; painting it");
    }
    if (!tex) tex = PaintLogo(n);
    sprite = engine::Sprite::Create(tex, engine::Rect{0, 0, static_cast<float>(n), static_cast<float>(n)});
    return sprite;
}
