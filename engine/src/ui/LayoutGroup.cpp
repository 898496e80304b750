#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "ui/Layout.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->destroying()) continue;
        if (auto* rt = RectTransform::Find(go)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) const {
    const Vector2 pivot = child->pivot();
    if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1})
        child->SetAnchors({0, 1}, {0, 1});
    if (child->sizeDelta() != size) child->SetSizeDelta(size);
    // Layouts run every frame; a child already in place costs no second look at its parent.
    const Vector2 at{x + size.x * pivot.x, -(y + size.y * (1 - pivot.y))};
    if (child->anchoredPosition() != at) child->SetAnchoredPosition(at);
}

Vector2 LayoutGroup::AlignmentFactors() const {
    const int a = static_cast<int>(childAlignment);
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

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
    const float share = (mainAvailable - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);

    std::vector<Vector2> sizes;
    float mainTotal = 0;
    for (const RectTransform* k : kids) {
        Vector2 s = SizeOf(k);
        float& main = vertical_ ? s.y : s.x;
        float& cross = vertical_ ? s.x : s.y;
        if (controlMain) main = std::max(0.0f, share);
        if (controlCross) cross = vertical_ ? inner.x : inner.y;
        mainTotal += main;
        sizes.push_back(s);
    }
    mainTotal += spacing * static_cast<float>(n - 1);
    const float mainAlign = vertical_ ? align.y : align.x;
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
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    const float padW = padding.left + padding.right, padH = padding.top + padding.bottom;
    return vertical_ ? Vector2{cross + padW, main + padH} : Vector2{main + padW, cross + padH};
}

int GridLayoutGroup::Columns(int count) const {
    const int n = std::max(count, 1);
    const int k = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return k;
        case Constraint::FixedRowCount:
            return (n + k - 1) / k;
        case Constraint::Flexible:
            break;
    }
    const float width = RectTransform::Find(gameObject())->rect().width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::SetLayout() {
    const auto kids = LayoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const int cols = Columns(n);
    const int rows = (n + cols - 1) / cols;
    const int usedCols = std::min(cols, n);
    const Rect r = RectTransform::Find(gameObject())->rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 align = AlignmentFactors();
    const float x0 = padding.left + (inner.x - block.x) * align.x;
    const float y0 = padding.top + (inner.y - block.y) * align.y;
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(kids[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const float padW = padding.left + padding.right, padH = padding.top + padding.bottom;
    if (n == 0) return {padW, padH};
    const int cols = std::min(Columns(n), n);
    const int rows = (n + cols - 1) / cols;
    return {padW + cols * cellSize.x + (cols - 1) * spacing.x,
            padH + rows * cellSize.y + (rows - 1) * spacing.y};
}

namespace uidetail {

// Both run on every object of a canvas whenever it lays out: no allocation, and index-based in
// case a layout reparents something.
void FitSizes(GameObject* root, const LayoutPath* path) {
    if (!root->activeSelf() || root->destroying()) return;
    const Transform* t = root->transform();
    if (path && !path->count(t)) return;
    for (std::size_t i = 0; i < t->children().size(); ++i) FitSizes(t->children()[i]->gameObject(), path);
    for (std::size_t i = 0; i < root->components().size(); ++i) {
        UIBehaviour* u = UIBehaviour::Of(root->components()[i].get());
        if (u && (u->uiKinds() & UIBehaviour::kSizeFitter) && u->enabled() && !u->destroying())
            static_cast<ContentSizeFitter*>(u)->SetLayout();
    }
}

void ApplyLayoutGroups(GameObject* go) {
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        UIBehaviour* u = UIBehaviour::Of(go->components()[i].get());
        if (u && (u->uiKinds() & UIBehaviour::kLayoutGroup) && u->enabled() && !u->destroying())
            static_cast<LayoutGroup*>(u)->SetLayout();
    }
}

}  // namespace uidetail
}  // namespace engine
