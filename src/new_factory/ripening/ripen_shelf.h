#pragma once
// The ripening building's shelves. A shelf group (RipenShelfGroup) is what the building unlocks; it holds
// shelves (RipenShelf), each with a put-down point where forklifts bring pressed cheese and a put-up point
// where they take ripened cheese, one boxed int count per value event; a shelf holds ripening slots
// (RipeningGoods). The reservation flag of a point is the only guard against two forklifts serving a shelf
// at once: the shelf counts no promised pieces.
//
// RipeningRack is an older rack with the same slots and no hand-over points; only a scene uses it, and all
// its slots share one save tag.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

class PathCell;
class RipeningGoods;

class RipenShelf : public BaseBehavior {
public:
    eng::Ref<PathCell> putDownGoods;
    eng::Ref<PathCell> putUpGoods;
    // One child model per building level.
    eng::Ref<eng::Transform> shelf;
    std::vector<eng::Ref<RipeningGoods>> lstGoodsGroups;

    // Listens on both points; slot n gets the prefix + "_" + n.
    void InitValue(int id, const std::string& prefix);
    // To the first filling slot; dropped when none is filling.
    void AddGoods(int count);
    // From the first completed slot; nothing when none is.
    void ReduceGoods(int count);
    bool IsCanStorge() const;
    bool IsHasCompleted() const;
    // Completed slots, not pieces.
    int GetCurCompleteCount() const;
    void Online(int second);
    void UpdateShelfModel(int model, bool isUpgrade);
    void UpdateRipenSpeed(float value, bool isUpgrade);
    void UpdateRipenIncome(float value, bool isUpgrade);

private:
    void ShowUpgradeFx(bool isUpgrade);
};

class RipenShelfGroup : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> lockMask;
    // Optional: shown on the next group to unlock.
    eng::Ref<eng::GameObject> lockMsg;
    eng::Ref<eng::GameObject> rootShow;
    std::vector<eng::Ref<RipenShelf>> lstRipenShelfs;
    bool m_bIsUnlock = false;

    bool IsUnlock() const { return m_bIsUnlock; }

    void InitValue(int id, const std::string& prefix);
    void Online(int second);
    void UpdateActive(bool isActive, bool isPrepareUnlock, bool isUnlockOperation);
    void UpdateShelfModel(int curLv, bool isUpgrade);
    void UpdateRipenSpeed(float speed, bool isUpgrade);
    void UpdateRipenIncome(float speed, bool isUpgrade);
    // `count` and `getNum` are not used: a shelf with any filling (completed) slot and a free point serves.
    bool TryGetPutDownGoodsPoint(int count, PathCell*& point) const;
    bool TryGetPutUpGoodsPoint(int getNum, PathCell*& point) const;
    // Completed slots of the shelves whose put-up point is free or is `curUsed`.
    int GetCanUseCompleteGoods(const PathCell* curUsed) const;
};

class RipeningRack : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> unlock;
    eng::Ref<eng::GameObject> lockMask;
    eng::Ref<eng::Transform> appearances;
    std::vector<eng::Ref<RipeningGoods>> lstRipeningGoods;

    void InitValue();
    void UpdateShelfModel(int model, bool isUpgrade);
    void UpdateRipenSpeed(float value, bool isUpgrade);
    void Unlock();
    void UnlockStatus(bool isUnlock);
    void AddGoods(int count);
    void ReduceGoods(int count);
    bool IsCanStorge() const;
    bool IsHasCompleted() const;
};
