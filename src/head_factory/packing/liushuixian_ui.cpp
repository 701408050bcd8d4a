/*
 * Turns the packing line's levels into what the scene shows and uses: speeds, visible rooms, store
 * capacity, path height and income. UpdateUnit and UpdateBuilding apply a level; UpgradeUnit and
 * UpgradeBuilding add the effects of a fresh upgrade and then go through the same two methods. The
 * speeds are products with the base speeds that InitShow reads, so the speed unit has to be
 * applied after InitShow, or the result is 0.
 */
#include "head_factory/packing/liushuixian_ui.h"

#include <cstddef>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/nav/path_curve.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/packing/xiangzi.h"
#include "head_factory/station_units.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Gives null for an index outside the list as well as for an empty entry, so callers need one
// check only.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Local positions of the goods path for building levels 1 to 3 and for 4 and 5; they differ in
// height alone.
const eng::Vector3 kLowPath{0.0f, -1.193391f, -2.93f};
const eng::Vector3 kHighPath{0.0f, -0.1f, -2.93f};

}  // namespace

// A unit without level data counts as 0. For the speed unit this makes the conveyor speeds 0,
// which PutOnConveyor takes as leaving the goods' own speed alone.
float liushuixianUI::UnitValue(int dataId) const {
    const std::optional<UnitLevelMsg> msg = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Packing, dataId);
    return msg ? msg->value : 0.0f;
}

float liushuixianUI::GetIncome() {
    return UnitValue(kIncomeUnit) * BUpgradeCtrl::GetMutiply(BAreaType::Packing, kIncomeUnit);
}

// With a unit value of 2, a zoom factor of 0.01 and a base speed of 100, UpdateUnit ends at 2 x
// 0.01 x 100 = 2.
float liushuixianUI::GetSpeed() {
    const MainMgr* main = MainMgr::Instance();
    return UnitValue(kSpeedUnit) * (main ? main->zoomCount : 0.01f);
}

// A missing manager object leaves its factor at 1. For example, an income of 10 with the double
// effect, a buff of 0.5 and a multiplier of 0.2 gives 10 x 2 x 1.5 x 1.2 = 36.
float liushuixianUI::BoxIncome() {
    MainMgr* main = MainMgr::Instance();
    const DirectorMgr* directors = DirectorMgr::Instance();
    float amount = GetIncome();
    amount *= main && main->doubleAdsEffect() ? 2.0f : 1.0f;
    amount *= 1.0f + (directors ? directors->GetDirectorBuff(kManager) : 0.0f);
    amount *= 1.0f + (main ? main->Add_Director_Multiple : 0.0f);
    return amount;
}

void liushuixianUI::GetName() {
    BuildingName = "AssemblyLine";
}

void liushuixianUI::InitShow() {
    BuildingName = "AssemblyLine";
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Packing, kBuildingId);
    // Level 0 is treated as level 1 from here on; this method changes the member and reports it,
    // but does not store the level itself.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("AssemblyLine", 0, tingcheLV);
    }
    if (IsUnlock()) UnlockStatus(true);
    if (const GameData* root = DataMgr::gd()) {
        workerBaseSpeed = root->originBuildData.packageWorkerSpeed;
        trackBaseSpeed = root->originBuildData.packageTrackSpeed;
    }
}

void liushuixianUI::ShowRooms(const std::vector<eng::Ref<eng::GameObject>>& rooms,
                              const std::vector<eng::Ref<eng::GameObject>>& placeholders, int count) {
    // Runs to the end of the longer list, since the two may differ in length. With a count of 2
    // and four entries, rooms 0 and 1 are shown, and placeholders 2 and 3.
    for (std::size_t i = 0; i < rooms.size() || i < placeholders.size(); ++i) {
        const bool built = static_cast<int>(i) < count;
        if (eng::GameObject* room = At(rooms, static_cast<int>(i))) room->SetActive(built);
        if (eng::GameObject* placeholder = At(placeholders, static_cast<int>(i)))
            placeholder->SetActive(!built);
    }
}

// The value comes from the unit's current stored level, not from curLv, which is only passed on to
// missions. The new level must therefore be in place before this is called.
void liushuixianUI::UpdateUnit(int dataId, int curLv) {
    const float value = UnitValue(dataId);
    switch (dataId) {
        case kIncomeUnit:
            ReportMission(MCType::UpgradePackingEquipment, curLv);
            break;
        case kSpeedUnit:
            // All three speeds are set before the event is raised, because the workers read the
            // line's speed while handling it.
            speed = GetSpeed() * static_cast<float>(workerBaseSpeed);
            speed2 = GetSpeed() * static_cast<float>(trackBaseSpeed);
            speed3 = speed2;
            workeLvUpAct.Invoke();
            ReportMission(MCType::UpgradePackingSpeed, curLv);
            break;
        case kSliceUnit: {
            const int rooms = eng::Mathf::RoundToInt(value);
            ShowRooms(cuttingRoomObjs, cuttingUnlockRoomObjs, rooms);
            // The two room units report the number of open rooms, where the others report the
            // level.
            ReportMission(MCType::UnlockPackingSlice, rooms);
            break;
        }
        case kEquipmentUnit: {
            const int rooms = eng::Mathf::RoundToInt(value);
            ShowRooms(packageRoomObjs, packageUnlockRoomObjs, rooms);
            ReportMission(MCType::UnlockPackingEquipment, rooms);
            break;
        }
        case kStorageUnit:
            if (xiangzi* store = boxStorage.get())
                store->SetBaseStorageMax(eng::Mathf::RoundToInt(GetUnitLvValue(BUnitType::PackingStorage)));
            ReportMission(MCType::UpgradePackingStorage, curLv);
            break;
        default:
            break;
    }
}

