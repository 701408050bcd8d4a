/*
 * Runs a milestone ladder with its reward buttons, and the mayor who speaks beside it.
 * MunicipalPanel builds one marker per mission a few frames after Start; from then on
 * UpdateProgress is the one path that turns mission states into marker looks, bar, texts, buttons
 * and red dot, and opening, claiming and the update event all go through it. isCanGetReward, set
 * there, is the gate for claiming and the answer given to the red dot. MayorUI is restarted by
 * each ShowPanel and talks in a named coroutine that picks a random face and line each round.
 */
#include "meta_screens/municipal_panel.h"

#include <algorithm>
#include <functional>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/routine/routine.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/game_event_key.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/milestone_ladder.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

// Null when there is no mission service. Init then builds no markers, and UpdateProgress still
// runs its button updates with nothing claimable.
MunicipalMission* Missions() {
    MissionMgr* missions = MissionMgr::Instance();
    return missions ? missions->GetMunicipalMission() : nullptr;
}

// The panel travels as a Ref and is looked up after the wait, since it can be destroyed in the
// frames between.
eng::Routine InitAfter(eng::Ref<MunicipalPanel> panel, int frames) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    if (MunicipalPanel* p = panel.get()) p->Init();
}

// The action is taken by value, so the coroutine owns its copy after the caller's temporary is
// gone.
eng::Routine AfterFrames(int frames, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    action();
}

// The speech: a first line after 0.2 s, then a new face and line every line's duration.
eng::Routine Speech(eng::Ref<MayorUI> mayor, std::function<float()> speak) {
    co_await eng::WaitSeconds(0.2f);
    // Ends when the mayor is destroyed. For a living mayor the loop has no end of its own; Show
    // stops it by name.
    while (mayor) {
        const float duration = speak();
        // A line of no length would spin; it waits a frame at least.
        if (duration > 0.0f)
            co_await eng::WaitSeconds(duration);
        else
            co_await eng::NextFrame();
    }
}

// The name under which the speech is started and stopped. Both calls must use it, or reopening the
// panel would leave two speeches writing to one bubble.
constexpr const char* kSpeech = "MayorSpeech";

}  // namespace

// ---- the mayor ----

void MayorUI::Start() {
    const GameData* root = DataMgr::gd();
    if (!root || root->mayors.empty()) {
        eng::Log::Error("MayorUI: the mayor table is empty; the mayor says nothing");
        return;
    }
    // Points into the game data's own vector, so it holds only while that vector is neither
    // resized nor replaced. The first mayor in the table is the one used.
    mayorData = &root->mayors.front();
    SetText(nameText, LanguageManager::Text(mayorData->nameid));
    eng::Ref<MayorUI> self(this);
    // The name is written once as finished text, so it has to be written again when the language
    // reloads. The spoken lines need no such step, being looked up each time one is said.
    if (LanguageManager* language = LanguageManager::Instance())
        language->AddReloadAction(
            [self] {
                if (MayorUI* mayor = self.get(); mayor && mayor->mayorData)
                    SetText(mayor->nameText, LanguageManager::Text(mayor->mayorData->nameid));
            },
            this);
}

void MayorUI::RandomFace() {
    if (icons.empty()) return;
    // The upper bound is treated as left out: with 4 faces the draw is 0 to 3. Exactly one picture
    // is then shown, and it may be the same one as before.
    const int face = eng::Random::Range(0, static_cast<int>(icons.size()));
    for (std::size_t i = 0; i < icons.size(); ++i) screens::Show(icons[i], static_cast<int>(i) == face);
}

void MayorUI::Show() {
    // The old speech is stopped before the bubble is cleared, so it cannot write a line into the
    // fresh one.
    StopCoroutine(kSpeech);
    SetText(tallText, "");
    if (icons.empty()) eng::Log::Warning("MayorUI: no face pictures");
    RandomFace();
    if (!mayorData || mayorData->talls.empty()) {
        if (mayorData) eng::Log::Error("MayorUI: the mayor has no lines; the bubble stays empty");
        screens::Show(tallObj, false);
        return;
    }
    screens::Show(tallObj, true);
    // An inactive mayor gets a face and an empty bubble but no speech. ShowPanel therefore turns
    // its root on before calling here.
    if (!gameObject()->activeInHierarchy()) return;
    eng::Ref<MayorUI> self(this);
    StartCoroutine(
        kSpeech, Speech(self, [self]() -> float {
            MayorUI* mayor = self.get();
            // Checked at every line, as the speech outlives this call. The 0 makes Speech wait one
            // frame and then test the mayor again.
            if (!mayor || !mayor->mayorData || mayor->mayorData->talls.empty()) return 0.0f;
            mayor->RandomFace();
            const std::vector<Tall>& talls = mayor->mayorData->talls;
            const Tall& line =
                talls[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(talls.size())))];
            mayor->lastLine = line.value;
            SetText(mayor->tallText, LanguageManager::Text(line.value));
            return line.duration;
        }));
}

// ---- the screen ----

