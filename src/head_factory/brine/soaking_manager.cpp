/*
 * Restores the soaking slots and the outfeed conveyor at scene start, then compares rack totals on
 * a looping timer. Slots are numbered first because their save keys depend on the number, and
 * offline time is held back until they are restored. The conveyor list is the source of the saved
 * count, so changes to it go through SaveCount. A check leaves both totals in the cache fields,
 * and CheckAndAdjust turns their difference into empty racks added or removed through the first
 * forklift.
 */
#include "head_factory/brine/soaking_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/slider.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/chace.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/liushuixian1.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/moju.h"
#include "head_factory/office/office_building_base.h"

namespace {

constexpr const char* kSavedCount = "soakingMove";

// The office's two soaking forklifts; the press's own while the scene has no office.
void Forklifts(const yanshuichi* pools, chace*& first, chace*& second) {
    // Both outputs are cleared first, so a caller gets null for a truck that neither source
    // supplies and has to test each one.
    first = second = nullptr;
    if (MainMgr* main = MainMgr::Instance())
        if (BAreaBase* office = main->GetBArea<BAreaBase>(BAreaType::Office))
            for (const eng::Ref<BuildingBase>& entry : office->lstBuildings)
                if (auto* building = dynamic_cast<OfficeBuildingBase*>(entry.get())) {
                    first = building->forkTruck_1.get();
                    second = building->forkTruck_2.get();
                    break;
                }
    // One truck from the office is enough to skip the press, so the two sources are not mixed:
    // with only the first set, second stays null.
    if (first || second) return;
    const ::shuju* hub = pools ? pools->sj.get() : nullptr;
    if (const moju* press = hub ? hub->muju.get() : nullptr) {
        first = press->chace.get();
        second = press->chace0a.get();
    }
}

}  // namespace

void soakingManager::Awake() {
    // Subscribing before Start lets offline time that arrives early reach Online, which keeps it
    // until InitSoaking replays it.
    if (MainMgr* main = MainMgr::Instance())
        main->OnlineEvent.Add(this, [this](float seconds) { Online(seconds); });
}

void soakingManager::Start() {
    InitSoaking();
    Timer::DelayTimer(
        this, 0.5f,
        [this] {
            if (isGMShowRacksData) CheckSceneCheeseRack();
        },
        TimerMode::Loop);
    // The handle is kept because later code changes the interval of this same loop: 3 s at first,
    // 600 s after a check, 3 s again when a correction fails.
    checkTimer = Timer::DelayTimer(
        this, m_fAdjustDelay, [this] { CheckAndAdjust(); }, TimerMode::Loop);
}

void soakingManager::InitSoaking() {
    // SaveKey is built from index, so each slot needs its number before the loop below reads its
    // saved state.
    for (std::size_t i = 0; i < soakingArea1.size(); ++i)
        if (yanshui1* slot = soakingArea1[i].get()) slot->index = static_cast<int>(i);
    int n = 1;
    for (const eng::Ref<yanshui1>& entry : soakingArea1) {
        yanshui1* slot = entry.get();
        // The place advances for an empty entry too, so a gap in the list does not shift the save
        // names of later slots.
        const int place = n++;
        if (!slot) continue;
        if (eng::PlayerPrefs::GetInt(slot->SaveKey(), 0) == 1) {
            // The rack must be active for the soak to resume, because the slot's Update and Online
            // do nothing without it.
            if (eng::GameObject* rack = slot->zhishijia.get()) rack->SetActive(true);
            if (slot->yanshuiUI) slot->yanshuiUI->gameObject()->SetActive(false);
        }
        slot->InitValue("Soaking_" + std::to_string(place) + "_");
    }
    // A saved count outside the conveyor's range is clamped: with the default maximum, 9 becomes
    // 7, and a negative value becomes 0.
    const int saved = std::clamp(eng::PlayerPrefs::GetInt(kSavedCount, 0), 0, m_iMaxCount);
    m_iCacheCurCompleteCount = saved;
    yanshui2* belt = soaking2.get();
    for (int i = 0; i < saved && belt; ++i) {
        eng::Transform* parent = belt->tran ? belt->tran.get() : belt->transform();
        eng::GameObject* rack = eng::Instantiate(cheeseRack, parent);
        if (!rack) break;
        zhishiyidong* mover = rack->GetComponent<zhishiyidong>();
        if (!mover) mover = rack->AddComponent<zhishiyidong>();
        mover->T = i;
        mover->yanshui = belt;
        // Racks beyond the end of weizhi keep the position they were instantiated with.
        if (static_cast<std::size_t>(i) < belt->weizhi.size())
            if (const eng::Transform* point = belt->weizhi[static_cast<std::size_t>(i)].weizhi.get())
                rack->transform()->SetPosition(point->position() + point->forward() * 0.1f);
        soakingArea2.emplace_back(mover);
    }
    // Racks the list could not restore are not on the conveyor any more.
    if (static_cast<int>(soakingArea2.size()) != saved) SaveCount();
    if (cacheOnlineSecond > 0) {
        const int seconds = cacheOnlineSecond;
        // The stored seconds are cleared so they apply once, and isInit has to be true before the
        // call, or Online would store them again instead of passing them on.
        cacheOnlineSecond = 0;
        isInit = true;
        Online(static_cast<float>(seconds));
    }
    isInit = true;
}

