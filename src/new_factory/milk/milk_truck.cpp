/*
 * Drives a milk truck round a cycle: wait, drive to the farm, pump milk in, drive to the storage,
 * pump it out, wait again. Update picks the step from curStatus, and m_eCurWork tells a loading
 * trip from an unloading one. Trucks share the route points through isUsed, which a truck sets
 * when it takes a route and clears when it starts the next. idleCount limits the trips before the
 * truck turns Lazy and has to be woken. InitValue must run first, because trips and pumping rely
 * on the areas and the tank it looks up.
 */
#include "new_factory/milk/milk_truck.h"

#include <algorithm>
#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/milk_truck_reports.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "new_factory/milk/dairy_farm.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/office.h"

namespace {

const eng::Vector3 kBoxFx{3.0f, 3.0f, 7.0f};
const eng::Vector3 kBackOffset{0.0f, 0.0f, 17.0f};
constexpr float kReach = 0.02f;

Office* FleetOffice() {
    MainMgr* main = MainMgr::Instance();
    auto* area = main ? dynamic_cast<FactoryOffice*>(main->GetArea(BAreaType::Office)) : nullptr;
    return area ? area->GetOffice() : nullptr;
}

}  // namespace

void MilkTruck::InitValue() {
    StartInit();
    // Trips place this point in the world ahead of the truck; as the truck's child it would move
    // along and never be reached.
    if (PathCell* back = backPoint.get()) back->transform()->SetParent(transform()->parent());
    if (const GameData* root = DataMgr::gd()) {
        m_iMaxMilk = root->startConfig.milkTruckMaxStorage;
        m_iLeaveMilk = root->startConfig.milkTruckLeaveStorage;
        // m_iStartLoadSpeed keeps the unmultiplied rate, so PumpStep can apply the current
        // multiplier afresh without compounding it.
        m_iLoadSpeed = m_iStartLoadSpeed = root->originBuildData.carLoadSpeed;
    }
    MainMgr* main = MainMgr::Instance();
    BAreaBase* dairy = main ? main->GetArea(BAreaType::Dairy) : nullptr;
    BAreaBase* storage = main ? main->GetArea(BAreaType::Storage) : nullptr;
    m_cFarmArea = dynamic_cast<DairyFarmArea*>(dairy);
    m_cStorageArea = dynamic_cast<MilkStorageArea*>(storage);
    // Another world's areas are of other classes: the truck then stays where it is.
    if (!m_cFarmArea) eng::Log::Error("MilkTruck: no dairy farm area of the New Factory");
    if (!m_cStorageArea) eng::Log::Error("MilkTruck: no milk storage area of the New Factory");
    // The tank is looked up once and kept, so the storage area's building list has to be filled
    // before this runs.
    m_cUploadTank = m_cStorageArea ? m_cStorageArea->GetMilkStorageTank() : nullptr;
    curStatus = AStatus::Idle;
    ShowBubbles(false);
    UpdateShowMilk();
}

void MilkTruck::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade && m_bIsUnlock) ShowUpgradeBoxFx(kBoxFx);
}

void MilkTruck::UpdateActive(bool isActive, bool isUnlockOperation) {
    // Read before the base class changes the state, so the effect plays only when an unlock really
    // turns a hidden truck visible.
    const bool wasShown = gameObject()->activeSelf();
    Actor::UpdateActive(isActive, isUnlockOperation);
    if (isUnlockOperation && !wasShown && gameObject()->activeSelf()) ShowUpgradeBoxFx(kBoxFx);
}

void MilkTruck::UpgradeLoadSpeed(float mul) {
    m_fLoadSpeedMul = mul;
    if (m_bIsUnlock) ShowUpgradeBoxFx(kBoxFx);
}

void MilkTruck::UpdateShowMilk() {
    if (eng::Text* text = txtShowMilk.get())
        text->SetText(std::to_string(m_iCurMilk) + "/" + std::to_string(m_iMaxMilk));
}

void MilkTruck::UpdateMaxMilk(int value) {
    m_iMaxMilk = value;
    UpdateShowMilk();
}

