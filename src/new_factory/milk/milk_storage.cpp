/*
 * Holds the milk between the trucks that fill the tank and the consumers that draw from it, and
 * turns unit and building levels into capacity, pumping speed and visible tanks. Each change of
 * the amount is saved and redrawn at once, so the stored value follows m_iCurMilk. Unit levels
 * pass through ApplyUnit, which sends capacity to the tank and pumping speed to the office. The
 * area class gives trucks their route and the tank, both taken from its first building.
 */
#include "new_factory/milk/milk_storage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/station_units.h"
#include "new_factory/office/office.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Turns a level counted from 1 into an index: with 3 entries, level 0 gives 0 and level 5 gives 2.
// Callers must rule out an empty list first, since the upper bound would be -1 and std::clamp
// needs low <= high.
int Clamped(int lv, std::size_t count) {
    return std::clamp(lv - 1, 0, static_cast<int>(count) - 1);
}

}  // namespace

// ---- MilkTankLvMsg ----

void MilkTankLvMsg::ShowTank(int lv) {
    if (lstLvTanks.empty()) return;
    const int shown = Clamped(lv, lstLvTanks.size());
    for (std::size_t i = 0; i < lstLvTanks.size(); ++i)
        if (eng::GameObject* tank = lstLvTanks[i].get()) tank->SetActive(static_cast<int>(i) == shown);
}

eng::Transform* MilkTankLvMsg::GetMilk(int lv) const {
    if (lstLvMilkModels.empty()) return nullptr;
    return lstLvMilkModels[static_cast<std::size_t>(Clamped(lv, lstLvMilkModels.size()))].get();
}

// ---- MilkStorageTank ----

void MilkStorageTank::InitValue(int curStorage) {
    // The loaded amount is not limited to m_iMaxMilk, which starts at 0 until UpdateMaxMilkStorage
    // sets it; a clamp here could wipe the saved milk.
    m_iCurMilk = DataMgr::GetInt(SaveTags::StorageMilkInTank(), curStorage);
    ShowBubbles(false);
    UpdateStorageShow();
}

void MilkStorageTank::Update() {
    // Once the time has run out this returns early, so the bubbles are switched off once per
    // countdown; AddMilk restarts the full second.
    if (m_fBubbleLeft <= 0.0f) return;
    m_fBubbleLeft -= eng::Time::deltaTime();
    if (m_fBubbleLeft <= 0.0f) ShowBubbles(false);
}

int MilkStorageTank::AddMilk(int milk) {
    // With 480 of 500 stored, a request for 50 adds 20. A negative request, or a tank already
    // above its capacity, adds 0.
    const int added = std::clamp(milk, 0, std::max(0, m_iMaxMilk - m_iCurMilk));
    m_iCurMilk = std::clamp(m_iCurMilk + added, 0, std::max(m_iMaxMilk, 0));
    m_lDelivered += added;
    Save();
    UpdateStorageShow();
    ShowBubbles(true);
    m_fBubbleLeft = kBubbleSeconds;
    return added;
}

// May return less than asked, down to 0, so the caller has to work with the result and not with
// its request.
int MilkStorageTank::GetMilk(int milk) {
    const int taken = std::clamp(milk, 0, std::max(0, m_iCurMilk));
    m_iCurMilk -= taken;
    Save();
    UpdateStorageShow();
    return taken;
}

void MilkStorageTank::UpdateMaxMilkStorage(int maxMilk, bool isUpgrade) {
    m_iMaxMilk = maxMilk;
    UpdateStorageShow();
    if (isUpgrade)
        MainMgr::ShowUpgradeBoxFx(transform(), eng::Vector3::zero, eng::Vector3::zero, {25.0f, 4.0f, 9.5f});
}

void MilkStorageTank::UpdateTankShow(int lv, bool isUpgrade) {
    // The list is rebuilt from the shown groups, so UpdateTankMilk scales only models of the
    // current level.
    milks.clear();
    for (std::size_t i = 0; i < tankMsgs.size(); ++i) {
        MilkTankLvMsg* group = tankMsgs[i].get();
        if (!group) continue;
        // Level 2 with three groups shows groups 0 and 1, and each of them displays its second
        // tank model.
        const bool shown = static_cast<int>(i) < lv;
        if (shown) {
            // The smoke depends on the group still being hidden, so this test has to run before
            // SetActive below.
            if (!group->gameObject()->activeSelf())
                MainMgr::ShowUnlockSmokeFx(transform(), {0.0f, 0.5f, 0.0f}, eng::Vector3::zero,
                                           {3.0f, 3.0f, 3.0f});
            group->ShowTank(lv);
            if (eng::Transform* milk = group->GetMilk(lv)) milks.emplace_back(milk);
            if (isUpgrade)
                MainMgr::ShowUpgradeBoxFx(group->transform(), eng::Vector3::zero, eng::Vector3::zero,
                                          {2.5f, 3.0f, 2.5f});
        }
        group->gameObject()->SetActive(shown);
    }
    // Models that have just entered milks still carry an old scale; this brings them to the
    // current fill.
    UpdateStorageShow();
}

void MilkStorageTank::UpdateStorageShow() {
    if (eng::Text* text = txtMilkStorage.get())
        text->SetText(std::to_string(m_iCurMilk) + "/" + std::to_string(m_iMaxMilk));
    // A capacity of 0 counts as empty and avoids the division. 1500 of 5000 gives 0.3.
    const float ratio =
        m_iMaxMilk <= 0 ? 0.0f : static_cast<float>(m_iCurMilk) / static_cast<float>(m_iMaxMilk);
    UpdateTankMilk(ratio);
}

