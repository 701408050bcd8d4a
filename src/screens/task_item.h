#pragma once
// One mission of the task panel: description, reward, progress bar and a button that claims the reward
// (glowing "CLAIM"), sends the player to the mission's place (Go), or waits ("NoYet": a tip mission while
// the vault's jar shows no tip). A claimed mission shows the claimed mark. Further rows are copies of the
// first one.
//
// Object names the interface driver can rely on (the scene builder keeps them), under the row:
//   getRewardsBtn   gotRewards

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "screens/task_item_base.h"

namespace eng {
class Button;
class Image;
class Material;
class Sprite;
class Text;
}  // namespace eng

class Icons;

class TaskItem : public TaskItemBase {
public:
    static constexpr const char* kClaim = "CLAIM";
    static constexpr const char* kNotYet = "NoYet";

    // ---- scene-wired ----
    eng::Ref<eng::Image> statusIcon;
    const eng::Sprite* statusIconActive = nullptr;
    const eng::Sprite* statusIconNotActive = nullptr;
    eng::Ref<eng::Text> taskDesc;
    eng::Ref<eng::Text> rewardDesc;
    eng::Ref<eng::Text> progressStr;
    eng::Ref<eng::Image> rewardImg;
    eng::Ref<Icons> icons;
    // Filled image.
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Button> getRewardsBtn;
    eng::Ref<eng::Image> rewardBtnImg;
    eng::Ref<eng::Text> rewardBtnText;
    // The Go label.
    eng::Ref<eng::Text> btnText;
    const eng::Sprite* rewardBtnActive = nullptr;
    const eng::Sprite* rewardBtnNotActive = nullptr;
    const eng::Sprite* rewardBtnGo = nullptr;
    // The glow of an active button.
    std::shared_ptr<eng::Material> BtnLight;
    eng::Ref<eng::GameObject> gotRewards;
    eng::Ref<eng::Image> taskIcon;

    // ---- state ----
    // The mission has a place to go to.
    bool m_bHasTaksGuide = false;
    std::string NowDes;

    void Start() override;

    void InitValue(int taskID, const std::string& descKey, float reward, const std::string& taskCondition,
                   MissionState state, ResourcesType rewardType) override;
    void UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                    bool isTaksGuide) override;
    void GetRewardOnClick() override { GetRewardBtnOnClick(); }
    // The world position of the claim button.
    eng::Vector3 GetPosition() override;

    // Armed: the glowing claim; else Go, the waiting mark or an inactive claim.
    void RewardBtnStatus(bool enable);
    // Claims once when armed; Go closes the panel and shows the mission's place.
    void GetRewardBtnOnClick();
    void ReloadLanguage() {}
};
