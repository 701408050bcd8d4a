/*
 * Gives a task row harmless defaults: setting up and claiming do nothing, an update keeps only the
 * state, and the pointing hand goes to the row itself.
 */
#include "screens/task_item_base.h"

#include "engine/core/transform.h"

void TaskItemBase::InitValue(int taskID, const std::string& descKey, float reward,
                             const std::string& taskCondition, MissionState state, ResourcesType rewardType) {
    (void)taskID;
    (void)descKey;
    (void)reward;
    (void)taskCondition;
    (void)state;
    (void)rewardType;
}

void TaskItemBase::UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                              bool isTaksGuide) {
    (void)progressText;
    (void)fill;
    (void)isTaksGuide;
    // CurState reads this field, so an override has to store the state too.
    m_curState = missionState;
}

void TaskItemBase::GetRewardOnClick() {}

eng::Vector3 TaskItemBase::GetPosition() {
    return transform()->position();
}