void MilkStorageTank::UpdateTankMilk(float ratio) {
    // Loaded milk can exceed the capacity; the text then shows the real numbers while the model
    // stops at full.
    const float fill = std::clamp(ratio, 0.0f, 1.0f);
    for (const eng::Ref<eng::Transform>& milk : milks)
        if (milk) milk->SetLocalScale({1.0f, fill, 1.0f});
}

void MilkStorageTank::Save() {
    DataMgr::SetInt(SaveTags::StorageMilkInTank(), m_iCurMilk);
}

void MilkStorageTank::ShowBubbles(bool show) {
    for (const eng::Ref<eng::GameObject>& bubble : bubbleFxs)
        if (bubble) bubble->SetActive(show);
}

// ---- MilkStorage ----

void MilkStorage::InitShow() {
    BuildingName = "Storage";
    MainMgr* main = MainMgr::Instance();
    BAreaBase* office = main ? main->GetArea(BAreaType::Office) : nullptr;
    auto* fleet = dynamic_cast<FactoryOffice*>(office);
    // Only an office of another class is logged. With no office area at all, defaultOffice stays
    // null and ApplyUnit skips the speed change.
    if (office && !fleet) eng::Log::Error("Storage: the office area is not the New Factory's office");
    defaultOffice = fleet ? fleet->GetOffice() : nullptr;
    if (MilkStorageTank* tank = storageTank.get()) tank->InitValue(1000);
}

// Shared by loading and upgrading. The value is looked up by unit type; level goes only into the
// mission report, which is sent for upgrades alone.
void MilkStorage::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    const float v = GetUnitLvValue(type);
    switch (type) {
        case BUnitType::StorgeNumber:
            // Rounding comes before truncation, so a float such as 499.9999 becomes 500 and not
            // 499.
            if (MilkStorageTank* tank = storageTank.get())
                tank->UpdateMaxMilkStorage(eng::TruncToInt(std::nearbyint(v)), isUpgrade);
            if (isUpgrade) ReportMission(MCType::UpgradeStorageCapacity, level);
            break;
        case BUnitType::StorgeSpeed: {
            DirectorMgr* directors = DirectorMgr::Instance();
            const float buff =
                directors ? directors->GetDirectorBuff(directors->GetBuildingDirectorID(buildingID, 1))
                          : 0.0f;
            const MainMgr* main = MainMgr::Instance();
            // A value of 200 with a buff of 0.5 and a zoomCount of 0.01 gives 200 * 1.5 * 0.01 =
            // 3. A missing director manager counts as no buff.
            const float mul = v * (1.0f + buff) * (main ? main->zoomCount : 0.01f);
            if (Office* office = defaultOffice.get()) {
                if (isUpgrade)
                    office->UpgradeMilkLoadSpeed(mul);
                else
                    office->SetMilkLoadSpeed(mul);
            }
            if (isUpgrade) ReportMission(MCType::UpgradeStorageSpeed, level);
            break;
        }
        default:
            break;
    }
}

void MilkStorage::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void MilkStorage::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void MilkStorage::UpdateBuilding(int id, int level) {
    (void)id;
    if (MilkStorageTank* tank = storageTank.get()) tank->UpdateTankShow(level, false);
    ReportMission(MCType::UpgradeStorageRoom, level);
}

void MilkStorage::UpgradeBuilding(int id, int level) {
    (void)id;
    // The tank change, the report and the log entry all sit in the callback, so none of them
    // happens before UpgradeCameraAni runs it.
    UpgradeCameraAni(MCType::UpgradeStorageRoom, BAreaType::Storage, buildingID, [this, level] {
        if (MilkStorageTank* tank = storageTank.get()) tank->UpdateTankShow(level, true);
        ReportMission(MCType::UpgradeStorageRoom, level);
        SDKLog::SendMsgs("Storage", 0, level);
    });
}

bool MilkStorage::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position() + eng::Vector3(10.0f, 0.0f, -10.0f);
    orthographicSize = 30.0f;
    return true;
}

// ---- MilkStorageArea ----

void MilkStorageArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool MilkStorageArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    const int id = lstBuildings.empty() || !lstBuildings.front() ? 0 : lstBuildings.front()->buildingID;
    GuideToBuilding(task, id, position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize -= 3.0f;
    return true;
}

bool MilkStorageArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    // The building's own view is shifted afterwards: (10, 0, -10) plus (-5, 0, 5) ends at (5, 0,
    // -5) from the centre, and size 30 becomes 27. Without a storage building the caller's values
    // are shifted instead.
    if (MilkStorage* storage = Storage()) storage->TryGetUpgradeCameraValue(position, orthographicSize);
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize -= 3.0f;
    return true;
}

MilkStorage* MilkStorageArea::Storage() const {
    return lstBuildings.empty() ? nullptr : dynamic_cast<MilkStorage*>(lstBuildings.front().get());
}

PathCellList MilkStorageArea::GetPathCells() {
    // Works on a copy, so the unloading point added below does not pile up in normalPath from trip
    // to trip.
    PathCellList route = normalPath;
    MilkStorage* storage = Storage();
    if (!storage) return route;
    PathCell* first = storage->uploadPath01.get();
    // The second point is the fallback even when it is in use itself. Nothing is reserved here;
    // the truck sets isUsed when it takes the route.
    route.emplace_back(first && !first->isUsed ? storage->uploadPath01 : storage->uploadPath02);
    return route;
}

MilkStorageTank* MilkStorageArea::GetMilkStorageTank() const {
    MilkStorage* storage = Storage();
    return storage ? storage->storageTank.get() : nullptr;
}
