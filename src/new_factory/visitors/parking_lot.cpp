/*
 * Runs the parking lot: it sends out cars from a pool, finds them a space, works their gates and
 * applies unlocks and upgrades. Update counts up to a drawn delay and calls SpawnCart, which hands
 * a car the route to the waiting point. From there the car acts by itself and calls back through
 * TryGetSpace, GetLeavePaths, Fee and CartEnd. Gates open through the events of the enter and
 * leave points, which InitShow connects. A car is in use while it is in lstAllCarts but not in
 * idleCarts, so both lists have to be kept in step.
 */
#include "new_factory/visitors/parking_lot.h"

#include <algorithm>
#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/station_units.h"
#include "new_factory/visitors/parking_cart.h"
#include "publisher/analytics/sdk_log.h"

// ---- space groups ----

void ParkingSpaceGroup::UpdateUnlock(bool isUnlock, bool isUnlockOperation) {
    // Makes repeated calls harmless: ApplyUnit runs through the open groups again at each level,
    // and those already open return here without new points or smoke.
    if (m_bIsUnlock) return;
    m_bIsUnlock = isUnlock;
    if (eng::GameObject* mask = lockMasks.get()) mask->SetActive(!isUnlock);
    if (!isUnlock) return;
    CreatBackPoints();
    if (isUnlockOperation)
        MainMgr::ShowUnlockSmokeFx(transform(), {0.0f, 0.5f, 0.0f}, eng::Vector3::zero, {1.5f, 1.5f, 1.5f});
}

// Makes one turning point per space, even for an entry that is gone, so that both lists share the
// same index.
void ParkingSpaceGroup::CreatBackPoints() {
    if (!lstBackPoints.empty()) return;
    int number = 0;
    for (const eng::Ref<PathCell>& entry : lstParkingSpace) {
        eng::GameObject* copy = eng::GameObject::Create("BackPoint" + std::to_string(number++), transform());
        auto* point = copy->AddComponent<PathCell>();
        if (const PathCell* space = entry.get()) {
            point->SetPosition(space->position());
            point->SetEulerAngles(space->eulerAngles());
        }
        lstBackPoints.emplace_back(point);
    }
}

bool ParkingSpaceGroup::TryGetSpacePaths(PathCell* start, PathCellList& paths) {
    if (!m_bIsUnlock || !start) return false;
    // Both lists are read side by side, so the loop stops at the shorter one.
    for (std::size_t i = 0; i < lstParkingSpace.size() && i < lstBackPoints.size(); ++i) {
        PathCell* space = lstParkingSpace[i].get();
        PathCell* back = lstBackPoints[i].get();
        if (!space || !back || space->isUsed) continue;
        eng::Vector3 turn = back->position();
        // The turning point keeps the x of its space and takes the z of the entrance. With the
        // space at (12, 0, 8) and the entrance at z = 2 it is (12, 0, 2): the car drives along the
        // lane, then straight in.
        turn.z = start->position().z;
        back->SetPosition(turn);
        // The caller's list is touched just when a space was found, so a car that is still
        // searching keeps its old route.
        paths.clear();
        paths.emplace_back(start);
        paths.emplace_back(back);
        paths.emplace_back(space);
        return true;
    }
    return false;
}

// ---- the lot ----

void ParkingLot::InitShow() {
    GetName();
    // The template car is hidden, set up and put in both lists, so it starts as an idle car of the
    // pool.
    if (ParkingCart* cart = cartPrefab.get()) {
        cart->gameObject()->SetActive(false);
        cart->InitValue();
        idleCarts.emplace_back(cart);
        lstAllCarts.emplace_back(cart);
    }
    if (PathCell* enter = cartEnter.get())
        enter->AddPathEvent(this, OwnedEvent<>::Callback([this] { CartStartEnter(); }));
    if (PathCell* leave = cartLeave.get())
        leave->AddPathEvent(this, OwnedEvent<>::Callback([this] { CartStartLeave(); }));
    if (IsUnlock()) UnlockStatus(true);
}

void ParkingLot::UnlockStatus(bool unlocked) {
    BuildingBase::UnlockStatus(unlocked);
    // Update reads this copy each frame to decide whether new cars are sent.
    m_bIsUnlock = unlocked;
}

