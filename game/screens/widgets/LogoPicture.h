#pragma once
// The game's logo, painted by code: a round orange badge with a white stickman flung across it.
#include "engine/Sprite.h"

// A square picture `pixels` wide (at least 64), painted once per size and shared.
engine::SpritePtr LogoSprite(int pixels = 512);
