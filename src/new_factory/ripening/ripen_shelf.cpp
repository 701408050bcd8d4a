/*
 * Connects the forklift points to the ripening slots and passes values, offline time and queries
 * from group to shelf to slot. A shelf listens on its two points, and each event goes to the first
 * slot in list order that can take or give goods. The queries use the same scans, so a point is
 * offered only while such a slot exists. Groups add the lock: a locked group offers no points and
 * reports nothing complete. RipeningRack does similar slot work, but its callers add and take
 * goods directly.
 */
#include "new_factory/ripening/ripen_shelf.h"

#include <algorithm>
#include <any>

#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "new_factory/ripening/ripening_goods.h"

namespace {

using Slots = std::vector<eng::Ref<RipeningGoods>>;

// The scan is repeated for each hand-over, so one slot is filled until it stops reporting
// IsStorage and the next piece goes to the slot after it. If that happens after the second piece
// of a trip, the third lands in the next slot.
RipeningGoods* FirstFilling(const Slots& slots) {
    for (const eng::Ref<RipeningGoods>& entry : slots)
        if (RipeningGoods* slot = entry.get(); slot && slot->IsStorage()) return slot;
    return nullptr;
}

RipeningGoods* FirstCompleted(const Slots& slots) {
    for (const eng::Ref<RipeningGoods>& entry : slots)
        if (RipeningGoods* slot = entry.get(); slot && slot->IsCompleted()) return slot;
    return nullptr;
}

// Child clamp(model, 1, count) - 1 shows, the rest hide.
void ShowModel(eng::Transform* models, int model) {
    // std::clamp needs an upper bound no lower than 1 here, so an empty parent has to leave first.
    if (!models || models->childCount() == 0) return;
    const int count = static_cast<int>(models->childCount());
    // With 3 children, model 0 or 1 shows child 0, model 2 shows child 1 and model 7 shows child
    // 2.
    const int shown = std::clamp(model, 1, count) - 1;
    for (int i = 0; i < count; ++i)
        models->GetChild(static_cast<std::size_t>(i))->gameObject()->SetActive(i == shown);
}

// The value event's boxed int; anything else counts as nothing.
int Count(const std::any& value) {
    // The pointer form gives null for another type instead of throwing. The match is exact: a
    // boxed long or float is logged and counts as 0.
    if (const int* n = std::any_cast<int>(&value)) return *n;
    eng::Log::Error("RipenShelf: a hand-over without a count");
    return 0;
}

}  // namespace

// ---- RipenShelf ----

void RipenShelf::InitValue(int id, const std::string& prefix) {
    // The forklift fires one event of 1 per piece, so a trip of 4 arrives here as four separate
    // calls.
    if (PathCell* down = putDownGoods.get())
        down->AddPathEvent(this, [this](const std::any& value) { AddGoods(Count(value)); });
    if (PathCell* up = putUpGoods.get())
        up->AddPathEvent(this, [this](const std::any& value) { ReduceGoods(Count(value)); });
    // Slot 3 of the shelf with prefix "41_1_2" gets "41_1_2_3". Empty entries use up a number as
    // well, which keeps the other slots' keys in place.
    int number = 1;
    for (const eng::Ref<RipeningGoods>& entry : lstGoodsGroups) {
        if (RipeningGoods* slot = entry.get()) slot->InitValue(0, id, prefix + "_" + std::to_string(number));
        ++number;
    }
}

void RipenShelf::AddGoods(int count) {
    // Without a storing slot the call does nothing; the group checks for one before it offers this
    // shelf's point.
    if (RipeningGoods* slot = FirstFilling(lstGoodsGroups)) slot->AddGoods(count);
}

void RipenShelf::ReduceGoods(int count) {
    if (RipeningGoods* slot = FirstCompleted(lstGoodsGroups)) slot->ReduceGoods(count);
}

bool RipenShelf::IsCanStorge() const {
    return FirstFilling(lstGoodsGroups) != nullptr;
}

bool RipenShelf::IsHasCompleted() const {
    return FirstCompleted(lstGoodsGroups) != nullptr;
}

