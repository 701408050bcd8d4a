#pragma once
// A factory station: a building of an area, with its id and the unit data ids of its building level. The
// base of every station of both worlds; stations override the virtual operations to apply levels and unlocks
// and to report their income.
//
// Set-up, by the owning area (InitAreaShow): InitValue(area, id) stores both, builds dicUnitDataId from the
// level row of the saved building level, stores the unlock when the built model shows, then runs InitShow,
// InitBuilding (UpdateBuilding with the saved level) and InitUnit (UpdateUnit for every unit, in the order
// of the level row). Afterwards the upgrade controller reaches it through the area: UpgradeUnit,
// UpgradeBuilding, Unlock.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/building_data.h"
#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Material;
class ParticleSystem;
class Transform;
}  // namespace eng

class BAreaBase;
class OfficeItem;
class jindu;

// Unit type to unit data id, in the order the level row lists the units.
class UnitDataIdMap {
public:
    using Entry = std::pair<BUnitType, int>;

    // False (nothing changed) when the type is already there.
    bool TryAdd(BUnitType type, int unitDataId) {
        if (Contains(type)) return false;
        entries_.emplace_back(type, unitDataId);
        return true;
    }
    bool Contains(BUnitType type) const { return Find(type) != nullptr; }
    // Null when the building has no unit of that type.
    const int* Find(BUnitType type) const {
        for (const Entry& entry : entries_)
            if (entry.first == type) return &entry.second;
        return nullptr;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class BuildingBase : public BaseBehavior {
public:
    using CallBack = std::function<void()>;

    // The station's name in the older path and in its usage events; stations' GetName set it.
    std::string BuildingName;
    // What the camera looks at when the building is tapped.
    eng::Ref<eng::Transform> cameraCenter;
    // The built model and the locked placeholder.
    eng::Ref<eng::GameObject> normal;
    eng::Ref<eng::GameObject> lockMask;
    eng::Ref<BAreaBase> area;
    // Area x 10 + n.
    int buildingID = -1;
    bool m_bIsInitValue = false;
    UnitDataIdMap dicUnitDataId;

    // ---- the older Head Factory strip path ----
    std::vector<eng::Ref<jindu>> jdList;
    // The level of each strip; 0: the strip is not shown.
    std::vector<int> LVList;
    // Unit levels, addressed by index from LevelUpNiuLvDic.
    std::vector<int> niuLV;
    // Slot `index` of niuLV; 0 when the list is shorter. The task book reads the slots this way.
    int NiuLV(std::size_t index) const { return index < niuLV.size() ? niuLV[index] : 0; }
    // Keeps slot `index` of niuLV at `value`, growing the list. A station calls it wherever a level the task
    // book watches changes (its start and its UpdateUnit / UpdateBuilding).
    void SetNiuLV(std::size_t index, int value) {
        if (niuLV.size() <= index) niuLV.resize(index + 1, 0);
        niuLV[index] = value;
    }
    // The level rows of each strip by level.
    std::vector<std::map<int, BuildingLevelData>> LevelData;
    // For each strip, the indices into niuLV whose sum gates its level-up.
    std::map<int, std::vector<int>> LevelUpNiuLvDic;
    std::shared_ptr<eng::Material> hui;
    std::shared_ptr<eng::Material> liang;
    std::vector<eng::Ref<OfficeItem>> officeItems;
    std::vector<eng::Ref<eng::ParticleSystem>> LevelUpTx;

    bool IsInitValue() const { return m_bIsInitValue; }

    // ---- virtual operations, in the order stations know them ----
    // Older path: a new level map is appended, then every row goes into the first map under its Level.
    virtual void Init(const std::vector<BuildingLevelData>& datas);
    virtual void GetName() {}
    // Older path: refreshes every shown strip (levels, costs, progress, the level-up button's state).
    virtual void jindutiao();
    // Older path: the level-up show of a strip (sound, camera, particles, the open panel slides away and
    // back) and the numerical values of its next level row.
    virtual void UpgradeLv(int index);
    // Older path: the camera zooms out by 7 and back, the hub's open panel returns to its place, and taps
    // are allowed again.
    virtual void CameraSizeTween(eng::Vector3 oldPanelPosition) { CameraBounce(oldPanelPosition, 7.0f); }
    // shen1 to shen6 for index 1 to 6 (a free level of that row).
    virtual void AdShengji(int index);
    virtual void shen1() {}
    virtual void shen2() {}
    virtual void shen3() {}
    virtual void shen4() {}
    virtual void shen5() {}
    virtual void shen6() {}
    virtual void UpdateOfficeUI() {}
    virtual void InitValue(BAreaBase* owner, int id);
    virtual void InitShow() {}
    virtual void InitBuilding();
    virtual void InitUnit();
    virtual void UpdateUnit(int unitDataId, int level) { (void)unitDataId, (void)level; }
    virtual void UpgradeUnit(int unitDataId, int level) { (void)unitDataId, (void)level; }
    virtual void UpgradeBuilding(int id, int level) { (void)id, (void)level; }
    virtual void UpdateBuilding(int id, int level) { (void)id, (void)level; }
    virtual void Unlock(int id) { (void)id; }
    // The built model for true, the locked placeholder for false (each when present).
    virtual void UnlockStatus(bool unlocked);
    // Stores the unlock in the save store. A caller that was paid for it saves at once (MainMgr::SaveNow).
    virtual void SaveUnlock();
    virtual bool IsUnlock();
    // The next job of a porter: how much to carry and the two routes (the last point of each is the
    // hand-over point).
    virtual bool TryGetPorterWorkPath(int tag, int workValue, int& curValue, PathCellList& putUpPath,
                                      PathCellList& putDownPath);
    // The camera's upgrade view: the camera centre + (7, 0, -7) at size 20; false without a camera centre.
    virtual bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize);
    // The camera to the area's upgrade view, the callback on arrival, and 1 s later back onto the building
    // with the upgrade screen restored.
    virtual void UpgradeCameraAni(MCType task, BAreaType areaType, int id, CallBack callback);
    // The value, level and milestone multiplier of the building's unit of that type at its current level;
    // 0 when the building has no such unit.
    virtual float GetUnitLvValue(BUnitType type);
    virtual int GetUnitLv(BUnitType type);
    virtual float GetUnitLvMutiply(BUnitType type);
    // Money per minute.
    virtual float GetIcomeOneMin() { return 0.0f; }

    // ---- non-virtual ----
    // Older path: for each index a new level map, filled with that array's rows under their Level.
    void InitMore(const std::vector<std::vector<BuildingLevelData>>& datas);
    // Older path: every strip learns its index and this building.
    void SetButtonClick();
    // Older path: the unit levels at those niuLV indices reach the strip's maxima.
    bool CanLevelUp(const std::vector<int>& indices, int index);
    // Older path: the star counter reaches the strip's stars (or the developer switch lifts them).
    bool EnoughStart(int index);
    // Older path: a numerical value of a level row ("MilkCan1", "MilkCan2", "SoakNumber").
    void Get_UP_Value(const std::string& des, int value, int index);
    // Older path: with the electricity and stars in hand but too few coins, the not-enough-resources pop-up
    // offers the missing coins for diamonds and runs `action` once paid.
    void LvUpCoin(int index, CallBack action);
    // The unit data id of the building's unit of that type; 0 (logged) when it has none.
    int GetDataId(BUnitType type) const;
    // Rebuilds dicUnitDataId from the level row of the building's saved level (after a building level-up,
    // which can bring new units).
    void RefreshUnitDataIds();
    // A pooled effect under the building for 2 s (box) or 3 s (smoke).
    void ShowUpgradeBoxFx(eng::Vector3 localScale, eng::Vector3 localPosition);
    void ShowUnlockSmokeFx(eng::Vector3 localScale, eng::Vector3 localPosition);

    // The type of the area the building belongs to; Default without one.
    BAreaType OwnerAreaType() const;

protected:
    // The older path's bounce: the camera zooms out by `grow` and back, the open panel returns to its place,
    // and taps are allowed again.
    void CameraBounce(eng::Vector3 oldPanelPosition, float grow);

private:
    // The row of strip `index` at `level`; null (logged) when the strip has no such row.
    const BuildingLevelData* StripRow(std::size_t index, int level) const;
    void ShowPooledFx(const char* pool, float lifetime, eng::Vector3 localScale, eng::Vector3 localPosition);
};
