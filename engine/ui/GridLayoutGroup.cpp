/*
 * Measures and fills a grid of equal cells. The two measuring methods turn the child count and the
 * constraint into columns or rows and report the space these need. A flexible grid derives its
 * rows from the rectangle's actual width, so that width must be settled before the vertical
 * measure. The horizontal layout step sets only anchors and sizes; the vertical one places the
 * children on both axes, because with a vertical start axis a child's column can depend on the
 * height.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchorNames.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    // A constraintCount of 0 or less counts as 1, which keeps the divisions by it valid.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Subtracting 0.001 keeps a quotient that rounding left just above a whole number from
        // adding a column. 7 children in 3 rows give ceil(2.332) = 3 columns.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else {
        minColumns = 1;
        // A flexible grid can shrink to one column but prefers a nearly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // There is one gap fewer than there are columns: 3 columns of 100 with spacing 10 and no
    // padding take 330 - 10 = 320.
    auto width = [&](int cols) { return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int count = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        float w = rectTransform()->rect().width;
        // The extra spacing in the numerator stands for the gap the last cell doesn't have. A
        // width of 320 without padding, cells of 100 and spacing 10 give floor(330.001 / 110) = 3;
        // the 0.001 keeps such an exact fit from rounding down to 2.
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((w - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    float h = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* c : rectChildren()) {
        // With both anchors on the same point, the size delta is the child's full size, whatever
        // the parent's size.
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({0, 1});
        c->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& kids = rectChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows. When the
        // children fit in one row, the count stays 1.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            // Cells that take no room fit without limit, and this avoids a division by zero. The
            // clamps below bring the count down to what the children need.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width, padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(r.height, padding.vertical(), cellSize.y, spacing.y);
    }
    // Relies on the order of Corner: odd values are on the right, values from 2 up are at the
    // bottom. LowerLeft is 2, giving cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellCountX;
        // Counts the cells in use, not those that would fit, so alignment moves the filled block:
        // 3 children in a row with room for 4 give actualX 3.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the column within the used block: with actualX 4, column 1 becomes 4 - 1 - 1 =
        // 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace engine

// The names stand in the enumerators' declared order; keep the two in step.
RADISH_ENUM(engine::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight");
RADISH_ENUM(engine::GridLayoutGroup::Axis, "Horizontal", "Vertical");
RADISH_ENUM(engine::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount");

namespace engine {
// The shared base is registered here too; the row and column groups also name it as their parent.
RADISH_COMPONENT(LayoutGroup, Component) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
RADISH_COMPONENT(GridLayoutGroup, LayoutGroup) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}
}  // namespace engine
