#pragma once
// What the two Head Factory dairy farms (niu, building 11; niu2, building 12) share: their unit levels
// (cows, milk income, robots, robot speed, tank capacity) applied to the cow rooms, robots and the farm's
// tank in the hub, the tank display, the "+N" milk pop-up batched over 0.2 s, the level objects and the
// income estimate. Each farm names its unit data ids, its tank and its own building rules.
//
// niuLV slots: 1 robot speed, 2 robot number, 3 milk income, 4 cows (5 the second farm's building level).

#include <cstdint>
#include <vector>

#include "economy/building_base.h"
#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

class jiqiren;
class nainiuFJ;
class shuju;

class DairyFarmBase : public BuildingBase {
public:
    // The manager whose buff the income estimate counts.
    static constexpr int kFarmDirector = 3;

    eng::Ref<::shuju> sj;
    int tingcheLV = 1;
    eng::Ref<nainiuFJ> fj1;
    eng::Ref<nainiuFJ> fj2;
    eng::Ref<nainiuFJ> fj3;
    // Entries 1 to 4 are the robots; entry 0 is not used.
    std::vector<eng::Ref<::jiqiren>> jiqiren;
    eng::Ref<eng::GameObject> naitong;
    eng::Ref<eng::Text> tongTEXT;
    eng::Ref<eng::Text> tongMaxTEXT;
    // Shown while the farm's tank is at or above its capacity.
    eng::Ref<eng::GameObject> MaxEmoji;
    eng::Ref<eng::ParticleSystem> milkTankFx;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    std::vector<eng::Ref<eng::GameObject>> suo;
    std::vector<eng::Ref<eng::GameObject>> guandao;
    std::vector<eng::Ref<eng::GameObject>> rooms;
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    int m_iCacheAddMilk = 0;
    bool m_bIsShowAddTips = false;

    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    float GetIcomeOneMin() override;

    // The unit values: money per milking (value x multiplier), cows and robots (truncated), the robots'
    // speed factor (value x zoomCount).
    float GetMilkInCome();
    int GetCows();
    int GetRobots();
    float GetSpeedMul();
    int GetCowsCount() const { return Slot(4); }

    void ShowAddMilkTips(int addNum);
    void UpdateTongText();
    void ShowLevelObj();
    void PlayeUpgradeFx();
    void SpeedUpdate();
    void CloseEmoji();

    // The estimate: money per milking x (1 + buff) x cows / T x 60 with T = (60 / speed) x cows / robots +
    // 70; 0 when the speed or the robots are 0 (no robot feeds, so nothing is milked).
    static float IncomePerMinute(float milkIncome, float buff, int cows, int robots, float speedMul);

protected:
    // The farm's own numbers.
    virtual bool SecondFarm() const = 0;
    // Building x 10000 + unit x 100 + the farm's index (1 for building 11, 2 for building 12).
    int FarmBuildingId() const { return SecondFarm() ? 12 : 11; }
    int DataId(BUnitType type) const {
        return FarmBuildingId() * 10000 + static_cast<int>(type) % 100 * 100 + (SecondFarm() ? 2 : 1);
    }
    // niuLV slots 1 to 4 from the saved unit levels, and the saved building level.
    void ReadLevels();
    virtual MCType BuildingCondition() const = 0;
    // The effects of PRA for the income unit and the robot-speed unit.
    virtual std::vector<std::size_t> IncomeFx() const = 0;
    virtual std::vector<std::size_t> SpeedFx() const = 0;

    int Slot(std::size_t index) const { return NiuLV(index); }
    void SetSlot(std::size_t index, int value);
    ::shuju* Hub() const;
};
