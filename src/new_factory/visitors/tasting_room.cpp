/*
 * Runs the tasting room: receptionists and chefs serve queued visitors, and each finished service
 * brings in money. A visitor asks the room for a route, which picks a random worker of the current
 * stage; the event at the route's last point puts the visitor in that worker's queue, and the
 * Serve coroutine works through it. The building level chooses the stage and with it the workers
 * on duty, while the units set service time and income. Opening takes two steps, Unlock for the
 * construction countdown and Unlocked for its end, with two saved tags recording how far it has
 * got.
 */
#include "new_factory/visitors/tasting_room.h"

#include <algorithm>
#include <any>
#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buiding_manager.h"
#include "economy/unlock_buidlging_tips.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/station_units.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/visitors/visitor.h"
#include "publisher/analytics/sdk_log.h"

namespace {

constexpr float kPayHeight = 2.5f;
// A receptionist's tip is this part of the tasting income: 5 for an income of 100, before the
// income ratio.
constexpr float kTipShare = 0.05f;

std::string UnlockTag() {
    return SaveTags::GetBUnlockTag(BAreaType::Tasting, TastingRoom::kBuildingId);
}

std::string ConstructionTag() {
    return SaveTags::ConstructionTag("Tasting");
}

float UnitValue(int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Tasting, unitDataId);
    // A unit without a current row counts as 0, which GetIcomeOneMin and Serve both handle.
    return row ? row->value : 0.0f;
}

float IncomeRatio() {
    const MainMgr* main = MainMgr::Instance();
    // Falls back to 1, so that a missing manager leaves amounts unchanged instead of making them
    // 0.
    return main ? main->processIncomeRatio : 1.0f;
}

void Pay(eng::Vector3 position, float amount, std::string_view channel) {
    if (MainMgr* main = MainMgr::Instance())
        main->AddSceneRescoure(position + eng::Vector3::up * kPayHeight, ResourcesType::Money, amount,
                               channel);
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

template <typename Worker>
PathCellList Pick(const std::vector<eng::Ref<Worker>>& workers, int& receiveTag) {
    // The tag starts at -1, which goes together with an empty route when nobody can be picked.
    receiveTag = -1;
    if (workers.empty()) return {};
    const int index = eng::Random::Range(0, static_cast<int>(workers.size()));
    Worker* worker = workers[static_cast<std::size_t>(index)].get();
    if (!worker || worker->lstReceive.empty()) return {};
    // Tags count from 1: the worker at index 2 gets tag 3.
    receiveTag = index + 1;
    // The promise is made at the choice, before the visitor has walked to the desk. It lets a
    // worker who is to retire know that someone is still coming.
    worker->Promise();
    return worker->lstReceive;
}

}  // namespace

// ---- workers ----

void TastingWorker::InitValue(TastingRoom* room) {
    StartInit();
    m_cTastingRoom = room;
    // Visitors report at the last point of the receive route. The event carries a std::any, and
    // the pointer form of any_cast gives null for another type, so such a value is ignored.
    if (!lstReceive.empty())
        if (PathCell* desk = lstReceive.back().get())
            desk->AddPathEvent(this, OwnedEvent<const std::any&>::Callback([this](const std::any& value) {
                                   if (const auto* visitor = std::any_cast<Visitor*>(&value)) Queue(*visitor);
                               }));
    SetShown(canvasObject, false);
}

void TastingWorker::UpdateTime(float time, bool isUpgrade) {
    // Serve reads the duration again each frame, so a new time also applies to a service that is
    // already running.
    m_fDuration = time;
    if (isUpgrade && m_bIsUnlock) ShowUpgradeBoxFx({1.0f, 1.0f, 1.0f});
}

