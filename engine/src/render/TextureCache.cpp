// Resource pictures by file, with the file's size and time to notice a changed file. An entry
// is idle when the cache holds the only reference; idle entries beyond the budget are dropped
// before a new file is read, oldest load first, so the cache never grows past what is in use
// plus the budget plus the picture being read.
#include "engine/TextureCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "render/TextureFiles.h"

namespace engine {
namespace fs = std::filesystem;

// Makes textures of files: PNGs sized from their header with the bytes kept for later, other
// formats decoded at once.
struct TextureFile {
    // Bigger pictures are refused: their transparent stand-in must stay affordable.
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

    static std::shared_ptr<Texture2D> Read(const fs::path& file, std::string_view resourcePath) {
        const std::string what = "resource '" + std::string(resourcePath) + "'";
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        if (!in && !in.eof()) throw ResourceError(what + " cannot be read: " + file.string());
        std::string error;
        auto tex = FromBytes(std::move(bytes), std::string(resourcePath), file.string(), error);
        if (!tex) throw ResourceError(what + " is not a readable image (" + file.string() + "): " + error);
        return tex;
    }

    // A shared picture of encoded bytes (from `file`, when there is one); null with the reason
    // in `error` when they are no picture.
    static std::shared_ptr<Texture2D> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                std::string file, std::string& error) {
        auto tex = std::make_shared<Texture2D>(0, 0);
        tex->name_ = std::move(name);
        tex->file_ = std::move(file);
        tex->shared_ = true;
        std::uint32_t w = 0, h = 0;
        if (PngSize(bytes, w, h)) {
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || std::uint64_t{w} * h > kMaxPixels) {
                error = "its header says " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
                return nullptr;
            }
            tex->width_ = static_cast<int>(w);
            tex->height_ = static_cast<int>(h);
            tex->encoded_ = std::move(bytes);
            return tex;
        }
        render::NoteDecode(tex->file_);
        if (!render::DecodePicture(bytes, tex->width_, tex->height_, tex->pixels_, error)) return nullptr;
        return tex;
    }

    // Memory the texture holds: its encoded bytes and its decoded pixels.
    static std::size_t Bytes(const Texture2D& t) {
        return t.encoded_.size() + t.pixels_.size() * sizeof(std::uint32_t);
    }

private:
    // A PNG starts with its signature and the IHDR chunk: width and height, big-endian.
    static bool PngSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h) {
        static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
            return false;
        if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
        auto be32 = [&](size_t i) {
            return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 | std::uint32_t{b[i + 2]} << 8 |
                   std::uint32_t{b[i + 3]};
        };
        w = be32(16);
        h = be32(20);
        return true;
    }
};

namespace {

// What tells a changed file: its size and modification time.
struct Stamp {
    long long seconds = 0, nanoseconds = 0, size = 0;
    bool operator==(const Stamp&) const = default;
};
bool StampOf(const fs::path& file, Stamp& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    out = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size};
    return true;
}

struct Entry {
    std::shared_ptr<Texture2D> texture;
    Stamp stamp;
    std::uint64_t lastLoad = 0;
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::map<std::string, int> decodesByFile;
    long decodes = 0;
    long hits = 0;
    std::uint64_t clock = 0;
    std::size_t idleBudget = TextureCache::kDefaultIdleBudget;
};

Cache& Get() {
    static Cache c;
    return c;
}

std::size_t Bytes(const Texture2D& t) {
    return TextureFile::Bytes(t);
}

bool Idle(const Entry& e) {
    return e.texture.use_count() == 1;
}

void DropIdleBeyondBudget(Cache& c) {
    std::vector<std::unordered_map<std::string, Entry>::iterator> idle;
    std::size_t idleBytes = 0;
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
        if (Idle(it->second)) {
            idle.push_back(it);
            idleBytes += Bytes(*it->second.texture);
        }
    if (idleBytes <= c.idleBudget) return;
    std::sort(idle.begin(), idle.end(),
              [](auto a, auto b) { return a->second.lastLoad < b->second.lastLoad; });
    for (auto it : idle) {
        if (idleBytes <= c.idleBudget) break;
        idleBytes -= Bytes(*it->second.texture);
        c.entries.erase(it);
    }
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
    const fs::path file = Resources::Find(resourcePath, {".png", ".jpg", ".bmp", ""});
    Stamp stamp;
    const bool stamped = StampOf(file, stamp);
    Cache& c = Get();
    const std::string key = file.string();
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        if (stamped && it->second.stamp == stamp) {
            ++c.hits;
            it->second.lastLoad = ++c.clock;
            return it->second.texture;
        }
        c.entries.erase(it);  // changed on disk: decoded again below
    }
    DropIdleBeyondBudget(c);
    std::shared_ptr<Texture2D> texture = TextureFile::Read(file, resourcePath);
    if (stamped) c.entries[key] = {texture, stamp, ++c.clock};
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(std::vector<std::uint8_t> bytes, std::string name) {
    std::string error;
    return TextureFile::FromBytes(std::move(bytes), std::move(name), "", error);
}

void render::NoteDecode(const std::string& file) {
    Cache& c = Get();
    ++c.decodes;
    if (!file.empty()) ++c.decodesByFile[file];
}

namespace TextureCache {

Stats stats() {
    const Cache& c = Get();
    Stats s;
    s.decodes = c.decodes;
    s.hits = c.hits;
    s.pictures = c.entries.size();
    for (const auto& [file, e] : c.entries) {
        s.bytes += Bytes(*e.texture);
        if (Idle(e)) s.idleBytes += Bytes(*e.texture);
    }
    return s;
}

std::map<std::string, int> decodesByFile() {
    return Get().decodesByFile;
}

void ResetStats() {
    Cache& c = Get();
    c.decodes = 0;
    c.hits = 0;
    c.decodesByFile.clear();
}

void SetIdleBudget(std::size_t bytes) {
    Get().idleBudget = bytes;
    DropIdleBeyondBudget(Get());
}

std::size_t idleBudget() {
    return Get().idleBudget;
}

void Clear() {
    Get().entries.clear();
}

}  // namespace TextureCache
}  // namespace engine
