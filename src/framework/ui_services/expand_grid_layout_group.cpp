#include "framework/ui_services/expand_grid_layout_group.h"

namespace GameCore {

namespace {

// Rounding between two ways of adding up the same widths is not "past the block".
constexpr float kPastTheBlock = 0.01f;

}  // namespace

float ExpandGridLayoutGroup::CellLeft(const CellBlock& block, int index, int column) const {
    // Only a row-first grid has a short last row (a column-first grid's last run is a column).
    const int remainder = startAxis() == Axis::Horizontal ? block.count % block.columns : 0;
    if (remainder == 0 || index < block.count - remainder)
        return GridLayoutGroup::CellLeft(block, index, column);

    const float rowStart = GetStartOffset(0, RowWidth(remainder));
    const float step = cellSize().x + spacing().x;
    int x = column;
    if (block.mirrored) {
        // A right-hand corner mirrors over the full row's columns, so a left-aligned short row fills the
        // columns under the right end of the block. Where that would put a cell past the block (a centred or
        // right-aligned short row), the row mirrors within its own width instead.
        x = block.columns - 1 - column;
        const float blockRight = block.start.x + RowWidth(block.columns);
        const float farRight = rowStart + step * static_cast<float>(block.columns - 1) + cellSize().x;
        if (farRight > blockRight + kPastTheBlock) x = remainder - 1 - column;
    }
    return rowStart + step * static_cast<float>(x);
}

}  // namespace GameCore
