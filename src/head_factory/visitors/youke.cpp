/*
 * Moves visitors and their companions through the tasting and back to their vehicle. A visitor
 * goes by state: queue (0), seats (1), exit (2), return (3), with T as its current point in the
 * list in use. It advances only when it stands at T and the switch of T is open, and it sets the
 * switches behind it, so the shared lists themselves form the queue. The flags it raises at the
 * desk and the chef's seat are answered by the route manager, which reopens the gate. A companion
 * has no route: it follows a marker and heads for the vehicle once the marker is gone.
 */
#include "head_factory/visitors/youke.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/random.h"
#include "engine/tween/transform_tweens.h"
#include "framework/logic/timer.h"
#include "framework/scene_scripts/decoration_scripts.h"
#include "head_factory/shown.h"
#include "head_factory/visitors/bus.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "meta_screens/hand_book_panel.h"

namespace {

// The highest index from `top` down to 0 whose switch is open; 0 when none is.
int HighestOpen(const RoutePoints& points, int top) {
    for (int i = top; i >= 0; --i)
        if (PointOpen(points, i)) return i;
    // The same result as for an open point 0, so a caller can't tell a full list from one with
    // only its first point open.
    return 0;
}

eng::Transform* Child(eng::Transform* parent, int index) {
    return static_cast<std::size_t>(index) < parent->childCount()
               ? parent->GetChild(static_cast<std::size_t>(index))
               : nullptr;
}

void TakeShadow(eng::Transform* self, eng::Ref<eng::Transform>& shadow) {
    if (eng::Transform* plane = self->Find("Plane")) {
        shadow = plane;
        plane->SetLocalPosition({0.0f, 0.04f, 0.0f});
    }
}

Bus* BusOf(const eng::Ref<eng::GameObject>& vehicle) {
    eng::GameObject* go = vehicle.get();
    return go ? go->GetComponent<Bus>() : nullptr;
}

}  // namespace

void BoardBus(BaseBehavior& passenger, eng::NavMeshAgent* agent, Bus* bus) {
    if (!bus) return;
    // The tween below moves the transform itself; an agent left enabled would steer the same
    // transform.
    if (agent) agent->SetEnabled(false);
    eng::Transform* door = bus->OffPoint.get();
    const eng::Vector3 goal = door ? door->position() : bus->transform()->position();
    passenger.transform()->LookAt(goal);
    // The walk takes 3 s, in which bus or passenger may be destroyed, so the callback keeps
    // references and checks each one. The goal is read once: a bus that moves meanwhile is not
    // followed.
    eng::Ref<Bus> ride(bus);
    eng::Ref<eng::GameObject> self(passenger.gameObject());
    eng::DOMove(passenger.transform(), goal, 3.0f).SetEase(eng::Ease::Linear).OnComplete([ride, self] {
        if (Bus* b = ride.get()) b->BusLeave();
        if (eng::GameObject* go = self.get()) eng::Destroy(go);
    });
}

// ---- the visitor ----

void youke::Start() {
    eng::Transform* self = transform();
    TakeShadow(self, Shadow);
    if (eng::Transform* emoji = self->Find("Emoji")) {
        Emoji = emoji->gameObject();
        if (!emoji->gameObject()->GetComponent<FaceToCamera>())
            emoji->gameObject()->AddComponent<FaceToCamera>();
    }
    if (eng::Transform* second = Child(self, 2)) weizhi2 = second;
    if (eng::Transform* third = Child(self, 3)) weizhi3 = third;
    shangdianluxian* routes = weizhi.get();
    pinchang* room = routes ? routes->pinchang.get() : nullptr;
    // The room picks the route for its level; without a room the visitor takes route 1. The routes
    // must be set before Start, since both this choice and the starting point come from them.
    luxian = room ? room->GetMin(room->tingcheLV) : 1;
    ChooseYourRoute(luxian);
    if (!nav) nav = GetComponent<eng::NavMeshAgent>();
    if (eng::NavMeshAgent* agent = nav.get()) agent->SetSpeed(kSpeed);
    YouKeInit();
}