void MilkTruck::SetActive(bool isShow) {
    m_bIsUnlock = isShow;
    gameObject()->SetActive(isShow);
}

void MilkTruck::NoLazyStatus() {
    idleCount = 2;
    if (curStatus == AStatus::Lazy) RecureCount();
}

void MilkTruck::RecureCount() {
    // Two means two trips: the first departure leaves 1, the second 0, and the next idle check
    // finds nothing left and turns Lazy.
    idleCount = 2;
    if (eng::GameObject* target = wakeUp.get()) target->SetActive(false);
    curStatus = AStatus::Idle;
    // A full timer lets the next Update set out at once instead of waiting idleDuration again.
    m_fIdleTimer = idleDuration;
    HideEmoji();
    MilkTruckReports::WakeUpButton.Invoke(false);
}

void MilkTruck::OnEnable() {
    Actor::OnEnable();
    if (eng::GameObject* target = wakeUp.get()) target->SetActive(false);
    StartCoroutine(IdleRoutine());
}

eng::Routine MilkTruck::IdleRoutine() {
    PlayAnimation(AName::Idle);
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        IdleCheck();
        co_await eng::WaitSeconds(0.1f);
    }
}

void MilkTruck::IdleCheck() {
    if (curStatus == AStatus::Lazy) {
        const std::string world = SaveTags::WordTag();
        // With nothing stored the defaults are 1 and 0, so the truck stays Lazy until
        // NoLazyStatus; both settings must be 1 for it to wake by itself.
        if (eng::PlayerPrefs::GetInt(SaveTags::MilkCarAuto(), 1) == 1 &&
            eng::PlayerPrefs::GetInt(SaveTags::MilkCarAutoUnlock(), 0) == 1)
            RecureCount();
    }
}

void MilkTruck::Update() {
    switch (curStatus) {
        case AStatus::Idle:
            if (m_fIdleTimer < idleDuration) {
                m_fIdleTimer += eng::Time::deltaTime();
                break;
            }
            m_fIdleTimer = 0.0f;
            if (idleCount >= 1) {
                StartToDairyFarm();
            } else {
                curStatus = AStatus::Lazy;
                if (eng::GameObject* target = wakeUp.get()) target->SetActive(true);
                ShowEmoji(EmojiType::lazy);
                MilkTruckReports::WakeUpButton.Invoke(true);
                // One truck turning Lazy uses up the trips of the whole fleet, so the others
                // follow at their next idle check, after finishing the trip they are on.
                if (Office* office = FleetOffice())
                    for (const eng::Ref<MilkTruck>& truck : office->lstMilkTrucks)
                        if (truck) truck->idleCount = 0;
            }
            --idleCount;
            break;
        case AStatus::Move:
            Move();
            break;
        case AStatus::Work:
            if (m_eCurWork == WorkStatus::LoadMilk)
                LoadMilk();
            else if (m_eCurWork == WorkStatus::UploadMilk)
                UploadMilk();
            break;
        default:
            break;
    }
}

void MilkTruck::Move() {
    // Running past the last point is what counts as arrival; null points are skipped below, so a
    // gap in the route does not stop the truck.
    if (indexTag >= static_cast<int>(lstPathCells.size())) {
        ArriveTarget();
        return;
    }
    PathCell* point = lstPathCells[static_cast<std::size_t>(indexTag)].get();
    if (!point) {
        ++indexTag;
        return;
    }
    const eng::Vector3 from = transform()->position();
    if (m_eCurWork == WorkStatus::UploadMilk && indexTag == 1) {
        // The storage route's first two points form a jump.
        transform()->SetPosition(point->position());
    } else {
        const float speed = m_CurMoveSpeed > 0.0f ? m_CurMoveSpeed : moveSpeed;
        transform()->SetPosition(
            eng::Vector3::MoveTowards(from, point->position(), speed * eng::Time::deltaTime()));
    }
    // The distance is taken from the position before this frame's step, so a point is normally
    // passed one frame after the truck lands on it, the jump included.
    if (eng::Vector3::Distance(from, point->position()) >= kReach) return;
    ++indexTag;
    transform()->SetEulerAngles(point->eulerAngles());
    // The stop at the secondary point loads from tank 1. indexTag has already moved on, so when
    // LoadMilk resumes the drive, the truck heads for the last point.
    if (point == m_cSecondaryLoadPoint.get() && point->isActivated() && m_eCurWork == WorkStatus::LoadMilk) {
        m_bIsSecondary = true;
        point->InvokeEvent();
        if (DairyFarmArea* farm = m_cFarmArea.get()) StartLoadMilk(farm->GetMilkTank(1));
    }
}