void liushuixianUI::UpgradeUnit(int dataId, int curLv) {
    switch (dataId) {
        case kIncomeUnit:
            for (const eng::Ref<eng::ParticleSystem>& fx : PRA)
                if (fx) fx->Play();
            break;
        case kSliceUnit:
            // Level 1 uses effect 0. An index outside the list shows no smoke, and the upgrade
            // still goes on.
            if (eng::ParticleSystem* fx = At(PRA, curLv - 1))
                MainMgr::ShowUnlockSmokeFx(fx->transform(), eng::Vector3::zero, eng::Vector3::zero,
                                           {2.0f, 2.0f, 2.0f});
            break;
        case kEquipmentUnit: {
            // The packing rooms' effects come after the cutting rooms' in PRA, so the index is
            // shifted by the cutting room count: with 4 of them, level 1 uses effect 4.
            const int cuttingRooms = eng::Mathf::RoundToInt(UnitValue(kSliceUnit));
            if (eng::ParticleSystem* fx = At(PRA, curLv + cuttingRooms - 1))
                MainMgr::ShowUnlockSmokeFx(fx->transform(), eng::Vector3::zero, eng::Vector3::zero,
                                           {2.0f, 2.0f, 2.0f});
            break;
        }
        case kStorageUnit:
            if (eng::ParticleSystem* fx = boxStorageFx.get()) fx->Play();
            break;
        default:
            break;
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(dataId, curLv);
}

void liushuixianUI::UpdateBuilding(int buildingId, int curLv) {
    (void)buildingId;
    // Stored before jindutiao, which picks the level objects and the path height from it.
    tingcheLV = curLv;
    ReportMission(MCType::UpgradePacking, curLv);
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Packing", curLv, 0);
    jindutiao();
}

void liushuixianUI::jindutiao() {
    BuildingBase::jindutiao();
    ShowLevelObjects(buildingUpgradObjects, tingcheLV);
    if (eng::Transform* path = Path.get()) {
        // A level outside 1 to 5 leaves the path where it is. The curve is recomputed after the
        // move so that it works from the new position.
        if (tingcheLV >= 1 && tingcheLV <= 3) path->SetLocalPosition(kLowPath);
        if (tingcheLV == 4 || tingcheLV == 5) path->SetLocalPosition(kHighPath);
        if (eng::PathCurve* curve = BPath.get()) curve->Recompute();
    }
    if (::dingdan* office = dd.get()) {
        for (const eng::Ref<eng::GameObject>& truck : office->che)
            if (truck) truck->SetActive(true);
        for (const eng::Ref<eng::GameObject>& truck : office->che2)
            if (truck) truck->SetActive(false);
    }
}

void liushuixianUI::UpgradeBuilding(int buildingId, int curLv) {
    // The callback may run after the building is gone, so it holds a Ref and checks it instead of
    // using this. Until it runs, the new level is neither shown nor reported.
    eng::Ref<liushuixianUI> self(this);
    UpgradeCameraAni(MCType::UpgradePacking, BAreaType::Packing, buildingID, [self, buildingId, curLv] {
        liushuixianUI* line = self.get();
        if (!line) return;
        line->UpdateBuilding(buildingId, curLv);
        MainMgr::ShowUpgradeSmokeFx(line->transform(), {3.0f, 3.0f, -3.0f}, eng::Vector3::zero,
                                    {3.0f, 3.0f, 3.0f}, 7.0f);
        SDKLog::SendMsgs("Packing", 0, curLv);
    });
}

void liushuixianUI::Unlock(int buildingId) {
    (void)buildingId;
    UnlockStatus(true);
    ReportMission(MCType::UnlockPacking, 1);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

// Without a camera centre the building's own position is used, so there is always an answer.
bool liushuixianUI::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 35.0f;
    return true;
}

// An estimate from the plain unit values, without multiplier or buffs. A speed value of 2 and an
// income of 10 give 0.32 s per box and 10 / 0.32 x 60 = 1875 a minute.
float liushuixianUI::GetIcomeOneMin() {
    if (DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Packing, kBuildingId), 0) != 1) return 0.0f;
    // A box takes speed x 0.16 s; a speed of 0 would divide by zero, and no box is made.
    const float perBox = UnitValue(kSpeedUnit) * 0.16f;
    // Written as a negated test so that a NaN is turned away too.
    if (!(perBox > 0.0f)) return 0.0f;
    return UnitValue(kIncomeUnit) / perBox * 60.0f;
}

void PackingLineArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool PackingLineArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    BuildingBase* building = GetBuilding(buildingId);
    // An unknown id falls back to the area's first building; with no buildings the result is false
    // and the outputs stay untouched.
    if (!building && !lstBuildings.empty()) building = lstBuildings.front().get();
    return building && building->TryGetUpgradeCameraValue(position, orthographicSize);
}
