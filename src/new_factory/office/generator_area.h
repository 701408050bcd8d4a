#pragma once
// The areas of the generator room (type Generator) and of the New Factory's vault (type Vault): each sets up
// its buildings when it starts and looks at the first building's upgrade view from (-5, 0, +5) further out,
// two sizes larger. Curdworks::GeneratorArea is the generator's second area class, with the same behaviour;
// which one a scene holds is part of the scene. The vault's task guide keeps the building's own size.

#include "economy/b_area_base.h"

class GeneratorArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Generator; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

namespace Curdworks {

class GeneratorArea : public ::GeneratorArea {};

class VaultArea : public BAreaBase {
public:
    BAreaType GetAreaType() override { return BAreaType::Vault; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};

}  // namespace Curdworks
