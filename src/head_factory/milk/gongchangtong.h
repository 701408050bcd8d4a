#pragma once
// The Head Factory's milk storage building (area Storage, building 111). The milk itself is the hub's
// GCtong1 of GCtong1max; the building shows it, saves it ("storagenai" at every refresh), applies the
// capacity and truck load-speed units, and trims the tank to whole cheese portions checkDuration seconds
// after the last delivery or draw (the cut milk is lost). It also holds what the milk trucks share: the two
// loading-bay tokens, whether the first login lies a day back (trucks may get lazy) and the lazy-truck
// lesson flag.
//
// Deliveries: a mover adds to the hub's GCtong1 and then calls GCtong (the wait restarts, the display
// refreshes, and a level above the capacity is cut to it). The stirring lines call UpdateShowMilk after a
// draw and take milk only while isAddMilk is false.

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

class che;
class jindu;
class shuju;

class gongchangtong : public BuildingBase {
public:
    static constexpr int kBuildingId = 111;
    static constexpr int kCapacityData = 1110101;
    static constexpr int kSpeedData = 1110201;

    eng::Ref<eng::ParticleSystem> yanwu;
    eng::Ref<che> che1;
    eng::Ref<che> che2;
    eng::Ref<che> che3;
    float carLoadSpeed = 0.0f;
    // The farm-2 and the farm-1 loading bays are free.
    bool paidui0 = true;
    bool paidui = true;
    std::vector<eng::Ref<eng::GameObject>> MilkTank;
    std::vector<float> MilkTankMaxY;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    eng::Ref<eng::GameObject> guanzi;
    eng::Ref<shuju> sj;
    eng::Ref<eng::Text> tongTEXT;
    eng::Ref<eng::Text> tongTEXTMAX;
    eng::Ref<eng::GameObject> barrelEmoji;
    std::vector<int> Price0;
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    eng::Ref<jindu> jd;
    int tingcheLV = 0;
    bool secondLogin = false;
    bool carGuideFinish = false;
    bool isAddMilk = false;
    float checkDuration = 1.0f;
    float checkTimer = 0.0f;
    // The least milk a stirring line draws from (the stirring area sets it). Below it the trim keeps the
    // remainder: loads smaller than a portion must add up, or a tank fed that way never reaches it.
    int keepRemainderBelow = 0;

    // Milk the trim and the capacity took out since the scene started (the goods balance reads them).
    std::int64_t trimmedMilk = 0;
    std::int64_t cutMilk = 0;

    void Start() override;
    void Update() override;

    void GetName() override;
    void jindutiao() override;
    void UpgradeLv(int index) override;
    void shen3() override;
    void UpdateOfficeUI() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;

    void GCtong();
    void UpdateShowMilk();
    int GetStorageCapacity();
    float GetSpeedBasic();
    void ShowLevelObj();
    void FreshCarAutoStatus();
    // The older per-unit buttons (bound in the scene): each pays its price from Price0 and raises one niuLV
    // entry while it is below its limit.
    void shengji1();
    void shengji2();
    void shengji3();
    void shengji4();
    void shengji5();
    // The older building level-up paid with electricity.
    void shengjiLV();
    bool CanUnlock(int index) const {
        (void)index;
        return true;
    }
    const char* GetLevelUpNeedName(int index) const {
        (void)index;
        return "";
    }

private:
    ::shuju* Hub() const;
    void Trim();
    // Pays Price0[price] when the hub's money covers it and raises niuLV[slot]; false (nothing changed)
    // otherwise or when `done` already holds.
    bool OlderButton(std::size_t price, std::size_t slot, bool done);
    int Slot(std::size_t index) const { return index < niuLV.size() ? niuLV[index] : 0; }
    int StripMax(std::size_t i) const;

    bool m_bLoggedBadPortion = false;
};
