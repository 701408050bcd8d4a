/*
 * Opens and closes animated doors by one pattern: a trigger callback opens the door, zeroes time
 * and sets yanchi, and Update closes it when the delay is over. The gate also passes the number of
 * parked cars to the car park.
 */
#include "head_factory/visitors/men.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/same_bits.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "head_factory/visitors/tingche.h"

namespace {

constexpr int kClosed = 1;
constexpr int kOpen = 2;

void SetDoor(const eng::Ref<eng::Animator>& animator, int state) {
    if (eng::Animator* door = animator.get()) door->SetInteger("men", state);
}

}  // namespace

void men::Start() {
    SetDoor(an, kClosed);
}

// Called repeatedly while a collider stays, so time keeps returning to zero and the delay starts
// at the last contact.
void men::OnTriggerStay(eng::Collider* other) {
    (void)other;
    SetDoor(an, kOpen);
    time = 0.0f;
    yanchi = true;
}

void men::Update() {
    if (!yanchi) return;
    time += eng::Time::deltaTime();
    if (time >= 1.0f) {
        SetDoor(an, kClosed);
        yanchi = false;
    }
}

void men1::Start() {
    SetDoor(an, kClosed);
}

// Reacts to the entry alone: a car that stops in the gate does not hold it open, but another one
// entering restarts the delay.
void men1::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("che")) return;
    SetDoor(an, kOpen);
    time = 0.0f;
    yanchi = true;
}

void men1::Update() {
    if (yanchi) {
        time += eng::Time::deltaTime();
        if (time >= kCloseDelay) {
            SetDoor(an, kClosed);
            yanchi = false;
        }
    }
    if (kaiguan) CheckCars();
}

void men1::CheckCars() {
    const eng::Transform* box = center.get();
    const eng::Vector3 at = box ? box->position() : transform()->position();
    const std::uint64_t revision = eng::Physics::LayersRevision(checkLayer);
    if (!counted_ || counted_->revision != revision || counted_->layers != checkLayer ||
        !eng::SameBits(counted_->at, at) || !eng::SameBits(counted_->size, size)) {
        // OverlapBox takes half extents, hence size * 0.5.
        const auto cars = static_cast<int>(
            eng::Physics::OverlapBox(at, size * 0.5f, eng::Quaternion::identity, checkLayer).size());
        counted_ = Counted{revision, at, size, checkLayer, cars};
    }
    const int cars = counted_->cars;
    if (::tingche* parking = tc.get()) {
        parking->che = cars;
        if (eng::Text* text = parking->dangqian.get()) text->SetText(std::to_string(cars));
    }
}
