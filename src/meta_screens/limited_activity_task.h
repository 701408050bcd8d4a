#pragma once
// The event task list of the New Factory's display: three cards of the world's current batch mission, shown
// one after another. A claimed card slides away and the next mission of the batch slides in. The missions
// themselves belong to the mission service; the count of missions taken is kept in "LATaskNumber".

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/logic/logic_types.h"
#include "screens/task_item_base.h"

namespace eng {
class Image;
class Sprite;
class Text;
class Button;
}  // namespace eng

struct BatchMission;
struct Mission;
class Icons;

class LimitedActivityTaskItem : public TaskItemBase {
public:
    eng::Ref<eng::Text> TaskTitel;
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Text> progressStr;
    eng::Ref<Icons> icons;
    eng::Ref<eng::Text> ReNumber;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Image> buttonImage;
    std::string NowDes;
    bool m_bHasTaksGuide = false;
    const eng::Sprite* NormalSprite = nullptr;
    const eng::Sprite* GetRewardSprite = nullptr;
    float shownFill = 0.0f;

    void InitValue(int taskID, const std::string& descKey, float reward, const std::string& taskCondition,
                   MissionState state, ResourcesType rewardType) override;
    void UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                    bool isTaksGuide) override;
    void GetRewardOnClick() override;
    eng::Vector3 GetPosition() override;

private:
    bool wired_ = false;
};

class LimitedActivityTaskMgr : public BaseBehavior, public IEventListener {
public:
    static constexpr int kShown = 3;
    static constexpr float kSpacing = 170.0f;

    std::vector<int> TaskIdList;
    std::vector<eng::Ref<LimitedActivityTaskItem>> normalTaskList;
    // The card's builder.
    eng::Template cardTemplate;
    BatchMission* batchMission = nullptr;
    bool IsOnCreat = false;
    int NowGetNumber = 0;
    bool IsInit = false;

    void Init();
    void OnDestroy() override;
    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    bool TakeAMission(int& id);
    Mission* GetNotUnlockMission();
    std::vector<int> GetNowBathMission();
    void CreateNewOneMission(LimitedActivityTaskItem* card, int index, int id, bool isInit);
    void OneMissionIsFinish(int id);
    void UpdateTask();
    // The ids of the shown cards, in order (hidden cards left out).
    std::vector<int> ShownIds() const;

private:
    void Fill(LimitedActivityTaskItem* card, int id);
    LimitedActivityTaskItem* MakeCard(int position);
    void SaveNumber();
};
