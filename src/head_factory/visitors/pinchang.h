#pragma once
// The Head Factory tasting room: building 91 of the area Tasting. It opens once through a timed construction,
// shows one to three rooms and chefs by its building level, supplies the figures by which visitors pay and
// wait (TastingIncome, TastingSpeed), counts the visitors on each route for the choice of the least busy one
// (GetMin), and reports its income per minute.
//
// Locked (unlock key 0) -> constructing ("Tasting" + world 1; the unlock key back to 0 after 0.1 s, so the
// room earns nothing and no visitors come) -> open (unlock key 1). A restart resumes the countdown.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class BoxCollider;
class ParticleSystem;
class Transform;
}  // namespace eng

class tingche;

class pinchang : public BuildingBase {
public:
    static constexpr int kBuildingId = 91;
    static constexpr int kIncomeUnit = 910101;
    static constexpr int kSpeedUnit = 910201;

    eng::Ref<eng::ParticleSystem> par1;
    eng::Ref<eng::ParticleSystem> par2;
    eng::Ref<eng::Animator> doorAni;
    // Shown when open / while locked.
    eng::Ref<eng::GameObject> gangjian1;
    eng::Ref<eng::GameObject> gangjian2;
    // Room models of levels 1, 2 and 3.
    std::vector<eng::Ref<eng::GameObject>> fangjian;
    // Building level; 0 while locked.
    int tingcheLV = 0;
    eng::Ref<tingche> Parking;
    // Visitors assigned to route 1, 2, 3.
    int P1 = 0;
    int P2 = 0;
    int P3 = 0;
    std::vector<BuildingUpgradObject> buildingUpgradObjects;
    bool isUnlocking = false;
    // Anchor of the countdown; it goes with the countdown when the room opens.
    eng::Ref<eng::Transform> buildCanvasTrans;
    std::vector<eng::Ref<eng::GameObject>> hideObjs;
    eng::Ref<eng::BoxCollider> tasteRoom;
    eng::Ref<eng::BoxCollider> parkingLot;
    eng::Ref<eng::Transform> fxTrans;
    eng::Ref<eng::Animator> chef01;
    eng::Ref<eng::Animator> chef02;
    eng::Ref<eng::Animator> chef03;

    void GetName() override { BuildingName = "Tasting"; }
    void jindutiao() override;
    void UpgradeLv(int index) override;
    void shen1() override;
    void shen2() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    void Unlock(int id) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

    // What a tasting pays (a ticket pays 5% of it): unit 910101's value times its multiplier.
    float TastingIncome();
    // Seconds of one ticket and of one tasting.
    float TastingSpeed();
    // The least busy route (1..3) for a room of that level.
    int GetMin(int length) const;
    // The visitors on a route (1..3); null for any other number.
    int* RouteCount(int route);
    // The end of the construction countdown.
    void Unlocked();
    void ShowLevelObj();
    // The unlock key reads 1.
    bool IsOpen();
    // The construction countdown runs ("Tasting" + world is 1).
    static bool IsConstructing();
};
