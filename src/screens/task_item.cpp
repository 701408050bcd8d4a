/*
 * Draws one mission row and handles its single button. InitValue fills in the fixed part, then
 * UpdateTask sets progress and state and lets RewardBtnStatus pick the button's look. That choice
 * leaves three flags behind, m_iBtnStatus, m_bHasTaksGuide and IsEnable, from which
 * GetRewardBtnOnClick decides whether a tap claims, leads to the mission or is ignored.
 */
#include "screens/task_item.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/game_event_key.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "new_factory/office/vault_tip.h"
#include "screens/icons.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

void SendEvent(uint32_t key) {
    if (LogicNodeMgr* root = LogicNodeMgr::Instance()) root->SendEvent(key, EventParams());
}

}  // namespace

void TaskItem::Start() {
    eng::Ref<TaskItem> self(this);
    if (eng::Button* button = getRewardsBtn.get())
        button->onClick.AddListener([self] {
            if (TaskItem* owner = self.get()) owner->GetRewardBtnOnClick();
        });
}

// The button, the bar and the claimed mark are not touched here, so a row needs an UpdateTask
// after this to look right.
void TaskItem::InitValue(int taskID, const std::string& descKey, float reward,
                         const std::string& taskCondition, MissionState state, ResourcesType rewardType) {
    (void)taskCondition;
    IsEnable = true;
    m_iTaskID = taskID;
    NowDes = descKey;
    SetText(taskDesc, LanguageManager::Text(descKey));
    SetText(rewardDesc, "x " + MathUtilLite::FormatNum(reward));
    m_curState = state;
    if (Icons* switcher = icons.get()) switcher->ShowIcon(rewardType);
    if (eng::Image* image = rewardImg.get(); image && image->sprite()) image->SetNativeSize();
}

void TaskItem::UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                          bool isTaksGuide) {
    // Stored before the switch because RewardBtnStatus reads it to choose between Go and an
    // inactive claim.
    m_bHasTaksGuide = isTaksGuide;
    // Undoes the switch-off that an earlier NoYet look may have left; RewardBtnStatus switches it
    // off again if that still applies.
    IsEnable = true;
    Show(gotRewards, false);
    Show(getRewardsBtn, true);
    SetText(progressStr, progressText);
    if (eng::Image* bar = progress.get()) bar->SetFillAmount(fill);
    eng::Image* status = statusIcon.get();
    switch (missionState) {
        case MissionState::HasFinishedButNoGetRewards:
            RewardBtnStatus(true);
            if (status) status->SetSprite(statusIconActive);
            break;
        case MissionState::HasGotRewards:
            Show(getRewardsBtn, false);
            Show(gotRewards, true);
            if (status) status->SetSprite(statusIconActive);
            break;
        default:
            RewardBtnStatus(false);
            if (status) status->SetSprite(statusIconNotActive);
            break;
    }
    m_curState = missionState;
}

void TaskItem::RewardBtnStatus(bool enable) {
    m_iBtnStatus = enable;
    Show(btnText, false);
    Show(rewardBtnText, true);
    SetText(rewardBtnText, kClaim);
    eng::Image* face = rewardBtnImg.get();
    // Sprite and material change together, so passing nullptr also removes the glow of an earlier
    // look.
    auto look = [face](const eng::Sprite* sprite, std::shared_ptr<eng::Material> material) {
        if (!face) return;
        face->SetSprite(sprite);
        face->SetMaterial(std::move(material));
    };
    if (enable) {
        look(rewardBtnActive, BtnLight);
        return;
    }
    if (!m_bHasTaksGuide) {
        look(rewardBtnNotActive, nullptr);
        return;
    }
    Show(btnText, true);
    Show(rewardBtnText, false);
    look(rewardBtnGo, BtnLight);
    MissionMgr* missions = MissionMgr::Instance();
    Mission* mission = missions ? missions->GetMission(m_iTaskID) : nullptr;
    // Only a GetTips mission can be told to wait; the others keep the Go look set above.
    if (!mission || mission->m_conditionType != MCType::GetTips) return;
    IsEnable = true;
    // Tips come from the vault's jar: while it shows none there is nowhere to go yet. A scene without a jar
    // keeps Go, which shows the vault the scene has.
    if (!VaultTip::instance || VaultTip::IsCanClick()) return;
    Show(btnText, false);
    SetText(rewardBtnText, kNotYet);
    Show(rewardBtnText, true);
    look(rewardBtnNotActive, nullptr);
    // With this off a tap is dropped at the top of GetRewardBtnOnClick; otherwise it would close
    // the panel as Go does.
    IsEnable = false;
}

void TaskItem::GetRewardBtnOnClick() {
    if (!IsEnable || m_curState == MissionState::HasGotRewards) return;
    MissionMgr* missions = MissionMgr::Instance();
    if (!missions) return;
    if (m_iBtnStatus) {
        // Disarmed before paying: a second tap in the same moment pays nothing.
        m_iBtnStatus = false;
        // Cleared as well, or a second tap would fall through to the Go branch below and close the
        // panel.
        m_bHasTaksGuide = false;
        missions->GetMissionRewards(m_iTaskID, 1);
        // A claim itself counts as one step for missions of type MissionComplete, so this comes
        // before the event that redraws the panel.
        missions->UpdateMissionProgress(MCType::MissionComplete, 1.0f);
        SendEvent(GameEventKey::UpdateTaskPanel);
        if (MainMgr* main = MainMgr::Instance()) main->NoviceGuideNext(18);
        return;
    }
    if (m_bHasTaksGuide) {
        // Closing the panel clears the pop-up flag and hides the pointing hand, so it is requested
        // before the guide begins.
        SendEvent(GameEventKey::TaskPanelClose);
        missions->MissionTipGuide(m_iTaskID);
    }
}

eng::Vector3 TaskItem::GetPosition() {
    eng::Button* button = getRewardsBtn.get();
    return button ? button->transform()->position() : TaskItemBase::GetPosition();
}
