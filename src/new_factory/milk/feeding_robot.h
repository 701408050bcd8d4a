#pragma once
// The feeding robots of a New Factory dairy farm and their room. A cow that has finished a meal queues its
// feeding point; an idle robot with food takes the oldest call, drives there and pours one serving, telling
// the cow the pour's progress; a robot without food or without a call drives to its loading point and
// fills up. A robot carries two servings.

#include <deque>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/actor.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

class PathCell;
class RobotsRoom;

class FeedingRobot : public Actor {
public:
    enum class WorkStatus { None = 0, ToLoadFood = 1, ToFeeding = 2 };
    // How long a pour or a fill takes (the length of its animation).
    static constexpr float kWorkSeconds = 1.0f;

    eng::Ref<eng::Transform> foodModle;
    eng::Ref<PathCell> startPoint;
    eng::Ref<eng::NavMeshAgent> meshAgent;
    WorkStatus m_eWorkStatus = WorkStatus::None;
    int m_iMaxStorage = 2;
    int m_iFoodStorage = 0;
    eng::Ref<RobotsRoom> m_cCacheRoom;
    float m_fThreshold = 1.0f;
    eng::Ref<PathCell> m_cMoveTarget;

    void InitValue(RobotsRoom* room);
    void UpdateActive(bool isActive, bool isUnlockOperation) override;
    void UpdateSpeed(float speedMul, bool isUpgrade) override;
    void EmojiShow(bool value);
    void UpdateFoodProgress(float value);

    void OnEnable() override;
    void Update() override;

private:
    eng::Routine Work();
    void Check();
    void Arrive();
    void FinishWork();

    float m_fWorkTime = 0.0f;
    float m_fStartFood = 0.0f;
    bool m_bWorking = false;
};

class RobotsRoom : public BaseBehavior {
public:
    std::vector<eng::Ref<FeedingRobot>> lstRobots;
    std::deque<eng::Ref<PathCell>> queueCallMsgs;
    int m_iCurUnlockRobots = 0;

    void InitValue();
    // Queues the point unless it already waits.
    void AddCallPoint(PathCell* point);
    bool TryGetCallMsg(PathCell*& target);
    void UnlockRobot(int robots);
    void UpdateRobot(int robots);
    void UpdateRobotsSpeed(float speedMul, bool isUpgrade);
};
