/*
 * Drives the reward truck through one visit, with Update running the movement and then the pouring
 * each frame. CarStartMove fills the hub's load and sets the truck on its enter path; the callback
 * in act at the end of that path clears Finish, which lets stuffing move milk from the hub's che3
 * to GCtong1. Once the load is gone, CarEndMove backs the truck out and starts the exit path with
 * a new act, which hides the truck and calls UIAct.
 */
#include "head_factory/milk/milk_truck_full.h"

#include <algorithm>
#include <string>

#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "head_factory/milk/gongchangtong.h"

namespace {

const eng::Vector3 kStartPos(-56.06f, 9.51f, -59.7f);

}  // namespace

void MilkTruck_Full::Start() {
    Finish = true;
    StartPos = kStartPos;
    transform()->SetPosition(StartPos);
}

void MilkTruck_Full::Update() {
    Move();
    stuffing();
}

// Move erases points as the truck reaches them, so the truck works on its own copy of the path.
// Without a path the copy is left empty.
void MilkTruck_Full::DrivePath(CPath* path) {
    movePath = MovePath();
    if (!path) return;
    path->AddPath();
    movePath = path->movePath;
}

void MilkTruck_Full::CarStartMove() {
    transform()->SetPosition(StartPos);
    DrivePath(enterPath.get());
    if (shuju* hub = shuju::instance.get()) {
        // The load is set before ShowLoad reads it, and pouring still waits for act to clear
        // Finish.
        hub->che3 = kLoad;
        hub->che3Max = kLoad;
    }
    ShowLoad();
    act = [this] { Finish = false; };
}

void MilkTruck_Full::CarEndMove() {
    eng::Transform* self = transform();
    const eng::Vector3 back = self->position() - self->forward() * 15.0f;
    // The callbacks run seconds later, so they hold a Ref and check it instead of relying on this.
    eng::Ref<MilkTruck_Full> ref(this);
    eng::Sequence leave = eng::DOTween::Sequence();
    leave.Append(eng::DOMove(self, back, 2.0f));
    leave.Append(eng::DORotate(self, {0.0f, 0.0f, 1.0f}, 0.5f));
    leave.AppendCallback([ref] {
        MilkTruck_Full* truck = ref.get();
        if (!truck) return;
        truck->DrivePath(truck->exitPath.get());
        truck->act = [ref] {
            MilkTruck_Full* done = ref.get();
            if (!done) return;
            done->gameObject()->SetActive(false);
            if (done->UIAct) done->UIAct();
        };
    });
    leave.SetLink(this);
}

void MilkTruck_Full::SetTextInfo(int curMilkLeft, int maxMilkCap) {
    if (carTextInfos.empty()) return;
    if (eng::Text* label = carTextInfos.front().get())
        label->SetText(std::to_string(curMilkLeft) + "/" + std::to_string(maxMilkCap));
}

void MilkTruck_Full::Move() {
    if (!movePath.CanMove()) return;
    eng::Transform* self = transform();
    const eng::Transform* point = movePath.path.front().get();
    // A point whose object is gone is skipped without a step. If it was the last one, the path
    // still counts as finished and act runs.
    if (!point) {
        movePath.path.erase(movePath.path.begin());
        if (!movePath.CanMove() && act) act();
        return;
    }
    const eng::Vector3 before = self->position();
    const eng::Vector3 next =
        eng::Vector3::MoveTowards(before, point->position(), movePath.speed * eng::Time::deltaTime());
    // The distance is measured from the position before this frame's step, so arrival is noticed
    // on the frame after the truck gets there.
    if (eng::Vector3::Distance(before, point->position()) < 0.1f) {
        movePath.path.erase(movePath.path.begin());
        if (movePath.CanMove()) {
            if (const eng::Transform* ahead = movePath.path.front().get())
                eng::DOLookAt(self, ahead->position(), 1.0f).SetLink(this);
        } else if (act) {
            // The callback may set the next one.
            const std::function<void()> done = act;
            done();
        }
    }
    // Written last, so this step overrides any position the callback sets directly.
    self->SetPosition(next);
}

void MilkTruck_Full::stuffing() {
    // Finish is false only from the arrival at the tank until the load is empty, so the truck
    // cannot pour on the road.
    if (Finish) return;
    shuju* hub = shuju::instance.get();
    if (!hub) return;
    if (hub->che3 > 0) {
        if (hub->GCtong1 < hub->GCtong1max) {
            m_fCacheAddMilk += kPourRate * eng::Time::deltaTime();
            // Very short frames add up here until more than one unit is due. A 0.02 s frame adds
            // 10 units; with room for 4, only 4 leave the load, and the cache restarts at 0.
            if (m_fCacheAddMilk > 1.0f) {
                int n = eng::Mathf::RoundToInt(m_fCacheAddMilk);
                n = std::min(n, hub->GCtong1max - hub->GCtong1);
                // Limiting by the load as well keeps che3 from going below zero on the last
                // portion.
                n = std::max(std::min(n, hub->che3), 0);
                hub->che3 -= n;
                hub->GCtong1 += n;
                pouredMilk += n;
                m_fCacheAddMilk = 0.0f;
            }
        }
        // Also while it waits at a full tank: the tank's trim would cut away milk the truck is still to pour.
        if (gongchangtong* tank = cowBarrel.get()) tank->GCtong();
        ShowLoad();
        RedrawFill();
    }
    // Tested after the pouring, so the truck leaves in the same frame that empties it. Setting
    // Finish then keeps later frames from starting the departure again.
    if (hub->che3 <= 0) {
        if (eng::Animator* pour = milk.get()) pour->gameObject()->SetActive(false);
        CarEndMove();
        Finish = true;
    }
}

void MilkTruck_Full::ShowLoad() {
    shuju* hub = shuju::instance.get();
    if (!hub || carTextInfos.empty()) return;
    if (eng::Text* label = carTextInfos.front().get()) {
        label->SetText(std::to_string(std::max(hub->che3, 0)) + "/" + std::to_string(hub->che3Max));
        label->gameObject()->SetActive(true);
    }
}

void MilkTruck_Full::RedrawFill() {
    shuju* hub = shuju::instance.get();
    if (!hub) return;
    // For example, 2700 left of 3600 gives 0.75; a maximum of 0 gives 0 instead of a division by
    // zero.
    const float fill =
        hub->che3Max > 0 ? static_cast<float>(hub->che3) / static_cast<float>(hub->che3Max) : 0.0f;
    if (eng::Renderer* body = MilkLiquid.get()) body->material()->SetFloat("_FillAmount", fill);
    if (eng::Renderer* gauge = MilkEnergy.get()) gauge->material()->SetFloat("_Threshold", fill);
}
