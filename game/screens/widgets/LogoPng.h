#pragma once
// The logo as painted when the game was built: the bytes of a PNG file, written into a source
// file of the build by paint-logo.
#include <cstdint>
#include <span>

inline constexpr int kLogoPngPixels = 512;

std::span<const std::uint8_t> LogoPng();
