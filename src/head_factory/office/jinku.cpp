/*
 * Keeps the vault's room, tip jar and levels in step with the upgrade data, and carries an older
 * path that collects money and levels up through bars. InitShow reads the levels and finds the
 * jar; until the jar is set, UpdateUnit still stores the new maximum but has nothing to pass it
 * to. UpgradeUnit and UpgradeBuilding add sound, camera or effects and then go through UpdateUnit
 * and UpdateBuilding, so each level is applied in one place. jiaqian starts a short wait that
 * Update ends.
 */
#include "head_factory/office/jinku.h"

#include <algorithm>
#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shengxing.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_mgr.h"
#include "head_factory/jindu.h"
#include "head_factory/older_level_bar.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "meta_screens/hand_book_panel.h"
#include "new_factory/office/vault_tip.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/upgrade_panel.h"

namespace {}  // namespace

// Time counts only while kaiguanqian is set. A second collection during the wait does not restart
// the count, since jiaqian sets the flag but leaves timeqian alone.
void jinku::Update() {
    if (!kaiguanqian) return;
    timeqian += eng::Time::deltaTime();
    if (timeqian >= 1.0f) {
        SetShown(pz, true);
        timeqian = 0.0f;
        kaiguanqian = false;
    }
}

void jinku::InitShow() {
    GetName();
    // Entry 1 holds the income unit's level, so the list needs two entries before it is written.
    if (niuLV.size() < 2) niuLV.resize(2, 0);
    niuLV[1] = BUpgradeCtrl::GetUnitLevel(BAreaType::Vault, kIncomeUnit);
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Vault, 61);
    // Level 0 counts as a first visit: the room takes level 1 locally and reports it.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Vault", 0, 1);
    }
    SetShown(qian, false);
    vaultTip = GetComponentInChildren<VaultTip>(true);
}

int jinku::GetMaxC() {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Vault, kIncomeUnit);
    return row ? static_cast<int>(eng::TruncToInt(row->value)) : 0;
}

void jinku::UpdateUnit(int unitDataId, int level) {
    if (unitDataId != kIncomeUnit) return;
    if (niuLV.size() < 2) niuLV.resize(2, 0);
    niuLV[1] = level;
    max = GetMaxC();
    // The jar gets the unit's value as looked up, not the truncated max.
    if (VaultTip* jar = vaultTip.get()) jar->UpdateMaxTip(GetUnitLvValue(BUnitType::VaultIncome));
    ReportMission(MCType::UpgradeVaultIncome, level);
}

void jinku::UpgradeUnit(int unitDataId, int level) {
    if (unitDataId == kIncomeUnit)
        if (eng::ParticleSystem* fx = par2.get()) fx->Play();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void jinku::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    ReportMission(MCType::UpgradeFactoryVault, level);
    if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Vault", level, 0);
    jindutiao();
}

void jinku::UpgradeBuilding(int id, int level) {
    // The level is applied inside the callback, so until it runs the room keeps its old model and
    // level. The vault may be gone by then, hence the checked reference instead of a bare this.
    eng::Ref<jinku> self(this);
    UpgradeCameraAni(MCType::UpgradeFactoryVault, BAreaType::Vault, id, [self, id, level] {
        jinku* vault = self.get();
        if (!vault) return;
        vault->UpdateBuilding(id, level);
        MainMgr::ShowUpgradeSmokeFx(vault->transform()->parent(), {-3.0f, 0.0f, 0.0f}, eng::Vector3::zero,
                                    eng::Vector3::one, 2.0f);
        SDKLog::SendMsgs("Vault", 0, level);
    });
}

void jinku::jindutiao() {
    BuildingBase::jindutiao();
    // Level 1 gives index 0 and level 5 index 4; a level of 7 stays at 4, so the last model
    // remains visible.
    fj = std::clamp(tingcheLV - 1, 0, 4);
    for (std::size_t i = 0; i < fangjian.size(); ++i) SetShown(fangjian[i], static_cast<int>(i) == fj);
}

