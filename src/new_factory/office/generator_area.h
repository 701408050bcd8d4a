#pragma once
// The area of a generator room (type Generator): it sets up its buildings when it starts and looks at the
// first building's upgrade view from (-5, 0, +5) further out, two sizes larger.

#include "economy/b_area_base.h"

class GeneratorArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Generator; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};
