/*
 * Turns feeding into milk and milk into money. A cow asks for food through its machine and farm,
 * its path cell's event fills the trough, and the finished meal adds milk to the farm's tank and
 * asks again; drawing from the tank pays the farm. InitShow must link tank, rooms, machines and
 * cows before levels are applied. Building levels open rooms and set the cows' yield; for unit
 * levels UpdateUnit sets the cow count outright, while UpgradeUnit adds the difference with
 * effects. The area picks tanks, truck lanes and camera positions.
 */
#include "new_factory/milk/dairy_farm.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/action_center.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "head_factory/station_units.h"
#include "new_factory/milk/feeding_robot.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/office/trashes_manager.h"
#include "publisher/analytics/sdk_log.h"

namespace {

constexpr float kReached = 0.001f;

float ZoomCount() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->zoomCount : 0.01f;
}

}  // namespace

// ---- MilkTank ----

void MilkTank::InitValue(DairyFarm* farm) {
    m_cfarm = farm;
    m_iCurMilk = kStartMilk;
    UpdateText();
}

void MilkTank::SetMaxMilkStorage(int maxMilk) {
    // A negative capacity becomes 0, since the clamp in AddMilk needs an upper bound not below 0.
    // Lowering the capacity leaves the milk in the tank as it is until the next AddMilk clamps it.
    m_iMaxMilk = std::max(0, maxMilk);
    UpdateText();
}

void MilkTank::AddMilk(int milk) {
    // m_lAddedMilk counts the whole delivery and m_lCutMilk the part that did not fit. With 90 of
    // 100 in the tank, adding 25 wants 115: 15 is cut and 100 stays. The 64-bit sum cannot
    // overflow before the clamp.
    m_lAddedMilk += milk;
    const std::int64_t wanted = std::int64_t{m_iCurMilk} + milk;
    if (wanted > m_iMaxMilk) m_lCutMilk += wanted - m_iMaxMilk;
    m_iCurMilk = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, m_iMaxMilk));
    UpdateText();
}

int MilkTank::GetMilk(int milk) {
    // A request is cut to what is there and a negative one to 0, so callers must go by the
    // returned amount.
    const int take = std::clamp(milk, 0, std::max(0, m_iCurMilk));
    m_iCurMilk -= take;
    UpdateText();
    // Draws add up until they exceed milkTemp, then pay once and start again from 0 with the
    // surplus dropped. With milkTemp at 10, draws of 6 and 6 pay once at 12; a total of exactly 10
    // pays nothing yet, and a single draw of 35 pays once.
    cacheMilk += take;
    if (cacheMilk > milkTemp) {
        cacheMilk = 0;
        if (DairyFarm* farm = m_cfarm.get()) farm->EarnIncome();
    }
    return take;
}

bool MilkTank::IsUnlock() const {
    return gameObject()->activeInHierarchy();
}

void MilkTank::UpdateText() {
    if (eng::Text* text = txtMilkStorage.get())
        text->SetText(std::to_string(m_iCurMilk) + "/" + std::to_string(m_iMaxMilk));
}

// ---- DairyCow ----

void DairyCow::InitValue(MilkingMachine* machine, int indexTag) {
    m_cMilkingMachine = machine;
    // The same index picks the cow, its trough and its path cell, so the machine's three lists
    // must be in the same order.
    m_iIndexTag = indexTag;
    m_cFood = machine->GetFood(indexTag);
    SetFoodScale(m_fFoodRatio);
    if (eng::Transform* food = m_cFood.get()) food->gameObject()->SetActive(m_fFoodRatio != 0.0f);
    if (PathCell* point = machine->GetPathPoint(indexTag))
        point->AddPathEvent(this, [this](const std::any& value) { AddCallFood(value); });
}

void DairyCow::SetFoodScale(float ratio) {
    if (eng::Transform* food = m_cFood.get()) {
        eng::Vector3 scale = food->localScale();
        scale.y = ratio;
        food->SetLocalScale(scale);
    }
}

