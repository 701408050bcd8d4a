#pragma once
// The Head Factory car park: building 51 of the area Parking, beside the tasting room. Its space unit
// (510101) opens a group of three of the route manager's 18 spaces per level and shortens the interval
// between visitor cars; its fee unit (510201) sets what each car pays when it leaves (the car pays). It
// shows its spaces, sheds and counters and swaps its locked zone for the open one with the tasting room.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
class Text;
}  // namespace eng

class pinchang;
class shangdianluxian;

class tingche : public BuildingBase {
public:
    static constexpr int kBuildingId = 51;
    static constexpr int kSpaceUnit = 510101;
    static constexpr int kFeeUnit = 510201;
    static constexpr int kSpaceGroups = 6;

    eng::Ref<shangdianluxian> tc;
    eng::Ref<eng::ParticleSystem> par1;
    // Space models of levels 0 to 6 and their locked looks.
    std::vector<eng::Ref<eng::GameObject>> tingchewei;
    std::vector<eng::Ref<eng::GameObject>> tingchewei0;
    // Sheds of building level 2, and of level 3 and above.
    std::vector<eng::Ref<eng::GameObject>> pengzi1;
    std::vector<eng::Ref<eng::GameObject>> pengzi2;
    // Open spaces (space level x 3) and the cars now on the parking (counted by the gate).
    int chewei = 0;
    int che = 0;
    int tingcheLV = 0;
    eng::Ref<eng::Text> dangqianchewei;
    eng::Ref<eng::Text> dangqian;
    eng::Ref<pinchang> TastingArea;
    eng::Ref<eng::GameObject> LockZone;
    eng::Ref<eng::GameObject> UnlockZone;
    // The space level at the last space opening.
    int cacheParkingSpaceLevel = 0;

    void GetName() override { BuildingName = "Parking"; }
    void jindutiao() override;
    void UpgradeLv(int index) override;
    void shen1() override;
    void shen2() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    // Bought at the office: the lot's cover goes.
    void Unlock(int id) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

    // The space level (niuLV entry 1).
    int SpaceLevel() const { return niuLV.size() > 1 ? niuLV[1] : 0; }
    // Frees the space groups the level has newly passed and shows the space models.
    void ObjInit();
    // The locked zone while the tasting room is locked, the open one afterwards.
    void UnlockCheck();
    void PlayeUpgradeFx();
    void AfterPinchangStart() {}
    void shuju() {}
};