void MunicipalPanel::Awake() {
    // Attached before Init has run, so an event can reach the panel while it has no markers yet;
    // UpdateProgress allows for that.
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::ShowMunicipalPanel, this);
        logic->AttachListener(GameEventKey::UpdateMunicipalPanel, this);
    }
}

void MunicipalPanel::Start() {
    eng::Ref<MunicipalPanel> self(this);
    eng::BindClick(showBtn, this, &MunicipalPanel::ShowBtnOnClick);
    eng::BindClick(closeBtn, this, &MunicipalPanel::CloseBtnOnClick);
    eng::BindClick(getRewardBtn, this, &MunicipalPanel::GetRewardBtnOnClick);
    eng::BindClick(doubleRewardBtn, this, &MunicipalPanel::DoubleRewardBtnOnClick);
    StartCoroutine(InitAfter(self, kInitFrames));
}

void MunicipalPanel::OnDestroy() {
    IsShow = false;
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    logic->DetachListener(GameEventKey::ShowMunicipalPanel, this);
    logic->DetachListener(GameEventKey::UpdateMunicipalPanel, this);
}

bool MunicipalPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    // Opening by event goes straight to ShowPanel, so unlike ShowBtnOnClick it leaves the camera
    // control and the open button as they are.
    if (key == GameEventKey::ShowMunicipalPanel) ShowPanel();
    if (key == GameEventKey::UpdateMunicipalPanel) UpdateProgress();
    return true;
}

void MunicipalPanel::Init() {
    MunicipalMission* set = Missions();
    const int n = set ? static_cast<int>(set->missions.size()) : 0;
    rewardTipList.clear();
    maxRewardCount = n;
    getRewardCount = 0;
    eng::Transform* parent = ladder.get();
    const eng::Transform* s = start.get();
    const eng::Transform* e = end.get();
    for (int i = 1; i <= n && parent && rewardTip; ++i) {
        const Mission& mission = set->missions[static_cast<std::size_t>(i - 1)];
        eng::GameObject* go = eng::Instantiate(rewardTip, parent);
        HandBookRewardTip* marker = go ? go->GetComponent<HandBookRewardTip>() : nullptr;
        if (!marker) continue;
        if (s && e) {
            // Markers are spread evenly from start to end by number, whatever their targets: 4
            // missions give 0.25, 0.5, 0.75 and 1, so the last stands on end and none on start. If
            // either point is missing, markers stay where the template puts them.
            const float k = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
            go->transform()->SetLocalPosition(s->localPosition() +
                                              (e->localPosition() - s->localPosition()) * k);
        }
        marker->InitValue(mission.id, mission.conditionValue, mission.m_rewardType, mission.rewardValue,
                          mission.rewardId);
        marker->Show();
        rewardTipList.emplace_back(marker);
        // Counts claimed rewards only, because the scroll position follows claims. The bar in
        // UpdateProgress also counts finished missions that are still unclaimed.
        if (mission.m_missionState == MissionState::HasGotRewards) ++getRewardCount;
    }
    // With 5 of 10 claimed, ScrollX gives 1/10 + 3/8 = 0.475; with fewer than 2 claimed the ladder
    // stays at its left end.
    if (eng::ScrollRect* scroll = scrollRect.get())
        scroll->SetHorizontalNormalizedPosition(milestone_ladder::ScrollX(getRewardCount, n));
    if (RedDotMgr* dots = RedDotMgr::Instance()) {
        eng::Ref<MunicipalPanel> self(this);
        // The red dot asks through this callback and so reads isCanGetReward at that moment. A
        // destroyed panel answers false.
        dots->AddRedDotCallBack(RedDotTag::MunicipalRedDot, [self] {
            const MunicipalPanel* panel = self.get();
            return panel && panel->isCanGetReward;
        });
    }
    // Set before the first update, because UpdateBtnStatus holds the first-time guide back until
    // this flag is true.
    isInit = true;
    UpdateProgress();
}

void MunicipalPanel::ShowBtnOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    Show(showBtn, false);
    ShowPanel();
}

void MunicipalPanel::ShowPanel() {
    // The contents are brought up to date while the panel is still hidden, so old values are not
    // seen on opening.
    UpdateProgress();
    Show(root, true);
    IsShow = true;
    if (eng::ScrollRect* scroll = scrollRect.get())
        scroll->SetHorizontalNormalizedPosition(milestone_ladder::ScrollX(getRewardCount, maxRewardCount));
    if (MayorUI* mayor = mayorUI.get()) mayor->Show();
}

void MunicipalPanel::CloseBtnOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    // The camera gets its control back two frames later and not in the frame of the closing click.
    StartCoroutine(AfterFrames(2, [] {
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    }));
    Show(showBtn, true);
    Show(root, false);
    IsShow = false;
}