void DairyCow::AddCallFood(const std::any& value) {
    // An event value that is not a float is ignored. Below full the trough just shows the
    // progress; within 0.001 of 1, for example at 0.9995, it snaps to 1 and the meal starts.
    const float* progress = std::any_cast<float>(&value);
    if (!progress) return;
    if (eng::Transform* food = m_cFood.get()) food->gameObject()->SetActive(true);
    m_fFoodRatio = *progress;
    if (std::abs(*progress - 1.0f) < kReached) {
        m_fFoodRatio = 1.0f;
        SetFoodScale(m_fFoodRatio);
        StartEat();
        return;
    }
    SetFoodScale(m_fFoodRatio);
}

void DairyCow::StartEat() {
    m_bIWaiting = false;
    m_bIsEating = true;
}

void DairyCow::Update() {
    if (!m_bIsEating) return;
    // The trough empties over the meal's length.
    const float duration = std::max(m_fEatDuration, 0.01f);
    // The ratio falls by the frame's share of the meal: with 10 s and a 0.02 s frame that is
    // 0.002, so a full trough lasts about 500 frames. The floor under the duration avoids dividing
    // by zero.
    m_fFoodRatio = std::max(0.0f, m_fFoodRatio - eng::Time::deltaTime() / duration);
    SetFoodScale(m_fFoodRatio);
    if (m_fFoodRatio <= 0.0f) EatEnd();
}

void DairyCow::EatEnd() {
    m_bIsEating = false;
    if (eng::Transform* food = m_cFood.get()) food->gameObject()->SetActive(false);
    if (MilkingMachine* machine = m_cMilkingMachine.get()) machine->AddMilk(m_iDefaultCrop);
    if (TrashesManager* stains = TrashesManager::Instance()) stains->DairyFarmTrashShow();
    CallRobot();
}

void DairyCow::UpdateCowsStatus(bool show) {
    gameObject()->SetActive(show);
    // A cow calls when it is shown, empty and neither waiting nor eating; without these tests a
    // repeated refresh would send a second call for the same trough.
    if (show && !m_bIWaiting && !m_bIsEating && std::abs(m_fFoodRatio) < kReached) {
        m_fFoodRatio = 0.0f;
        SetFoodScale(0.0f);
        CallRobot();
    }
}

void DairyCow::CallRobot() {
    m_bIWaiting = true;
    if (MilkingMachine* machine = m_cMilkingMachine.get()) machine->CallRobot(m_iIndexTag);
}

// Levels count from 1 and the tables from 0. With three times in the table, level 0 or 1 takes the
// first, level 2 the second and level 9 the last.
void DairyCow::UpdateCowProduct(int buildingLv) {
    const GameData* root = DataMgr::gd();
    if (!root) return;
    const std::vector<int>& times = root->originBuildData.creatMilkTimes;
    const std::vector<int>& counts = root->originBuildData.creatMilkCounts;
    // Each table clamps on its own, so an empty or shorter table cannot be read past its end.
    const int wanted = buildingLv < 1 ? 0 : buildingLv - 1;
    if (!times.empty())
        m_fEatDuration = static_cast<float>(times[std::min<std::size_t>(wanted, times.size() - 1)]);
    if (!counts.empty()) m_iDefaultCrop = counts[std::min<std::size_t>(wanted, counts.size() - 1)];
}

void DairyCow::Unlock() {
    MainMgr::ShowUpgradeBoxFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {1.3f, 3.0f, 2.0f});
    UpdateCowsStatus(true);
}

// ---- MilkingMachine ----

void MilkingMachine::InitValue() {
    m_cCurDairy = GetComponentInParent<DairyFarm>(true);
    // Cows learn their trough and path cell before UpdateCows, because a cow that is shown can
    // call for food at once. The 0 then hides them until a count is applied.
    for (std::size_t i = 0; i < lstCows.size(); ++i)
        if (DairyCow* cow = lstCows[i].get()) cow->InitValue(this, static_cast<int>(i));
    UpdateCows(0);
}

