/*
 * Keeps a star bar in step with the player's upgrade total and hands out one stored reward per
 * star reached. Two events drive the bar: the init event sets range and value at once, the update
 * event animates them and then looks for an unpaid star. The lowest unpaid star becomes an offer
 * on the reward plane, which raises the shared pop-up flag. A click turns the offer into a claim,
 * and its coroutine pays the rewards and searches again, so stars are settled one by one.
 * CanGetReward (offer waiting) and m_bClaiming (payment running) are never both set, and together
 * they guard NowOrNextReward.
 */
#include "screens/star_progress.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "screens/icons.h"
#include "screens/reward_pay.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;

// Null until the game data is loaded, so each caller tests it. The pointer leads into that data
// and is fetched anew for each use.
const std::vector<GameSceneStarData>* StarRows() {
    const GameData* root = DataMgr::gd();
    if (!root || !root->gameSceneData) return nullptr;
    return &root->gameSceneData->OriginData.gameSceneStarData;
}

// NeedSumOfValue of row clamp(index, 0, rows - 1); 0 without rows.
float Threshold(int index) {
    const std::vector<GameSceneStarData>* rows = StarRows();
    if (!rows || rows->empty()) return 0.0f;
    const int last = static_cast<int>(rows->size()) - 1;
    return (*rows)[static_cast<std::size_t>(std::clamp(index, 0, last))].NeedSumOfValue;
}

// World 1 stands in when there is no MainMgr. The number becomes part of the reward keys, so each
// world keeps its own paid stars.
int WorldId() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->worldID : 1;
}

}  // namespace

// World 1, star 3 gives "1_Star_Reward_3"; the value 1 means paid. Changing the format would make
// stars already paid look unpaid and offer them again.
std::string StarProgress::RewardKey(int world, int star) {
    return std::to_string(world) + "_Star_Reward_" + std::to_string(star);
}

// ---- lifecycle ----

void StarProgress::Awake() {
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::InitStarProgress, this);
        logic->AttachListener(GameEventKey::UpdateStarProgress, this);
    }
    // The close buttons share the handler of GetBtn: closing the plane on an offer collects it at
    // the single rate.
    for (const eng::Ref<eng::Button>& close : CloseBtn)
        if (eng::Button* button = close.get()) button->onClick.AddListener([this] { ClaimClick(); });
    if (eng::Button* button = GetBtn.get()) button->onClick.AddListener([this] { ClaimClick(); });
    if (eng::Button* button = DoubleBtn.get()) button->onClick.AddListener([this] { DoubleClick(); });
    if (eng::Button* button = ShowRewardPlaneBtn.get())
        button->onClick.AddListener([this] { ShowRewardPlaneInfo(); });
    screens::Show(RewardPlane, false);
}

void StarProgress::Start() {
    MainMgr* main = MainMgr::Instance();
    const int star = main ? main->Star() : 0;
    // With 5 rows, star 2 sends the thresholds of rows 2 and 3; star 4 sends row 4 twice, because
    // the index is clamped.
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        logic->SendEvent(GameEventKey::InitStarProgress, {Threshold(star), Threshold(star + 1)});
}

void StarProgress::OnDestroy() {
    // The manager may already be gone at shutdown, so this is asked before Instance() is used.
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    logic->DetachListener(GameEventKey::InitStarProgress, this);
    logic->DetachListener(GameEventKey::UpdateStarProgress, this);
}

// An event whose parameters are missing or of another type is dropped without a change, yet still
// reported as handled.
bool StarProgress::HandleEvent(uint32_t key, const EventParams& paramList) {
    if (key == GameEventKey::InitStarProgress) {
        const float* lower = paramList.Get<float>(0);
        const float* upper = paramList.Get<float>(1);
        if (lower && upper) InitStar(*lower, *upper);
    } else if (key == GameEventKey::UpdateStarProgress) {
        const float* sum = paramList.Get<float>(0);
        const float* upper = paramList.Get<float>(1);
        const int* star = paramList.Get<int>(2);
        if (sum && upper && star) UpdateSlider(*sum, *upper, *star);
    }
    return true;
}

