#pragma once
// The handbook screen's small parts: an entry view of the grid, a milestone marker of a ladder (also the
// town hall's) and a new-entry tip.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class Icons;

class HandBookItem : public BaseBehavior {
public:
    static constexpr const char* lockname = "???";

    eng::Ref<eng::Button> IntroductionBtn;
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::Text> ConditionText;
    eng::Ref<eng::Image> MaskImg;
    eng::Ref<eng::GameObject> StarIcon;
    // The new-entry marker: shows while an owned entry's description was never read.
    eng::Ref<eng::GameObject> lightObj;

    int order = 0;
    std::string SaveName;
    std::string unlockname;
    std::string Explain;
    bool isUnlock = false;
    bool hasBeenWatch = false;
    int m_TagID = 0;
    std::string NameLanguageId;
    std::string NowCondition;
    std::string NowConditionValue;
    int infoType = 0;

    void Start() override;
    void UpdateView(int tagID, const std::string& icon, const std::string& name, const std::string& condition,
                    const std::string& conditionValue, int Order, const std::string& explain, int type,
                    bool native);
    // The entry is owned: name, frame and description button come alive.
    void Get();
    void ReloadLanguage();
    // The view's "Tag" preference key.
    std::string TagKey() const;
    bool HasExplain() const { return !Explain.empty(); }
    // Owned, with a description that was never read.
    bool IsUnread() const { return isUnlock && HasExplain() && !hasBeenWatch; }
    void MarkRead();

private:
    void ShowCondition();
};

// One milestone of a reward ladder.
class HandBookRewardTip : public BaseBehavior {
public:
    eng::Ref<eng::Text> rewardValueText;
    eng::Ref<eng::Text> countText;
    eng::Ref<eng::GameObject> resourceTip;
    eng::Ref<eng::GameObject> chestTip;
    // Child 0 the claimable mark, child 1 the claimed mark.
    eng::Ref<eng::Transform> completeStatus;
    eng::Ref<Icons> iconSprites;
    int missionId = 0;
    float rewardValue = 0.0f;
    ResourcesType rewardType = ResourcesType::None;
    int rewardId = 0;
    bool isCanGetReward = false;
    bool isHasGotReward = false;

    void InitValue(int id, float targetCount, ResourcesType type, float value, int reward);
    void Show();
    void FinishNotGetReward();
    void FinishiGetReward();

private:
    void Marks(bool claimable, bool claimed);
};

// A new-entry tip: grows in, stays 5 s, and opens the entry when tapped.
class TipItem : public BaseBehavior {
public:
    static constexpr float kGrowSeconds = 1.0f;

    eng::Ref<eng::Button> Btn;
    eng::Ref<eng::Text> NameText;
    int btntype = 0;
    int ID = 0;
    float waittime = 5.0f;
    bool isPlaying = false;

    void Start() override;
    void UpdateView(int type, int id);
    // Grows in and goes after `waittime`.
    void Ani();
    void btnClick();
};
