/*
 * Turns stored milk into lumps and hands them out for transport. A pool's loop draws and pays for
 * a batch, its working routine fills the lump counters near the end of the work animation, and the
 * building books lumps against case places for each trip. Two counters carry this: the prepared
 * count falls when a trip is booked, the current count when the lumps are picked up at a put-up
 * point. A new batch waits for the current count to reach zero. The area at the end passes
 * forklift and camera questions on to its buildings.
 */
#include "new_factory/curd/milk_processing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/curd/moju.h"
#include "head_factory/station_units.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/curd/mixing_worker.h"
#include "new_factory/milk/milk_storage.h"
#include "new_factory/new_factory_areas.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Animator state names; Working also checks the work state by this name after starting it.
const char* const kWorkState = "Work";
const char* const kIdleState = "Idle";

// Scales speed units into multipliers: with the fallback of 0.01, a unit value of 150 gives 1.5.
float ZoomCount() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->zoomCount : 0.01f;
}

// Without the manager object the buff is 0, so a factor of 1 + buff leaves the income as it is.
float ManagerBuff(int directorId) {
    DirectorMgr* directors = DirectorMgr::Instance();
    return directors ? directors->GetDirectorBuff(directorId) : 0.0f;
}

}  // namespace

// ---- MilkMixingPool ----

void MilkMixingPool::InitValue(MilkProcessing* building) {
    processing = building;
    MainMgr* main = MainMgr::Instance();
    BAreaBase* storage = main ? main->GetArea(BAreaType::Storage) : nullptr;
    auto* milkStorage = dynamic_cast<MilkStorageArea*>(storage);
    // Only an area of the wrong type is logged. With no area at all the tank stays null, and
    // OnUpdate starts no cycle without a tank.
    if (storage && !milkStorage)
        eng::Log::Error("MilkMixingPool: the storage area is not the New Factory's milk storage");
    m_cStorageTank = milkStorage ? milkStorage->GetMilkStorageTank() : nullptr;
    // A pool becomes current again at every level change: one listener per point, or a pick-up would count
    // twice.
    if (!m_bListening) {
        for (const eng::Ref<PathCell>& point : lstPathPoints)
            if (PathCell* cell = point.get())
                cell->AddPathEvent(this, [this](const std::any& value) { ReduceMilkLumps(value); });
        m_bListening = true;
    }
    for (const eng::Ref<MixingWorker>& worker : lstWorkers)
        if (MixingWorker* live = worker.get()) live->InitValue();
    // Stays off for a plain initialisation; Unlock switches it on after calling this method, so
    // the order there matters.
    if (eng::GameObject* fx = unlockFx.get()) fx->SetActive(false);
    // 2 rows and 8 columns give 16 lumps. This has to be set before the grid is made and shown,
    // since both steps read the maximum.
    m_iMaxMilkLump = std::max(row, 1) * std::max(col, 0);
    m_iCurMilkLump = 0;
    m_iPrepareLump = 0;
    InitMilkLumps();
    UpdateLumpShow();
    // Set last, because OnUpdate waits for it before it reads the tank and the counters.
    m_bIsInit = true;
}

// Initialises a pool and gives it the batch taken over from the previous one. The counters are
// filled after InitValue, which sets them to zero. While those lumps are still there, the loop
// draws no new milk.
void MilkMixingPool::Unlock(int milkLumps, MilkProcessing* building) {
    InitValue(building);
    if (milkLumps > 0) {
        m_iCurMilkLump = milkLumps;
        m_iPrepareLump = milkLumps;
        UpdateLumpShow();
    }
    SetAcitive(true);
    if (eng::GameObject* fx = unlockFx.get()) fx->SetActive(true);
}

void MilkMixingPool::SetAcitive(bool active) {
    gameObject()->SetActive(active);
}

// The multiplier is applied to the base speed and not to the present one, so repeated calls don't
// add up. Cycle length follows from it, as Working is timed by the animation.
void MilkMixingPool::UpdateProcessSpeed(float mul, bool isUpgrade) {
    if (eng::Animator* machine = animator.get()) machine->SetSpeed(m_fBaseSpeed * mul);
    for (const eng::Ref<MixingWorker>& worker : lstWorkers)
        if (MixingWorker* live = worker.get()) live->UpdateSpeed(mul, isUpgrade);
}

