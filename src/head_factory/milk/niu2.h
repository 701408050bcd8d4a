#pragma once
// The second dairy farm of the Head Factory (area Dairy, building 12): the first farm's rooms and robots with
// its own units and tank (the hub's naitong2 of naitong2max). It unlocks once the first farm has reached
// level 3; until its unlock is stored it earns nothing.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/milk/dairy_farm_base.h"

class niu2 : public DairyFarmBase {
public:
    static constexpr int kBuildingId = 12;

    // [0] the building site shown while locked; [1] and [2] shown once unlocked.
    std::vector<eng::Ref<eng::GameObject>> gongdi;

    static constexpr int kOfficePrice = 389400;

    void GetName() override { BuildingName = "DairyFarm2"; }
    void UpdateOfficeUI() override;
    void jindutiao() override;
    void CameraSizeTween(eng::Vector3 oldPanelPosition) override { CameraBounce(oldPanelPosition, 5.0f); }
    void InitShow() override;
    void Unlock(int id) override;
    void UnlockStatus(bool unlocked) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

    bool CanUnlock();
    const char* GetLevelUpNeedName() const { return "Need\nDairy Farm 1\nLevel 3"; }

protected:
    bool SecondFarm() const override { return true; }
    MCType BuildingCondition() const override { return MCType::UnlockDairy; }
    std::vector<std::size_t> IncomeFx() const override { return {0, 1, 2}; }
    std::vector<std::size_t> SpeedFx() const override { return {3, 4, 5}; }
};
