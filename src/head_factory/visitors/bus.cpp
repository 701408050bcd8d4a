/*
 * Runs one stop of the bus. The arrival event sets openDoor, and from then on Update calls LetOut
 * once per interval until the stop's visitors are out. LetOut creates a visitor and starts a timer
 * for the companion; both walk off through WalkOut and keep a reference to the bus. BusLeave
 * counts passengers back in and starts the departure, so a passenger that cannot be created is
 * counted at once.
 */
#include "head_factory/visitors/bus.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/transform_tweens.h"
#include "framework/logic/timer.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/shengcheng.h"
#include "head_factory/visitors/youke.h"

namespace {

constexpr float kScale = 1.2f;

}  // namespace

void Bus::Awake() {
    if (!bus_Ani) bus_Ani = GetComponent<eng::Animator>();
    OnAnimationEvent("Bus_Arrive", [this](const eng::AnimationEvent&) { Bus_Arrive(); });
    OnAnimationEvent("BusQuit", [this](const eng::AnimationEvent&) { BusQuit(); });
}

void Bus::OnEnable() {
    // Each trip starts its animation from the arrival.
    if (eng::Animator* animator = bus_Ani.get())
        if (auto controller = animator->runtimeAnimatorController()) animator->SetController(controller);
}

void Bus::Update() {
    if (!openDoor) return;
    time += eng::Time::deltaTime();
    if (time < kInterval) return;
    LetOut();
    ++times;
    // Starting again from zero drops the overshoot, so visitors come at least 2 s apart: the first
    // about 2 s after the arrival, the fifth after about 10 s.
    time = 0.0f;
    if (times >= kVisitorsPerStop) {
        openDoor = false;
        times = 0;
    }
}

void Bus::LetOut() {
    shengcheng* spawner = shengcheng::Instance();
    if (!spawner) return;
    const VisitorLook look = spawner->GetVisitor(spawner->GetVisitors());
    eng::Transform* door = OffPoint ? OffPoint.get() : transform();
    eng::Transform* parent = transform()->parent();
    eng::GameObject* made =
        look.look ? eng::Instantiate(look.look, door->position(), door->rotation(), parent) : nullptr;
    youke* visitor = made ? made->GetComponent<youke>() : nullptr;
    if (!visitor) {
        // A look the scene lacks never boards: count its pair as back so that the bus can go.
        if (made) eng::Destroy(made);
        BusLeave();
        // The second call stands for the companion: the return below skips the timer that would
        // create it.
        BusLeave();
        return;
    }
    made->transform()->SetLocalScale({kScale, kScale, kScale});
    visitor->weizhi = spawner->weizhi;
    visitor->che = gameObject();
    visitor->qiche = GetComponent<qiche>();
    visitor->isNewVisitor = look.isNewVisitor;
    WalkOut(made->transform(), true);

    eng::Ref<youke> leader(visitor);
    // Visitor and bus may both be gone when the timer fires, so the callback holds references and
    // looks them up again.
    eng::Ref<Bus> self(this);
    Timer::DelayTimer(this, kCompanionDelay, [self, leader] {
        Bus* bus = self.get();
        if (!bus) return;
        eng::Transform* from = bus->OffPoint ? bus->OffPoint.get() : bus->transform();
        eng::GameObject* companion = bus->customer
                                         ? eng::Instantiate(bus->customer, from->position(), from->rotation(),
                                                            bus->transform()->parent())
                                         : nullptr;
        auto* follower = companion ? companion->GetComponent<youke1>() : nullptr;
        if (!follower) {
            if (companion) eng::Destroy(companion);
            bus->BusLeave();
            return;
        }
        companion->transform()->SetLocalScale({kScale, kScale, kScale});
        if (youke* first = leader.get()) follower->ren = first->weizhi1;
        follower->che = bus->gameObject();
        follower->qiche = bus->GetComponent<qiche>();
        bus->WalkOut(companion->transform(), false);
    });
}

void Bus::WalkOut(eng::Transform* passenger, bool visitor) {
    auto* agent = passenger->gameObject()->GetComponent<eng::NavMeshAgent>();
    if (agent) agent->SetEnabled(false);
    const eng::Vector3 side = passenger->position() - passenger->right() * 5.0f;
    eng::Ref<eng::Transform> who(passenger);
    eng::Ref<eng::NavMeshAgent> walker(agent);
    eng::DOMove(passenger, side, 1.5f).SetEase(eng::Ease::Linear).OnComplete([who, walker, visitor] {
        eng::Transform* t = who.get();
        if (!t) return;
        // Computed before the turn below starts, so the second leg follows the direction the
        // passenger faced until then.
        const eng::Vector3 ahead = t->position() + t->forward() * 7.5f;
        eng::DOLocalRotate(t, {0.0f, 180.0f, 0.0f}, 0.5f);
        eng::DOMove(t, ahead, 2.25f).SetEase(eng::Ease::Linear).OnComplete([who, walker, visitor] {
            eng::Transform* at = who.get();
            if (!at) return;
            if (eng::NavMeshAgent* nav = walker.get()) nav->SetEnabled(true);
            // Only the leading visitor is sent on a route here; a companion just gets its agent
            // back.
            if (visitor)
                if (auto* v = at->gameObject()->GetComponent<youke>()) v->MoveToRoute(1);
        });
    });
}

void Bus::BusLeave() {
    ++customerCount;
    if (customerCount < kPassengers) return;
    if (eng::Animator* animator = bus_Ani.get()) animator->SetInteger("Bus_Progress", 1);
    // Back to zero for the next trip, as the bus object is hidden and not destroyed.
    customerCount = 0;
}

void Bus::BusQuit() {
    gameObject()->SetActive(false);
}