// Null for an index without a point; TryGetWorkPath then refuses the trip.
PathCell* MilkMixingPool::GetPutUpPoint(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lstPathPoints.size()) return nullptr;
    return lstPathPoints[static_cast<std::size_t>(index)].get();
}

// Lowers only the prepared count. Booking 5 of 16 leaves 11 to book, while all 16 stay visible
// until the porter reaches the put-up point.
bool MilkMixingPool::PutUpPrepare(int num) {
    if (m_iPrepareLump < num) {
        eng::Log::Error("搅拌池牛奶块数量出错，请检查!");
        return false;
    }
    m_iPrepareLump -= num;
    return true;
}

// Runs when a put-up point reports a pick-up; a value that isn't an int is ignored. With 16 lumps
// present and 5 taken, 11 remain, and at zero the pool may start its next batch.
void MilkMixingPool::ReduceMilkLumps(const std::any& value) {
    const int* taken = std::any_cast<int>(&value);
    if (!taken) return;
    m_iCurMilkLump = std::clamp(m_iCurMilkLump - *taken, 0, m_iMaxMilkLump);
    UpdateLumpShow();
}

// Example with a maximum of 16: a finished pool with 12 lumps, 7 of them unbooked, returns 7 and
// keeps 5 for the porters on their way. A pool still processing returns 16.
int MilkMixingPool::GiveUpBatch() {
    const int batch = m_bIsProcessing ? m_iMaxMilkLump : m_iPrepareLump;
    // Needs the prepared count from before it is cleared on the next line.
    m_iCurMilkLump = std::max(0, m_iCurMilkLump - m_iPrepareLump);
    m_iPrepareLump = 0;
    m_bIsProcessing = false;
    m_eStatus = AStatus::Idle;
    UpdateLumpShow();
    return batch;
}

// Starts the loop on enabling, which can come before InitValue: UpdateBuilding shows the pool
// first and initialises it afterwards.
void MilkMixingPool::OnEnable() {
    BaseBehavior::OnEnable();
    StartCoroutine(OnUpdate());
}

// Polls about every 0.2 seconds for the moment when a new batch can start.
eng::Routine MilkMixingPool::OnUpdate() {
    while (!m_bIsInit) co_await eng::NextFrame();
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        MilkStorageTank* tank = m_cStorageTank.get();
        MilkProcessing* building = processing.get();
        // The count must be zero, so booked lumps that nobody has picked up yet still block the
        // next batch. The status check also holds it back until Working has returned the machine
        // to idle.
        if (m_eStatus == AStatus::Idle && m_iCurMilkLump == 0 && !m_bIsProcessing && tank && building &&
            tank->IsEnough(milkMixingCount)) {
            MainMgr* main = MainMgr::Instance();
            const double doubled = main && main->doubleAdsEffect() ? 2.0 : 1.0;
            // Keeps the running total with double income included: a cycle income of 100 adds 200
            // while the effect is on.
            m_dPaid += static_cast<double>(building->CycleIncome()) * doubled;
            building->EarnIncome(transform()->position() + eng::Vector3::up * 2.5f);
            // Adds up what the tank reports as drawn, not the amount asked for.
            m_lMilkDrawn += tank->GetMilk(milkMixingCount);
            ++m_lCycles;
            // The pay and the drawn milk reach the device together, or a kill would bring the milk back
            // to be drawn and paid again.
            if (main) main->SaveNow();
            StartCoroutine(Working());
        }
        co_await eng::WaitSeconds(0.2f);
    }
}

