#pragma once
// Pages of glyph pictures: every picture of the texts' glyphs is packed into a few large
// textures instead of being a texture of its own, so the renderer uploads and keeps a handful of
// textures for all the text on screen and draws a text in one batch. Pictures are packed in
// shelves with a clear pixel around each, so filtering at a picture's edge reads no neighbour.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Rect.h"
#include "engine/Texture2D.h"

namespace engine::render {

class GlyphAtlas {
public:
    // Pages are this wide and at most this tall; a page starts kFirstPageHeight tall and
    // doubles its height when a shelf needs the room, so a few texts take a small texture.
    static constexpr int kPageSize = 512;
    static constexpr int kFirstPageHeight = 64;
    // Beyond this many pages the atlas starts over at the next Trim.
    static constexpr int kMaxPages = 4;

    struct Place {
        Texture2D* page = nullptr;
        Rect rect;  // in page pixels, rows top down
    };

    // Copies a w x h picture (packed RGBA words, rows top down) into a page; a picture larger
    // than a page gets no place (page null).
    Place Add(int w, int h, const std::uint32_t* pixels);

    // Whether the pages went over their budget since the last Trim.
    bool overBudget() const { return static_cast<int>(pages_.size()) > kMaxPages; }
    // Drops every page when over budget (between frames: a picture's place is good until then).
    // Returns whether it did; callers then forget the places they keep.
    bool Trim();
    void Clear();

    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Shelf {
        int y, height, x;  // top row, height, next free column
    };
    struct Page {
        std::shared_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int bottom = 0;  // first row below the last shelf
    };
    bool Fit(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> pages_;
};

}  // namespace engine::render
