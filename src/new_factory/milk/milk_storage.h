#pragma once
// The New Factory's milk storage (area type Storage 11): the milk trucks unload into its saved tank and the
// mixing pools draw from it. Its units: the tank's capacity (1101) and the trucks' pumping rate (1102,
// passed to the office fleet).

#include <cstdint>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

class Office;

class MilkTankLvMsg : public BaseBehavior {
public:
    std::vector<eng::Ref<eng::GameObject>> lstLvTanks;
    std::vector<eng::Ref<eng::Transform>> lstLvMilkModels;

    void ShowTank(int lv);
    eng::Transform* GetMilk(int lv) const;
};

class MilkStorageTank : public BaseBehavior {
public:
    std::vector<eng::Ref<MilkTankLvMsg>> tankMsgs;
    std::vector<eng::Ref<eng::GameObject>> bubbleFxs;
    eng::Ref<eng::Text> txtMilkStorage;
    std::vector<eng::Ref<eng::Transform>> milks;
    int m_iMaxMilk = 0;
    int m_iCurMilk = 0;
    // Milk the trucks poured in since the scene started.
    std::int64_t m_lDelivered = 0;

    // The saved milk, or curStorage when none is saved.
    static constexpr float kBubbleSeconds = 1.0f;

    void InitValue(int curStorage);
    void Update() override;
    // Adds what fits and returns it (0 when full).
    int AddMilk(int milk);
    int GetMilk(int milk);
    bool IsEnough(int value) const { return m_iCurMilk >= value; }
    bool IsFullMilk() const { return m_iCurMilk >= m_iMaxMilk; }
    void UpdateMaxMilkStorage(int maxMilk, bool isUpgrade);
    void UpdateTankShow(int lv, bool isUpgrade);
    void UpdateStorageShow();
    void UpdateTankMilk(float ratio);

private:
    void Save();
    void ShowBubbles(bool show);
    // Counts down to hiding the bubbles after the last addition.
    float m_fBubbleLeft = 0.0f;
};

class MilkStorage : public BuildingBase {
public:
    eng::Ref<MilkStorageTank> storageTank;
    eng::Ref<PathCell> uploadPath01;
    eng::Ref<PathCell> uploadPath02;
    eng::Ref<Office> defaultOffice;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};

class MilkStorageArea : public BAreaBase {
public:
    PathCellList normalPath;

    BAreaType GetAreaType() override { return BAreaType::Storage; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
    PathCellList GetPathCells() override;
    MilkStorage* Storage() const;
    MilkStorageTank* GetMilkStorageTank() const;
};
