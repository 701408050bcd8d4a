#pragma once
// A visitor of the tasting room and its companion. The visitor (youke) arrives by car or bus, picks the least
// busy route, queues, waits while its ticket is sold, walks to its seat, waits while it tastes, walks to the
// common exit and back to its vehicle: state 0 queue, 1 seat list, 2 to the exit, 3 back. The companion
// (youke1) follows the marker the visitor carries and returns to the vehicle when the visitor is gone.

#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng

class Bus;
class qiche;
class shangdianluxian;

class youke : public BaseBehavior {
public:
    static constexpr float kSpeed = 2.0f;
    // A bus visitor boards only from this near; the scene keeps the exit within it of the bus stop.
    static constexpr float kBoardingReach = 15.0f;

    // The companion's marker, a child of the visitor (it goes with it).
    eng::Ref<eng::GameObject> weizhi1;
    // Children 2 and 3: where the marker goes while queueing on the seat list and at the seat.
    eng::Ref<eng::Transform> weizhi2;
    eng::Ref<eng::Transform> weizhi3;
    // The vehicle to return to: the car's return point, or the bus.
    eng::Ref<eng::GameObject> che;
    eng::Ref<shangdianluxian> weizhi;
    int T = 0;
    eng::Ref<::qiche> qiche;
    eng::Ref<eng::NavMeshAgent> nav;
    int zhuangtai = 0;
    bool kaiguan1 = true;
    int luxian = 1;
    bool isNewVisitor = false;
    eng::Ref<eng::Animator> nowAni;
    eng::Ref<eng::GameObject> Emoji;
    float NowTime = 0.0f;
    float EmojiTime = 30.0f;
    bool busOver = false;
    eng::Ref<eng::Transform> Shadow;

    void Start() override;
    void Update() override;

    // Counts the visitor on that route.
    void ChooseYourRoute(int route);
    void YouKeInit();
    // The bus hands its visitor route 1 once it has walked out: the count moves with it.
    void MoveToRoute(int route);

private:
    void QueueStep(float dt);
    void SeatStep();
    void ReturnStep();
    void SetWalking(int npc);
    void WalkTo(eng::Transform* point);
    bool counted_ = false;
};

class youke1 : public BaseBehavior {
public:
    // One look per kind; the chosen one shows.
    std::vector<eng::Ref<eng::GameObject>> youkeAN;
    int aa = 0;
    // The visitor's marker it follows.
    eng::Ref<eng::GameObject> ren;
    eng::Ref<eng::GameObject> che;
    eng::Ref<::qiche> qiche;
    eng::Ref<eng::NavMeshAgent> nav;
    bool busOver = false;
    eng::Ref<eng::Transform> Shadow;

    void Start() override;
    void Update() override;

private:
    void SetWalking(int npc);
    // The shown look's animator, found once: the visitor sets it every frame.
    eng::Ref<eng::GameObject> walkLook_;
    std::size_t walkComponents_ = 0;
    eng::Ref<eng::Animator> walkAnimator_;
    bool walkFound_ = false;
};

// A passenger's way back into its bus: off its agent, facing the door, to the door in 3 s, then one boarded
// passenger for the bus and gone. Nothing without a bus.
void BoardBus(BaseBehavior& passenger, eng::NavMeshAgent* agent, Bus* bus);
