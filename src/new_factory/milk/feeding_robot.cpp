/*
 * Keeps feeding robots busy and hands them work from a shared queue of waiting points. Work polls
 * Check, which gives an idle robot a target. Update then drives it there and runs the pour or the
 * fill on a timer, and FinishWork returns it to Idle so that the next poll can pick again.
 * curStatus is the gate between the two loops: Check acts only on Idle, Update only on Move or a
 * running job. InitValue has to link the robot to its room first, because without a room no call
 * can be taken.
 */
#include "new_factory/milk/feeding_robot.h"

#include <algorithm>
#include <any>

#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "new_factory/office/trashes_manager.h"

namespace {

const eng::Vector3 kBoxFx{1.0f, 3.0f, 1.4f};

float Flat(eng::Vector3 a, eng::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return eng::Vector3::Distance(a, b);
}

}  // namespace

// ---- RobotsRoom ----

void RobotsRoom::InitValue() {
    for (const eng::Ref<FeedingRobot>& robot : lstRobots)
        if (robot) robot->InitValue(this);
}

void RobotsRoom::AddCallPoint(PathCell* point) {
    if (!point) return;
    // Only waiting calls are compared. Once TryGetCallMsg has popped a point, it can be queued
    // again while a robot is still on its way there.
    for (const eng::Ref<PathCell>& queued : queueCallMsgs)
        if (queued.get() == point) return;
    queueCallMsgs.emplace_back(point);
}

// Entries whose reference no longer yields a point are dropped on the way. When the queue runs
// out, target keeps the caller's value.
bool RobotsRoom::TryGetCallMsg(PathCell*& target) {
    while (!queueCallMsgs.empty()) {
        PathCell* point = queueCallMsgs.front().get();
        queueCallMsgs.pop_front();
        if (point) {
            target = point;
            return true;
        }
    }
    return false;
}

// The count only grows here. With 1 robot unlocked and a list of 2, a call with 3 activates index
// 1 and stores 3, so repeating the call does nothing.
void RobotsRoom::UnlockRobot(int robots) {
    if (robots <= m_iCurUnlockRobots) return;
    const int last = std::min(robots, static_cast<int>(lstRobots.size()));
    for (int i = m_iCurUnlockRobots; i < last; ++i)
        if (FeedingRobot* robot = lstRobots[static_cast<std::size_t>(i)].get())
            robot->UpdateActive(true, true);
    m_iCurUnlockRobots = robots;
}

// Unlike UnlockRobot this sets both ways, hiding robots past the count, and passes false so that
// no unlock effect plays.
void RobotsRoom::UpdateRobot(int robots) {
    m_iCurUnlockRobots = robots;
    for (std::size_t i = 0; i < lstRobots.size(); ++i)
        if (FeedingRobot* robot = lstRobots[i].get())
            robot->UpdateActive(static_cast<int>(i) < robots, false);
}

void RobotsRoom::UpdateRobotsSpeed(float speedMul, bool isUpgrade) {
    for (const eng::Ref<FeedingRobot>& robot : lstRobots)
        if (robot) robot->UpdateSpeed(speedMul, isUpgrade);
}

// ---- FeedingRobot ----

void FeedingRobot::InitValue(RobotsRoom* room) {
    StartInit();
    // A loading point left under the robot would travel with it and stay out of reach, so it moves
    // up to the robot's own parent.
    if (PathCell* home = startPoint.get()) home->transform()->SetParent(transform()->parent());
    UpdateFoodProgress(0.0f);
    m_iFoodStorage = 0;
    m_cCacheRoom = room;
    meshAgent = GetComponent<eng::NavMeshAgent>();
    curStatus = AStatus::Idle;
}

void FeedingRobot::UpdateActive(bool isActive, bool isUnlockOperation) {
    Actor::UpdateActive(isActive, isUnlockOperation);
    if (isUnlockOperation) ShowUpgradeBoxFx(kBoxFx);
}

void FeedingRobot::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    // A locked robot still gets the new speed through the base class; its agent picks it up in
    // Check at the next departure.
    if (!m_bIsUnlock) return;
    if (eng::NavMeshAgent* agent = meshAgent.get()) agent->SetSpeed(m_CurMoveSpeed);
    if (isUpgrade) ShowUpgradeBoxFx(kBoxFx);
}

void FeedingRobot::EmojiShow(bool value) {
    if (curbuffStatus || !gameObject()->activeInHierarchy()) return;
    if (value) {
        ShowEmoji(EmojiType::vomit);
        return;
    }
    ShowEmoji(EmojiType::joy);
    StartCoroutine([](eng::Ref<FeedingRobot> self) -> eng::Routine {
        // The robot may be gone after the wait, so the reference is resolved again instead of
        // using a captured pointer.
        co_await eng::WaitSeconds(2.0f);
        if (FeedingRobot* live = self.get()) live->HideEmoji();
    }(eng::Ref<FeedingRobot>(this)));
}

void FeedingRobot::UpdateFoodProgress(float value) {
    if (eng::Transform* food = foodModle.get()) food->SetLocalScale({1.0f, value, 1.0f});
}