// ---- the bar ----

int StarProgress::IconCount() const {
    const eng::Transform* parent = StarParent.get();
    return parent ? static_cast<int>(parent->childCount()) : 0;
}

// Star 3 turns on the first child of icons 0, 1 and 2 and turns off the rest; an icon without
// children is skipped.
void StarProgress::LightIcons(int star) {
    eng::Transform* parent = StarParent.get();
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        eng::Transform* icon = parent->GetChild(i);
        if (icon->childCount() > 0) icon->GetChild(0)->gameObject()->SetActive(static_cast<int>(i) < star);
    }
}

void StarProgress::SetSliderRange(float lower, float upper) {
    eng::Slider* slider = StarSlider.get();
    if (!slider) return;
    // In an order that never sets a lower end above the upper one.
    slider->SetMinValue(std::min(lower, slider->minValue()));
    // Going from 0..100 to 100..250, the lower end stays 0 until the upper one is 250, and only
    // then rises to 100.
    slider->SetMaxValue(upper);
    slider->SetMinValue(lower);
}

void StarProgress::InitStar(float lower, float upper) {
    MainMgr* main = MainMgr::Instance();
    const int star = main ? main->Star() : 0;
    // Once every icon is lit, the bar runs from 0 instead of from the last threshold.
    SetSliderRange(star < IconCount() ? lower : 0.0f, upper);
    if (eng::Slider* slider = StarSlider.get()) slider->SetValue(main ? main->SumOfUpgradeValue() : 0.0f);
    LightIcons(star);
    // An offer that came first (an update queued before this) keeps its plane.
    if (!CanGetReward && !m_bClaiming) UpdateRewardPlaneNoCanGetReward(star);
}

void StarProgress::UpdateSlider(float sum, float upper, int star) {
    eng::Slider* slider = StarSlider.get();
    // A tween left from an earlier update would go on moving the same slider.
    SliderTween.Kill();
    screens::Show(pointFx, false);
    if (slider) {
        const float end = slider->maxValue();
        // The total has reached the end of the bar, so the move takes two tweens. On a bar of
        // 100..250 with sum 270 and upper 500, it fills to 250, the range becomes 250..500, and it
        // then runs on to 270.
        if (end <= sum) {
            if (eng::ParticleSystem* fx = FxLvUp.get()) fx->Play();
            eng::Ref<eng::Slider> bar(slider);
            SliderTween =
                eng::DOValue(slider, end, kSliderSeconds)
                    .SetEase(eng::Ease::Linear)
                    .SetLink(this)
                    .OnComplete([this, bar, sum, upper, star, end] {
                        // The slider may be destroyed while the tween runs, so it is looked up
                        // again here.
                        eng::Slider* s = bar.get();
                        if (!s) return;
                        const int icons = IconCount();
                        SetSliderRange(star < icons ? end : 0.0f, upper);
                        LightIcons(std::min(star, icons));
                        if (icons > 0) {
                            // The newest star's icon, held within the row: with 5 icons, star 2
                            // gives index 1 and star 7 gives index 4.
                            eng::Transform* lit = StarParent->GetChild(
                                static_cast<std::size_t>(std::clamp(star, 1, icons) - 1));
                            if (auto* fx =
                                    lit->gameObject()->GetComponentInChildren<eng::ParticleSystem>(true))
                                fx->Play();
                        }
                        SliderTween =
                            eng::DOValue(s, sum, kSliderSeconds).SetEase(eng::Ease::Linear).SetLink(this);
                    });
        } else {
            screens::Show(pointFx, true);
            SliderTween = eng::DOValue(slider, sum, kSliderSeconds).SetEase(eng::Ease::Linear).SetLink(this);
        }
    }
    // Runs at once, without waiting for the bar to finish, and also when there is no slider.
    JumpReward();
}