// Without an animator the answer is 1, beyond both time marks, so the waits in Working end at once
// instead of hanging.
float MilkMixingPool::PlayedTime() const {
    const eng::Animator* machine = animator.get();
    return machine ? machine->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

// Plays one batch through. The animation's progress, not a clock, decides when workers are cued,
// when lumps appear and when porters may book.
eng::Routine MilkMixingPool::Working() {
    m_bIsProcessing = true;
    m_eStatus = AStatus::Work;
    if (eng::Animator* machine = animator.get()) machine->Play(kWorkState);
    if (MixingWorker* first = lstWorkers.empty() ? nullptr : lstWorkers.front().get())
        first->StartOperation();
    // Gives the animator a frame to enter the work state, so the progress read below belongs to
    // that state.
    co_await eng::NextFrame();
    if (const eng::Animator* machine = animator.get();
        machine && !machine->GetCurrentAnimatorStateInfo(0).IsName(kWorkState))
        eng::Log::Warning("动画还没播放");
    // These flags make each cue fire once, although the loop runs every frame.
    bool mixing = false;
    bool cutting = false;
    // Stirring is cued past 0.05 and cutting past 0.5. If one long frame passes both marks,
    // stirring is still cued first.
    while (PlayedTime() < kLumpsAt) {
        const float t = PlayedTime();
        if (!mixing && t > 0.05f) {
            mixing = true;
            WorkerMixing();
        }
        if (!cutting && t > 0.5f) {
            cutting = true;
            WorkerCutting();
        }
        co_await eng::NextFrame();
    }
    // The lumps are visible from here on, but the building refuses trips while m_bIsProcessing is
    // set, so none is booked before the animation is nearly over.
    m_iCurMilkLump = m_iMaxMilkLump;
    m_iPrepareLump = m_iMaxMilkLump;
    UpdateLumpShow();
    while (PlayedTime() < kDoneAt) co_await eng::NextFrame();
    // Opens the pool for booking. The status stays at Work for another half second, so no new
    // batch can start before the idle state plays.
    m_bIsProcessing = false;
    co_await eng::WaitSeconds(0.5f);
    if (eng::Animator* machine = animator.get()) machine->Play(kIdleState);
    m_eStatus = AStatus::Idle;
}

// With isStartWorker off the pool still makes its lumps; only the workers' stirring and cutting
// are left out.
void MilkMixingPool::WorkerMixing() {
    if (!isStartWorker) return;
    for (const eng::Ref<MixingWorker>& worker : lstWorkers)
        if (MixingWorker* live = worker.get()) live->StartMixing();
}

void MilkMixingPool::WorkerCutting() {
    if (!isStartWorker) return;
    for (const eng::Ref<MixingWorker>& worker : lstWorkers)
        if (MixingWorker* live = worker.get()) live->StartCutting();
}

// Fills a line of `row` places along z, then steps along negative x. With 2 per line, index 5 lies
// 2 steps along x and 1 along z from the template.
eng::Vector3 MilkMixingPool::GetOffsetPosition(int index) const {
    const int perLine = std::max(row, 1);
    const eng::GameObject* first = lumpTemplate.get();
    const eng::Vector3 base = first ? first->transform()->localPosition() : eng::Vector3::zero;
    return base + eng::Vector3(-offset.x * static_cast<float>(index / perLine), 0.0f,
                               offset.y * static_cast<float>(index % perLine));
}

void MilkMixingPool::InitMilkLumps() {
    // The grid is made once; a pool that becomes current again keeps it.
    if (m_bLumpsMade) return;
    // Also set when nothing can be copied, so the attempt isn't repeated at a later
    // initialisation.
    m_bLumpsMade = true;
    eng::Transform* parent = milkLumps.get();
    if (!parent || !lumpCopy) return;
    // Starts at 1 because the template itself holds place 0: a maximum of 16 needs 15 copies.
    for (int i = 1; i < m_iMaxMilkLump; ++i)
        if (eng::GameObject* lump = eng::Instantiate(lumpCopy, parent))
            lump->transform()->SetLocalPosition(GetOffsetPosition(i));
}

void MilkMixingPool::UpdateLumpShow() {
    eng::Transform* parent = milkLumps.get();
    if (!parent) return;
    // Limits the loop to children that exist, as copies may not have been made.
    const std::size_t models =
        std::min(parent->childCount(), static_cast<std::size_t>(std::max(m_iMaxMilkLump, 0)));
    // Lumps vanish from the front of the child list. With a maximum of 16 and 5 left, children 11
    // to 15 stay visible.
    for (std::size_t i = 0; i < models; ++i)
        parent->GetChild(i)->gameObject()->SetActive(m_iMaxMilkLump - 1 - static_cast<int>(i) <
                                                     m_iCurMilkLump);
}

// ---- MilkProcessing ----

void MilkProcessing::InitShow() {
    // Porter i walks exit point i and each pool's put-up point i.
    std::size_t points = lstOutPoint.size();
    // The shortest list sets the limit: 3 exits and a pool with 2 put-up points serve 2 porters.
    for (const eng::Ref<MilkMixingPool>& pool : lstMixingPools)
        if (pool) points = std::min(points, pool->lstPathPoints.size());
    if (lstPorter.size() > points)
        eng::Log::Error("MilkProcessing: " + std::to_string(lstPorter.size()) + " porters but only " +
                        std::to_string(points) + " exit and put-up points; the others get no trips");
    for (const eng::Ref<MilkTransportCase>& item : lstTransportCases)
        if (MilkTransportCase* live = item.get()) live->InitValue();
    for (std::size_t i = 0; i < lstPorter.size(); ++i)
        if (MilkPorter* porter = lstPorter[i].get()) porter->InitValue(this, static_cast<int>(i));
    if (IsUnlock()) UnlockStatus(true);
}

// Applies a level without the camera move or a batch takeover. Levels count from 1, so level 3
// selects pool index 2; a level without a pool leaves the current one in place.
void MilkProcessing::UpdateBuilding(int id, int level) {
    (void)id;
    if (level >= 1 && lstMixingPools.size() >= static_cast<std::size_t>(level)) {
        for (std::size_t i = 0; i < lstMixingPools.size(); ++i)
            if (MilkMixingPool* pool = lstMixingPools[i].get())
                pool->SetAcitive(static_cast<int>(i) + 1 == level);
        m_cCurMixingPool = lstMixingPools[static_cast<std::size_t>(level - 1)];
        if (MilkMixingPool* pool = m_cCurMixingPool.get()) pool->InitValue(this);
    }
    ReportMission(MCType::UpgradeProcessing, level);
}

void MilkProcessing::UpgradeBuilding(int id, int level) {
    (void)id;
    // The pool change is passed as a callback, with the level copied into it.
    UpgradeCameraAni(MCType::UpgradeProcessing, BAreaType::Processing, buildingID, [this, level] {
        if (level >= 1 && lstMixingPools.size() >= static_cast<std::size_t>(level)) {
            MilkMixingPool* old = m_cCurMixingPool.get();
            MilkMixingPool* next = lstMixingPools[static_cast<std::size_t>(level - 1)].get();
            // Without this check, a pool that is already current would give up its batch and be
            // initialised again.
            if (next && next != old) {
                // The old pool must give up its batch before the new one is unlocked with it, so
                // paid milk isn't lost.
                const int batch = old ? old->GiveUpBatch() : 0;
                next->Unlock(batch, this);
                // Unlock sets no speed. Passing false keeps the workers from showing the upgrade
                // effect.
                next->UpdateProcessSpeed(GetUnitLvValue(BUnitType::ProgressingSpeed) * ZoomCount(), false);
                if (old) old->SetAcitive(false);
                m_cCurMixingPool = next;
            }
        }
        ReportMission(MCType::UpgradeProcessing, level);
        SDKLog::SendMsgs(BuildingName, 0, level);
    });
}

// Shared by loading and upgrading; other unit types are ignored. Income needs no push here,
// because CycleIncome reads the unit's value whenever it is called.
void MilkProcessing::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type != BUnitType::ProgressingSpeed && type != BUnitType::ProcessingIncome) return;
    if (type == BUnitType::ProgressingSpeed) {
        const float mul = GetUnitLvValue(type) * ZoomCount();
        // Hidden pools get the speed too, not just the current one.
        for (const eng::Ref<MilkMixingPool>& pool : lstMixingPools)
            if (MilkMixingPool* live = pool.get()) live->UpdateProcessSpeed(mul, isUpgrade);
        for (const eng::Ref<MilkPorter>& porter : lstPorter)
            if (MilkPorter* live = porter.get()) live->UpdateSpeed(mul, isUpgrade);
    }
    if (isUpgrade) ShowUpgradeBoxFx({10.0f, 3.0f, 4.0f}, eng::Vector3::zero);
    ReportMission(type == BUnitType::ProgressingSpeed ? MCType::UpgradeProcessingSpeed
                                                      : MCType::UpgradeProcessingEquipment,
                  level);
}