void MunicipalPanel::UpdateProgress() {
    MunicipalMission* set = Missions();
    eng::Button* open = showBtn.get();
    // The open button's first child serves as its claim mark. It is switched off here and on again
    // below if a mission has an unclaimed reward, so the order of the children matters.
    eng::GameObject* openMark =
        open && open->transform()->childCount() > 0 ? open->transform()->GetChild(0)->gameObject() : nullptr;
    if (openMark) openMark->SetActive(false);
    bool claimable = false;
    int finished = 0;
    if (set) {
        for (std::size_t i = 0; i < set->missions.size(); ++i) {
            const Mission& mission = set->missions[i];
            // Markers are matched to missions by index. Before Init the list is empty and the
            // states are still counted.
            HandBookRewardTip* marker = i < rewardTipList.size() ? rewardTipList[i].get() : nullptr;
            if (mission.m_missionState == MissionState::HasGotRewards) {
                if (marker) marker->FinishiGetReward();
                ++finished;
            } else if (mission.m_missionState == MissionState::HasFinishedButNoGetRewards) {
                if (marker) marker->FinishNotGetReward();
                if (openMark) openMark->SetActive(true);
                claimable = true;
                ++finished;
            }
        }
        const int n = static_cast<int>(set->missions.size());
        // The last mission's progress drives the whole bar, which takes the ladder's missions to
        // count the same quantity. With targets 10, 20, 40, 80, two finished and progress 30, the
        // bar is 2/4 + (10/20)/4 = 0.625.
        const float p = n > 0 ? set->missions.back().progressValue : 0.0f;
        if (eng::Image* fill = progress.get())
            fill->SetFillAmount(milestone_ladder::BarFill(set->missions, finished, p));
        if (n > 0) {
            // When all are finished the index would run past the end, so the last mission is
            // shown. The cast drops decimals: 12.7 reads as 12.
            const Mission& shown = set->missions[static_cast<std::size_t>(std::min(finished, n - 1))];
            SetText(tipText, std::to_string(static_cast<long long>(shown.progressValue)));
        }
    }
    UpdateBtnStatus(claimable);
    // Comes after the loop because it reads the flags of the markers just updated.
    UpdateGetReward();
}

void MunicipalPanel::UpdateBtnStatus(bool claimable) {
    // Must be set before UpdateRedDot below, whose callback reads it.
    isCanGetReward = claimable;
    if (eng::Button* button = getRewardBtn.get()) button->SetInteractable(claimable);
    Show(doubleRewardBtn, claimable);
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::MunicipalRedDot);
    // The guide is shown once per save: the key is written as soon as it appears, not when it is
    // tapped. Without the isInit test, an event before Init could use up that one showing.
    if (isInit && eng::PlayerPrefs::GetInt(kFirstGuideKey, 0) != 1) {
        Show(firstGuide, true);
        eng::PlayerPrefs::SetInt(kFirstGuideKey, 1);
    }
}

void MunicipalPanel::UpdateGetReward() {
    const HandBookRewardTip* next = nullptr;
    for (const eng::Ref<HandBookRewardTip>& tip : rewardTipList)
        if (tip && !tip->isHasGotReward) {
            next = tip.get();
            break;
        }
    Show(rewardObj, next != nullptr);
    if (next) SetText(rewardCountText, MathUtilLite::FormatNum(next->rewardValue));
}

bool MunicipalPanel::Claim(int multiple) {
    Show(firstGuide, false);
    // Tested here as well as in the button handler, because the call can come from a finished ad,
    // long after the click, when the reward may already have been taken.
    if (!isCanGetReward) return false;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    HandBookRewardTip* marker = nullptr;
    for (const eng::Ref<HandBookRewardTip>& tip : rewardTipList)
        if (tip && tip->isCanGetReward) {
            marker = tip.get();
            break;
        }
    if (!marker) return false;
    MissionMgr* missions = MissionMgr::Instance();
    const bool paid = missions && missions->GetMissionRewards(marker->missionId, multiple);
    ++getRewardCount;
    // Runs after GetMissionRewards so that it reads the mission's new state; it also disables the
    // buttons when nothing more can be claimed.
    UpdateProgress();
    if (eng::ScrollRect* scroll = scrollRect.get()) {
        eng::Ref<eng::ScrollRect> ref(scroll);
        // Slides the ladder to its new place in 0.3 s. The getter and setter test the Ref on every
        // step because the scroll view may vanish during the slide, and SetLink ties the tween to
        // the panel.
        eng::DOTween::To(
            std::function<float()>([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; }),
            std::function<void(float)>([ref](float x) {
                if (ref) ref->SetHorizontalNormalizedPosition(x);
            }),
            milestone_ladder::ScrollX(getRewardCount, maxRewardCount), 0.3f)
            .SetEase(eng::Ease::Linear)
            .SetLink(this);
    }
    return paid;
}

void MunicipalPanel::DoubleRewardBtnOnClick() {
    Show(firstGuide, false);
    if (!isCanGetReward) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<MunicipalPanel> self(this);
    // Nothing is paid at the click. The doubled claim happens in the callback, which does nothing
    // if the panel has gone by then.
    main->PlayRewardAd(
        "AD_Municipal_Double",
        [self] {
            if (MunicipalPanel* panel = self.get()) panel->Claim(2);
        },
        true);
}
