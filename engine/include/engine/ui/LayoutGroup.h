#pragma once
// Automatic placement of a rectangle's children: the base of the row and column layouts
// (engine/ui/HorizontalOrVerticalLayoutGroup.h) and of the grid of equal cells
// (engine/ui/GridLayoutGroup.h). ContentSizeFitter sizes the rectangle itself to what they need.
//
// The canvas applies layouts before drawing and before hit tests whenever something they read
// changed (and at Canvas::ForceUpdateCanvases). A laid-out child is anchored at its group's top-left corner;
// its position and size belong to the group. Inactive children take no room.
#include <vector>

#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the children need, padding included.
    virtual Vector2 PreferredSize() const = 0;

protected:
    LayoutGroup() : UIBehaviour(kLayoutGroup) {}
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's top-left corner at (x, y) measured right and down from this rectangle's
    // top-left corner, with that size.
    void Place(RectTransform* child, float x, float y, Vector2 size) const;
    // 0, 0.5 or 1 for the start, middle and end of each axis (x right, y down).
    Vector2 AlignmentFactors() const;
};

}  // namespace engine
