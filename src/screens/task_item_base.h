#pragma once
// The base of every task row: the task panel's mission and batch rows and the event's task row. The panel
// drives its rows only through the virtual operations below.

#include <string>

#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class TaskItemBase : public BaseBehavior {
public:
    // The row's button reacts; false until the row is initialised.
    bool IsEnable = false;

    MissionState CurState() const { return m_curState; }

    // The mission (or batch) the row shows, its description key, reward and state.
    virtual void InitValue(int taskID, const std::string& descKey, float reward,
                           const std::string& taskCondition, MissionState state, ResourcesType rewardType);
    // Progress text and fill, the state and whether the mission has a place to go to.
    virtual void UpdateTask(const std::string& progressText, float fill, MissionState missionState,
                            bool isTaksGuide);
    virtual void GetRewardOnClick();
    // Where a pointing hand goes for this row.
    virtual eng::Vector3 GetPosition();

    MissionState m_curState = MissionState::NotUnLock;
    int m_iTaskID = 0;
    // The claim button is armed.
    bool m_iBtnStatus = false;
};
