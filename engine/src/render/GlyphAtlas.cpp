/*
 * Packs small pictures into shared page textures and returns where each one landed. Add tries the
 * pages in order through Fit, which finds or opens a shelf and may make the page taller, then
 * copies the pixels in. Space is not given back piece by piece: Trim drops all pages at once, and
 * with them the places handed out.
 */
#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

namespace {
constexpr int kGap = 1;  // clear pixels around every picture

// Shelves come in a few heights, so that the glyphs of a size (short letters, capitals, those
// with descenders) share them instead of each opening its own.
int ShelfHeight(int h) {
    // Heights up to 64 round up to a multiple of 8, taller ones to a multiple of 16: 13 becomes 16
    // and 70 becomes 80.
    const int step = h <= 64 ? 8 : 16;
    return (h + step - 1) / step * step;
}
}  // namespace

bool GlyphAtlas::Fit(Page& page, int w, int h, int& x, int& y) {
    const int sh = std::min(ShelfHeight(h), kPageSize);
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height == sh && s.x + w <= kPageSize) {
            best = &s;
            break;
        }
    if (!best) {
        if (page.bottom + sh > kPageSize) return false;
        int height = page.texture->height();
        while (page.bottom + sh > height) height *= 2;
        if (height != page.texture->height()) page.texture->Resize(kPageSize, std::min(height, kPageSize));
        page.shelves.push_back({page.bottom, sh, 0});
        page.bottom += sh;
        // Taken after push_back, which may move the shelves.
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

GlyphAtlas::Place GlyphAtlas::Add(int w, int h, const std::uint32_t* pixels) {
    const int cw = w + 2 * kGap, ch = h + 2 * kGap;
    // With a one-pixel gap on each side the largest picture is 510 x 510. Refusing larger ones
    // here means the Fit on a fresh page below cannot fail.
    if (w <= 0 || h <= 0 || cw > kPageSize || ch > kPageSize) return {};
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& p : pages_)
        if (Fit(p, cw, ch, x, y)) {
            page = &p;
            break;
        }
    if (!page) {
        Page fresh;
        fresh.texture = std::make_shared<Texture2D>(kPageSize, kFirstPageHeight);
        fresh.texture->SetName("glyphs");
        pages_.push_back(std::move(fresh));
        page = &pages_.back();
        Fit(*page, cw, ch, x, y);
    }
    auto& px = page->texture->mutablePixels();
    for (int row = 0; row < h; ++row)
        std::memcpy(&px[static_cast<size_t>(y + kGap + row) * kPageSize + static_cast<size_t>(x + kGap)],
                    pixels + static_cast<size_t>(row) * static_cast<size_t>(w), static_cast<size_t>(w) * 4);
    page->texture->Apply();
    // The page pointer is borrowed: the atlas owns the texture until Clear.
    return {page->texture.get(), Rect(static_cast<float>(x + kGap), static_cast<float>(y + kGap),
                                      static_cast<float>(w), static_cast<float>(h))};
}

bool GlyphAtlas::Trim() {
    if (!overBudget()) return false;
    Clear();
    return true;
}

void GlyphAtlas::Clear() {
    pages_.clear();
}

}  // namespace engine::render
