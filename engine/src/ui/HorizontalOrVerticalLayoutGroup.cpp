/*
 * Lines children up along one axis, vertical_ choosing which, and aligns them on the other.
 * SetLayout first settles all sizes, because the starting point depends on their total, and then
 * places the children one after another.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

namespace {
Vector2 SizeOf(const RectTransform* rt) {
    return rt->rect().size();
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const auto kids = LayoutChildren();
    if (kids.empty()) return;
    const Rect r = RectTransform::Find(gameObject())->rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const Vector2 align = AlignmentFactors();
    const int n = static_cast<int>(kids.size());
    const float mainAvailable = vertical_ ? inner.y : inner.x;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    // Equal parts of what the gaps leave: 3 children in 320 with spacing 10 get (320 - 20) / 3 =
    // 100 each.
    const float share = (mainAvailable - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);

    std::vector<Vector2> sizes;
    float mainTotal = 0;
    for (const RectTransform* k : kids) {
        Vector2 s = SizeOf(k);
        // main and cross refer into s, so writing to them changes the size stored below.
        float& main = vertical_ ? s.y : s.x;
        float& cross = vertical_ ? s.x : s.y;
        // Gaps wider than the space would make the share negative.
        if (controlMain) main = std::max(0.0f, share);
        if (controlCross) cross = vertical_ ? inner.x : inner.y;
        mainTotal += main;
        sizes.push_back(s);
    }
    mainTotal += spacing * static_cast<float>(n - 1);
    const float mainAlign = vertical_ ? align.y : align.x;
    // Free space goes in front by the alignment factor. Three children of 50 with spacing 10 take
    // 170 of 320; centring moves the start by 150 * 0.5 = 75.
    float pos = (vertical_ ? padding.top : padding.left) + (mainAvailable - mainTotal) * mainAlign;
    for (int i = 0; i < n; ++i) {
        const Vector2 s = sizes[static_cast<size_t>(i)];
        if (vertical_) {
            const float x = padding.left + (inner.x - s.x) * align.x;
            Place(kids[static_cast<size_t>(i)], x, pos, s);
            pos += s.y + spacing;
        } else {
            const float y = padding.top + (inner.y - s.y) * align.y;
            Place(kids[static_cast<size_t>(i)], pos, y, s);
            pos += s.x + spacing;
        }
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto kids = LayoutChildren();
    float main = 0, cross = 0;
    for (const RectTransform* k : kids) {
        const Vector2 s = SizeOf(k);
        main += vertical_ ? s.y : s.x;
        // Sizes add up along the main axis, while the largest child alone sets the cross size.
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    const float padW = padding.left + padding.right, padH = padding.top + padding.bottom;
    return vertical_ ? Vector2{cross + padW, main + padH} : Vector2{main + padW, cross + padH};
}

}  // namespace engine