void TastingWorker::OnEnable() {
    Actor::OnEnable();
    // A service cut short by hiding starts again from the beginning.
    if (m_bIsInReception) {
        // The interrupted visitor goes back to the front and so keeps the turn. The flag has to be
        // cleared as well, or Serve would wait for ever without taking anyone.
        if (m_cCurVisitor) queueVisitors.push_front(m_cCurVisitor);
        m_cCurVisitor = {};
        m_bIsInReception = false;
    }
    // Each time the worker is enabled the loop starts anew, which is why the state above is put
    // right first.
    StartCoroutine("Serve", Serve());
}

void TastingWorker::Queue(Visitor* visitor) {
    if (visitor) queueVisitors.emplace_back(visitor);
}

// Sends the worker off duty. With work left it just sets a flag, and Serve calls this again after
// the last service.
void TastingWorker::Retire() {
    if (HasWork()) {
        m_bIsRetiring = true;
        return;
    }
    m_bIsRetiring = false;
    UpdateActive(false, false);
}

// The worker's endless loop: take the next visitor, fill the bar, release the visitor, collect the
// money. It ends by itself just when a retiring worker has nothing left to do.
eng::Routine TastingWorker::Serve() {
    co_await eng::WaitSeconds(0.2f);
    while (true) {
        if (!m_bIsInReception && !queueVisitors.empty()) {
            m_cCurVisitor = queueVisitors.front();
            queueVisitors.pop_front();
            m_bIsInReception = true;
            SetShown(canvasObject, true);
            float timer = 0.0f;
            // With a duration of 0 the loop is not entered, so the division below does not happen.
            // With 2 s, the bar stands at 0.25 after 0.5 s.
            while (!(timer >= m_fDuration)) {
                timer += eng::Time::deltaTime();
                if (eng::Image* bar = progress.get()) bar->SetFillAmount(timer / m_fDuration);
                co_await eng::NextFrame();
            }
            SetShown(canvasObject, false);
            if (eng::Image* bar = progress.get()) bar->SetFillAmount(0.0f);
            // The visitor may have gone during the service, so the Ref is read again. The payment
            // below is made in either case.
            if (Visitor* visitor = m_cCurVisitor.get()) Release(*visitor);
            m_cCurVisitor = {};
            Pay();
            m_bIsInReception = false;
            // One finished service settles one promise. The count stops at 0, so a visitor who was
            // queued without a promise cannot push it below.
            m_iPromised = std::max(m_iPromised - 1, 0);
            // Tested after the flag and the count have been updated, so that the service just
            // finished no longer stands in the way of retiring.
            if (m_bIsRetiring && !HasWork()) {
                Retire();
                co_return;
            }
            // Goes straight to the next visitor; the frame wait below is for an empty queue.
            continue;
        }
        co_await eng::NextFrame();
    }
}

// Release and Pay are the two steps in which the kinds of worker differ. A receptionist ends the
// visitor's reception and earns the tip.
void Receptionist::Release(Visitor& visitor) {
    visitor.ReceivedEnd();
}

void Receptionist::Pay() {
    if (TastingRoom* room = m_cTastingRoom.get()) room->EarnTip(transform()->position());
}

// A chef ends the visitor's tasting and earns the full income.
void Chef::Release(Visitor& visitor) {
    visitor.TastingEnd();
}

void Chef::Pay() {
    if (TastingRoom* room = m_cTastingRoom.get()) room->EarnIncome(transform()->position());
}

// ---- stages ----

void TastingMsg::InitValue() {
    for (const eng::Ref<Chef>& chef : lstTastChefs)
        if (Chef* worker = chef.get()) {
            // StayOn comes before the worker is shown, because a worker of this stage may still be
            // marked to retire from an earlier change of stage.
            worker->StayOn();
            worker->UpdateActive(true, false);
        }
    for (const eng::Ref<Receptionist>& receptionist : lstReceptionists)
        if (Receptionist* worker = receptionist.get()) {
            worker->StayOn();
            worker->UpdateActive(true, false);
        }
}

