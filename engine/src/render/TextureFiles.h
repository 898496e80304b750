#pragma once
// What Texture2D and the resource picture cache share: decoding encoded bytes, and counting the
// decodes of files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

// Decodes encoded picture bytes into packed RGBA words; false with SDL's reason in `error`.
bool DecodePicture(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint32_t>& out,
                   std::string& error);

// Counts one decode of `file` in the cache's statistics.
void NoteDecode(const std::string& file);

}  // namespace engine::render