void ParkingLot::Unlock(int id) {
    (void)id;
    // Smoke is shown just when the lot still reads as locked; the steps below run in either case.
    if (!IsUnlock()) {
        ShowUnlockSmokeFx({4.0f, 4.0f, 4.0f}, {-14.5f, 2.0f, 0.0f});
        ShowUnlockSmokeFx({4.0f, 4.0f, 4.0f}, {0.0f, 2.0f, 0.0f});
        ShowUnlockSmokeFx({4.0f, 4.0f, 4.0f}, {14.5f, 2.0f, 0.0f});
    }
    UnlockStatus(true);
    SaveUnlock();
    SDKLog::SendMsgs(BuildingName, 0, 1);
}

void ParkingLot::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type == BUnitType::ParkingNumber) {
        // The value is cut to a whole number of groups: 2.9 opens the groups at index 0 and 1, and
        // with a count of 2 the cap on cars becomes 3 x 2 + 10 = 16.
        const int open = eng::TruncToInt(GetUnitLvValue(type));
        for (std::size_t i = 0; i < lstSpaceGroups.size(); ++i)
            if (ParkingSpaceGroup* group = lstSpaceGroups[i].get())
                if (static_cast<int>(i) < open) group->UpdateUnlock(true, isUpgrade);
        // A space group can only open: the cap of cars in use follows the value as it is.
        m_iCachSpace = std::max(open, 0);
        ReportMission(MCType::UnlockParkingSpaces, open);
    } else if (type == BUnitType::ParkingIncome) {
        ReportMission(MCType::UpgradeParkingCharge, level);
        if (isUpgrade) ShowUpgradeBoxFx({20.0f, 3.0f, 6.0f}, eng::Vector3::zero);
    }
}

void ParkingLot::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void ParkingLot::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void ParkingLot::UpdateBuilding(int id, int level) {
    (void)id;
    // The level is kept unclamped for the spawn delay, while the stage index below is limited to
    // the stages there are.
    m_iCurLevel = level;
    if (!lstLvMsgs.empty()) {
        // Levels count from 1 and stages from 0. With 3 stages, level 1 shows index 0, level 5
        // shows index 2, and level 0 also gives index 0.
        m_cCurLv = std::clamp(level - 1, 0, static_cast<int>(lstLvMsgs.size()) - 1);
        for (std::size_t i = 0; i < lstLvMsgs.size(); ++i)
            if (eng::GameObject* stage = lstLvMsgs[i].stage.get())
                stage->SetActive(static_cast<int>(i) == m_cCurLv);
    }
    ReportMission(MCType::UpgradeParking, level);
}

void ParkingLot::UpgradeBuilding(int id, int level) {
    eng::Ref<ParkingLot> self(this);
    // The new level is applied in the callback handed to the camera move, and the lot is looked up
    // again there in case it is gone by then.
    UpgradeCameraAni(MCType::UpgradeParking, BAreaType::Parking, id, [self, id, level] {
        ParkingLot* lot = self.get();
        if (!lot) return;
        lot->UpdateBuilding(id, level);
        lot->ShowUnlockSmokeFx({6.0f, 6.0f, 6.0f}, eng::Vector3::zero);
        SDKLog::SendMsgs(lot->BuildingName, 0, level);
    });
}

bool ParkingLot::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    // The camera offset is taken from cameraCenter, or from the lot itself when none is set: (10,
    // 0, 20) gives (24, 0, 6).
    position = (centre ? centre : transform())->position() + eng::Vector3(14.0f, 0.0f, -14.0f);
    orthographicSize = 33.0f;
    return true;
}

float ParkingLot::Fee() const {
    // With no row for the fee unit the fee is 0, so cars still come and go but pay nothing.
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Parking, kFeeData);
    return row ? row->value : 0.0f;
}

float ParkingLot::GetIcomeOneMin() {
    // Before its area has set it up the lot has no id to read its unlock under.
    if (!IsInitValue() || !IsUnlock()) return 0.0f;
    const std::optional<UnitLevelMsg> spaces = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Parking, kSpaceData);
    const float groups = spaces ? spaces->value : 0.0f;
    // No open space brings no car: nothing a minute, rather than dividing by zero.
    if (!(groups > 0.0f)) return 0.0f;
    // The number of groups cancels out. With 2 groups and a fee of 30 this is 60 / 30 * 60 = 120,
    // which is four fees.
    return groups * Fee() / (groups * 15.0f) * 60.0f;
}

