/*
 * Runs a worker as a small state machine on `a`, which other code sets to 1 or 2 and which falls
 * back to 0 here when the work is done. Idle and pressing both pin the worker to the press place
 * every frame. Carrying alternates between vat and press, with `banyun` telling whether a block is
 * in hand, and both ends share the counter `time`.
 */
#include "head_factory/curd/npc_yamo.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "head_factory/walk_straight.h"

namespace {

// Both limits are compared with squared distances: 0.25 means half a unit, 1.0 one unit.
constexpr float kNearPress = 0.25f;
constexpr float kNearVat = 1.0f;
constexpr float kHandSeconds = 0.5f;
constexpr float kPressFrom = 0.5f;
constexpr float kPressDone = 0.9f;

}  // namespace

void NPCyamo::SetNpc(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", value);
}

void NPCyamo::weizhi() {
    eng::Transform* self = transform();
    if (const eng::Transform* place = target.get()) {
        self->SetPosition(place->position());
        self->SetRotation(place->rotation());
    }
    eng::Animator* animator = an.get();
    const eng::Transform* anchor = weizhi1.get();
    // When the animator sits on the worker's own object, moving it to the anchor would undo the
    // press place set just above.
    if (animator && anchor && animator->transform() != self) {
        animator->transform()->SetPosition(anchor->position());
        animator->transform()->SetRotation(anchor->rotation());
    }
}

void NPCyamo::Update() {
    if (a == 2) {
        if (const eng::Transform* place = target.get()) {
            transform()->SetPosition(place->position());
            transform()->SetRotation(place->rotation());
        }
        pressTimer += eng::Time::deltaTime();
        // The animator is not read during the first 0.5 s, so progress left from an earlier state
        // cannot end the pressing at once.
        if (pressTimer < kPressFrom) return;
        const eng::Animator* animator = an.get();
        if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime < kPressDone) return;
        SetNpc(0);
        pressTimer = 0.0f;
        // Control goes on to the checks below, so `Idle` runs in this same frame.
        a = 0;
    }
    if (a == 0)
        Idle();
    else if (a == 1)
        Carry();
}

void NPCyamo::Idle() {
    if (const eng::Transform* place = target.get()) {
        transform()->SetRotation(place->rotation());
        transform()->SetPosition(place->position());
    }
    SetNpc(0);
}

void NPCyamo::Carry() {
    eng::Transform* self = transform();
    const float step = moveSpeed * eng::Time::deltaTime();
    if (banyun) {
        const eng::Transform* press = target.get();
        if (!press) return;
        if (walk_straight::SqrDistance(self, press->position()) > kNearPress) {
            walk_straight::Step(self, press->position(), step);
            SetNpc(3);
            return;
        }
        self->SetRotation(press->rotation());
        SetNpc(4);
        time += eng::Time::deltaTime();
        if (time > kHandSeconds) {
            banyun = false;
            if (eng::GameObject* block = zhishi.get()) block->SetActive(false);
            time = 0.0f;
            ++a1;
            // With `a1` starting at 0 and `a1a` at 4, the fourth delivery ends the carrying. The
            // test is for equality, so `a1` must start below `a1a`.
            if (a1 == a1a) a = 0;
        }
        return;
    }
    const eng::Transform* vat = target2.get();
    if (!vat) return;
    // No return follows the step: at a squared distance of 0.64 the worker still walks closer
    // while the pick-up below already counts, and animation 2 replaces 1.
    if (walk_straight::SqrDistance(self, vat->position()) > kNearPress) {
        SetNpc(1);
        walk_straight::Step(self, vat->position(), step);
    }
    if (walk_straight::SqrDistance(self, vat->position()) < kNearVat) {
        self->SetRotation(vat->rotation());
        SetNpc(2);
        time += eng::Time::deltaTime();
        if (time > kHandSeconds) {
            if (eng::GameObject* block = zhishi.get()) block->SetActive(true);
            banyun = true;
            time = 0.0f;
            ++a2;
        }
    }
}
