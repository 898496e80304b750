/*
 * Places children in equal cells, row by row from the top left, and aligns the whole block inside
 * the padding. SetLayout and PreferredSize both take their column count from Columns.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::Columns(int count) const {
    const int n = std::max(count, 1);
    const int k = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return k;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
            return (n + k - 1) / k;
        case Constraint::Flexible:
            break;
    }
    const float width = RectTransform::Find(gameObject())->rect().width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // The last cell has no spacing after it, hence the added spacing. Cells of 100 with spacing 10
    // in a width of 320 give 330 / 110 = 3; the 0.001 keeps rounding errors from making that 2.
    const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::SetLayout() {
    const auto kids = LayoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const int cols = Columns(n);
    const int rows = (n + cols - 1) / cols;
    // Alignment counts only filled columns: 2 children in 5 fixed columns are centred as a block 2
    // cells wide.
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

}  // namespace engine