PathCellList TastingMsg::GetReceivePoints(int& receiveTag) {
    return Pick(lstReceptionists, receiveTag);
}

PathCellList TastingMsg::GetChefPoints(int& receiveTag) {
    return Pick(lstTastChefs, receiveTag);
}

// Compares addresses in both lists, so a worker shared by two stages is found in each and stays on
// duty when the level changes.
bool TastingMsg::Has(const TastingWorker* worker) const {
    return std::any_of(lstTastChefs.begin(), lstTastChefs.end(),
                       [worker](const eng::Ref<Chef>& c) { return c.get() == worker; }) ||
           std::any_of(lstReceptionists.begin(), lstReceptionists.end(),
                       [worker](const eng::Ref<Receptionist>& r) { return r.get() == worker; });
}

// ---- the room ----

bool TastingRoom::IsConstructing() {
    return DataMgr::GetInt(ConstructionTag(), 0) == 1;
}

bool TastingRoom::IsUnlock() {
    // The tag reads 1 for 0.1 s after the construction starts; a save made then must not open the room.
    return BuildingBase::IsUnlock() && !IsConstructing();
}

void TastingRoom::InitShow() {
    GetName();
    // Workers start hidden, whatever stage they belong to. UpdateBuilding later brings out those
    // of the stage it shows.
    for (const eng::Ref<Chef>& chef : lstChefs)
        if (Chef* worker = chef.get()) {
            worker->UpdateActive(false, false);
            worker->InitValue(this);
        }
    for (const eng::Ref<Receptionist>& receptionist : lstReceptionists)
        if (Receptionist* worker = receptionist.get()) {
            worker->UpdateActive(false, false);
            worker->InitValue(this);
        }
    if (IsUnlock()) UnlockStatus(true);
    // A construction that was running at the last save is started again, which brings back its
    // countdown. This and the line above exclude each other, since IsUnlock is false during
    // construction.
    if (IsConstructing()) Unlock(0);
}

// Starts the construction; the room itself opens in Unlocked, which the countdown calls at its
// end.
void TastingRoom::Unlock(int id) {
    (void)id;
    GameSceneManager* scene = GameSceneManager::Instance();
    UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr;
    eng::Ref<TastingRoom> self(this);
    if (countdowns && buildCanvasTrans)
        countdowns->CreatUnlockCanvas(
            buildCanvasTrans.get(),
            [self] {
                if (TastingRoom* room = self.get()) room->Unlocked();
            },
            BuildingName, UnlockBuildingType::Tasting);
    else
        eng::Log::Error("TastingRoom: no construction countdown can be made");
    // From here on IsUnlock answers false even though the unlock tag is set on the next line.
    DataMgr::SetInt(ConstructionTag(), 1);
    DataMgr::SetInt(UnlockTag(), 1);
    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Tasting, kBuildingId, true);
    // The colliders of both sites are switched off, because the parking lot opens together with
    // this room.
    if (eng::BoxCollider* room = boxCollider.get()) room->SetEnabled(false);
    if (eng::BoxCollider* lot = boxCollider_parking.get()) lot->SetEnabled(false);
    for (const eng::Ref<eng::GameObject>& object : hideObjs) SetShown(object, false);
    // A countdown that ended within the 0.1 s has set the tag for good.
    Timer::DelayTimer(this, 0.1f, [] {
        if (IsConstructing()) DataMgr::SetInt(UnlockTag(), 0);
    });
}

