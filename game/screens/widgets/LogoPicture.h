#pragma once
// The game's logo: a round orange badge with a white stickman flung across it. Painting it by
// code takes a while, so the game is built with the usual size painted already (paint-logo).
#include <memory>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

// A square picture `pixels` wide (at least 64), shared by every caller of that size. The usual
// 512 comes from the picture painted when the game was built; other sizes are painted here.
engine::SpritePtr LogoSprite(int pixels = 512);

// Paints the logo `pixels` wide (at least 64).
std::shared_ptr<engine::Texture2D> PaintLogo(int pixels);