void MilkTruck::ArriveTarget() {
    curStatus = AStatus::Work;
    indexTag = 0;
    if (m_eCurWork == WorkStatus::UploadMilk) {
        if (!lstPathCells.empty())
            if (PathCell* last = lstPathCells.back().get()) last->InvokeEvent();
        PlayAnimation(AName::Idle);
        return;
    }
    DairyFarmArea* farm = m_cFarmArea.get();
    MilkTank* second = farm ? farm->GetMilkTank(2) : nullptr;
    // The last point's event fires only when the second tank is unlocked; otherwise the truck
    // loads from tank 1 here.
    if (second && second->IsUnlock()) {
        if (!lstPathCells.empty())
            if (PathCell* last = lstPathCells.back().get()) last->InvokeEvent();
        StartLoadMilk(second);
    } else {
        StartLoadMilk(farm ? farm->GetMilkTank(1) : nullptr);
    }
}

void MilkTruck::StartLoadMilk(MilkTank* tank) {
    m_cLoadTank = tank;
    curStatus = AStatus::Work;
    // Time left over from an earlier pumping must not count towards the first step at this tank.
    m_fPumpTime = 0.0f;
    PlayAnimation(AName::Idle);
}

// Gathers frame time until it is worth a whole unit. At rate 30 and 0.016 s a frame, two frames
// give 0.48 and 0.96, so 0; the third gives 1.44, so 1 is returned and the time starts again from
// zero.
int MilkTruck::PumpStep() {
    m_iLoadSpeed = eng::TruncToInt(m_fLoadSpeedMul * static_cast<float>(m_iStartLoadSpeed));
    m_fPumpTime += eng::Time::deltaTime();
    const int step = eng::TruncToInt(static_cast<double>(m_fPumpTime) * m_iLoadSpeed);
    if (step >= 1) m_fPumpTime = 0.0f;
    return std::max(step, 0);
}

void MilkTruck::LoadMilk() {
    if (m_iCurMilk >= m_iMaxMilk) return;
    const int step = PumpStep();
    // Too short a frame for one unit: nothing is asked of the tank yet.
    if (step < 1) return;
    MilkTank* tank = m_cLoadTank.get();
    // The request is cut to the free room, so the farm tank never gives up milk that the truck
    // could not hold.
    const int taken = tank ? tank->GetMilk(std::min(step, m_iMaxMilk - m_iCurMilk)) : 0;
    if (taken >= 1) {
        m_iCurMilk = std::clamp(m_iCurMilk + taken, 0, m_iMaxMilk);
        m_lLoaded += taken;
        UpdateShowMilk();
        ShowBubbles(true);
        if (m_iCurMilk >= m_iMaxMilk) {
            ShowBubbles(false);
            StartToStorage();
        }
        return;
    }
    ShowBubbles(false);
    // The tank gave nothing. At the secondary stop the truck drives on to the last point;
    // elsewhere it leaves only with at least m_iLeaveMilk aboard, and with less it stays in Work
    // and asks again.
    if (m_bIsSecondary) {
        m_bIsSecondary = false;
        curStatus = AStatus::Move;
        PlayAnimation(AName::Walk);
        m_eCurWork = WorkStatus::LoadMilk;
    } else if (m_iCurMilk >= m_iLeaveMilk) {
        StartToStorage();
    }
}

