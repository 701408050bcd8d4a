#pragma once
// The order office's box carriers: `npc6` loads the selected-order truck, `npc7` (one per fixed truck) the
// fixed-order trucks. A carrier walks from the box store to its truck with at most two boxes, never more
// than its order still needs (for the fixed order, less what the other fixed carrier is bringing), and
// loads them once its truck stands at the bay; what the truck cannot take stays in the carrier's hands.
// The boxes in hand are saved under "st_carry_box_" + the carrier's name and picked up again at the next
// start, so no box taken from the store is lost.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class Animator;
class Collider;
class Transform;
}  // namespace eng

class OrderTruck;
class huoche;
class huocheSel;
class xiangzi;

class OrderCarrier : public ActorBase {
public:
    static constexpr int kMostBoxes = 2;
    static constexpr float kPutSeconds = 0.5f;
    static constexpr const char* kBoxTag = "zhizhikuai";

    // The truck's unloading point and the pick-up point at the box store.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target2;
    // The carried boxes: its children are the single boxes.
    eng::Ref<eng::GameObject> zhishi;
    bool banyun = false;
    bool kaiguan = false;
    float time = 0.0f;
    eng::Ref<eng::Animator> an;
    eng::Ref<::xiangzi> xiangzi;
    float originTime = 30.0f;
    float angryTime = 0.0f;
    bool emojiShow = false;
    float speed = 4.0f;
    float curSpeed = 0.0f;
    int curCrarry = 0;

    void Start() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;

    virtual OrderTruck* Truck() const = 0;
    std::string SaveTag() const;

protected:
    // Boxes this carrier may take now.
    virtual int Need() const;
    // Idle with the truck at its bay and an empty store.
    virtual void IdleAngry(float dt) = 0;

private:
    bool TruckAway() const;
    void SetNpc(int value);
    void ShowBoxes();
    void TakeBoxes();
    void Deliver();
    void SaveCarry() const;
};

class npc6 : public OrderCarrier {
public:
    eng::Ref<::huoche> huoche;

    OrderTruck* Truck() const override;

protected:
    void IdleAngry(float dt) override;
};

class npc7 : public OrderCarrier {
public:
    eng::Ref<::huocheSel> huocheSel;

    OrderTruck* Truck() const override;

protected:
    int Need() const override;
    void IdleAngry(float dt) override;
};