int RipenShelf::GetCurCompleteCount() const {
    // Counts completed slots, not the pieces in them.
    return static_cast<int>(
        std::count_if(lstGoodsGroups.begin(), lstGoodsGroups.end(),
                      [](const eng::Ref<RipeningGoods>& slot) { return slot && slot->IsCompleted(); }));
}

void RipenShelf::Online(int second) {
    // Offline time goes only to slots that are ripening at this moment; those still storing or
    // already complete are passed over.
    for (const eng::Ref<RipeningGoods>& entry : lstGoodsGroups)
        if (RipeningGoods* slot = entry.get(); slot && slot->IsRipening()) slot->Online(second);
}

void RipenShelf::ShowUpgradeFx(bool isUpgrade) {
    // A shelf that is hidden, itself or through a parent, shows no effect.
    if (isUpgrade && gameObject()->activeInHierarchy())
        MainMgr::ShowUpgradeBoxFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {2.0f, 3.0f, 1.0f});
}

void RipenShelf::UpdateShelfModel(int model, bool isUpgrade) {
    ShowModel(shelf.get(), model);
    ShowUpgradeFx(isUpgrade);
}

void RipenShelf::UpdateRipenSpeed(float value, bool isUpgrade) {
    for (const eng::Ref<RipeningGoods>& entry : lstGoodsGroups)
        if (RipeningGoods* slot = entry.get()) slot->UpdateSpeed(value);
    ShowUpgradeFx(isUpgrade);
}

void RipenShelf::UpdateRipenIncome(float value, bool isUpgrade) {
    for (const eng::Ref<RipeningGoods>& entry : lstGoodsGroups)
        if (RipeningGoods* slot = entry.get()) slot->m_fCurIncome = value;
    ShowUpgradeFx(isUpgrade);
}

// ---- RipenShelfGroup ----

void RipenShelfGroup::InitValue(int id, const std::string& prefix) {
    int number = 1;
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs) {
        if (RipenShelf* shelf = entry.get()) shelf->InitValue(id, prefix + "_" + std::to_string(number));
        ++number;
    }
}

void RipenShelfGroup::Online(int second) {
    if (second <= 0) return;
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs)
        if (RipenShelf* shelf = entry.get()) shelf->Online(second);
}

void RipenShelfGroup::UpdateActive(bool isActive, bool isPrepareUnlock, bool isUnlockOperation) {
    // Must be tested before m_bIsUnlock is overwritten below. The building calls this for all its
    // groups on an upgrade, and the old value limits the smoke to those that have just opened:
    // going from 2 to 3 groups, only the third smokes.
    if (isActive && isUnlockOperation && !m_bIsUnlock)
        MainMgr::ShowUnlockSmokeFx(transform(), {0.0f, 0.5f, 0.0f}, eng::Vector3::zero, {2.0f, 2.0f, 2.0f});
    m_bIsUnlock = isActive;
    if (eng::GameObject* mask = lockMask.get()) mask->SetActive(!m_bIsUnlock);
    if (eng::GameObject* shown = rootShow.get()) shown->SetActive(m_bIsUnlock);
    // The message appears only on a locked group whose predecessor is open, so the player sees
    // which group comes next.
    if (eng::GameObject* message = lockMsg.get()) message->SetActive(isPrepareUnlock && !m_bIsUnlock);
}

void RipenShelfGroup::UpdateShelfModel(int curLv, bool isUpgrade) {
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs)
        if (RipenShelf* shelf = entry.get()) shelf->UpdateShelfModel(curLv, isUpgrade);
}

// There is no unlock check, so locked groups take the value too and already hold the current one
// when they open.
void RipenShelfGroup::UpdateRipenSpeed(float speed, bool isUpgrade) {
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs)
        if (RipenShelf* shelf = entry.get()) shelf->UpdateRipenSpeed(speed, isUpgrade);
}

void RipenShelfGroup::UpdateRipenIncome(float speed, bool isUpgrade) {
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs)
        if (RipenShelf* shelf = entry.get()) shelf->UpdateRipenIncome(speed, isUpgrade);
}

