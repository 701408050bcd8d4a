/*
 * Runs a carrier's round: walk to the store, take boxes, walk to the truck, load, start again.
 * Update picks the leg each frame from two flags: banyun puts the carrier on the delivery leg,
 * kaiguan lets it go for boxes. TakeBoxes sets banyun, and Deliver clears it once the hands are
 * empty. curCrarry is saved at both ends of the round. The two subclasses supply the truck and the
 * way impatience shows, and npc7 also narrows the need.
 */
#include "head_factory/orders/order_carriers.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/packing/xiangzi.h"
#include "head_factory/station_units.h"
#include "head_factory/walk_straight.h"
#include "head_factory_screens/jiasu.h"
#include "head_factory_screens/shuiji.h"
#include "meta_screens/order_panel.h"

std::string OrderCarrier::SaveTag() const {
    return SaveTags::CarryBoxTag(gameObject()->name());
}

void OrderCarrier::Start() {
    if (eng::Animator* animator = an.get()) animator->SetSpeed(speed * 0.5f);
    angryTime = originTime;
    // A stored count outside 0 to 2 is pulled back into what a carrier can hold.
    curCrarry = std::clamp(DataMgr::GetInt(SaveTag(), 0), 0, kMostBoxes);
    if (curCrarry > 0) {
        // The boxes the carrier held when the game was left.
        banyun = true;
        kaiguan = true;
        ShowBoxes();
    }
}

bool OrderCarrier::TruckAway() const {
    const OrderTruck* truck = Truck();
    return !truck || truck->kgiauan2 || !truck->gameObject()->activeInHierarchy();
}

int OrderCarrier::Need() const {
    OrderTruck* truck = Truck();
    if (!truck) return 0;
    // Never more than the truck itself still has room for, so a truck without an order takes nothing.
    return std::max(0, std::min(truck->GetCurNeed(), truck->huoMAX - truck->huo));
}

void OrderCarrier::SetNpc(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", value);
}

void OrderCarrier::ShowBoxes() {
    eng::GameObject* boxes = zhishi.get();
    if (!boxes) return;
    eng::Transform* t = boxes->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < curCrarry);
    boxes->SetActive(banyun);
}

void OrderCarrier::SaveCarry() const {
    DataMgr::SetInt(SaveTag(), curCrarry);
}

void OrderCarrier::TakeBoxes() {
    banyun = true;
    ::xiangzi* store = xiangzi.get();
    const int want = std::min({store ? store->A : 0, kMostBoxes, Need()});
    int taken = 0;
    if (store && want > 0) {
        const int before = store->A;
        store->RemoveBox(want);
        // The hands get what really left the store, measured on its count, so boxes are neither
        // made nor lost if RemoveBox takes fewer than asked.
        taken = before - store->A;
    }
    curCrarry = taken;
    SaveCarry();
    ShowBoxes();
    ReportMission(MCType::CompletedCheese, curCrarry);
}

void OrderCarrier::Deliver() {
    OrderTruck* truck = Truck();
    time = 0.0f;
    angryTime = originTime;
    // This is the base Need, not npc7's override, which subtracts the other carrier's boxes. With
    // 2 boxes missing and 2 in each carrier's hands, the override would give 0 for both and
    // neither could unload.
    const int given = TruckAway() ? 0 : std::min(curCrarry, OrderCarrier::Need());
    curCrarry -= given;
    banyun = curCrarry > 0;
    // The lowered count is stored before zhuangche, because a load that fills the order runs
    // SaveNow in there; in the other order, that save could hold the delivered boxes a second
    // time.
    SaveCarry();
    ShowBoxes();
    if (given > 0) truck->zhuangche(given);
}

void OrderCarrier::Update() {
    const float dt = eng::Time::deltaTime();
    if (!jiasu::Running()) {
        const OrderPanel* panel = OrderPanel::Instance();
        const bool mark = panel && panel->clear;
        if (shuiji* pickup = speedBuff.get()) pickup->gameObject()->SetActive(mark);
        if (mark) HideEmoji();
    }
    curSpeed = speed * GetSpeedBuff();
    if (eng::Animator* animator = an.get()) animator->SetSpeed(curSpeed * 0.5f);
    SetEmojiPostion();

    const ::xiangzi* store = xiangzi.get();
    const bool empty = !store || store->A <= 0;
    // With the store empty, a carrier without boxes first drops kaiguan and stands still; on later
    // frames, if its truck is at the bay, it loses patience through IdleAngry. A carrier with
    // boxes skips both branches and goes on to the truck.
    if (empty) {
        if ((kaiguan || TruckAway()) && !banyun) {
            kaiguan = false;
            SetNpc(0);
        } else if (!banyun) {
            IdleAngry(dt);
        }
    } else if (!TruckAway()) {
        kaiguan = true;
        SetNpc(1);
        HideEmoji();
    } else if (!banyun) {
        kaiguan = false;
    }
    if (!kaiguan && !banyun) return;

    eng::Transform* self = transform();
    if (banyun) {
        const eng::Transform* drop = target.get();
        if (!drop) return;
        // The distance is squared, so 0.25 means within 0.5 units; the pick-up point below uses
        // the same limit.
        if (walk_straight::SqrDistance(self, drop->position()) > 0.25f) {
            walk_straight::Step(self, drop->position(), curSpeed * dt);
            SetNpc(1);
            return;
        }
        SetNpc(2);
        time += dt;
        // Deliver resets time even if the truck is away, so a waiting carrier tries again every
        // 0.5 s.
        if (time >= kPutSeconds) Deliver();
        return;
    }
    const eng::Transform* pick = target2.get();
    if (!pick) return;
    if (walk_straight::SqrDistance(self, pick->position()) > 0.25f) {
        SetNpc(5);
        walk_straight::Step(self, pick->position(), curSpeed * dt);
        return;
    }
    self->SetRotation(pick->rotation());
    SetNpc(0);
    TakeBoxes();
}

void OrderCarrier::OnTriggerStay(eng::Collider* other) {
    if (!other || banyun || !other->gameObject()->CompareTag(kBoxTag)) return;
    angryTime = originTime;
    emojiShow = false;
    HideEmoji();
    SetNpc(1);
    eng::Destroy(other->gameObject());
    // The boxes come from the store's live count, like any pick-up.
    TakeBoxes();
}

// ---- the two kinds ----

OrderTruck* npc6::Truck() const {
    return huoche.get();
}

void npc6::IdleAngry(float dt) {
    if (jiasu::Running()) {
        HideEmoji();
        return;
    }
    // The clock stands still while jiasu runs, since the return above comes first.
    angryTime -= dt;
    if (angryTime <= 0.0f) ShowEmoji(EmojiType::mad);
}

OrderTruck* npc7::Truck() const {
    return huocheSel.get();
}

int npc7::Need() const {
    const OrderTruck* truck = Truck();
    const ::dingdan* office = truck ? truck->dingdan.get() : nullptr;
    // If the order lacks 3 boxes and the other carrier holds 2, this one may take 1; otherwise
    // both could fetch boxes for the same gap.
    const int held = office ? office->FixedBoxesInHands(this) : 0;
    return std::max(0, OrderCarrier::Need() - held);
}

void npc7::IdleAngry(float dt) {
    angryTime -= dt;
    // emojiShow makes this fire once instead of every frame; OnTriggerStay clears it.
    if (angryTime <= 0.0f && !emojiShow) {
        emojiShow = true;
        ShowEmoji(EmojiType::mad);
    }
}
