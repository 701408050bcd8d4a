#pragma once
// The star bar of both factories' displays: a slider that fills with the summed upgrade value between the
// current star's threshold and the next one's, five star icons lit up to the rating, and the reward plane.
//
// Each reached star pays its own row of the star table once: the plane offers the lowest reached star whose
// mark "<world>_Star_Reward_<star>" (a preference int) is still 0, with that star's rewards, to claim or to
// double; the mark is set when the claim begins. Between offers the plane shows the next star's rewards for
// information (a tap on the bar).
//
// Events of the logic root: InitStarProgress (208) [lower, upper] and UpdateStarProgress (209) [sum, upper,
// star]; the bar sends itself the first when it starts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/logic/logic_types.h"

namespace eng {
class Button;
class ParticleSystem;
class Slider;
class Text;
}  // namespace eng

class Timer;

class StarProgress : public BaseBehavior, public IEventListener {
public:
    // ---- scene references ----
    // Five children, the icons of stars 1 to 5; the first child of each is its lit image.
    eng::Ref<eng::Transform> StarParent;
    eng::Ref<eng::Slider> StarSlider;
    eng::Tween SliderTween;
    eng::Ref<eng::ParticleSystem> FxLvUp;
    eng::Ref<eng::GameObject> pointFx;
    // Where flying star icons head for.
    eng::Ref<eng::Transform> starPosition;
    eng::Ref<eng::Button> ShowRewardPlaneBtn;
    eng::Ref<eng::GameObject> RewardPlane;
    eng::Ref<eng::Text> RewardStarNumber;
    eng::Ref<eng::Text> RewardsText;
    eng::Ref<eng::GameObject> RewardOver;
    // Reward slots: an Icons switcher and a child text "Number" each; at most four are used.
    eng::Ref<eng::Transform> RewardParent;
    std::vector<eng::Ref<eng::Button>> CloseBtn;
    eng::Ref<eng::Button> GetBtn;
    eng::Ref<eng::Button> DoubleBtn;

    // ---- state ----
    // The rewards the plane shows: the next star's for information, the offered star's when claimable.
    std::vector<ResGetData> NowOrNextReward;
    bool CanGetReward = false;
    bool WaitOpenChest = false;

    static constexpr int kMaxSlots = 4;
    static constexpr float kRetrySeconds = 1.0f;
    static constexpr float kSliderSeconds = 0.1f;

    // "<world>_Star_Reward_<star>".
    static std::string RewardKey(int world, int star);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void InitStar(float lower, float upper);
    void UpdateSlider(float sum, float upper, int star);
    // Offers the lowest reached star whose reward is unpaid; waits while another pop-up is up.
    void JumpReward();
    // The information state: "x" + star and the next star's rewards (or the finished mark).
    void UpdateRewardPlaneNoCanGetReward(int star);
    void ClaimClick();
    void DoubleClick();
    // The tap on the bar: the information plane, when nothing else is up.
    void ShowRewardPlaneInfo();

    // The star whose reward is offered (0 when none).
    int OfferedStar() const { return m_iOfferStar; }
    bool IsClaiming() const { return m_bClaiming; }

private:
    int IconCount() const;
    void LightIcons(int star);
    void ShowRewards(const std::vector<ResGetData>& rewards);
    void ShowPlaneOnTop();
    void SetSliderRange(float lower, float upper);
    void StartClaim(bool isDouble);
    eng::Routine ClaimRoutine(std::vector<ResGetData> rewards, int multiple);
    void Grant(const ResGetData& reward, int multiple);

    int m_iOfferStar = 0;
    bool m_bClaiming = false;
    std::shared_ptr<Timer> m_retry;
};
