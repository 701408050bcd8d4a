/*
 * Answers contacts with effects, animations and changed looks, and runs the idle wanderer. The
 * wanderer's state lies in NowIdleTranform and GetIdleOnce: with no place set it stands until its
 * time is up, then asks for a place, walks there and, on arrival, starts a new stand through
 * RenewStand. Nothing here calls IdleDothing, so it moves only when driven.
 */
#include "head_factory/packing/packing_props.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "head_factory/walk_straight.h"

namespace {

// Missing effects and animators are skipped, so a prop may have just some of them.
void Fire(eng::ParticleSystem* fx, std::initializer_list<eng::Animator*> animators) {
    if (fx) fx->Play();
    for (eng::Animator* animator : animators)
        if (animator) animator->SetTrigger("New Trigger");
}

}  // namespace

void baozhuang::OnTriggerEnter(eng::Collider* other) {
    if (other) Fire(par.get(), {an.get()});
}

void baozhuangzhi::OnTriggerEnter(eng::Collider* other) {
    if (other && other->gameObject()->CompareTag("zhizhikuai")) Fire(par.get(), {an.get(), an2.get()});
}

void zhishixiang::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    auto show = [](const eng::Ref<eng::GameObject>& go, bool shown) {
        if (go) go->SetActive(shown);
    };
    // This only adds the third look; the other tag is what clears the first and third.
    if (other->gameObject()->CompareTag("baozhuang1")) show(zhishi3, true);
    if (other->gameObject()->CompareTag("baozhuang")) {
        show(zhishi1, false);
        show(zhishi3, false);
        show(zhishi2, true);
    }
}

// ---- the idle wanderer ----

void NPCBase::Awake() {
    if (!M_Animator) M_Animator = GetComponentInChildren<eng::Animator>(true);
}

void NPCBase::RenewStand() {
    NowIdleTranform = nullptr;
    NowIdleStandTime = 0.0f;
    // A stand lasts between 3 and 8 seconds.
    NowIdleStandMaxTime = 3.0f + 5.0f * idleRandom.NextFloatInclusive();
    if (eng::Animator* animator = M_Animator.get()) {
        animator->SetTrigger("IdleStand");
        animator->SetInteger("Idle", idleRandom.Next(0, 2));
    }
}

eng::Transform* NPCBase::GetIdleTranform() {
    // Cleared even when no place is found; the stand time has already run out by then, so the
    // wanderer simply asks again shortly after.
    GetIdleOnce = false;
    eng::Transform* parent = IdlePathParent.get();
    if (!parent || parent->childCount() == 0) return nullptr;
    const int count = static_cast<int>(parent->childCount());
    int index = 0;
    if (count > 1) {
        // Draws among the other places by leaving out the last one: with 4 places and the last at
        // 1, a draw of 0 stays 0, while 1 and 2 become 2 and 3.
        index = idleRandom.Next(0, count - 1);
        if (index >= NowIdleIndex) ++index;
    }
    NowIdleIndex = index;
    if (eng::Animator* animator = M_Animator.get()) animator->SetTrigger("IdleWalk");
    return parent->GetChild(static_cast<std::size_t>(index));
}

bool NPCBase::GetTargetIsArrive() const {
    const eng::Transform* goal = NowIdleTranform.get();
    if (!goal) return false;
    eng::Vector3 d = goal->position() - transform()->position();
    d.y = 0.0f;
    return d.sqrMagnitude() <= kArriveDistance * kArriveDistance;
}

void NPCBase::IdleDothing() {
    const float dt = eng::Time::deltaTime();
    // A wanderer that may not walk just starts one stand after another.
    if (NoWalk) {
        NowIdleStandTime += dt;
        if (NowIdleStandTime >= NowIdleStandMaxTime) RenewStand();
        return;
    }
    if (!NowIdleTranform) {
        if (GetIdleOnce) {
            NowIdleTranform = GetIdleTranform();
        } else {
            NowIdleStandTime += dt;
            if (NowIdleStandTime >= NowIdleStandMaxTime) GetIdleOnce = true;
        }
        return;
    }
    eng::Vector3 goal = NowIdleTranform->position();
    // The goal is brought to the wanderer's own height, so it walks level.
    goal.y = transform()->position().y;
    walk_straight::Step(transform(), goal, kWalkSpeed * dt);
    if (GetTargetIsArrive()) RenewStand();
}

// Puts back the animation that fits the current state, for use after another one such as "Work"
// has played.
void NPCBase::ChangeIdle() {
    if (eng::Animator* animator = M_Animator.get())
        animator->SetTrigger(NowIdleTranform ? "IdleWalk" : "IdleStand");
}

void NPCBase::ChangeDothing() {
    if (eng::Animator* animator = M_Animator.get()) animator->SetTrigger("Work");
}
