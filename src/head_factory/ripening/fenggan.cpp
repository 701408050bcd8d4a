/*
 * Puts the drying building's levels on display and works out its speed, income and upgrade
 * effects. InitShow loads the levels and sends them through UpdateBuilding and UpdateUnit; the
 * upgrade methods take the same route and add effects. Those two store the level, report the
 * mission and refresh the models. The unit levels live in the slots of niuLV and the building
 * level in tingcheLV, which the refresh methods read back, so a level must be stored before its
 * refresh.
 */
#include "head_factory/ripening/fenggan.h"

#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/jindu.h"
#include "head_factory/office/office_item.h"
#include "head_factory/ripening/lianggan1.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "meta_screens/hand_book_panel.h"
#include "publisher/analytics/sdk_log.h"

namespace {

constexpr int kRipeningDirector = 9;

// Gives 0 when the unit has no row for its current level, so a caller that divides by it must
// check first.
float UnitValue(int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Ripening, unitDataId);
    return row ? row->value : 0.0f;
}

void Play(const std::vector<eng::Ref<eng::ParticleSystem>>& effects, std::size_t index) {
    if (index < effects.size())
        if (eng::ParticleSystem* effect = effects[index].get()) effect->Play();
}

void HideAll(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    for (const eng::Ref<eng::GameObject>& object : objects) SetShown(object, false);
}

}  // namespace

// Grows the list to six entries on first use, keeping existing values and filling with 0. The
// index is not checked, so it must be 0 to 5.
int& fenggan::Slot(int index) {
    if (niuLV.size() < 6) niuLV.resize(6, 0);
    return niuLV[static_cast<std::size_t>(index)];
}

void fenggan::InitShow() {
    GetName();
    Slot(1) = BUpgradeCtrl::GetUnitLevel(BAreaType::Ripening, kEquipmentUnit);
    Slot(2) = BUpgradeCtrl::GetUnitLevel(BAreaType::Ripening, kSpeedUnit);
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Ripening, kBuildingId);
    // A building without a level is displayed as level 1; this sets the member and does not write
    // the level back through BUpgradeCtrl.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Ripening", 0, 1);
    }
    UpdateBuilding(kBuildingId, tingcheLV);
    UpdateUnit(kEquipmentUnit, Slot(1));
    UpdateUnit(kSpeedUnit, Slot(2));
    Slot(5) = tingcheLV;
    InitCheese();
    shuju();
}

// Restores dried spots without paying again, since the pay is given in lianggan1::Dried. The flag
// is looked up by list index, so empty entries are skipped without shifting the others, and
// reordering the list would restore the wrong spots.
void fenggan::InitCheese() {
    for (std::size_t i = 0; i < allCheeseItem.size(); ++i) {
        lianggan1* spot = allCheeseItem[i].get();
        if (!spot) continue;
        if (eng::PlayerPrefs::GetInt(lianggan1::SaveKeyPrefix() + std::to_string(i), 0) != 1) continue;
        spot->gameObject()->SetActive(true);
        // Stops the spot's Update from drying this cheese a second time.
        spot->liangsai = true;
        spot->kaiguan = false;
        spot->kaiguan2 = false;
        spot->ShowDried();
    }
}

void fenggan::shuju() {
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Ripening", tingcheLV, 0);
    const int equipment = Slot(1);
    // Rack k shows from equipment level k + 1 on; its placeholder (k + 4) until then.
    for (int k = 1; k <= 3; ++k) {
        // At equipment level 3, racks 1 and 2 show with placeholders 5 and 6 hidden, while rack 3
        // stays hidden behind placeholder 7.
        const bool rack = equipment >= k + 1;
        if (static_cast<std::size_t>(k) < huojia.size()) SetShown(huojia[static_cast<std::size_t>(k)], rack);
        if (static_cast<std::size_t>(k + 4) < huojia.size())
            SetShown(huojia[static_cast<std::size_t>(k + 4)], !rack);
    }
}

void fenggan::UpdateUnit(int unitDataId, int level) {
    if (unitDataId == kEquipmentUnit) {
        Slot(1) = level;
        ReportMission(MCType::UnlockRipeningEquipment, level);
    } else if (unitDataId == kSpeedUnit) {
        Slot(2) = level;
        ReportMission(MCType::UpgradeRipeningSpeed, level);
    }
    shuju();
}

void fenggan::UpgradeUnit(int unitDataId, int level) {
    if (unitDataId == kSpeedUnit)
        for (std::size_t i = 3; i <= 6; ++i) Play(PRA, i);
    else if (unitDataId == kEquipmentUnit)
        Play(PRA, 1);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void fenggan::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    ReportMission(MCType::UpgradeRipening, level);
    jindutiao();
}

void fenggan::jindutiao() {
    BuildingBase::jindutiao();
    // Hiding comes before ShowLevelObj, so a model that is in an old list and also belongs to the
    // current level ends up shown.
    for (const auto* list : {&huojia1, &huojia2, &huojia3, &huojia4}) HideAll(*list);
    ShowLevelObj();
    if (jindu* bar = jd.get()) bar->gameObject()->SetActive(tingcheLV == 1 || tingcheLV == 2);
}

void fenggan::ShowLevelObj() {
    for (const BuildingUpgradObject& entry : buildingUpgradObjects) HideAll(entry.building);
    if (buildingUpgradObjects.empty()) return;
    // The first entry is the fallback when no entry has the building's level; if several match,
    // the last one wins. All entries were hidden above, so a model shared between levels is still
    // shown at the end.
    const BuildingUpgradObject* chosen = &buildingUpgradObjects.front();
    for (const BuildingUpgradObject& entry : buildingUpgradObjects)
        if (entry.Level == tingcheLV) chosen = &entry;
    for (const eng::Ref<eng::GameObject>& object : chosen->building) SetShown(object, true);
}

void fenggan::UpgradeBuilding(int id, int level) {
    UpdateBuilding(id, level);
    Play(LevelUpTx, 0);
    SDKLog::SendMsgs("Ripening", 0, level);
}

bool fenggan::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 35.0f;
    return true;
}

float fenggan::GetSpeed() {
    return UnitValue(kSpeedUnit);
}

float fenggan::GetIcomeOneMin() {
    const float duration = UnitValue(kSpeedUnit);
    if (duration == 0.0f) return 0.0f;
    float buff = 0.0f;
    if (DirectorMgr* directors = DirectorMgr::Instance())
        buff = directors->GetDirectorBuff(kRipeningDirector);
    // With an equipment value of 2, level 2, a buff of 0.5 and 10 seconds per cheese: 2 * 140 *
    // (1.5 * 0.3 * 2) = 252, then / 10 * 60 = 1512 a minute.
    return UnitValue(kEquipmentUnit) * 140.0f * ((1.0f + buff) * 0.3f * static_cast<float>(Slot(1))) /
           duration * 60.0f;
}

void fenggan::UpdateOfficeUI() {
    // Row 0 takes price entry 3 and row 1 entry 4; a shorter list gives a price of 0.
    const int prices[2] = {Price0.size() > 3 ? Price0[3] : 0, Price0.size() > 4 ? Price0[4] : 0};
    const bool unlocked[2] = {Slot(3) > 1, Slot(4) > 2};
    for (std::size_t row = 0; row < 2 && row < officeItems.size(); ++row) {
        OfficeItem* item = officeItems[row].get();
        if (!item) continue;
        item->NeedMoney = prices[row];
        item->UpdateLvUpBtn(unlocked[row], CanUnlock(static_cast<int>(row)),
                            GetLevelUpNeedName(static_cast<int>(row)));
    }
}