void youke::ChooseYourRoute(int route) {
    shangdianluxian* routes = weizhi.get();
    pinchang* room = routes ? routes->pinchang.get() : nullptr;
    if (int* count = room ? room->RouteCount(route) : nullptr) {
        ++*count;
        // Remembers that this visitor is in the route's count, so that it is given back once and
        // only if it was taken.
        counted_ = true;
    }
    // Joins at the furthest open point of the first eight instead of the list's start. With points
    // 0 to 3 open and 4 to 7 closed, T becomes 3.
    if (routes) T = HighestOpen(routes->Queue(route), 7);
}

void youke::MoveToRoute(int route) {
    shangdianluxian* routes = weizhi.get();
    pinchang* room = routes ? routes->pinchang.get() : nullptr;
    // The route counted at the start gives the visitor back, the new one takes it, so no count drifts.
    if (room && counted_ && route != luxian) {
        if (int* old = room->RouteCount(luxian)) --*old;
        if (int* now = room->RouteCount(route)) ++*now;
    }
    luxian = route;
}

void youke::YouKeInit() {
    if (isNewVisitor)
        if (HandBookPanel* book = HandBookPanel::Instance()) {
            std::string name = gameObject()->name();
            // Instances carry the suffix of 7 characters; "A(Clone)" is entered in the handbook as
            // "A".
            if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
            book->NewVisitorAppear(gameObject(), name);
        }
    nowAni = GetComponentInChildren<eng::Animator>(true);
}

void youke::SetWalking(int npc) {
    if (eng::Animator* animator = nowAni.get()) animator->SetInteger("NPC", npc);
}

void youke::WalkTo(eng::Transform* point) {
    eng::NavMeshAgent* agent = nav.get();
    // A disabled agent, as after boarding a bus, gets no destination.
    if (point && agent && agent->isActiveAndEnabled()) agent->SetDestination(point->position());
}

void youke::Update() {
    if (!weizhi) return;
    const float dt = eng::Time::deltaTime();
    // Queue and seats exclude each other within a frame, but the two checks below stand alone: a
    // visitor that leaves its seat starts for the exit in the same frame.
    if (zhuangtai == 0)
        QueueStep(dt);
    else if (zhuangtai == 1)
        SeatStep();
    if (zhuangtai == 2) {
        SetWalking(1);
        // All three routes leave through route 1's seat list. If the point is missing the distance
        // counts as 0, and the visitor goes straight on to its vehicle instead of being stuck.
        eng::Transform* exit = PointAt(weizhi->weizhi2, shangdianluxian::kExit);
        WalkTo(exit);
        const float d = exit ? (exit->position() - transform()->position()).sqrMagnitude() : 0.0f;
        if (d < 3.0f) zhuangtai = 3;
    }
    if (zhuangtai == 3) ReturnStep();
}

void youke::QueueStep(float dt) {
    shangdianluxian& routes = *weizhi;
    RoutePoints& q = routes.Queue(luxian);
    const int n = static_cast<int>(q.size());
    if (T >= n) return;
    eng::Transform* target = PointAt(q, T);
    WalkTo(target);
    // Squared distance: the 0.05 below means about 0.22 units from the point.
    const float d = target ? (target->position() - transform()->position()).sqrMagnitude() : 0.0f;
    if (d > 0.1f) SetWalking(1);
    if (d < 0.05f && PointOpen(q, T)) {
        if (luxian == 1 && T <= 13) {
            // On route 1 the point just left closes and the one behind it opens. Leaving point 5
            // closes 5 and opens 4, so the next visitor can move up but no further than 5.
            SetPoint(q, T, false);
            if (T > 0) SetPoint(q, T - 1, true);
        }
        ++T;
        // Now heading for the ticket desk. Raising the flag starts the desk's timer, and closing
        // the gate holds the visitor until TicketStep opens it. Lowering kaiguan1 makes this
        // happen once, and SeatStep later takes the lowered value as "tasting not yet ordered".
        if (T == n - 4 && kaiguan1) {
            SetWalking(0);
            routes.TicketFlag(luxian) = true;
            SetShown(Emoji, false);
            NowTime = 0.0f;
            SetPoint(q, n - 4, false);
            kaiguan1 = false;
        }
        if (T >= 2 && T < n - 1 && T != n - 2) SetPoint(q, T - 2, true);
        // The last queue point is never walked to: in a list of 20, leaving entry 18 makes T 19
        // and switches to the seats. From here on T counts in the seat list, starting at the
        // furthest open seat from 0 to 3.
        if (T >= n - 1) {
            zhuangtai = 1;
            T = HighestOpen(routes.Seats(luxian), 3);
        }
        return;
    }
    if (!PointOpen(q, T)) {
        // Only waiting in the line before the desk counts towards the emoji; the time at the desk
        // itself does not.
        if (d < 0.05f && T < n - 4) {
            NowTime += dt;
            if (NowTime >= EmojiTime) SetShown(Emoji, true);
        }
        SetWalking(0);
        // A visitor held at T closes the point behind it, so the follower stops there and in turn
        // closes its own predecessor. This is how the line backs up.
        if (T != 0 && T < n - 2) SetPoint(q, T - 1, false);
    }
}

