#pragma once
// A Head Factory feeding robot: loads grass at its store (2 s), then feeds two stalls of its farm in turn
// (3 s each): the first stall in list order whose cow is shown and which is neither fed, nor reserved by a
// robot on its way, nor holding milk that waits for room in the tank. The farm switches robots on by its
// robot-number unit and sets their speed.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng

class BuildingBase;
class channai;

class jiqiren : public ActorBase {
public:
    static constexpr float kLoadSeconds = 2.0f;
    static constexpr float kFeedSeconds = 3.0f;

    eng::Ref<eng::NavMeshAgent> nav;
    // The grass store.
    eng::Ref<eng::Transform> goal;
    eng::Ref<eng::Transform> WeiZhiListParent;
    std::vector<eng::Ref<channai>> weizhi;
    eng::Ref<eng::GameObject> cao;
    eng::Ref<eng::Animator> an;
    // 0 going to load, 1 choosing a stall, 2 going to and feeding it.
    int zhuangtai = 0;
    // Feeds left in the load.
    int rongliang = 0;
    int i = 0;
    float time = 0.0f;
    float speed = 0.0f;
    std::vector<eng::Ref<eng::GameObject>> trash;
    bool change = false;
    bool change1 = true;
    bool isfeed = false;
    eng::Ref<BuildingBase> niu;
    int cheesecout = 0;

    void Start() override;
    void Update() override;

    void UpdateSpeed(float speedMul);
    void NoviceGuideSpeed() { speed = 10.0f; }

private:
    void TakeAgent();
    void SetGrass(float height);
    void Face(const eng::Transform* target);
};
