#pragma once
// The pictures of the resources, read and decoded once and shared. Texture2D::Load (and so
// Sprite::Load) asks here first: a file is read on its first load and every later load of the
// same file gets the same texture, as long as the file on disk is unchanged (a file whose size
// or time changed is read again; holders of the old texture keep theirs). Its pixels are
// decoded when something reads them (a renderer drawing it); once the renderer holds its own
// copy they are let go again, the file's bytes kept, so a picture on screen is in memory once.
//
// Lifetime: a picture stays while anything holds it, and pictures nothing holds any more are
// kept too, up to an idle budget of bytes, the least recently loaded dropped first. So a scene
// that comes back, or a picture shown again, is not decoded twice, while a long run through many
// scenes does not keep every picture it ever showed.
//
// Cached textures are shared: changing their pixels throws (copy them into a texture of your
// own first). Missing and unreadable files are not cached, so a fixed file loads next time.
#include <cstddef>
#include <map>
#include <string>

namespace engine::TextureCache {

struct Stats {
    long decodes = 0;           // pictures decoded from files since the last ResetStats
    long hits = 0;              // loads answered without decoding since then
    std::size_t pictures = 0;   // held by the cache now
    std::size_t bytes = 0;      // pixel bytes of those
    std::size_t idleBytes = 0;  // of those, held by nothing but the cache
};
Stats stats();
// Decodes per file (the file's path) since the last ResetStats.
std::map<std::string, int> decodesByFile();
void ResetStats();

inline constexpr std::size_t kDefaultIdleBudget = 16u << 20;
void SetIdleBudget(std::size_t bytes);
std::size_t idleBudget();

// Forgets every picture; textures still held stay valid for their holders.
void Clear();

}  // namespace engine::TextureCache