void TastingRoom::Unlocked() {
    // Has to be asked while the construction tag is still set. If that tag were cleared first and
    // the unlock tag still read 1, the room would count as open and the parking lot would not be
    // unlocked.
    if (!IsUnlock()) {
        ShowUnlockSmokeFx({4.0f, 4.0f, 4.0f}, {0.0f, 3.0f, -6.0f});
        ShowUnlockSmokeFx({6.0f, 6.0f, 6.0f}, {0.0f, 3.0f, 6.0f});
        if (MainMgr* main = MainMgr::Instance())
            if (BAreaBase* parking = main->GetArea(BAreaType::Parking))
                parking->UnlockBuilding(kParkingBuildingId);
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    }
    DataMgr::SetInt(ConstructionTag(), 0);
    GameSceneManager* scene = GameSceneManager::Instance();
    if (UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr)
        countdowns->RemoveUnlockCanvas(buildCanvasTrans.get());
    DataMgr::SetInt(UnlockTag(), 1);
    // Counted after both tags are written, so this room is included in the number reported.
    int unlocked = 0;
    if (BAreaBase* owner = area.get())
        for (const eng::Ref<BuildingBase>& entry : owner->lstBuildings)
            if (BuildingBase* building = entry.get(); building && building->IsUnlock()) ++unlocked;
    ReportMission(MCType::UnlockTasting, unlocked);
    UnlockStatus(true);
    SaveUnlock();
    SDKLog::SendMsgs("Tasting", 0, 1);
    // Saved at the end, so that the cleared construction tag and the unlock reach the save
    // together.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void TastingRoom::ApplyUnit(int unitDataId, int level, bool isUpgrade) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type == BUnitType::TastingSpeed) {
        const float seconds = UnitValue(unitDataId);
        // The time goes to the workers of each stage, hidden ones included, so that a later stage
        // starts with the right speed.
        for (const eng::Ref<Chef>& chef : lstChefs)
            if (Chef* worker = chef.get()) worker->UpdateTime(seconds, isUpgrade);
        for (const eng::Ref<Receptionist>& receptionist : lstReceptionists)
            if (Receptionist* worker = receptionist.get()) worker->UpdateTime(seconds, isUpgrade);
        ReportMission(MCType::UpgradeTastingSpeed, level);
    } else if (type == BUnitType::TastingIncome) {
        ReportMission(MCType::UpgradeTastingEnvironment, level);
        if (isUpgrade) ShowUpgradeBoxFx({10.0f, 3.0f, 20.0f}, eng::Vector3::zero);
    }
}

void TastingRoom::UpdateUnit(int unitDataId, int level) {
    ApplyUnit(unitDataId, level, false);
}

void TastingRoom::UpgradeUnit(int unitDataId, int level) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ApplyUnit(unitDataId, level, true);
}

void TastingRoom::UpdateBuilding(int id, int level) {
    (void)id;
    if (!lstLvMsgs.empty()) {
        // Levels count from 1 and stages from 0, limited to the stages there are: with 3 stages,
        // level 1 shows index 0 and level 5 shows index 2.
        const int shown = std::clamp(level - 1, 0, static_cast<int>(lstLvMsgs.size()) - 1);
        TastingMsg* stage = lstLvMsgs[static_cast<std::size_t>(shown)].get();
        for (const eng::Ref<TastingMsg>& entry : lstLvMsgs)
            if (TastingMsg* other = entry.get()) other->gameObject()->SetActive(other == stage);
        // Workers of another stage serve whoever chose them before they leave: nobody waits for good.
        for (const eng::Ref<Chef>& chef : lstChefs)
            if (Chef* worker = chef.get(); worker && !(stage && stage->Has(worker))) worker->Retire();
        // Receptionists follow the same rule as the chefs: those in the new stage's lists are left
        // alone, the others retire.
        for (const eng::Ref<Receptionist>& receptionist : lstReceptionists)
            if (Receptionist* worker = receptionist.get(); worker && !(stage && stage->Has(worker)))
                worker->Retire();
        // New visitors choose from this stage from now on, so retiring workers get no new
        // promises.
        m_cCurLvMsg = stage;
        if (stage) stage->InitValue();
    }
    ReportMission(MCType::UpgradeTasting, level);
}

