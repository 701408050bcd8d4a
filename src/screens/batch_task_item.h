#pragma once
// The batch row of the task panel: the batch's description and reward, taken single or doubled (through the
// reward gate) once every mission of the batch has been claimed. A tap disarms both buttons at once, so a
// batch reward is paid once.
//
// Object names the interface driver can rely on (the scene builder keeps them), under the row:
//   getRewardsBtn   getRewardsByAdsBtn

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "screens/task_item_base.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng

class Timer;

struct RewardIcon {
    ResourcesType rewardType = ResourcesType::None;
    eng::Ref<eng::GameObject> iconObj;
};

class BatchTaskItem : public TaskItemBase {
public:
    static constexpr const char* kAdPlacement = "AD_Batch_Task";
    static constexpr float kDoubleDelay = 0.2f;

    // ---- scene-wired ----
    eng::Ref<eng::Text> taskDesc;
    eng::Ref<eng::Text> RewardTitleText;
    eng::Ref<eng::Text> rewardDesc;
    // The floating gain label of the doubled reward.
    eng::Ref<eng::Text> rewardTip;
    eng::Ref<eng::Image> rewardImg;
    eng::Ref<eng::Button> getRewardsBtn;
    eng::Ref<eng::Button> getRewardsByAdsBtn;
    eng::Ref<eng::GameObject> freeStatus;
    eng::Ref<eng::GameObject> adsLoadFinish;
    eng::Ref<eng::GameObject> adsNotLoad;
    eng::Ref<eng::GameObject> ticketStatus;
    std::vector<RewardIcon> rewardIcons;
    const eng::Sprite* diamondSp = nullptr;
    const eng::Sprite* moneySp = nullptr;

    // ---- state ----
    float rewardValue = 0.0f;
    std::string NowDesc;
    bool m_bIsFree = false;
    bool m_bIsLoadAds = true;

    void Start() override;
    void OnDestroy() override;

    void ReloadLanguage();
    void InitValue(int taskID, const std::string& descKey, float reward, const std::string& taskCondition,
                   MissionState state, ResourcesType rewardType) override;
    void UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                    bool isTaksGuide) override;
    void GetRewardOnClick() override { GetRewardBtnOnClick(); }

    // Both buttons shown and armed, or hidden and disarmed; the doubling button shows its free badge.
    void EnableBtn(bool enable);
    void GetRewardBtnOnClick();
    void AdsGetRewardBtnOnClick();
    // "+" and the value floating up over the row.
    void ShowRewardTip(float value);

private:
    std::shared_ptr<Timer> m_doubleTimer;
    std::optional<eng::Vector3> m_tipHome;
    std::uint64_t m_getListener = 0;
    std::uint64_t m_adsListener = 0;
};
