#pragma once
// The first dairy farm of the Head Factory (area Dairy, building 11), the start of the world-1 chain: its
// cows stand in three rooms of three milking stalls each; its tank is the hub's naitong1 of naitong1max.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/milk/dairy_farm_base.h"

class wuzi;

class niu : public DairyFarmBase {
public:
    static constexpr int kBuildingId = 11;

    std::vector<eng::Ref<eng::GameObject>> CowAreas;
    // The stain spots of the farm floor.
    std::vector<eng::Ref<::wuzi>> wuzi;
    bool IsFirstProduce = true;
    int NowCreateMailk = 50;
    // The number of cows, for the task book; kept with the cow unit's level.
    int nainiu = 0;

    void Awake() override;

    void GetName() override { BuildingName = "DairyFarm1"; }
    void jindutiao() override;
    void CameraSizeTween(eng::Vector3 oldPanelPosition) override { CameraBounce(oldPanelPosition, 5.0f); }
    void CameraSizeBounce(eng::Vector3 oldPanelPosition) { CameraSizeTween(oldPanelPosition); }
    void InitShow() override;
    void Unlock(int id) override;
    void UpdateUnit(int unitDataId, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;

    // A milking's chance of a stain: r from -5 to 14; spots 0 to 5 turn dirty on their number.
    void wuzia();

protected:
    bool SecondFarm() const override { return false; }
    MCType BuildingCondition() const override { return MCType::UpgradeDairy; }
    std::vector<std::size_t> IncomeFx() const override { return {7, 8, 9}; }
    std::vector<std::size_t> SpeedFx() const override { return {4, 5, 6}; }
};
