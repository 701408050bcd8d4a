#pragma once
// The New Factory's dairy farm: two farm buildings, each with milking rooms of two machines, cows at the
// machines, a robots room that brings the servings and a farm tank. A cow eats a serving, adds its milk to
// the tank and asks for the next; the milk trucks empty the tank, and every take past 100 milk pays the farm.
//
// The farm tank starts with 1000 milk at every scene start and is not saved; milk past its capacity is lost
// (counted as cut).

#include <cstdint>
#include <vector>

#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng

class DairyFarm;
class MilkingMachine;
class RobotsRoom;

class MilkTank : public BaseBehavior {
public:
    static constexpr int kStartMilk = 1000;

    eng::Ref<PathCell> loadMilkPath01;
    eng::Ref<PathCell> loadMilkPath02;
    eng::Ref<eng::Text> txtMilkStorage;
    int m_iMaxMilk = 5000;
    int m_iCurMilk = 0;
    eng::Ref<DairyFarm> m_cfarm;
    int cacheMilk = 0;
    int milkTemp = 100;
    // Milk the cows added and milk that did not fit, since the scene started.
    std::int64_t m_lAddedMilk = 0;
    std::int64_t m_lCutMilk = 0;

    void InitValue(DairyFarm* farm);
    void SetMaxMilkStorage(int maxMilk);
    void AddMilk(int milk);
    // Takes at most `milk`; every take that brings the milk taken since the last payment past 100 pays the
    // farm once.
    int GetMilk(int milk);
    bool IsEmpty() const { return m_iCurMilk <= 0; }
    bool IsUnlock() const;

private:
    void UpdateText();
};

class DairyCow : public BaseBehavior {
public:
    int m_iIndexTag = -1;
    eng::Ref<eng::Transform> m_cFood;
    eng::Ref<MilkingMachine> m_cMilkingMachine;
    float m_fFoodRatio = 0.0f;
    float m_fEatDuration = 45.0f;
    int m_iDefaultCrop = 65;
    bool m_bIWaiting = false;
    bool m_bIsEating = false;

    void InitValue(MilkingMachine* machine, int indexTag);
    // The feeding point's hand-over: the pour's progress as a boxed float.
    void AddCallFood(const std::any& value);
    void StartEat();
    void UpdateCowsStatus(bool show);
    void CallRobot();
    // Levels past the tables use their last entries; an empty or short table keeps the cow's values.
    void UpdateCowProduct(int buildingLv);
    void Unlock();
    void Update() override;

private:
    void EatEnd();
    void SetFoodScale(float ratio);
};

class MilkingMachine : public BaseBehavior {
public:
    eng::Ref<eng::Transform> foods;
    std::vector<eng::Ref<DairyCow>> lstCows;
    std::vector<eng::Ref<PathCell>> lstPoints;
    int m_iMaxCows = 4;
    int m_iCurShowCows = 0;
    eng::Ref<DairyFarm> m_cCurDairy;

    int DefaultCows() const { return m_iMaxCows; }
    int CurCows() const { return m_iCurShowCows; }
    void InitValue();
    void UpdateCows(int showValue);
    void UpdateCowsProduct(int buildingLv);
    void AddCows();
    bool IsFullLoadCows() const { return m_iCurShowCows >= m_iMaxCows; }
    int GetEmptyCows() const { return m_iMaxCows - m_iCurShowCows; }
    eng::Transform* GetFood(int index) const;
    PathCell* GetPathPoint(int index) const;
    void AddMilk(int milk);
    void CallRobot(int index);
};

class MilkingRoom : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> lockMask;
    eng::Ref<eng::GameObject> machines;
    eng::Ref<MilkingMachine> machine01;
    eng::Ref<MilkingMachine> machine02;
    int unlockBuildingLv = 1;
    bool m_bIsUnlock = false;

    int Capacity() const;
    int CowsShown() const;
    bool IsUnlock() const { return m_bIsUnlock; }
    void InitValue();
    void UpdateUnlockStatus(int buildingLv);
    void UpgradeUnlock(int buildingLv);
    void UpdateCowProduct(int buildingLv);
    void UpdateCows(int cowsValue);
    void UnlockCows(int unlockValue);
    bool IsFullLoadCows() const;
    int GetEmptyCows() const { return Capacity() - CowsShown(); }
};

class DairyFarm : public BuildingBase {
public:
    eng::Ref<MilkTank> milkTank;
    eng::Ref<eng::ParticleSystem> areaUpgradeFx;
    eng::Ref<RobotsRoom> robotsRoom;
    std::vector<eng::Ref<MilkingRoom>> lstMilkingRooms;
    int m_iCacheCows = 0;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    void Unlock(int id) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;

    // The saved cow count: each room in turn takes its share (a locked room too, showing none).
    void ShowCows(int cows);
    void AddMilk(int milk);
    void EarnIncome();
    float OnceIncome();
    void CallFeedingRobot(PathCell* target);
};
