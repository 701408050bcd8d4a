#pragma once
// The ripening building (area Ripening, building 41): shelf groups in unlock order, each with shelves of
// ripening slots. Cheese forklifts put pressed cheese down on free slots and take ripened cheese up through
// the building's point queries; a slot that finishes pays once. Unit 401 unlocks groups, 402 sets the
// ripening time (the Head Factory takes its world's ripeningSliderTime instead) and 403 the pay per slot.
// The Head Factory's ripening and packing forklifts use the same queries.
//
// The building keeps no save of its own: the slots save their counts, states and timers.

#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class PathCell;
class RipenShelfGroup;

class MilkRipening : public BuildingBase {
public:
    std::vector<eng::Ref<RipenShelfGroup>> lstRipenShelves;
    // One floor model per building level.
    std::vector<eng::Ref<eng::GameObject>> lstFloors;
    // Offline seconds waiting until the building is initialised.
    float m_fCacheOnlineTime = 0.0f;

    // Listens for the offline seconds.
    void Awake() override;

    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    // 0 until the building is bought; the number of slots does not enter the figure.
    float GetIcomeOneMin() override;

    // The group's collectible spawn set: its place in the list / 4 in the Head Factory, / 2 otherwise; 0
    // when it is not in the list.
    int GetCheeseShelfId(const RipenShelfGroup* item) const;
    // Offline catch-up for every unlocked group; before initialisation it waits 2 frames.
    void Online(float second);
    // The counts are not used. The first group, in list order, with a free point of the kind.
    bool TryGetTruckUploadPoint(int upload, PathCell*& putdown) const;
    bool TryGetTruckLoadPoint(int putUp, PathCell*& putup) const;
    // Completed slots a forklift at `usePoint` (or at any free point) may take.
    int GetCurCompleteGoods(const PathCell* usePoint) const;

private:
    void ApplyUnit(int unitDataId, int level, bool isUpgrade);
};
