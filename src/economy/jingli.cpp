/*
 * Moves a manager figure between two stops, or blinks a mood bubble over it, depending on idTag.
 * Init draws the first delay and finds the picture renderer; Update then runs either Walk or
 * Bubbles each frame, or neither. Walk uses StepTowards and Stand, which share the change flag
 * with ShowMood, while Bubbles keeps its own time1 and change1.
 */
#include "economy/jingli.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"

void jingli::Init() {
    // The upper bound is exclusive, so the draw gives 0 to 6 whole seconds.
    aa = eng::Random::Range(0, 7);
    eng::GameObject* bubble = emoji.get();
    eng::Transform* frame =
        bubble && bubble->transform()->childCount() > 0 ? bubble->transform()->GetChild(0) : nullptr;
    eng::Transform* picture = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
    if (bubble && !picture) {
        eng::Log::Error("经理初始化报错：the bubble has no picture");
        return;
    }
    if (picture) emojiIcon = picture->gameObject()->GetComponent<eng::SpriteRenderer>();
}

void jingli::isOpenTenTimeManager(bool shown) {
    if (!manager.empty())
        if (eng::GameObject* model = manager[0].get()) model->SetActive(shown);
}

void jingli::isOpenSuperManger(bool shown) {
    if (manager.size() > 1)
        if (eng::GameObject* model = manager[1].get()) model->SetActive(shown);
}

void jingli::Update() {
    const float dt = eng::Time::deltaTime();
    if (IsWalker(idTag)) {
        if (IsActive) Walk(dt);
    } else if (IsBubbleManager(idTag)) {
        if (IsActive1) Bubbles(dt);
    }
}

void jingli::SetWalking(int npc) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", npc);
}

void jingli::ShowMood() {
    // The flag is cleared on the first step of a leg and set again by Stand, so one random picture
    // lasts the whole leg instead of changing every frame.
    if (!change) return;
    change = false;
    if (eng::SpriteRenderer* icon = emojiIcon.get(); icon && !sprites.empty())
        icon->SetSprite(
            sprites[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(sprites.size())))]);
    if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(true);
}

void jingli::StepTowards(const eng::Transform& stop, float dt) {
    eng::Transform* self = transform();
    eng::Vector3 goal = stop.position();
    // The stop's height is replaced by the figure's own, so LookAt does not tilt it and the step
    // stays level.
    goal.y = self->position().y;
    self->LookAt(goal);
    self->SetPosition(self->position() + self->forward() * (kWalkSpeed * dt));
    SetWalking(1);
    ShowMood();
}

void jingli::Stand(const eng::Transform& stop, float dt) {
    if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(false);
    change = true;
    transform()->SetRotation(stop.rotation());
    SetWalking(0);
    time += dt;
}

void jingli::Walk(float dt) {
    if (!banyun2) {
        time += dt;
        if (time < static_cast<float>(aa)) return;
        banyun2 = true;
    }
    if (banyun && target) {
        const eng::Transform& stop = *target;
        // Squared distances save a root: 0.25 means within half a unit of the stop.
        if ((stop.position() - transform()->position()).sqrMagnitude() > 0.25f) {
            StepTowards(stop, dt);
        } else {
            Stand(stop, dt);
            if (time >= kStandSeconds) {
                banyun = false;
                time = 0.0f;
            }
        }
    }
    // Tested after the block above, so a stand that has just ended there starts the leg to target2
    // in the same frame.
    if (!banyun && target2) {
        const eng::Transform& stop = *target2;
        const float d = (stop.position() - transform()->position()).sqrMagnitude();
        if (d > 0.25f) StepTowards(stop, dt);
        if (d < 1.0f) {
            Stand(stop, dt);
            if (time >= kStandSeconds) {
                banyun = true;
                time = 0.0f;
            }
        }
    }
}

void jingli::Bubbles(float dt) {
    time1 += dt;
    // change1 lets the picture be drawn once per cycle; without it a new one would be chosen every
    // frame between 5 s and 10 s.
    if (time1 > 5.0f && change1) {
        change1 = false;
        if (eng::SpriteRenderer* icon = emojiIcon.get(); icon && !sprites.empty())
            icon->SetSprite(
                sprites[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(sprites.size())))]);
        if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(true);
    }
    if (time1 > 10.0f) {
        if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(false);
        change1 = true;
        time1 = 0.0f;
    }
}
