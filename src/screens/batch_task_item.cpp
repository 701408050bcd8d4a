/*
 * Fills the batch row with its description, reward amount and icon, and claims the reward through
 * one of two buttons. InitValue sets the row up with the buttons off, and UpdateTask switches them
 * on once the batch is finished but not yet claimed. Both click paths check m_iBtnStatus first,
 * and EnableBtn keeps that flag in step with what is visible. The plain claim goes straight to
 * MissionMgr, while the doubled one passes through MainMgr's reward ad, a short timer and the
 * floating tip.
 */
#include "screens/batch_task_item.h"

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

// The tip grows for 0.3 seconds, stays for 1 and shrinks for 0.6, about 1.9 seconds in all; the
// rise runs alongside and ends 0.3 seconds into the stay.
constexpr float kTipRise = 30.0f;
constexpr float kTipRiseSeconds = 0.6f;
constexpr float kTipGrowSeconds = 0.3f;
constexpr float kTipStay = 1.0f;
constexpr float kTipShrinkSeconds = 0.6f;

}  // namespace

// The listener ids are kept so that OnDestroy can take back these two listeners and leave others
// on the buttons alone.
void BatchTaskItem::Start() {
    eng::Ref<BatchTaskItem> self(this);
    if (eng::Button* button = getRewardsBtn.get())
        m_getListener = button->onClick.AddListener([self] {
            if (BatchTaskItem* owner = self.get()) owner->GetRewardBtnOnClick();
        });
    if (eng::Button* button = getRewardsByAdsBtn.get())
        m_adsListener = button->onClick.AddListener([self] {
            if (BatchTaskItem* owner = self.get()) owner->AdsGetRewardBtnOnClick();
        });
    ReloadLanguage();
    if (LanguageManager* language = LanguageManager::Instance())
        language->AddReloadAction(
            [self] {
                if (BatchTaskItem* owner = self.get()) owner->ReloadLanguage();
            },
            this);
}

void BatchTaskItem::OnDestroy() {
    if (eng::Button* button = getRewardsBtn.get()) button->onClick.RemoveListener(m_getListener);
    if (eng::Button* button = getRewardsByAdsBtn.get()) button->onClick.RemoveListener(m_adsListener);
}

void BatchTaskItem::ReloadLanguage() {
    if (const LanguageTextData* keys = DataMgr::LT())
        SetText(RewardTitleText, LanguageManager::Text(keys->uITextData.Reward_Text));
    // NowDesc holds the language key and not the translated text, so the description can be looked
    // up again in a new language. It is empty until InitValue has run, and the label is then left
    // as it is.
    if (!NowDesc.empty()) SetText(taskDesc, LanguageManager::Text(NowDesc));
}

void BatchTaskItem::InitValue(int taskID, const std::string& descKey, float reward,
                              const std::string& taskCondition, MissionState state,
                              ResourcesType rewardType) {
    (void)taskCondition;
    (void)state;
    // The condition and state passed in are not used here, so the row stays disarmed until
    // UpdateTask reports a finished batch.
    m_iTaskID = taskID;
    SetText(taskDesc, LanguageManager::Text(descKey));
    NowDesc = descKey;
    SetText(rewardDesc, "x " + MathUtilLite::FormatNum(reward));
    rewardValue = reward;
    for (const RewardIcon& icon : rewardIcons) Show(icon.iconObj, icon.rewardType == rewardType);
    if (eng::Image* image = rewardImg.get(); image && image->sprite()) image->SetNativeSize();
    EnableBtn(false);
}

void BatchTaskItem::UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                               bool isTaksGuide) {
    (void)progressText;
    (void)fill;
    (void)isTaksGuide;
    // A claimed batch leaves the buttons as they are; InitValue and both claim paths have already
    // switched them off.
    if (missionState == MissionState::HasGotRewards) return;
    EnableBtn(missionState == MissionState::HasFinishedButNoGetRewards);
}

void BatchTaskItem::EnableBtn(bool enable) {
    Show(getRewardsBtn, enable);
    Show(getRewardsByAdsBtn, enable);
    m_iBtnStatus = enable;
    // All the badges are cleared first, so that only freeStatus remains on, whichever one was
    // showing before.
    Show(freeStatus, false);
    Show(adsLoadFinish, false);
    Show(adsNotLoad, false);
    Show(ticketStatus, false);
    Show(freeStatus, true);
    m_bIsFree = true;
}

void BatchTaskItem::GetRewardBtnOnClick() {
    if (!m_iBtnStatus) return;
    // Disarmed before the claim: should the claim lead to an update that arms the row again,
    // switching off afterwards would undo it.
    EnableBtn(false);
    if (MissionMgr* missions = MissionMgr::Instance()) missions->GetBatchMissionRewards(m_iTaskID, 1);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
}

void BatchTaskItem::AdsGetRewardBtnOnClick() {
    if (!m_iBtnStatus) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<BatchTaskItem> self(this);
    main->PlayRewardAd(
        kAdPlacement,
        [self] {
            BatchTaskItem* owner = self.get();
            if (!owner) return;
            // This waits for the ad's callback, so an ad that never reaches it leaves the reward
            // claimable.
            owner->EnableBtn(false);
            // The id is copied now because InitValue could give the row another batch during the
            // delay; the claim still goes to the batch the ad was played for.
            const int id = owner->m_iTaskID;
            owner->m_doubleTimer = Timer::DelayTimer(owner, kDoubleDelay, [self, id] {
                BatchTaskItem* live = self.get();
                if (!live) return;
                // The label shows the doubled amount, so a reward of 50 appears as a gain of 100.
                live->ShowRewardTip(live->rewardValue * 2.0f);
                if (MissionMgr* missions = MissionMgr::Instance()) missions->GetBatchMissionRewards(id, 2);
            });
        },
        true);
}

void BatchTaskItem::ShowRewardTip(float value) {
    eng::Text* tip = rewardTip.get();
    if (!tip) return;
    eng::Transform* label = tip->transform();
    // Ends the tweens of an earlier tip, whose last step would otherwise hide the label in the
    // middle of this one.
    eng::DOKill(label);
    label->SetLocalScale(eng::Vector3::zero);
    tip->SetText("+" + MathUtilLite::FormatNum(value));
    tip->gameObject()->SetActive(true);
    // A label still floating from the last claim starts again from where the first one began.
    if (!m_tipHome) m_tipHome = label->localPosition();
    const eng::Vector3 home = *m_tipHome;
    label->SetLocalPosition(home);
    eng::Ref<eng::Transform> ref(label);
    eng::DOLocalMove(label, home + eng::Vector3(0.0f, kTipRise, 0.0f), kTipRiseSeconds);
    eng::DOScale(label, 1.0f, kTipGrowSeconds).SetEase(eng::Ease::InOutBack).OnComplete([ref, home] {
        eng::Transform* grown = ref.get();
        if (!grown) return;
        eng::DOScale(grown, 0.0f, kTipShrinkSeconds).SetDelay(kTipStay).OnComplete([ref, home] {
            eng::Transform* gone = ref.get();
            if (!gone) return;
            gone->gameObject()->SetActive(false);
            gone->SetLocalPosition(home);
        });
    });
}