void MilkTruck::UploadMilk() {
    MilkStorageTank* tank = m_cUploadTank.get();
    // With the storage full, the truck keeps its place and its milk and tries again each frame
    // until there is room.
    if (!tank || tank->IsFullMilk()) {
        ShowBubbles(false);
        return;
    }
    const int step = PumpStep();
    if (step < 1) return;
    const int given = tank->AddMilk(std::min(step, m_iCurMilk));
    if (given <= 0) {
        eng::Log::Error("卸载牛奶出错，请检查！！ " + std::to_string(std::min(step, m_iCurMilk)));
        ShowBubbles(false);
        return;
    }
    // Only what the tank accepted is taken off: if 5 were offered and 3 fitted, 2 stay aboard for
    // a later step.
    m_iCurMilk = std::clamp(m_iCurMilk - given, 0, m_iMaxMilk);
    m_lUnloaded += given;
    UpdateShowMilk();
    ShowBubbles(m_iCurMilk > 0);
    if (m_iCurMilk > 0) return;
    curStatus = AStatus::Idle;
    PlayAnimation(AName::Idle);
}

// Frees the end point of the finished route for other trucks. It has to run before lstPathCells is
// replaced, as that list is the only record of the point.
void MilkTruck::ReleaseLastPoint() {
    // A first trip has no previous route.
    if (lstPathCells.empty()) return;
    if (PathCell* last = lstPathCells.back().get()) last->isUsed = false;
}

void MilkTruck::StartToDairyFarm() {
    ReleaseLastPoint();
    indexTag = 0;
    DairyFarmArea* farm = m_cFarmArea.get();
    lstPathCells = farm ? farm->GetPathCells() : PathCellList{};
    if (lstPathCells.empty()) return;
    // Picked before backPoint goes in front: on a route of one point, the last but one would
    // otherwise be backPoint itself.
    m_cSecondaryLoadPoint = lstPathCells.size() >= 2 ? lstPathCells[lstPathCells.size() - 2] : nullptr;
    if (PathCell* secondary = m_cSecondaryLoadPoint.get()) secondary->isUsed = true;
    if (PathCell* back = backPoint.get()) {
        // The truck first drives to a point 17 units along z and takes its rotation there, so the
        // point is turned towards the route. Height is removed from the direction to keep the
        // truck level.
        back->SetPosition(transform()->position() + kBackOffset);
        if (PathCell* first = lstPathCells.front().get()) {
            eng::Vector3 look = first->position() - back->position();
            look.y = 0.0f;
            back->transform()->SetRotation(eng::Quaternion::LookRotation(look));
        }
        lstPathCells.insert(lstPathCells.begin(), backPoint);
    }
    SetOut(WorkStatus::LoadMilk);
}

void MilkTruck::StartToStorage() {
    ReleaseLastPoint();
    if (PathCell* secondary = m_cSecondaryLoadPoint.get()) secondary->isUsed = false;
    indexTag = 0;
    MilkStorageArea* storage = m_cStorageArea.get();
    lstPathCells = storage ? storage->GetPathCells() : PathCellList{};
    if (lstPathCells.empty()) return;
    PathCell* last = lstPathCells.back().get();
    if (PathCell* back = backPoint.get(); back && last) {
        back->SetPosition(last->position() + kBackOffset);
        // GetPathCells only reads this flag, so setting it here is what sends the next truck to
        // the other unloading point.
        last->isUsed = true;
        eng::Vector3 look = last->position() - back->position();
        look.y = 0.0f;
        back->transform()->SetRotation(eng::Quaternion::LookRotation(look));
        // Inserted just before the end, so the truck stops 17 units short in z, turns to face the
        // unloading point along (0, 0, -17) and drives in straight.
        lstPathCells.insert(lstPathCells.end() - 1, backPoint);
    } else if (last) {
        // Without a backPoint the truck drives straight in, but the unloading point still has to
        // be reserved.
        last->isUsed = true;
    }
    SetOut(WorkStatus::UploadMilk);
}

void MilkTruck::SetOut(WorkStatus work) {
    curStatus = AStatus::Move;
    PlayAnimation(AName::Walk);
    m_eCurWork = work;
}

void MilkTruck::ShowBubbles(bool show) {
    if (eng::GameObject* bubbles = milkBubblesFx.get()) bubbles->SetActive(show);
}
