#include "framework/ui_services/expand_grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace GameCore {

namespace {

// ceil(n / d - 0.001), the grid's row count for n cells d to a row.
int RunsFor(int n, int d) {
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(std::max(1, d)) - 0.001f));
}

// Cells of `cell` plus `spacing` that fit along `size` less `padding`; unlimited when a cell takes no room.
int CellsThatFit(float size, float padding, float cell, float spacing) {
    if (!(cell + spacing > 0.0f)) return INT_MAX;
    const float fit = std::floor((size - padding + spacing + 0.001f) / (cell + spacing));
    if (!(fit >= 1.0f)) return 1;
    return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

}  // namespace

void ExpandGridLayoutGroup::SetCellSize(eng::Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    if (value.x == m_CellSize.x && value.y == m_CellSize.y) return;
    m_CellSize = value;
    SetDirty();
}

void ExpandGridLayoutGroup::SetSpacing(eng::Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    if (value.x == m_Spacing.x && value.y == m_Spacing.y) return;
    m_Spacing = value;
    SetDirty();
}

void ExpandGridLayoutGroup::SetConstraintCount(int value) {
    SetProperty(m_ConstraintCount, std::max(1, value));
}

void ExpandGridLayoutGroup::CalculateLayoutInputHorizontal() {
    eng::LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = RunsFor(n, m_ConstraintCount);
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float h = static_cast<float>(padding().horizontal());
    SetLayoutInputForAxis(
        h + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        h + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void ExpandGridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int rows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        rows = RunsFor(n, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
    } else {
        const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        const int columns =
            CellsThatFit(width, static_cast<float>(padding().horizontal()), m_CellSize.x, m_Spacing.x);
        rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns)));
    }
    const float space = static_cast<float>(padding().vertical()) +
                        (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void ExpandGridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void ExpandGridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void ExpandGridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        for (eng::RectTransform* child : children) {
            child->SetAnchorMin(eng::Vector2::up);
            child->SetAnchorMax(eng::Vector2::up);
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    if (n == 0) return;
    eng::RectTransform* rt = rectTransform();
    const eng::Vector2 size = rt ? rt->rect().size() : eng::Vector2();

    int cellCountX = 1, cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        if (n > cellCountX) cellCountY = RunsFor(n, cellCountX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        if (n > cellCountY) cellCountX = RunsFor(n, cellCountY);
    } else {
        cellCountX =
            CellsThatFit(size.x, static_cast<float>(padding().horizontal()), m_CellSize.x, m_Spacing.x);
        cellCountY =
            CellsThatFit(size.y, static_cast<float>(padding().vertical()), m_CellSize.y, m_Spacing.y);
    }

    const bool horizontal = m_StartAxis == Axis::Horizontal;
    int cellsPerRun, actualX, actualY;
    if (horizontal) {
        cellsPerRun = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, std::max(1, RunsFor(n, cellCountX)));
    } else {
        cellsPerRun = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, std::max(1, RunsFor(n, cellCountY)));
    }
    cellsPerRun = std::max(1, cellsPerRun);

    auto widthOf = [this](int cells) {
        return static_cast<float>(cells) * m_CellSize.x + static_cast<float>(cells - 1) * m_Spacing.x;
    };
    const float startX = GetStartOffset(0, widthOf(actualX));
    const float startY = GetStartOffset(
        1, static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y);

    // The short last row: only a row-first grid has one (a column-first grid's last run is a column).
    const int remainder = horizontal ? n % actualX : 0;
    const float lastRowStartX = remainder > 0 ? GetStartOffset(0, widthOf(remainder)) : startX;
    const int firstOfLastRow = n - remainder;

    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int column, row;
        if (horizontal) {
            column = i % cellsPerRun;
            row = i / cellsPerRun;
        } else {
            column = i / cellsPerRun;
            row = i % cellsPerRun;
        }
        const bool inLastRow = remainder > 0 && i >= firstOfLastRow;
        // Right-hand corners mirror within the row's own width, so the short row stays inside its block.
        if (cornerX == 1) column = (inLastRow ? remainder : actualX) - 1 - column;
        if (cornerY == 1) row = actualY - 1 - row;
        eng::RectTransform* child = children[static_cast<std::size_t>(i)];
        const float x =
            (inLastRow ? lastRowStartX : startX) + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column);
        SetChildAlongAxis(child, 0, x, m_CellSize.x);
        SetChildAlongAxis(child, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row),
                          m_CellSize.y);
    }
}

}  // namespace GameCore