void FeedingRobot::OnEnable() {
    Actor::OnEnable();
    if (TrashesManager* stains = TrashesManager::Instance())
        stains->DairyFarmEmoji.Add(this, [this](bool value) { EmojiShow(value); });
    StartCoroutine(Work());
}

eng::Routine FeedingRobot::Work() {
    co_await eng::WaitSeconds(0.5f);
    while (true) {
        Check();
        co_await eng::WaitSeconds(0.1f);
    }
}

void FeedingRobot::Check() {
    if (curStatus != AStatus::Idle) return;
    RobotsRoom* room = m_cCacheRoom.get();
    PathCell* call = nullptr;
    // The food test comes first because TryGetCallMsg removes the call: an empty robot would
    // otherwise take a call it cannot serve.
    if (m_iFoodStorage >= 1 && room && room->TryGetCallMsg(call)) {
        m_cMoveTarget = call;
        m_eWorkStatus = WorkStatus::ToFeeding;
    } else {
        m_cMoveTarget = startPoint;
        m_eWorkStatus = WorkStatus::ToLoadFood;
    }
    PathCell* target = m_cMoveTarget.get();
    if (!target) return;
    curStatus = AStatus::Move;
    if (eng::NavMeshAgent* agent = meshAgent.get()) {
        // Arrive and FinishWork leave the agent at speed 0, so every departure has to set it
        // again.
        agent->SetSpeed(m_CurMoveSpeed > 0.0f ? m_CurMoveSpeed : moveSpeed);
        agent->SetDestination(target->position());
    }
    PlayAnimation(AName::Walk);
}

void FeedingRobot::Update() {
    if (curStatus == AStatus::Move) {
        SetEmojiPostion();
        PathCell* target = m_cMoveTarget.get();
        if (!target) {
            curStatus = AStatus::Idle;
            return;
        }
        // Without an agent (a scene without a mesh) the robot drives straight.
        if (!meshAgent) {
            const float step = (m_CurMoveSpeed > 0.0f ? m_CurMoveSpeed : moveSpeed) * eng::Time::deltaTime();
            transform()->SetPosition(
                eng::Vector3::MoveTowards(transform()->position(), target->position(), step));
        }
        // Height is ignored, so a point above or below the robot's pivot still counts as reached;
        // Arrive then closes the remaining gap.
        if (Flat(transform()->position(), target->position()) < m_fThreshold) Arrive();
        return;
    }
    if (!m_bWorking) return;
    m_fWorkTime += eng::Time::deltaTime();
    const float t = std::min(m_fWorkTime / kWorkSeconds, 1.0f);
    const float step = 1.0f / static_cast<float>(std::max(m_iMaxStorage, 1));
    // The last hundredth is left to FinishWork, so the point's listener receives 1.0 once, at the
    // end of the pour.
    if (t < 0.99f) {
        if (m_eWorkStatus == WorkStatus::ToFeeding) {
            // With 2 of 2 servings the start is 1.0 and a serving is 0.5, so halfway through the
            // pour the model stands at 0.75.
            UpdateFoodProgress(m_fStartFood - step * t);
            if (PathCell* target = m_cMoveTarget.get()) target->InvokeEvent(std::any(t));
        } else {
            UpdateFoodProgress(m_fStartFood + (1.0f - m_fStartFood) * t);
        }
        return;
    }
    FinishWork();
}

void FeedingRobot::Arrive() {
    curStatus = AStatus::Work;
    if (eng::NavMeshAgent* agent = meshAgent.get()) agent->SetSpeed(0.0f);
    PathCell* target = m_cMoveTarget.get();
    // No null test is needed here: Update calls Arrive only after checking the same target.
    transform()->SetPosition(target->position());
    m_fStartFood = static_cast<float>(m_iFoodStorage) / static_cast<float>(std::max(m_iMaxStorage, 1));
    m_fWorkTime = 0.0f;
    m_bWorking = true;
    PlayAnimation(m_eWorkStatus == WorkStatus::ToFeeding ? "Feed" : "Load");
}

void FeedingRobot::FinishWork() {
    m_bWorking = false;
    const float full = static_cast<float>(std::max(m_iMaxStorage, 1));
    if (m_eWorkStatus == WorkStatus::ToFeeding) {
        if (PathCell* target = m_cMoveTarget.get()) target->InvokeEvent(std::any(1.0f));
        m_iFoodStorage = std::max(0, m_iFoodStorage - 1);
        UpdateFoodProgress(static_cast<float>(m_iFoodStorage) / full);
    } else {
        UpdateFoodProgress(1.0f);
        m_iFoodStorage = m_iMaxStorage;
    }
    // m_bWorking is already off while curStatus stays Work, so for this tenth of a second neither
    // Update nor Check moves the robot.
    StartCoroutine([](eng::Ref<FeedingRobot> self) -> eng::Routine {
        co_await eng::WaitSeconds(0.1f);
        FeedingRobot* live = self.get();
        if (!live) co_return;
        live->m_eWorkStatus = WorkStatus::None;
        live->curStatus = AStatus::Idle;
        if (eng::NavMeshAgent* agent = live->meshAgent.get()) agent->SetSpeed(0.0f);
    }(eng::Ref<FeedingRobot>(this)));
}
