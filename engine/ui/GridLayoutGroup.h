#pragma once
// Places the children in a grid of equal cells, filling rows (or columns) from a start
// corner. Without a constraint the number of columns is as many as fit the width.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