float ParkingLot::DrawCartDelay(int buildingLevel) {
    // The upper bound of Range is exclusive, hence the + 1. Level 1 draws 4 to 9 s, and from level
    // 6 on the delay is 4 s.
    const int upper = std::max(4, 10 - buildingLevel);
    return static_cast<float>(eng::Random::Range(4, upper + 1));
}

int ParkingLot::CartsInUse() const {
    return static_cast<int>(lstAllCarts.size()) - static_cast<int>(idleCarts.size());
}

void ParkingLot::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::C)) SpawnCart();
    if (eng::Input::GetKeyDown(eng::KeyCode::V))
        for (const eng::Ref<ParkingCart>& entry : lstAllCarts)
            if (ParkingCart* cart = entry.get(); cart && cart->HoldsSpace() && !cart->IsBackingOut() &&
                                                 cart->m_eWorkStatus == ParkingCart::WorkStatus::None)
                cart->CustomerComeBack();
    if (!m_bIsUnlock) return;
    m_fTimer += eng::Time::deltaTime();
    if (!(m_fTimer > m_fNewCartDelay)) return;
    // The timer restarts and a new delay is drawn even if the cap holds the car back, so a full
    // lot tries again after that delay.
    m_fTimer = 0.0f;
    m_fNewCartDelay = DrawCartDelay(m_iCurLevel);
    if (CartsInUse() < MaxCartsInUse()) SpawnCart();
}

ParkingCart* ParkingLot::NewCart() {
    ParkingCart* model = cartPrefab.get();
    // Copies are placed beside the template car, or under the lot when there is no template car.
    eng::Transform* parent = model ? model->transform()->parent() : transform();
    eng::GameObject* copy = eng::Instantiate(cartTemplate, parent);
    ParkingCart* cart = copy ? copy->GetComponent<ParkingCart>() : nullptr;
    if (!cart) {
        eng::Log::Error("ParkingLot: the car template makes no ParkingCart");
        // A copy without a ParkingCart is of no use to the pool, so it is destroyed before null is
        // returned.
        if (copy) eng::Destroy(copy);
        return nullptr;
    }
    cart->InitValue();
    // The new car enters lstAllCarts but not idleCarts, so it counts as in use from now on.
    // CartEnd later makes it idle.
    lstAllCarts.emplace_back(cart);
    return cart;
}

ParkingCart* ParkingLot::SpawnCart() {
    ParkingCart* cart = nullptr;
    // Takes the car that has been idle longest and drops entries whose car is gone. A copy is made
    // just when the pool yields none.
    while (!cart && !idleCarts.empty()) {
        cart = idleCarts.front().get();
        idleCarts.pop_front();
    }
    if (!cart) cart = NewCart();
    if (!cart) return nullptr;
    cart->StartToParkingLot(this, {cartStart, cartWaitStart});
    return cart;
}

bool ParkingLot::TryGetSpace(PathCellList& paths) {
    // Earlier groups fill up first. Without an enter point each group answers false, and the cars
    // go on waiting.
    for (const eng::Ref<ParkingSpaceGroup>& entry : lstSpaceGroups)
        if (ParkingSpaceGroup* group = entry.get(); group && group->TryGetSpacePaths(cartEnter.get(), paths))
            return true;
    return false;
}

void ParkingLot::CartEnd(ParkingCart* cart) {
    // Returned cars join at the back while SpawnCart takes from the front, so the pool rotates.
    if (cart) idleCarts.emplace_back(cart);
}

namespace {

void Open(const eng::Ref<eng::Animator>& gate) {
    if (eng::Animator* animator = gate.get()) animator->SetTrigger("Open");
}

}  // namespace

void ParkingLot::CartStartEnter() {
    // Before a level has been shown the index is -1 and there is no gate to open.
    if (m_cCurLv >= 0 && m_cCurLv < static_cast<int>(lstLvMsgs.size()))
        Open(lstLvMsgs[static_cast<std::size_t>(m_cCurLv)].enterGate);
}

void ParkingLot::CartStartLeave() {
    if (m_cCurLv >= 0 && m_cCurLv < static_cast<int>(lstLvMsgs.size()))
        Open(lstLvMsgs[static_cast<std::size_t>(m_cCurLv)].leaveGate);
}
