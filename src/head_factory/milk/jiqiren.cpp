/*
 * Drives a feeding robot round a loop held in zhuangtai: 0 loads at the store, 1 picks a stall,
 * and otherwise it walks there and feeds. One load serves two feeds, counted by rongliang. Loading
 * and feeding share the timer time, so each must set it back to zero when it finishes.
 */
#include "head_factory/milk/jiqiren.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "head_factory/milk/channai.h"

// Called from both Start and UpdateSpeed, so the agent is found whichever runs first.
void jiqiren::TakeAgent() {
    if (!nav) nav = GetComponent<eng::NavMeshAgent>();
}

void jiqiren::Start() {
    TakeAgent();
    if (eng::NavMeshAgent* agent = nav.get())
        if (const GameData* root = DataMgr::gd())
            agent->SetAngularSpeed(root->sceneVehicleConfig.feedRotateSpeed);
    weizhi.clear();
    if (eng::Transform* parent = WeiZhiListParent.get())
        for (channai* stall : parent->GetComponentsInChildren<channai>(true)) weizhi.emplace_back(stall);
    HideEmoji();
}

void jiqiren::UpdateSpeed(float speedMul) {
    TakeAgent();
    // A factor of 1.2 with a buff of 1 gives 6. Update multiplies this by clickSpeedAdd on every
    // frame.
    speed = speedMul * 5.0f * GetSpeedBuff();
}

void jiqiren::SetGrass(float height) {
    if (eng::GameObject* grass = cao.get()) grass->transform()->SetLocalScale({1.0f, height, 1.0f});
}

void jiqiren::Face(const eng::Transform* target) {
    if (target) transform()->SetRotation(target->rotation());
}

void jiqiren::Update() {
    const float dt = eng::Time::deltaTime();
    eng::NavMeshAgent* agent = nav.get();
    if (agent) agent->SetSpeed(clickSpeedAdd * speed);
    change = false;
    // change is worked out anew each frame, while change1 stays set once dirt has been seen.
    for (const eng::Ref<eng::GameObject>& dirt : trash)
        if (const eng::GameObject* go = dirt.get(); go && go->activeSelf()) change = change1 = true;

    const eng::Vector3 here = transform()->position();
    if (zhuangtai == 0) {
        isfeed = false;
        const eng::Transform* store = goal.get();
        if (!store) return;
        if (agent && agent->isActiveAndEnabled()) agent->SetDestination(store->position());
        // Squared distances save a square root: 0.25 means within 0.5 units.
        if ((store->position() - here).sqrMagnitude() < 0.25f) {
            SetGrass(time * 0.5f);
            Face(store);
            time += dt;
            if (time >= kLoadSeconds) {
                rongliang = 2;
                time = 0.0f;
                zhuangtai = 1;
            }
        }
    } else if (zhuangtai == 1) {
        isfeed = false;
        for (std::size_t k = 0; k < weizhi.size(); ++k) {
            channai* stall = weizhi[k].get();
            // Takes the first stall in list order with an active cow, no switch set and room for
            // milk. If none fits, the search repeats next frame.
            const eng::GameObject* cow = stall ? stall->niu.get() : nullptr;
            if (!cow || !cow->activeInHierarchy() || stall->kaiguan || stall->kaiguan2 || stall->IsFullMilk())
                continue;
            if (agent && agent->isActiveAndEnabled()) agent->SetDestination(stall->transform()->position());
            // Claims the stall at once, so another robot's search passes it by.
            stall->kaiguan2 = true;
            i = static_cast<int>(k);
            zhuangtai = 2;
            break;
        }
    } else {
        channai* stall =
            static_cast<std::size_t>(i) < weizhi.size() ? weizhi[static_cast<std::size_t>(i)].get() : nullptr;
        if (!stall) {
            zhuangtai = 1;
            return;
        }
        const float d = (stall->transform()->position() - here).sqrMagnitude();
        // Set within 1 unit, before feeding itself starts at 0.5.
        isfeed = d < 1.0f;
        if (d < 0.25f) {
            if (eng::Animator* animator = an.get()) animator->SetInteger("New Int", 1);
            // The grass shrinks from full height at 0 s to half at 3 s.
            SetGrass(3.0f / (time + 3.0f));
            Face(stall->transform());
            time += dt;
            if (time >= kFeedSeconds) {
                if (eng::Animator* animator = an.get()) animator->SetInteger("New Int", 0);
                stall->Feed();
                time = 0.0f;
                // The first feed leads straight to another stall, the second back to the store.
                if (rongliang == 2) {
                    rongliang = 1;
                    zhuangtai = 1;
                } else {
                    zhuangtai = 0;
                }
            }
        }
    }
}