void MilkingMachine::UpdateCows(int showValue) {
    m_iCurShowCows = std::clamp(showValue, 0, m_iMaxCows);
    for (std::size_t i = 0; i < lstCows.size(); ++i)
        if (DairyCow* cow = lstCows[i].get()) cow->UpdateCowsStatus(static_cast<int>(i) < m_iCurShowCows);
}

void MilkingMachine::UpdateCowsProduct(int buildingLv) {
    for (const eng::Ref<DairyCow>& cow : lstCows)
        if (cow) cow->UpdateCowProduct(buildingLv);
}

// The caller makes sure there is a free place, as the count goes up before a cow is looked for.
// activeSelf is read so that a cow under a hidden group is not taken for a hidden cow.
void MilkingMachine::AddCows() {
    ++m_iCurShowCows;
    for (const eng::Ref<DairyCow>& cow : lstCows)
        if (cow && !cow->gameObject()->activeSelf()) {
            cow->Unlock();
            return;
        }
}

eng::Transform* MilkingMachine::GetFood(int index) const {
    eng::Transform* troughs = foods.get();
    if (!troughs || index < 0 || static_cast<std::size_t>(index) >= troughs->childCount()) return nullptr;
    return troughs->GetChild(static_cast<std::size_t>(index));
}

PathCell* MilkingMachine::GetPathPoint(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lstPoints.size()) return nullptr;
    return lstPoints[static_cast<std::size_t>(index)].get();
}

void MilkingMachine::AddMilk(int milk) {
    if (DairyFarm* farm = m_cCurDairy.get()) farm->AddMilk(milk);
}

void MilkingMachine::CallRobot(int index) {
    if (DairyFarm* farm = m_cCurDairy.get()) farm->CallFeedingRobot(GetPathPoint(index));
}

// ---- MilkingRoom ----

int MilkingRoom::Capacity() const {
    return (machine01 ? machine01->m_iMaxCows : 0) + (machine02 ? machine02->m_iMaxCows : 0);
}

int MilkingRoom::CowsShown() const {
    return (machine01 ? machine01->m_iCurShowCows : 0) + (machine02 ? machine02->m_iCurShowCows : 0);
}

bool MilkingRoom::IsFullLoadCows() const {
    return (!machine01 || machine01->IsFullLoadCows()) && (!machine02 || machine02->IsFullLoadCows());
}

void MilkingRoom::InitValue() {
    if (machine01) machine01->InitValue();
    if (machine02) machine02->InitValue();
}

void MilkingRoom::UpdateUnlockStatus(int buildingLv) {
    // Unlocking is one-way: once open, the room ignores a later lower level.
    if (m_bIsUnlock) return;
    m_bIsUnlock = buildingLv >= unlockBuildingLv;
    if (eng::GameObject* mask = lockMask.get()) mask->SetActive(buildingLv < unlockBuildingLv);
    if (eng::GameObject* group = machines.get()) group->SetActive(m_bIsUnlock);
}

void MilkingRoom::UpgradeUnlock(int buildingLv) {
    if (!m_bIsUnlock && buildingLv >= unlockBuildingLv) UpdateUnlockStatus(buildingLv);
}

void MilkingRoom::UpdateCowProduct(int buildingLv) {
    if (machine01) machine01->UpdateCowsProduct(buildingLv);
    if (machine02) machine02->UpdateCowsProduct(buildingLv);
}

void MilkingRoom::UpdateCows(int cowsValue) {
    if (!m_bIsUnlock) return;
    const int first = machine01 ? machine01->m_iMaxCows : 0;
    // The first machine fills before the second gets the rest. With 6 places each, 8 cows give 6
    // and 2, and 4 cows give 4 and 0, the negative rest being clamped.
    if (machine01) machine01->UpdateCows(std::clamp(cowsValue, 0, first));
    if (machine02) machine02->UpdateCows(std::clamp(cowsValue - first, 0, machine02->m_iMaxCows));
}

