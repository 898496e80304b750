#pragma once
// Automatic placement of a rectangle's children: in a row, in a column, or in a grid of equal
// cells (ContentSizeFitter sizes the rectangle itself to what they need).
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

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;   // children get the group's width (column) or a share (row)
    bool childControlHeight = false;  // children get the group's height (row) or a share (column)

    void SetLayout() override;
    Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(VerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells fill rows from the top-left, left to right.
class GridLayoutGroup final : public LayoutGroup {
public:
    ENGINE_COMPONENT(GridLayoutGroup)

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` cells in this rectangle.
    int Columns(int count) const;
    void SetLayout() override;
    Vector2 PreferredSize() const override;
};

}  // namespace engine
