#pragma once
#include "engine/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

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