void MilkingRoom::UnlockCows(int unlockValue) {
    if (IsFullLoadCows()) return;
    for (int i = 0; i < unlockValue; ++i) {
        // The target is chosen anew for each cow, so a batch can fill the first machine and go on
        // in the second. A cow beyond the room's places is logged and skipped.
        MilkingMachine* target = nullptr;
        for (MilkingMachine* machine : {machine01.get(), machine02.get()})
            if (!target && machine && !machine->IsFullLoadCows()) target = machine;
        if (!target) {
            eng::Log::Error("解锁数量出错请检查！");
            continue;
        }
        target->AddCows();
    }
}

// ---- DairyFarm ----

void DairyFarm::InitShow() {
    if (MilkTank* tank = milkTank.get()) tank->InitValue(this);
    if (RobotsRoom* room = robotsRoom.get()) room->InitValue();
    for (const eng::Ref<MilkingRoom>& room : lstMilkingRooms)
        if (room) room->InitValue();
    if (IsUnlock()) UnlockStatus(true);
}

void DairyFarm::UpdateBuilding(int id, int level) {
    (void)id;
    for (const eng::Ref<MilkingRoom>& room : lstMilkingRooms)
        if (room) {
            room->UpdateUnlockStatus(level);
            // Locked rooms get the yield as well, so their cows have it when the room opens.
            room->UpdateCowProduct(level);
        }
    ReportMission(MCType::UpgradeDairy, level);
    GameEvent::HandBookConditions.Invoke("DairyFarm_ACT", level, 0);
}

void DairyFarm::UpgradeBuilding(int id, int level) {
    UpgradeCameraAni(MCType::UpgradeDairy, BAreaType::Dairy, buildingID, [this, id, level] {
        UpdateBuilding(id, level);
        SDKLog::SendMsgs(BuildingName, 0, level);
        MainMgr::ShowUnlockSmokeFx(transform(), {0.0f, 1.0f, 0.0f}, eng::Vector3::zero, {8.0f, 8.0f, 8.0f});
    });
}

void DairyFarm::Unlock(int id) {
    (void)id;
    UnlockStatus(true);
    SaveUnlock();
    SDKLog::SendMsgs(BuildingName, 0, 1);
}

void DairyFarm::UpdateUnit(int unitDataId, int level) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    switch (type) {
        case BUnitType::CowNumber:
            ShowCows(eng::TruncToInt(v));
            ReportMission(MCType::UnlockDairyCows, eng::TruncToInt(v));
            break;
        // No farm value is set here: OnceIncome reads this unit's value when a payment is made,
        // and the cows' yield follows the building level.
        case BUnitType::MilkCrop:
            ReportMission(MCType::UpgradeDairyEquipment, level);
            break;
        case BUnitType::RobotNumber:
            if (RobotsRoom* room = robotsRoom.get()) room->UpdateRobot(eng::TruncToInt(v));
            ReportMission(MCType::UnlockDairyRobot, eng::TruncToInt(v));
            break;
        case BUnitType::RobotSpeed:
            if (RobotsRoom* room = robotsRoom.get()) room->UpdateRobotsSpeed(v * ZoomCount(), false);
            ReportMission(MCType::UpgradeDairyRobotSpeed, level);
            break;
        case BUnitType::MilkCapacity:
            // Rounding first keeps a float such as 199.99 from being truncated to 199.
            if (MilkTank* tank = milkTank.get()) tank->SetMaxMilkStorage(eng::TruncToInt(std::nearbyint(v)));
            ReportMission(MCType::UpgradeDairyCapacity, level);
            break;
        default:
            break;
    }
}