void jinku::jiaqian() {
    renwukaiguan = true;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
    if (eng::ParticleSystem* fx = par.get()) fx->Play();
    SetShown(qian, false);
    MainMgr* main = MainMgr::Instance();
    // With max 600 and time 90 this gives 300. Doubling makes it 600, and an Add_Director_Multiple
    // of 0.5 then makes it 900. The share must be taken before time is reset below.
    float amount = time / kOlderTipSpan * static_cast<float>(max);
    if (main) {
        if (main->doubleAdsEffect()) amount *= 2.0f;
        amount *= 1.0f + main->Add_Director_Multiple;
        // A named local, so that it lives until AddRescoure has returned; an unnamed temporary
        // would be destroyed before the call.
        MainMgr::LedgerSource source("vault");
        main->AddRescoure(amount, ResourcesType::Money, "");
    }
    time = 0.0f;
    if (::shengchengqian* number = qiana.get()) {
        number->t = transform();
        number->jiage = amount;
        number->shengcheng(0.5f);
    }
    if (main) main->ShowX2Ani(transform()->position());
    if (::shuju* hub = ::shuju::instance.get()) hub->fukuan();
    kaiguanqian = true;
    ReportMission(MCType::GetTips, 1);
}

void jinku::UpgradeLv(int index) {
    eng::Ref<jinku> self(this);
    OlderBarButton(*this, index, [self, index] {
        jinku* vault = self.get();
        // A negative result means the vault lacks that bar, so neither the room nor the analytics
        // should change.
        if (!vault || OlderBarLevelUp(*vault, index) < 0) return;
        // Only bar 0 carries the building's level; other bars just refresh the room.
        if (index == 0) vault->tingcheLV = vault->LVList[0];
        vault->jindutiao();
        SDKLog::SendMsgs("Vault", 0, vault->tingcheLV);
    });
}

void jinku::shen1() {
    if (OlderRewardLevel(*this, 1)) ReportMission(MCType::UpgradeVaultIncome, niuLV[1]);
}

void jinku::shengjiLV() {
    ::shuju* hub = ::shuju::instance.get();
    const jindu* bar = jd.get();
    const shengxing* stars = hub ? hub->shengxing.get() : nullptr;
    if (!hub || !bar || !stars || niuLV.size() < 2) return;
    // A missing slider counts as maximum 0. With a maximum of 25, the unit must have reached level
    // 25 to pass the check below.
    const float barMax = bar->jindutiao ? bar->jindutiao->maxValue() : 0.0f;
    if (hub->dian2 < bar->jiage || barMax > static_cast<float>(niuLV[1]) || stars->xingxingshuju < bar->xing)
        return;
    hub->dian -= bar->jiage;
    ++tingcheLV;
    hub->fukuan();
    jindutiao();
    jindutiao();
    SDKLog::SendMsgs("Vault", 0, tingcheLV);
    ReportMission(MCType::UpgradeVaultIncome, niuLV[1]);
}

// ---- the area ----

void VaultArea::InitValue() {
    BAreaBase::InitValue();
    InitAreaShow();
}

bool VaultArea::TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) {
    (void)buildingId;
    if (!lstBuildings.empty())
        if (BuildingBase* first = lstBuildings.front().get())
            first->TryGetUpgradeCameraValue(position, orthographicSize);
    // The shift is added to whatever the first building supplied, so a size of 20 becomes 23.
    // Without a building the caller's own values are shifted, so they must be set beforehand.
    position.x -= 5.0f;
    position.z += 5.0f;
    orthographicSize += 3.0f;
    return true;
}

bool VaultArea::TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) {
    if (UpgradePanel* panel = UpgradePanel::Instance()) panel->SetGuideInfo(task, 0.0f, 0.0f);
    return TryGetUpgradePos(0, position, orthographicSize);
}
