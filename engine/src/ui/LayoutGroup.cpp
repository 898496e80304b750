#include "engine/ui/LayoutGroup.h"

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

// x and y locate the child's top-left corner from the parent's top-left corner. Anchoring at {0,
// 1} makes sizeDelta the actual size and measures the position from that same corner. A 100 by 40
// child at x 10, y 20 with pivot {0.5, 0.5} gets anchored position {60, -40}.
void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) const {
    const Vector2 pivot = child->pivot();
    if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1})
        child->SetAnchors({0, 1}, {0, 1});
    if (child->sizeDelta() != size) child->SetSizeDelta(size);
    // Layouts run every frame; a child already in place costs no second look at its parent.
    const Vector2 at{x + size.x * pivot.x, -(y + size.y * (1 - pivot.y))};
    if (child->anchoredPosition() != at) child->SetAnchoredPosition(at);
}

// Reads childAlignment as a 3 by 3 table, row by row, so the order of the enum matters: value 5
// gives {1, 0.5}, the right edge at half height. A factor is the share of leftover space that goes
// before the children.
Vector2 LayoutGroup::AlignmentFactors() const {
    const int a = static_cast<int>(childAlignment);
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

namespace uidetail {

// Both run on every object of a canvas whenever it lays out: no allocation, and index-based in
// case a layout reparents something.
void FitSizes(GameObject* root, const LayoutPath* path) {
    if (!root->activeSelf() || root->destroying()) return;
    const Transform* t = root->transform();
    // An object off the path hides its whole subtree, so a path has to include the ancestors of
    // each object to be fitted.
    if (path && !path->count(t)) return;
    for (std::size_t i = 0; i < t->children().size(); ++i) FitSizes(t->children()[i]->gameObject(), path);
    for (std::size_t i = 0; i < root->components().size(); ++i) {
        // The kind bit replaces a dynamic cast: the static_cast below relies on it being set on
        // ContentSizeFitter objects alone.
        UIBehaviour* u = UIBehaviour::Of(root->components()[i].get());
        if (u && (u->uiKinds() & UIBehaviour::kSizeFitter) && u->enabled() && !u->destroying())
            static_cast<ContentSizeFitter*>(u)->SetLayout();
    }
}

// Does not descend into children. If several groups are enabled they run in component order, and
// the last one's placement stands.
void ApplyLayoutGroups(GameObject* go) {
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        UIBehaviour* u = UIBehaviour::Of(go->components()[i].get());
        if (u && (u->uiKinds() & UIBehaviour::kLayoutGroup) && u->enabled() && !u->destroying())
            static_cast<LayoutGroup*>(u)->SetLayout();
    }
}

}  // namespace uidetail
}  // namespace engine