void DairyFarm::ShowCows(int cows) {
    // Keeps the full count as the base UpgradeUnit subtracts from. With 12 places per room, 15
    // cows go 12 and 3. A locked room still takes its share from the count but shows none, so
    // UpdateBuilding must open the rooms first.
    m_iCacheCows = cows;
    for (const eng::Ref<MilkingRoom>& room : lstMilkingRooms) {
        if (cows <= 0) break;
        if (!room) continue;
        const int share = std::min(room->Capacity(), cows);
        room->UpdateCows(share);
        cows -= share;
    }
}

void DairyFarm::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    switch (type) {
        case BUnitType::CowNumber: {
            // The difference to the cached count is what gets added: from 5 to 8 that is 3, so a
            // room with 2 empty places takes 2 and the next open one takes 1. Locked and full
            // rooms are passed over without using up the rest.
            int more = eng::TruncToInt(v) - m_iCacheCows;
            for (const eng::Ref<MilkingRoom>& room : lstMilkingRooms) {
                if (more < 1) break;
                if (!room || !room->IsUnlock() || room->IsFullLoadCows()) continue;
                const int k = std::min(room->GetEmptyCows(), more);
                room->UnlockCows(k);
                more -= k;
            }
            m_iCacheCows = eng::TruncToInt(v);
            ReportMission(MCType::UnlockDairyCows, eng::TruncToInt(v));
            break;
        }
        case BUnitType::MilkCrop:
            if (eng::ParticleSystem* fx = areaUpgradeFx.get()) fx->Play();
            ReportMission(MCType::UpgradeDairyEquipment, level);
            break;
        case BUnitType::RobotNumber:
            if (RobotsRoom* room = robotsRoom.get()) room->UnlockRobot(eng::TruncToInt(v));
            ReportMission(MCType::UnlockDairyRobot, eng::TruncToInt(v));
            break;
        case BUnitType::RobotSpeed:
            if (RobotsRoom* room = robotsRoom.get()) room->UpdateRobotsSpeed(v * ZoomCount(), true);
            ReportMission(MCType::UpgradeDairyRobotSpeed, level);
            break;
        case BUnitType::MilkCapacity:
            if (MilkTank* tank = milkTank.get()) {
                MainMgr::ShowUpgradeBoxFx(tank->transform(), eng::Vector3::zero, eng::Vector3::zero,
                                          {3.0f, 3.0f, 3.0f});
                tank->SetMaxMilkStorage(eng::TruncToInt(std::nearbyint(v)));
            }
            ReportMission(MCType::UpgradeDairyCapacity, level);
            break;
        default:
            break;
    }
}

bool DairyFarm::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position() + eng::Vector3(18.4f, 0.0f, -19.0f);
    orthographicSize = 48.0f;
    return true;
}

void DairyFarm::AddMilk(int milk) {
    if (MilkTank* tank = milkTank.get()) tank->AddMilk(milk);
}

float DairyFarm::OnceIncome() {
    DirectorMgr* directors = DirectorMgr::Instance();
    const float buff =
        directors ? directors->GetDirectorBuff(directors->GetBuildingDirectorID(buildingID, 1)) : 0.0f;
    return GetUnitLvValue(BUnitType::MilkCrop) * (1.0f + buff);
}

void DairyFarm::EarnIncome() {
    MainMgr* main = MainMgr::Instance();
    const MilkTank* tank = milkTank.get();
    if (!main || !tank) return;
    main->AddSceneRescoure(tank->transform()->position() + eng::Vector3::up * 4.5f, ResourcesType::Money,
                           OnceIncome() * main->processIncomeRatio, "dairy_tip");
}

