/*
 * Resizes an object's own rectangle to its content on the axes set to PreferredSize, taking the
 * size from the first enabled layout group or, when there is none, from a Text.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::SetLayout() const {
    auto* rt = RectTransform::Find(gameObject());
    if (!rt) return;
    const bool fitW = horizontalFit == FitMode::PreferredSize, fitH = verticalFit == FitMode::PreferredSize;
    if (!fitW && !fitH) return;
    using Axis = RectTransform::Axis;
    for (LayoutGroup* g : gameObject()->GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        const Vector2 want = g->PreferredSize();
        if (fitW) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, want.x);
        if (fitH) rt->SetSizeWithCurrentAnchors(Axis::Vertical, want.y);
        // The first enabled group settles the size: later groups and a Text on the same object are
        // not asked.
        return;
    }
    if (Text* t = GetComponent<Text>()) {
        // Width first: the wrapped height depends on it.
        if (fitW) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, t->preferredWidth());
        if (fitH) rt->SetSizeWithCurrentAnchors(Axis::Vertical, t->preferredHeight());
    }
}

}  // namespace engine