bool RipenShelfGroup::TryGetPutDownGoodsPoint(int count, PathCell*& point) const {
    (void)count;
    if (!m_bIsUnlock) return false;
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs) {
        const RipenShelf* shelf = entry.get();
        if (!shelf || !shelf->IsCanStorge()) continue;
        // A shelf whose point is reserved is passed over and the next one tried, which spreads
        // several forklifts over the shelves. `point` is written only on success.
        if (PathCell* down = shelf->putDownGoods.get(); down && !down->isUsed) {
            point = down;
            return true;
        }
    }
    return false;
}

bool RipenShelfGroup::TryGetPutUpGoodsPoint(int getNum, PathCell*& point) const {
    (void)getNum;
    if (!m_bIsUnlock) return false;
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs) {
        const RipenShelf* shelf = entry.get();
        // The mirror of the put-down search: here a shelf needs at least one completed slot, and
        // its pickup point must be free.
        if (!shelf || !shelf->IsHasCompleted()) continue;
        if (PathCell* up = shelf->putUpGoods.get(); up && !up->isUsed) {
            point = up;
            return true;
        }
    }
    return false;
}

int RipenShelfGroup::GetCanUseCompleteGoods(const PathCell* curUsed) const {
    if (!m_bIsUnlock) return 0;
    int sum = 0;
    for (const eng::Ref<RipenShelf>& entry : lstRipenShelfs) {
        const RipenShelf* shelf = entry.get();
        if (!shelf) continue;
        const PathCell* up = shelf->putUpGoods.get();
        // A shelf counts when its pickup point is free, missing or the caller's own. With 2, 3 and
        // 1 completed slots and the second shelf's point in use, the sum is 3; asked with that
        // very point, it is 6.
        if (!up || !up->isUsed || up == curUsed) sum += shelf->GetCurCompleteCount();
    }
    return sum;
}

// ---- RipeningRack ----

void RipeningRack::InitValue() {
    for (const eng::Ref<RipeningGoods>& entry : lstRipeningGoods)
        if (RipeningGoods* slot = entry.get()) slot->InitValue(0, 0, "");
}

void RipeningRack::UpdateShelfModel(int model, bool isUpgrade) {
    ShowModel(appearances.get(), model);
    // Visibility is read from the `unlock` object, so a rack that is still locked changes its look
    // without an effect.
    if (eng::GameObject* shown = unlock.get(); isUpgrade && shown && shown->activeInHierarchy())
        MainMgr::ShowUpgradeBoxFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {2.0f, 3.0f, 1.0f});
}

void RipeningRack::UpdateRipenSpeed(float value, bool isUpgrade) {
    for (const eng::Ref<RipeningGoods>& entry : lstRipeningGoods)
        if (RipeningGoods* slot = entry.get()) slot->UpdateSpeed(value);
    if (eng::GameObject* shown = unlock.get(); isUpgrade && shown && shown->activeInHierarchy())
        MainMgr::ShowUpgradeBoxFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {2.0f, 3.0f, 1.0f});
}

// Adds the smoke for the moment of opening; UnlockStatus alone sets the same state silently.
void RipeningRack::Unlock() {
    MainMgr::ShowUnlockSmokeFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {2.0f, 2.0f, 2.0f});
    UnlockStatus(true);
}

void RipeningRack::UnlockStatus(bool isUnlock) {
    if (eng::GameObject* shown = unlock.get()) shown->SetActive(isUnlock);
    if (eng::GameObject* mask = lockMask.get()) mask->SetActive(!isUnlock);
}

void RipeningRack::AddGoods(int count) {
    // The whole count goes to one slot in one call, whereas a forklift's pieces reach a shelf one
    // at a time.
    if (RipeningGoods* slot = FirstFilling(lstRipeningGoods)) slot->AddGoods(count);
}

void RipeningRack::ReduceGoods(int count) {
    if (RipeningGoods* slot = FirstCompleted(lstRipeningGoods)) slot->ReduceGoods(count);
}

bool RipeningRack::IsCanStorge() const {
    return FirstFilling(lstRipeningGoods) != nullptr;
}

bool RipeningRack::IsHasCompleted() const {
    return FirstCompleted(lstRipeningGoods) != nullptr;
}