float DairyFarm::GetIcomeOneMin() {
    if (!IsUnlock()) return 0.0f;
    const float cows = static_cast<float>(eng::TruncToInt(GetUnitLvValue(BUnitType::CowNumber)));
    const float speed = GetUnitLvValue(BUnitType::RobotSpeed) * ZoomCount();
    const float robots = GetUnitLvValue(BUnitType::RobotNumber);
    // No cows, robots or speed: no milk, so no income (rather than a division by zero).
    if (!(cows > 0.0f) || !(speed > 0.0f) || !(robots > 0.0f)) return 0.0f;
    DirectorMgr* directors = DirectorMgr::Instance();
    const float b3 = directors ? directors->GetDirectorBuff(3) : 0.0f;
    // A round lasts cows x (60 / speed) / robots + 70 and pays OnceIncome per cow; the final 60
    // turns that into a minute's pay. With 10 cows, speed 6, 2 robots, OnceIncome 12 and no extra
    // buff, the round is 10 x 10 / 2 + 70 = 120 and pays 120, so the result is 60.
    const float value = cows * OnceIncome() * (1.0f + b3) / (cows * (60.0f / speed) / robots + 70.0f) * 60.0f;
    return static_cast<float>(eng::TruncToInt(std::floor(value)));
}

void DairyFarm::CallFeedingRobot(PathCell* target) {
    if (RobotsRoom* room = robotsRoom.get(); room && target) room->AddCallPoint(target);
}

// ---- DairyFarmArea ----

MilkTank* DairyFarmArea::GetMilkTank(int farmTag) const {
    // Tags count from 1, so tag 1 is the building at index 0; a tag outside the list or a building
    // of another type gives null.
    if (farmTag < 1 || static_cast<std::size_t>(farmTag) > lstBuildings.size()) return nullptr;
    auto* farm = dynamic_cast<DairyFarm*>(lstBuildings[static_cast<std::size_t>(farmTag - 1)].get());
    return farm ? farm->milkTank.get() : nullptr;
}

// Returns a copy of normalPaths with one loading cell per farm stop added. When lane 1 is free the
// call also reserves it, so ask for a route only when a truck will drive it.
PathCellList DairyFarmArea::GetPathCells() {
    PathCellList route = normalPaths;
    auto* farm1 = lstBuildings.size() >= 1 ? dynamic_cast<DairyFarm*>(lstBuildings[0].get()) : nullptr;
    auto* farm2 = lstBuildings.size() >= 2 ? dynamic_cast<DairyFarm*>(lstBuildings[1].get()) : nullptr;
    if (!farm1 || !farm2 || !farm1->milkTank || !farm2->milkTank) {
        eng::Log::Error("DairyFarmArea: the trucks' route needs two farms with tanks");
        return {};
    }
    MilkTank* first = farm1->milkTank.get();
    // With the second farm locked, the route names the first farm's cell twice, which keeps its
    // length the same.
    MilkTank* target = farm2->IsUnlock() ? farm2->milkTank.get() : first;
    // The first farm's lane 1 decides for both stops; a truck that asks while it is used gets lane
    // 2, which is not marked.
    PathCell* lane1 = first->loadMilkPath01.get();
    if (lane1 && lane1->isUsed) {
        route.emplace_back(first->loadMilkPath02);
        route.emplace_back(target->loadMilkPath02);
    } else {
        if (lane1) lane1->isUsed = true;
        route.emplace_back(first->loadMilkPath01);
        route.emplace_back(target->loadMilkPath01);
    }
    return route;
}

bool DairyFarmArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* target = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
    if (task == MCType::UnlockDairy)
        for (const eng::Ref<BuildingBase>& building : lstBuildings)
            if (building && !building->IsUnlock()) {
                target = building.get();
                break;
            }
    if (!target) return false;
    GuideToBuilding(task, target->buildingID, position, orthographicSize);
    // A dairy farm sets both outputs outright, so the shift below starts from its values: an
    // offset of (18.4, 0, -19) becomes (9.4, 0, -10) and size 48 becomes 43.
    target->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-9.0f, 0.0f, 9.0f);
    orthographicSize -= 5.0f;
    return true;
}

bool DairyFarmArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    const bool found = building && building->TryGetUpgradeCameraValue(position, orthographicSize);
    // The shift is applied even when no building was found, so the outputs mean something only
    // with a true result.
    position += eng::Vector3(-9.0f, 0.0f, 9.0f);
    orthographicSize -= 5.0f;
    return found;
}