void soakingManager::SaveCount() {
    // Entries whose rack is gone are dropped before counting, so the list, the saved number and
    // the cached number that limits the conveyor agree.
    std::erase_if(soakingArea2, [](const eng::Ref<zhishiyidong>& entry) { return !entry; });
    m_iCacheCurCompleteCount = static_cast<int>(soakingArea2.size());
    eng::PlayerPrefs::SetInt(kSavedCount, m_iCacheCurCompleteCount);
}

void soakingManager::AddCompleteRack(eng::GameObject* rack) {
    if (!rack) return;
    if (m_iCacheCurCompleteCount >= m_iMaxCount) {
        eng::Log::Error("传送带上放入芝士超出上限！！");
        return;
    }
    zhishiyidong* mover = rack->GetComponent<zhishiyidong>();
    if (!mover) return;
    soakingArea2.emplace_back(mover);
    SaveCount();
}

void soakingManager::RemoveComplete(zhishiyidong* rack) {
    if (!rack) return;
    std::erase_if(soakingArea2, [rack](const eng::Ref<zhishiyidong>& entry) { return entry.get() == rack; });
    SaveCount();
    eng::Destroy(rack->gameObject());
}

int soakingManager::CurSoakingRacks() const {
    int count = 0;
    // Counts saved flags, not visible racks, so a soaked rack is still included until FinishStep
    // clears its flag.
    for (const eng::Ref<yanshui1>& entry : soakingArea1)
        if (const yanshui1* slot = entry.get(); slot && eng::PlayerPrefs::GetInt(slot->SaveKey(), 0) == 1)
            ++count;
    return count;
}

int soakingManager::CurSoaking2ConveyorBeltCount() const {
    return liushuixian1::SavedRacks();
}

int soakingManager::CurSoakingBeltEmptyRacks() const {
    return DataMgr::GetInt(SaveTags::SoakingBeltEmptyRack, 0);
}

void soakingManager::Online(float seconds) {
    // The negated comparison rejects NaN along with zero and negative values.
    if (!(seconds > 0.0f)) return;
    const int whole = eng::TruncToInt(seconds);
    if (!isInit) {
        // The slots' time keys are complete only after InitValue, so early seconds wait here. A
        // second early call replaces the first value rather than adding to it.
        cacheOnlineSecond = whole;
        return;
    }
    for (const eng::Ref<yanshui1>& entry : soakingArea1)
        if (yanshui1* slot = entry.get(); slot && eng::PlayerPrefs::GetInt(slot->SaveKey(), 0) == 1)
            slot->Online(whole);
}

void soakingManager::CheckAndAdjust() {
    // The normal interval is set before the check so that a failed correction can shorten it
    // again; in the other order the quick retry would be overwritten.
    m_fAdjustDelay = kCheckEvery;
    if (Timer* timer = checkTimer.get()) timer->ResetDuration(kCheckEvery);
    CheckSceneCheeseRack();
    // Positive when racks are missing from the scene: 20 expected and 18 found gives 2, so two are
    // added; 18 expected and 20 found gives -2, so two are removed.
    const int difference = m_iCacheDataAllRacks - m_iCacheActualAllRacks;
    const MainMgr* main = MainMgr::Instance();
    if (difference == 0 || (main && main->IsHasGuide())) return;
    ++m_iAdjustRackCount;
    eng::Log::Error("出现架子不准情况，请核实架子流转逻辑 " + std::to_string(difference));
    AdjustingCheeseRack(difference);
    m_strAdjustTips = fmt::format("\n架子数据出错,此次数据偏差{1}个架子，已经校对了 {0} 次！！",
                                  m_iAdjustRackCount, difference);
}