void youke::SeatStep() {
    shangdianluxian& routes = *weizhi;
    RoutePoints& s = routes.Seats(luxian);
    const int m = static_cast<int>(s.size());
    if (T >= m) return;
    eng::Transform* target = PointAt(s, T);
    WalkTo(target);
    const float d = target ? (target->position() - transform()->position()).sqrMagnitude() : 0.0f;
    SetWalking(d > 0.1f ? 1 : 0);
    if (d < 0.1f) {
        // Entry 4 is the chef's seat. The order is placed once: the flag starts TastingStep's
        // timer, and closing the seat keeps the visitor there until that timer has run out.
        // kaiguan1 is raised again to block a second order.
        if (T == 4 && !kaiguan1) {
            SetWalking(0);
            const eng::Vector3 facing = luxian == 3 ? eng::Vector3(0.0f, -90.0f, 0.0f) : eng::Vector3::zero;
            eng::DORotate(transform(), facing, 0.2f);
            routes.TastingFlag(luxian) = true;
            SetPoint(s, 4, false);
            if (pinchang* room = routes.pinchang.get()) {
                const eng::Ref<eng::Animator>& chef = luxian == 2   ? room->chef02
                                                      : luxian == 3 ? room->chef03
                                                                    : room->chef01;
                if (eng::Animator* cook = chef.get()) cook->SetTrigger("Cook");
            }
            kaiguan1 = true;
        }
        if (PointOpen(s, T)) {
            ++T;
            // Leaving entry 5 ends the tasting, so entries from 6 on are not visited as seats. The
            // route's count is given back here, not when the visitor is destroyed, so the walk to
            // the vehicle no longer weighs on the route.
            if (T >= 6) {
                zhuangtai = 2;
                pinchang* room = routes.pinchang.get();
                if (int* count = room && counted_ ? room->RouteCount(luxian) : nullptr) {
                    --*count;
                    counted_ = false;
                }
            } else if (T >= 2) {
                // Reopens the point two back, which is free now that the visitor has moved on:
                // going from 4 to 5 opens 3.
                SetPoint(s, T - 2, true);
                if (eng::GameObject* marker = weizhi1.get(); marker && weizhi2)
                    marker->transform()->SetPosition(weizhi2->position());
            }
            return;
        }
    }
    if (!PointOpen(s, T)) {
        // As in the queue, a visitor held at a seat closes the one behind it. With a visitor held
        // at seat 1, point 0 is closed, and the ticket desk then sells no further ticket.
        if (T >= 1 && T <= 4) SetPoint(s, T - 1, false);
        if (d < 0.2f && T == 4) {
            if (eng::GameObject* marker = weizhi1.get(); marker && weizhi3)
                marker->transform()->SetPosition(weizhi3->position());
            if (target) transform()->SetRotation(target->rotation());
        }
    }
}

