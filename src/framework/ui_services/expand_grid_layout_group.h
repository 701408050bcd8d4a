#pragma once
// A grid layout like the toolkit's, except that the last, incomplete row gets its own alignment offset: with
// a centred alignment the short last row is centred under the full rows.

#include "engine/ui/layout.h"

namespace GameCore {

class ExpandGridLayoutGroup : public eng::GridLayoutGroup {
protected:
    float CellLeft(const CellBlock& block, int index, int column) const override;
};

}  // namespace GameCore