// ---- the plane ----

void StarProgress::ShowRewards(const std::vector<ResGetData>& rewards) {
    eng::Transform* parent = RewardParent.get();
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        parent->GetChild(i)->gameObject()->SetActive(false);
    // Rewards beyond the slots or kMaxSlots are not shown, but the claim still pays them, as it
    // walks the whole list.
    const std::size_t shown = std::min({rewards.size(), parent->childCount(), std::size_t{kMaxSlots}});
    for (std::size_t i = 0; i < shown; ++i) {
        eng::Transform* slot = parent->GetChild(i);
        slot->gameObject()->SetActive(true);
        if (Icons* icons = slot->gameObject()->GetComponent<Icons>()) icons->ShowIcon(rewards[i].resType);
        if (eng::Transform* number = slot->Find("Number"))
            if (auto* text = number->gameObject()->GetComponent<eng::Text>())
                text->SetText(std::to_string(rewards[i].value));
    }
}

// Overwrites NowOrNextReward with the next star's rewards, so it must not run while an offer
// waits: the claim would pay the wrong list. Row s belongs to star s; with 5 rows, star 3 previews
// row 4 and star 4 shows RewardOver.
void StarProgress::UpdateRewardPlaneNoCanGetReward(int star) {
    SetText(RewardStarNumber, "x" + std::to_string(star));
    const std::vector<GameSceneStarData>* rows = StarRows();
    if (rows && star + 1 < static_cast<int>(rows->size())) {
        NowOrNextReward = (*rows)[static_cast<std::size_t>(star + 1)].rewards;
        SetText(RewardsText, "Next Reward:");
        screens::Show(RewardsText, true);
        screens::Show(RewardOver, false);
        ShowRewards(NowOrNextReward);
    } else {
        screens::Show(RewardsText, false);
        screens::Show(RewardOver, true);
    }
    screens::Show(GetBtn, false);
    screens::Show(DoubleBtn, false);
}

void StarProgress::JumpReward() {
    if (PanelStatus::IsPopUpShow()) {
        // One retry at a time: every update that meets the flag would otherwise start its own chain.
        if (!m_retry || !m_retry->IsAccuming())
            m_retry = Timer::DelayTimer(this, kRetrySeconds, [this] { JumpReward(); });
        return;
    }
    // A claim under way offers the next star when it ends.
    if (m_bClaiming || CanGetReward) return;
    MainMgr* main = MainMgr::Instance();
    const int star = main ? main->Star() : 0;
    if (star <= 0) return;
    const std::vector<GameSceneStarData>* rows = StarRows();
    const int world = WorldId();
    // Lowest unpaid star first: at star 3 with only star 1 paid, star 2 is offered now and star 3
    // after that claim.
    for (int s = 1; s <= star; ++s) {
        const std::string key = RewardKey(world, s);
        if (eng::PlayerPrefs::GetInt(key, 0) == 1) continue;
        // Left unmarked, so the star can still be offered once the table has its row.
        if (!rows || s >= static_cast<int>(rows->size())) {
            eng::Log::Format(eng::LogLevel::Error, "StarProgress: the star table has no row for star {}", s);
            return;
        }
        const std::vector<ResGetData>& rewards = (*rows)[static_cast<std::size_t>(s)].rewards;
        if (rewards.empty()) {
            // Nothing to pay: marked at once.
            eng::PlayerPrefs::SetInt(key, 1);
            UpdateRewardPlaneNoCanGetReward(star);
            continue;
        }
        NowOrNextReward = rewards;
        // StartClaim marks this star as paid, which may be lower than the player's current one.
        m_iOfferStar = s;
        SetText(RewardsText, "Reward:");
        SetText(RewardStarNumber, "x" + std::to_string(s));
        screens::Show(RewardsText, true);
        screens::Show(RewardOver, false);
        ShowRewards(NowOrNextReward);
        CanGetReward = true;
        PanelStatus::SetIsPopUpShow(true);
        ShowPlaneOnTop();
        screens::Show(GetBtn, true);
        screens::Show(DoubleBtn, true);
        return;
    }
}