void MilkProcessing::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void MilkProcessing::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void MilkProcessing::Unlock(int id) {
    (void)id;
    if (!IsUnlock()) {
        ShowUnlockSmokeFx({5.0f, 5.0f, 5.0f}, eng::Vector3::zero);
        // Counts before UnlockStatus, while this building is still locked, hence the 1 added
        // below: with two others unlocked, the mission gets 3.
        int unlocked = 0;
        if (BAreaBase* owner = area.get())
            for (const eng::Ref<BuildingBase>& building : owner->lstBuildings)
                if (BuildingBase* live = building.get(); live && live->IsUnlock()) ++unlocked;
        ReportMission(MCType::UnlockProcessing, 1 + unlocked);
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    UnlockStatus(true);
    SaveUnlock();
    SDKLog::SendMsgs(BuildingName, 0, 1);
}

// For a unit value of 200, a ratio of 1.5 and a buff of 0.2 this gives 360. A missing manager
// object counts as ratio 1 or buff 0.
float MilkProcessing::CycleIncome() {
    const MainMgr* main = MainMgr::Instance();
    DirectorMgr* directors = DirectorMgr::Instance();
    const float buff =
        directors ? directors->GetDirectorBuff(directors->GetBuildingDirectorID(buildingID, 1)) : 0.0f;
    return GetUnitLvValue(BUnitType::ProcessingIncome) * (main ? main->processIncomeRatio : 1.0f) *
           (1.0f + buff);
}

void MilkProcessing::EarnIncome(eng::Vector3 position) {
    if (MainMgr* main = MainMgr::Instance())
        main->AddSceneRescoure(position, ResourcesType::Money, CycleIncome(), "processing_tip");
}

// Estimates from unit values instead of counting payments. An income of 200, a multiplier of 1, a
// buff of 0.5 and a cycle of 20 seconds give 900 a minute.
float MilkProcessing::GetIcomeOneMin() {
    if (!IsUnlock()) return 0.0f;
    // The manager named like the building's object ("Processing1" is manager 4); none for another name.
    const std::optional<DirIDToArea> manager = eng::EnumParse<DirIDToArea>(gameObject()->name());
    const float buff = manager ? ManagerBuff(static_cast<int>(*manager)) : 0.0f;
    const float seconds = moju::CycleSeconds(GetUnitLvValue(BUnitType::ProgressingSpeed));
    return GetUnitLvValue(BUnitType::ProcessingIncome) * GetUnitLvMutiply(BUnitType::ProcessingIncome) *
           (1.0f + buff) / seconds * 60.0f;
}

float MilkProcessing::GetNeedMilk() {
    const MilkMixingPool* pool = m_cCurMixingPool.get();
    return pool ? static_cast<float>(pool->milkMixingCount) : 0.0f;
}

bool MilkProcessing::IsHasMilkLump() {
    const MilkMixingPool* pool = m_cCurMixingPool.get();
    return pool && pool->IsHasPrepareMilkLump();
}

// Makes every check before it books anything, so a refusal leaves pool and case untouched and
// `booked` at 0.
bool MilkProcessing::TryGetWorkPath(int index, int workValue, int& booked, PathCellList& putUpPath,
                                    PathCellList& putDownPath) {
    booked = 0;
    MilkMixingPool* pool = m_cCurMixingPool.get();
    if (!pool || pool->m_iPrepareLump <= 0 || pool->m_bIsProcessing) return false;
    PathCell* exit = index >= 0 && static_cast<std::size_t>(index) < lstOutPoint.size()
                         ? lstOutPoint[static_cast<std::size_t>(index)].get()
                         : nullptr;
    PathCell* putUp = pool->GetPutUpPoint(index);
    if (!exit || !putUp) return false;
    // The chosen case is kept between calls, so trips fill one case before the next is looked for.
    if (!m_cNotFullCase) {
        for (const eng::Ref<MilkTransportCase>& item : lstTransportCases)
            if (MilkTransportCase* live = item.get(); live && !live->IsPrepareFull() && live->HasCase()) {
                m_cNotFullCase = live;
                break;
            }
    }
    MilkTransportCase* target = m_cNotFullCase.get();
    if (!target || !target->porterPoint) return false;
    // Only what is unbooked in both the pool and the case: a porter never carries lumps from nothing.
    const int amount = std::min({workValue, pool->m_iPrepareLump, target->FreePrepare()});
    // A porter who can carry 4, with 3 lumps unbooked and 6 places free, gets 3.
    if (amount <= 0) return false;
    target->PutDonwPrepare(amount);
    // Can't fail here, since the amount is no larger than the prepared count.
    pool->PutUpPrepare(amount);
    // Let go once fully booked, even though lumps are still on their way; the next request then
    // searches again.
    if (target->IsPrepareFull()) m_cNotFullCase = nullptr;
    booked = amount;
    // Both routes pass the porter's own exit point, once going in to the pool and once coming out
    // to the case.
    putUpPath = {eng::Ref<PathCell>(exit), eng::Ref<PathCell>(putUp)};
    putDownPath = {eng::Ref<PathCell>(exit), target->porterPoint};
    return true;
}

// Goes by lumps actually put in, so a case that is only fully booked isn't offered. Points already
// in use are skipped, and `point` is left alone when nothing is found.
bool MilkProcessing::TryGetFullCasesPoint(PathCell*& point) {
    for (const eng::Ref<MilkTransportCase>& item : lstTransportCases) {
        MilkTransportCase* live = item.get();
        PathCell* truck = live ? live->truckPoint.get() : nullptr;
        if (truck && live->IsFull() && live->HasCase() && !truck->isUsed) {
            point = truck;
            return true;
        }
    }
    return false;
}

// Offers a place whose case is gone and whose count is no longer full.
bool MilkProcessing::TryGetNullCasesPoint(PathCell*& point) {
    for (const eng::Ref<MilkTransportCase>& item : lstTransportCases) {
        MilkTransportCase* live = item.get();
        PathCell* truck = live ? live->truckPoint.get() : nullptr;
        if (truck && !live->IsFull() && !live->HasCase() && !truck->isUsed) {
            point = truck;
            return true;
        }
    }
    return false;
}

// ---- MilkProcessingArea ----

bool MilkProcessingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    if (building) building->TryGetUpgradeCameraValue(position, orthographicSize);
    // Added to the building's own camera values: a size of 8 becomes 11.
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize += 3.0f;
    return building != nullptr;
}