void soakingManager::CheckSceneCheeseRack() {
    eng::Log::Info("芝士架子数量，校验中....");
    yanshuichi* pools = soaking.get();
    const ::shuju* hub = pools ? pools->sj.get() : nullptr;
    moju* press = hub ? hub->muju.get() : nullptr;
    chace* fork1 = nullptr;
    chace* fork2 = nullptr;
    Forklifts(pools, fork1, fork2);
    const diaoji* crane1 = pools ? pools->dj.get() : nullptr;
    const diaoji* crane2 = pools ? pools->dj2.get() : nullptr;

    const int pressRacks = press ? press->DataCheeseRacks() : 0;
    const int soakingRacks = press ? press->DataSoakingEmptyRacks() : 0;
    const int expected = pressRacks + soakingRacks;
    // A missing station contributes 0. The terms must not overlap: a rack counted twice, or held
    // somewhere no term covers, shows up as a difference and triggers a correction. A new place
    // that can hold racks needs its own term here and in the sum.
    const int found1 = press ? press->CurCheeseRacks() : 0;
    const int found2 = fork1 ? fork1->GetCurSoakingEmptyRacks() : 0;
    const int found3 = CurSoakingRacks();
    const int found4 = crane1 ? crane1->CurStorageFullRacks() : 0;
    const int found5 = crane2 ? crane2->CurStorageFullRacks() : 0;
    const int found6 = crane1 ? crane1->CurTakeRack() : 0;
    const int found7 = crane2 ? crane2->CurTakeRack() : 0;
    const int found8 = eng::PlayerPrefs::GetInt(kSavedCount, 0);
    const int found9 = CurSoakingBeltEmptyRacks();
    const int found10 = CurSoaking2ConveyorBeltCount();
    const int found11 = DataMgr::GetInt(SaveTags::EmptyRackTag(SaveTags::CarryNpc01Tag), 0);
    const int found12 = DataMgr::GetInt(SaveTags::FullRackTag(SaveTags::CarryNpc02Tag), 0);
    const int found13 = fork1 ? fork1->GetCurShowRacks() : 0;
    const int found14 = fork2 ? fork2->GetCurShowRacks() : 0;
    const int found = found1 + found2 + found3 + found4 + found5 + found6 + found7 + found8 + found9 +
                      found10 + found11 + found12 + found13 + found14;
    // Both totals are stored before the display test because CheckAndAdjust needs them even with
    // the display off.
    m_iCacheDataAllRacks = expected;
    m_iCacheActualAllRacks = found;
    if (!isGMShowRacksData) return;
    // The arguments follow the order of the labels, not of the numbers: found3, the pools, comes
    // before found2, the empty-rack shelves.
    _logStr = fmt::format(
        "理论数据中应该有的芝士架子\n加工区总架子:{}\n浸泡区总架子:{}\n应该有的芝士架子:{}"
        "\n\n当前场景中流转的芝士架子\n"
        "加工区显示架子:{}\n池子中的架子:{}\n空架子存储区:{}\n待浸泡1存储区:{}\n待浸泡2存储区:{}"
        "\n机械臂1上的数量:{}\n"
        "机械臂2上的数量:{}\n在传送带上浸泡好的芝士架子:{}\n在传送带上等待回收的空架子:{}"
        "\n浸泡区2传送带上的芝士架子:{}\n"
        "NPC搬运空架子:{}\nNPC搬运待浸泡架子:{}\n叉车01搬运架子:{}\n叉车02搬运架子:{}"
        "\n实际场景中流转的芝士架子总数:{}\n",
        pressRacks, soakingRacks, expected, found1, found3, found2, found4, found5, found6, found7, found8,
        found9, found10, found11, found12, found13, found14, found);
    _logStr += m_strAdjustTips;
}

void soakingManager::AdjustingCheeseRack(int value) {
    eng::Log::Info("开始矫正.... " + std::to_string(value));
    if (value == 0) return;
    chace* fork1 = nullptr;
    chace* fork2 = nullptr;
    Forklifts(soaking.get(), fork1, fork2);
    // The amount passed is positive in both directions, so -2 becomes ReduceSoakingEmptyRacks(2).
    // Without a first truck the correction counts as failed.
    const bool done =
        fork1 && (value > 0 ? fork1->AddSoakingEmptyRacks(value) : fork1->ReduceSoakingEmptyRacks(-value));
    if (done) return;
    eng::Log::Error(fmt::format("架子数据有误，原本数据与实际数据偏差：{0}，并且此次调整未成功！！", value));
    if (Timer* timer = checkTimer.get()) timer->ResetDuration(kRetryCheck);
}
