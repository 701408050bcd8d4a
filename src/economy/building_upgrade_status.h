#pragma once
// The mark on a building that says whether something there can be upgraded now: the building's next level
// (once every unit is at its maximum) or one of its units. It shows one of two objects and looks again every
// 0.3 s while enabled (the first look 0.5 s after it is enabled). It only reads.

#include <map>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/area_tables.h"
#include "framework/game_enums.h"

class BuildingUpgradeStatus : public BaseBehavior {
public:
    static constexpr float kFirstDelay = 0.5f;
    static constexpr float kInterval = 0.3f;

    eng::Ref<eng::GameObject> activeObj;
    eng::Ref<eng::GameObject> noactiveObj;
    std::optional<BuildingLevelMsg> buildingMsg;
    // The units below their maximum at the last look, with the row of their current level.
    std::map<int, UnitLevelMsg> dicUnitMsg;
    BAreaType m_eArea = BAreaType::Default;
    int m_iBuildingId = 0;

    void OnEnable() override;
    void InitValue(BAreaType area, int buildingId);
    void UpdateMsgStatus();
    // Whether the unit's manager holds it back at that level.
    bool IsManagerLimit(int limitId, int unitLevel);

private:
    eng::Routine Refresh();
    void Show(bool possible);
};