// Returns true in every case; the camera values are handed on for setting only when a target
// building is found.
bool MilkProcessingArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    if (lstBuildings.empty()) return true;
    BuildingBase* target = nullptr;
    if (task == MCType::UnlockProcessing) {
        for (const eng::Ref<BuildingBase>& building : lstBuildings)
            if (BuildingBase* live = building.get(); live && !live->IsUnlock()) {
                target = live;
                break;
            }
        if (!target) return true;
    } else {
        // The first building stays the target if the task has no unit or no unlocked building has
        // a level above 0.
        target = lstBuildings.front().get();
        const MissionMgr* missions = MissionMgr::Instance();
        const auto unit = missions ? missions->dicBuildingMission.find(task)
                                   : std::map<MCType, BUnitType>::const_iterator{};
        if (missions && unit != missions->dicBuildingMission.end()) {
            int best = 0;
            // Picks the highest level, and the earlier building on a tie: levels 3, 5 and 5 choose
            // the second.
            for (const eng::Ref<BuildingBase>& building : lstBuildings)
                if (BuildingBase* live = building.get();
                    live && live->IsUnlock() && live->GetUnitLv(unit->second) > best) {
                    best = live->GetUnitLv(unit->second);
                    target = live;
                }
        }
    }
    if (target) GuideToBuilding(task, target->buildingID, position, orthographicSize);
    return true;
}

// Asks the buildings in list order and stops at the first hit; the cast passes over other building
// types.
bool MilkProcessingArea::TryGetFullCasesPoint(PathCell*& point) {
    for (const eng::Ref<BuildingBase>& building : lstBuildings)
        if (auto* processing = dynamic_cast<MilkProcessing*>(building.get());
            processing && processing->TryGetFullCasesPoint(point))
            return true;
    return false;
}

bool MilkProcessingArea::TryGetNullCasesPoint(PathCell*& point) {
    for (const eng::Ref<BuildingBase>& building : lstBuildings)
        if (auto* processing = dynamic_cast<MilkProcessing*>(building.get());
            processing && processing->TryGetNullCasesPoint(point))
            return true;
    return false;
}