void TastingRoom::UpgradeBuilding(int id, int level) {
    eng::Ref<TastingRoom> self(this);
    // The level changes in the callback handed to the camera move. The Ref is checked there, as
    // the room may be gone by then.
    UpgradeCameraAni(MCType::UpgradeTasting, BAreaType::Tasting, id, [self, id, level] {
        TastingRoom* room = self.get();
        if (!room) return;
        room->UpdateBuilding(id, level);
        room->ShowUnlockSmokeFx({4.0f, 4.0f, 4.0f}, {0.0f, 0.5f, -6.0f});
        room->ShowUnlockSmokeFx({6.0f, 6.0f, 6.0f}, {0.0f, 0.5f, 6.0f});
        SDKLog::SendMsgs(room->BuildingName, 0, level);
    });
}

// The first stop of a visit. On failure the route is empty and the tag is -1, so a caller has to
// check before walking.
PathCellList TastingRoom::GetGuestPoints(int& receiveTag) {
    receiveTag = -1;
    TastingMsg* stage = m_cCurLvMsg.get();
    PathCellList route = stage ? stage->GetReceivePoints(receiveTag) : PathCellList{};
    if (route.empty()) eng::Log::Error("TastingRoom: the current stage has no receptionist");
    return route;
}

// The second stop, chosen independently of the first: a visitor may get receptionist 1 and chef 3.
PathCellList TastingRoom::GetTastPoints(int& receiveTag) {
    receiveTag = -1;
    TastingMsg* stage = m_cCurLvMsg.get();
    PathCellList route = stage ? stage->GetChefPoints(receiveTag) : PathCellList{};
    if (route.empty()) eng::Log::Error("TastingRoom: the current stage has no chef");
    return route;
}

float TastingRoom::TastingIncome() const {
    return UnitValue(kIncomeData);
}

void TastingRoom::EarnIncome(eng::Vector3 position) {
    float buff = 0.0f;
    if (DirectorMgr* directors = DirectorMgr::Instance())
        buff = directors->GetDirectorBuff(directors->GetBuildingDirectorID(buildingID, 1));
    // The director's bonus is added to 1: an income of 100 with a ratio of 2 and a bonus of 0.5
    // pays 300.
    Pay(position, TastingIncome() * IncomeRatio() * (1.0f + buff), "tast_chef");
}

void TastingRoom::EarnTip(eng::Vector3 position) {
    // The director's bonus is not part of the tip: an income of 100 with a ratio of 2 gives 100 *
    // 0.05 * 2 = 10.
    Pay(position, TastingIncome() * kTipShare * IncomeRatio(), "tast_receptionist");
}

float TastingRoom::GetIcomeOneMin() {
    if (!IsInitValue() || !IsUnlock()) return 0.0f;
    // Twice the service time, since a visitor is served by a receptionist and then by a chef, who
    // share one duration. At 3 s each and an income of 60 this gives 60 / 6 * 60 = 600 a minute,
    // without tips, ratio or bonus.
    const float seconds = 2.0f * UnitValue(kSpeedData);
    // A service of no time has no rate to give: nothing a minute rather than dividing by zero.
    if (!(seconds > 0.0f)) return 0.0f;
    return TastingIncome() / seconds * 60.0f;
}

// ---- the area ----

TastingRoom* CheeseTastingArea::GetTastingRoom() {
    // The room is expected as the first building of the area. An empty list or a building of
    // another type gives null.
    BuildingBase* first = lstBuildings.empty() ? nullptr : lstBuildings.front().get();
    return dynamic_cast<TastingRoom*>(first);
}

bool CheeseTastingArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    if (!building || !building->TryGetUpgradeCameraValue(position, orthographicSize)) return false;
    // Shifts the building's own view and moves it closer: (10, 0, 10) at size 20 becomes (5, 0,
    // 15) at size 17.
    position += eng::Vector3(-5.0f, 0.0f, 5.0f);
    orthographicSize -= 3.0f;
    return true;
}