// A preview only: it leaves the pop-up flag alone, and gives way to a waiting offer, whose reward
// list it would replace.
void StarProgress::ShowRewardPlaneInfo() {
    MainMgr* main = MainMgr::Instance();
    if (PanelStatus::IsPopUpShow() || (main && main->IsHasGuide()) || CanGetReward) return;
    UpdateRewardPlaneNoCanGetReward(main ? main->Star() : 0);
    ShowPlaneOnTop();
}

void StarProgress::ShowPlaneOnTop() {
    eng::GameObject* plane = RewardPlane.get();
    if (!plane) return;
    plane->SetActive(true);
    // Over the display's buttons and the pop-ups placed after it.
    plane->transform()->SetAsLastSibling();
}

void StarProgress::ClaimClick() {
    screens::Show(RewardPlane, false);
    // After a preview there is nothing to pay, and the pop-up flag is not this plane's to clear.
    if (!CanGetReward) return;
    PanelStatus::SetIsPopUpShow(false);
    StartClaim(false);
}

void StarProgress::DoubleClick() {
    if (!CanGetReward) {
        screens::Show(RewardPlane, false);
        return;
    }
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<StarProgress> self(this);
    // The ad's callback may come after this object is destroyed, hence the reference and its
    // check. Until then the offer and its plane stay up, so an ad that never reports success costs
    // the player nothing.
    main->PlayRewardAd(
        "双倍星级奖励",
        [self] {
            StarProgress* bar = self.get();
            if (!bar) return;
            screens::Show(bar->RewardPlane, false);
            PanelStatus::SetIsPopUpShow(false);
            bar->StartClaim(true);
        },
        true);
}

void StarProgress::StartClaim(bool isDouble) {
    if (!CanGetReward || m_bClaiming) return;
    // The mark goes first, saved with the first reward: a claim never pays a star twice.
    eng::PlayerPrefs::SetInt(RewardKey(WorldId(), m_iOfferStar), 1);
    // Both flags change before the routine starts: it may reach its end without waiting, where it
    // clears m_bClaiming and may raise CanGetReward for the next star.
    m_bClaiming = true;
    CanGetReward = false;
    StartCoroutine(ClaimRoutine(NowOrNextReward, isDouble ? 2 : 1));
}

void StarProgress::Grant(const ResGetData& reward, int multiple) {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    const float amount = static_cast<float>(multiple) * static_cast<float>(reward.value);
    // A value of 30 claimed double pays 60 times the current income per minute, as Money.
    if (reward.resType == ResourcesType::TimeMoney) {
        // That many minutes of income.
        screens::PayCurrency(ResourcesType::Money, amount * main->GetIncomeForAllInOneMinute());
    } else if (!screens::PayCurrency(reward.resType, amount)) {
        screens::OpenRewardChests(reward.resType, multiple * reward.value, this);
    }
    main->SaveNow();
}

// Takes its own copy of the list, since a preview opened during the waits can replace
// NowOrNextReward. Each reward waits until WaitOpenChest is down, so one chest opening ends before
// the next reward is paid.
eng::Routine StarProgress::ClaimRoutine(std::vector<ResGetData> rewards, int multiple) {
    for (const ResGetData& reward : rewards) {
        while (WaitOpenChest) co_await eng::NextFrame();
        Grant(reward, multiple);
    }
    // Cleared before JumpReward, which returns early during a claim. The preview is drawn first,
    // so that a new offer replaces it and not the other way round.
    m_bClaiming = false;
    MainMgr* main = MainMgr::Instance();
    UpdateRewardPlaneNoCanGetReward(main ? main->Star() : 0);
    // A star reached during the claim, or a second one reached at once, is offered next.
    JumpReward();
}
