#pragma once
// The town hall: one ladder of the world's municipal missions, each claimed once, plainly or doubled, with a
// mayor who speaks random lines. While it shows (`IsShow`) the Head Factory tap router ignores scene taps.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "framework/config/mayor_data.h"
#include "framework/logic/logic_types.h"
#include "meta_screens/hand_book_items.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace eng

struct MunicipalMission;

class MayorUI : public BaseBehavior {
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::GameObject> tallObj;
    eng::Ref<eng::Text> tallText;
    // Face pictures, one shown at a time.
    std::vector<eng::Ref<eng::GameObject>> icons;
    const MayorData* mayorData = nullptr;
    // The line shown last (a language key).
    std::string lastLine;

    void Start() override;
    // Restarts the speech with a new face.
    void Show();

private:
    void Speak();
    void RandomFace();
};

class MunicipalPanel : public BaseBehavior, public IEventListener {
public:
    static constexpr int kInitFrames = 3;
    static inline const std::string kFirstGuideKey = "first_municipal_get_reward";
    // True while the screen is open.
    static inline bool IsShow = false;

    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Text> tipText;
    eng::Ref<eng::Button> showBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Template rewardTip;
    eng::Ref<eng::Transform> ladder;
    eng::Ref<MayorUI> mayorUI;
    eng::Ref<eng::GameObject> firstGuide;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Transform> start;
    eng::Ref<eng::Transform> end;
    eng::Ref<eng::GameObject> rewardObj;
    eng::Ref<eng::Text> rewardCountText;
    eng::Ref<eng::Button> getRewardBtn;
    eng::Ref<eng::Button> doubleRewardBtn;

    std::vector<eng::Ref<HandBookRewardTip>> rewardTipList;
    bool isCanGetReward = false;
    int maxRewardCount = 0;
    int getRewardCount = 0;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    void ShowBtnOnClick();
    void ShowPanel();
    void CloseBtnOnClick();
    void UpdateProgress();
    // The first claimable milestone with that multiple; false when none.
    bool Claim(int multiple);
    void GetRewardBtnOnClick() { Claim(1); }
    void DoubleRewardBtnOnClick();
    void Init();

private:
    void UpdateBtnStatus(bool claimable);
    void UpdateGetReward();
};