void youke::ReturnStep() {
    if (Bus* bus = BusOf(che)) {
        // Update calls this each frame in state 3, so busOver keeps the marker timer and the
        // boarding from starting again.
        if (busOver) return;
        busOver = true;
        // Copied to a local so that the delayed callback holds the marker itself and needs nothing
        // from the visitor, which may be gone by then.
        eng::Ref<eng::GameObject> marker = weizhi1;
        Timer::DelayTimer(this, 0.5f, [marker] {
            if (eng::GameObject* go = marker.get()) eng::Destroy(go);
        });
        if (eng::Vector3::Distance(bus->transform()->position(), transform()->position()) < kBoardingReach)
            BoardBus(*this, nav.get(), bus);
        return;
    }
    eng::GameObject* vehicle = che.get();
    if (!vehicle) return;
    WalkTo(vehicle->transform());
    // Within one unit of the car the visitor reports itself back and disappears; the car drives
    // off only after its passengers have returned.
    if ((vehicle->transform()->position() - transform()->position()).sqrMagnitude() < 1.0f) {
        if (::qiche* car = qiche.get()) car->kaiche();
        eng::Destroy(gameObject());
    }
}

// ---- the companion ----

void youke1::Start() {
    TakeShadow(transform(), Shadow);
    // Draws one of four looks, 0 to 3. With a shorter list the index may point past its end, and
    // then no look is shown or animated.
    aa = eng::Random::Range(0, 4);
    if (static_cast<std::size_t>(aa) < youkeAN.size()) SetShown(youkeAN[static_cast<std::size_t>(aa)], true);
    if (!nav) nav = GetComponent<eng::NavMeshAgent>();
    // The same speed as the visitor's, so the pair keeps pace.
    if (eng::NavMeshAgent* agent = nav.get()) agent->SetSpeed(youke::kSpeed);
}

void youke1::SetWalking(int npc) {
    if (static_cast<std::size_t>(aa) >= youkeAN.size()) return;
    eng::GameObject* look = youkeAN[static_cast<std::size_t>(aa)].get();
    if (!look) return;
    eng::Animator* animator = walkAnimator_.get();
    // Asked again only when the look, or the components on it, changed (most looks have no animator).
    if (walkLook_.get() != look || walkComponents_ != look->componentCount() ||
        walkFound_ != (animator != nullptr) || (animator && animator->gameObject() != look)) {
        // The outcome is cached even when there is no animator: walkFound_ stays false and matches
        // the empty reference, so the lookup is not repeated each frame. If a cached animator is
        // destroyed, the two no longer match and it is looked up again.
        animator = look->GetComponent<eng::Animator>();
        walkLook_ = look;
        walkComponents_ = look->componentCount();
        walkAnimator_ = animator;
        walkFound_ = animator != nullptr;
    }
    if (animator) animator->SetInteger("NPC", npc);
}

void youke1::Update() {
    eng::NavMeshAgent* agent = nav.get();
    const bool walking = agent && agent->isActiveAndEnabled();
    if (eng::GameObject* marker = ren.get()) {
        if (walking) agent->SetDestination(marker->transform()->position());
        eng::Vector3 e = marker->transform()->position() - transform()->position();
        // Height is ignored, so a marker placed above or below the ground can still be reached.
        e.y = 0.0f;
        if (e.sqrMagnitude() > 0.05f) {
            SetWalking(1);
        } else {
            // On arrival the companion takes the marker's facing, so turning the marker turns the
            // companion.
            transform()->SetRotation(marker->transform()->rotation());
            SetWalking(0);
        }
        return;
    }
    if (Bus* bus = BusOf(che)) {
        // Boarding starts once, from wherever the companion stands: unlike the visitor it has no
        // distance check.
        if (busOver) return;
        busOver = true;
        BoardBus(*this, agent, bus);
        return;
    }
    eng::GameObject* vehicle = che.get();
    if (!vehicle) return;
    if (walking) agent->SetDestination(vehicle->transform()->position());
    if ((vehicle->transform()->position() - transform()->position()).sqrMagnitude() < 1.0f) {
        eng::Destroy(gameObject());
        // Reports this passenger back, as the visitor does in ReturnStep; the car needs both
        // reports before it leaves.
        if (::qiche* car = qiche.get()) car->kaiche();
    }
}
