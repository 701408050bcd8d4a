// The New Factory's vision sensor, parking lot and cars, visitors and tasting room: the sensor's cone,
// whitelist and drawn fan; the lot's spawn intervals, cap, space search, patience and fee; giving way and
// the pools; the room's pay and its construction across a kill (in both worlds); and simulated hours of
// visitors in the real scene, upgrades of the room included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/random.h"
#include "engine/render/mesh.h"
#include "engine/testing/harness.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/qiche.h"
#include "head_factory/visitors/shengcheng.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/visitors/field_of_view.h"
#include "new_factory/visitors/parking_cart.h"
#include "new_factory/visitors/parking_lot.h"
#include "new_factory/visitors/tasting_room.h"
#include "new_factory/visitors/visitor.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::SaveFirst;
using Status = ParkingCart::WorkStatus;

// The tests grow from a lone sensor in a bare harness, through cars, visitor groups and the room
// in the built scene, to an hour of them running together. Where a case must be controlled, the
// test clears the lot's m_bIsUnlock so that no further cars come by themselves, then spawns cars
// or sends groups itself. Payments are read from the kit's ledger by source name, often as a
// difference from an earlier reading. Lot, Room and the visitor pools can be looked up only after
// Build, and pointers from before a Restart must be fetched again.
constexpr int kWorld = 101;
// The sensor's mask and the target objects must use the same layer, or nothing would be seen.
constexpr int kTargetLayer = 14;

// ---- vision sensor ----

struct Sensor {
    // Declared first and so destroyed last, after the list that the sensor's callback writes to.
    eng::testing::Harness harness;
    FieldOfView* view = nullptr;
    // Holds one entry per scan, empty scans included, so its size is the number of scans.
    std::vector<std::vector<eng::Transform*>> reports;

    // The callback captures this, so a Sensor must stay where it was built and not be copied or
    // moved.
    explicit Sensor(bool showArea = false) {
        harness.Build([&] {
            view = harness.Add<FieldOfView>("Sensor");
            view->viewRadius = 10.0f;
            view->viewAngle = 90.0f;
            view->targetMask = eng::LayerMask::Bit(kTargetLayer);
            view->isShowArea = showArea;
            view->findTargets = [this](const std::vector<eng::Ref<eng::Transform>>& seen) {
                std::vector<eng::Transform*> report;
                for (const auto& t : seen) report.push_back(t.get());
                reports.push_back(report);
            };
        });
    }

    // Builds a small box on the scanned layer. The 0.2 size keeps its extent small beside the
    // distances used in the tests.
    eng::GameObject* Target(eng::Vector3 at) {
        eng::GameObject* target = nullptr;
        harness.Build([&] {
            target = harness.CreateObject("Target");
            target->SetLayer(kTargetLayer);
            target->transform()->SetPosition(at);
            target->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        });
        return target;
    }
};

TEST(VisionSensor, SeesInsideTheConeButNotOnItsEdgeNorAWhitelistedTarget) {
    Sensor sensor;
    // Dead centre and within the radius, so nothing but the whitelist can hide it.
    eng::GameObject* ahead = sensor.Target({0.0f, 0.0f, 5.0f});
    eng::GameObject* inside = sensor.Target({2.0f, 0.0f, 5.0f});
    eng::GameObject* behind = sensor.Target({0.0f, 0.0f, -5.0f});
    // Lies 5 units away, within the radius of 10, at atan(4/3) or about 53.13 degrees from
    // forward. The full angle set below is therefore about 106.26 degrees, and the target at (2,
    // 0, 5), about 21.8 degrees off, stays well inside.
    eng::GameObject* edge = sensor.Target({4.0f, 0.0f, 3.0f});
    // Exactly on the edge: the half angle is the target's own angle, as the sensor computes it.
    sensor.view->viewAngle =
        2.0f * eng::Vector3::Angle(eng::Vector3::forward, eng::Vector3(4.0f, 0.0f, 3.0f).normalized());
    sensor.view->AddWhitelist(ahead);
    // Scans come every 0.2 s, so this covers the first one, and the whitelist was filled before
    // it.
    sensor.harness.StepSeconds(0.25);
    ASSERT_FALSE(sensor.reports.empty());
    EXPECT_TRUE(sensor.view->IsInView(inside->transform()));
    EXPECT_FALSE(sensor.view->IsInView(ahead->transform())) << "whitelisted";
    EXPECT_FALSE(sensor.view->IsInView(behind->transform()));
    EXPECT_FALSE(sensor.view->IsInView(edge->transform())) << "on the edge";
    // Seen from the origin the other three targets are 5 away and this one about 5.39, so it can
    // win only if the hidden ones are left out of the search.
    EXPECT_EQ(sensor.view->GetMinDistanceResult(eng::Vector3::zero), inside->transform());
}

TEST(VisionSensor, ReportsTheEmptyListAtEveryScanAndDrawsNinetyOneRays) {
    Sensor sensor(true);
    // Scans fall at 0.2, 0.4, 0.6, 0.8 and 1.0 s. The extra 0.05 s keeps the fifth from hanging on
    // rounding at the last frame.
    sensor.harness.StepSeconds(1.05);
    ASSERT_EQ(sensor.reports.size(), 5u) << "one scan each 0.2 s";
    for (const auto& report : sensor.reports) EXPECT_TRUE(report.empty());
    ASSERT_TRUE(sensor.view->viewMesh);
    // 90 degrees at one ray a degree, nothing in the way: the origin and 91 ray ends.
    EXPECT_EQ(sensor.view->viewMesh->vertexCount(), 92);
    // Neighbouring ray ends form a triangle with the origin, so 91 ends give 90 triangles of three
    // indices.
    EXPECT_EQ(sensor.view->viewMesh->triangles().size(), 90u * 3u);
    sensor.view->meshResolution = 0.0f;
    sensor.harness.Step(1);
    EXPECT_EQ(sensor.view->viewMesh->vertexCount(), 0) << "no rays draw nothing";
}

// ---- the parking lot ----

TEST(ParkingLot, SpawnDelaysAreWholeSecondsFromFourToTenLessTheLevelNeverBelowFour) {
    struct Case {
        int level;
        int low;
        int high;
    };
    // The upper bound is 10 less the level, raised to 4 where it falls below. Level 1 gives 9,
    // level 3 gives 7 and level 6 gives 4, while levels 7 and 9 would give 3 and 1 and stay at 4.
    for (const Case& c : {Case{1, 4, 9}, Case{3, 4, 7}, Case{6, 4, 4}, Case{7, 4, 4}, Case{9, 4, 4}}) {
        SCOPED_TRACE(c.level);
        std::set<int> seen;
        // With at most six possible values, 400 draws make it very unlikely that one of them stays
        // unseen.
        for (int i = 0; i < 400; ++i) {
            const float delay = ParkingLot::DrawCartDelay(c.level);
            EXPECT_EQ(delay, std::floor(delay));
            seen.insert(static_cast<int>(delay));
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        // Shows that the range has no gaps: at level 1 the values 4 to 9 must make 9 - 4 + 1 = 6
        // different delays.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
    }
}

// The New Factory with its tasting room and parking lot open at these levels.
HeadFactoryKit OpenNewFactory(int seed = 0, int roomLevel = 1, int lotLevel = 1, int spaceLevel = 1,
                              double frameTime = eng::Engine::kHeadlessFrameTime) {
    // The kit is returned unbuilt, so a caller still has to call Build before looking up the lot
    // or the room. The unlock flags are fixed at 1, and the parameters change just the levels.
    return HeadFactoryKit({.scene = "PlayScene101",
                           .seed = seed,
                           .storeInts =
                               {
                                   {hfkit::UnlockKey(BAreaType::Tasting, 91, kWorld), 1},
                                   {hfkit::UnlockKey(BAreaType::Parking, 51, kWorld), 1},
                                   {hfkit::BuildingLevelKey(9, 91, kWorld), roomLevel},
                                   {hfkit::BuildingLevelKey(5, 51, kWorld), lotLevel},
                                   {hfkit::UnitLevelKey(501, 510101, kWorld), spaceLevel},
                               },
                           .frameTime = frameTime});
}

// Looks the lot up on each call, because a restart replaces the scene's objects. Null when the
// area or building 51 is missing or of another type.
ParkingLot* Lot() {
    auto* area = MainMgr::Instance()->GetBArea<ParkingArea>(BAreaType::Parking);
    return area ? dynamic_cast<ParkingLot*>(area->GetBuilding(51)) : nullptr;
}

TastingRoom* Room() {
    auto* area = MainMgr::Instance()->GetBArea<CheeseTastingArea>(BAreaType::Tasting);
    return area ? area->GetTastingRoom() : nullptr;
}

// Skips groups that are not unlocked and keeps the order of the rest, so the front element is the
// first space of the first open group.
std::vector<PathCell*> Spaces(ParkingLot& lot) {
    std::vector<PathCell*> spaces;
    for (const auto& group : lot.lstSpaceGroups)
        if (group && group->m_bIsUnlock)
            for (const auto& space : group->lstParkingSpace) spaces.push_back(space.get());
    return spaces;
}

// Marks the spaces as used without any car on them, so cars that arrive find no place and have to
// wait.
void TakeEverySpace(ParkingLot& lot, bool taken) {
    for (PathCell* space : Spaces(lot)) space->isUsed = taken;
}

TEST(ParkingLot, WithTwoGroupsOfSpacesAtMostSixteenCarsAreOutAtOnce) {
    // Lot level 2 and space level 2, with the room left at level 1.
    HeadFactoryKit kit = OpenNewFactory(0, 1, 2, 2);
    kit.Build();
    ParkingLot* lot = Lot();
    ASSERT_NE(lot, nullptr);
    ASSERT_TRUE(lot->m_bIsUnlock);
    EXPECT_EQ(lot->m_iCachSpace, 2);
    EXPECT_EQ(lot->MaxCartsInUse(), 16);
    // With nowhere to park, cars stay out until their patience ends, so they pile up towards the
    // cap.
    TakeEverySpace(*lot, true);
    int most = 0;
    // Sampling once a second keeps the highest count. Its equality with 16 below shows both that
    // the cap is reached and that no sample went over it.
    for (int s = 0; s < 260; ++s) {
        kit.RunSeconds(1.0);
        most = std::max(most, lot->CartsInUse());
    }
    EXPECT_EQ(most, 16);
}

TEST(ParkingLot, TheTemplateCarGoesFirstACopySecondAndAnEndedCarIsUsedAgain) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    ParkingLot* lot = Lot();
    // Stops the lot's own spawning, so that the cars counted here come from the test's SpawnCart
    // calls.
    lot->m_bIsUnlock = false;
    TakeEverySpace(*lot, true);
    ParkingCart* first = lot->SpawnCart();
    EXPECT_EQ(first, lot->cartPrefab.get());
    // The first car is still out when the second is asked for, so the pool has none to give and a
    // copy must be made.
    kit.RunSeconds(2.0);
    ParkingCart* second = lot->SpawnCart();
    EXPECT_NE(second, first);
    EXPECT_EQ(lot->lstAllCarts.size(), 2u);
    // Long enough for both cars to run out of patience, about 120 s of standing, and drive off.
    kit.RunSeconds(150.0);
    EXPECT_EQ(lot->CartsInUse(), 0) << "both gave up and left";
    EXPECT_EQ(lot->SpawnCart(), first) << "first in, first out";
    // Still two cars, so the third spawn made no new copy.
    EXPECT_EQ(lot->lstAllCarts.size(), 2u);
}

TEST(ParkingLot, AFreedSpaceGoesToOneWaitingCarWithinATenthOfASecond) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    ParkingLot* lot = Lot();
    lot->m_bIsUnlock = false;
    TakeEverySpace(*lot, true);
    for (int i = 0; i < 3; ++i) {
        lot->SpawnCart();
        // The pause lets one car drive off before the next appears at the same start.
        kit.RunSeconds(2.5);
    }
    kit.RunSeconds(10.0);
    ASSERT_EQ(lot->CartsInUse(), 3);
    // Makes sure that the cars are really waiting, so the holder found later must have taken the
    // freed space.
    for (const auto& cart : lot->lstAllCarts) EXPECT_FALSE(cart->HoldsSpace());
    PathCell* freed = Spaces(*lot).front();
    freed->isUsed = false;
    // A tenth of a second plus one frame at 60 frames a second, since the search may fall on the
    // frame after the tenth is full.
    kit.RunSeconds(0.1 + 1.0 / 60.0);
    EXPECT_TRUE(freed->isUsed);
    const auto holders = std::count_if(lot->lstAllCarts.begin(), lot->lstAllCarts.end(),
                                       [](const eng::Ref<ParkingCart>& c) { return c->HoldsSpace(); });
    // Three cars look for the same space, and exactly one may get it.
    EXPECT_EQ(holders, 1);
}

TEST(ParkingLot, PatienceCountsTheQueueSoACarStoppedHundredSecondsGivesUpTwentyAfterReachingTheWait) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    ParkingLot* lot = Lot();
    lot->m_bIsUnlock = false;
    TakeEverySpace(*lot, true);
    // A standing car's box on the road, a little ahead of the spawn point.
    eng::GameObject* blocker = eng::GameObject::Create("Blocker");
    // The box has to be on a layer that the car stops for.
    blocker->SetLayer(13);
    blocker->transform()->SetPosition(lot->cartStart->position() + eng::Vector3(-2.6f, 0.5f, 0.0f));
    blocker->AddComponent<eng::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    ParkingCart* cart = lot->SpawnCart();
    kit.RunSeconds(100.0);
    EXPECT_EQ(cart->curStatus, AStatus::Wait);
    EXPECT_EQ(cart->m_eWorkStatus, Status::ToParking);
    // Nearly the whole 100 s were spent standing behind the box. The half second of tolerance
    // covers the short drive up to it.
    EXPECT_NEAR(cart->m_fTimer, 99.7f, 0.5f);
    eng::Destroy(blocker);
    // Runs until the car is at the waiting point, and also ends if it has found work or its path
    // is no longer the two-point one. The limit is 30 s of frames.
    ASSERT_TRUE(kit.harness().StepUntil(
        [&] {
            return cart->curStatus == AStatus::Work || cart->m_lstPaths.size() != 2 ||
                   eng::Vector3::Distance(cart->transform()->position(), lot->cartWaitStart->position()) <
                       0.02f;
        },
        60 * 30));
    // About 100 s are already on the timer, so some 20 s are left. After 18 s the car must still
    // wait, and after 18 + 4 = 22 s it must have given up.
    kit.RunSeconds(18.0);
    EXPECT_EQ(cart->m_eWorkStatus, Status::ToParking) << "still waiting 18 s after reaching the wait";
    kit.RunSeconds(4.0);
    EXPECT_EQ(cart->m_eWorkStatus, Status::ToAngryLeave);
}

// Closes the lot and runs up to 60 s until the car stands on its space. The car is returned even
// if that never happened, so callers must check HoldsSpace and the status themselves.
ParkingCart* ParkOne(HeadFactoryKit& kit, ParkingLot& lot) {
    lot.m_bIsUnlock = false;
    ParkingCart* cart = lot.SpawnCart();
    kit.harness().StepUntil([&] { return cart->HoldsSpace() && cart->curStatus == AStatus::Idle; }, 60 * 60);
    return cart;
}

TEST(ParkingLot, AParkedCarStaysWhenItsBoxClearsAndPaysTheFeeOfTheMomentItsGroupReturns) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    ParkingLot* lot = Lot();
    ParkingCart* cart = ParkOne(kit, *lot);
    ASSERT_TRUE(cart->HoldsSpace());
    ASSERT_EQ(cart->curStatus, AStatus::Idle);
    const eng::Vector3 parkedAt = cart->transform()->position();
    eng::Collider* other = lot->cartPrefab->GetComponent<eng::Collider>();
    auto* someone = eng::GameObject::Create("Other")->AddComponent<eng::BoxCollider>();
    // Reports a box in front of the car and then an empty list, as if something had passed by. A
    // clear way must not set a parked car moving.
    cart->TriggerItems({someone});
    cart->TriggerItems({});
    kit.RunSeconds(0.5);
    EXPECT_EQ(cart->curStatus, AStatus::Idle);
    // The comparison is exact, because even a tiny step would mean that the car had started to
    // drive.
    EXPECT_TRUE(eng::Vector3::Exact(cart->transform()->position(), parkedAt));
    (void)other;

    // The fee is unit 502's value when the group is back, after an upgrade during the visit.
    DataMgr::SetInt(SaveTags::GetBUnitLevelTag(502, 510201), 5);
    const float fee = lot->Fee();
    ASSERT_GT(fee, 0.0f);
    const double before = kit.Paid("parking", ResourcesType::Money);
    // The car gives up its space when its group is back, which is also when the fee is due.
    ASSERT_TRUE(kit.harness().StepUntil([&] { return !cart->HoldsSpace(); }, 60 * 300));
    EXPECT_NEAR(kit.Paid("parking", ResourcesType::Money) - before, fee, 0.01);
}

// ---- visitors ----

TEST(Visitors, FromEveryParkingSpaceEachDeskAndSeatIsReachedOnTheWayInAndTheCarOnTheWayBack) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    const eng::NavMesh* mesh = eng::NavigationSystem::Current()->MeshOf(eng::SceneManager::GetActiveScene());
    ASSERT_NE(mesh, nullptr);
    ParkingLot* lot = Lot();
    TastingRoom* room = Room();
    const Visitor* model = VisitorMgr::Instance()->visitor.get();
    // Visitors walk in and out under different area masks, so a route open one way may be closed
    // the other way and both must be searched.
    const auto enter = static_cast<std::uint32_t>(model->enterMask);
    const auto leave = static_cast<std::uint32_t>(model->leaveMask);
    std::vector<eng::Vector3> points;
    for (const auto& worker : room->lstChefs)
        for (const auto& point : worker->lstReceive) points.push_back(point->position());
    for (const auto& worker : room->lstReceptionists)
        for (const auto& point : worker->lstReceive) points.push_back(point->position());
    // Takes the local z of the car's m_cPoint with its sign turned. The door below turns it back,
    // so a local z of -2 gives 2 here and an offset of -2 from the space.
    const float behind = -lot->cartPrefab->m_cPoint->transform()->localPosition().z;
    // A path can exist and still end short of its goal, so its last corner must lie within the
    // visitor's own arrival distance. The height is levelled first, because the points need not
    // lie on the mesh surface.
    auto reaches = [&](eng::Vector3 from, eng::Vector3 to, std::uint32_t mask) {
        const eng::NavPath path = mesh->FindPath(from, to, mask);
        if (path.corners.empty()) return false;
        eng::Vector3 end = path.corners.back();
        end.y = to.y;
        return eng::Vector3::Distance(end, to) < Visitor::kArriveDistance;
    };
    // Goes through the groups directly and not through Spaces, so groups still locked at this
    // level are checked too.
    for (const auto& group : lot->lstSpaceGroups)
        for (const auto& space : group->lstParkingSpace) {
            const eng::Vector3 door = space->transform()->TransformPoint({0.0f, 0.0f, -behind});
            SCOPED_TRACE(space->gameObject()->name());
            for (const eng::Vector3& point : points) {
                EXPECT_TRUE(reaches(door, point, enter)) << point.x << ", " << point.z;
                EXPECT_TRUE(reaches(point, door, leave)) << point.x << ", " << point.z;
            }
        }
}

struct Group {
    Visitor* visitor = nullptr;
    // A bare PathCell is enough for a group to come from and return to, so no real car is needed.
    PathCell* car = nullptr;
};

// Puts the car point 8 units from the room along z, shifted by x to keep groups apart, and sends a
// visitor with one follower from it. The scene must be built and the room present.
Group SendGroup(const std::string& name, float x = 0.0f) {
    Group group;
    group.car = eng::GameObject::Create(name)->AddComponent<PathCell>();
    group.car->SetPosition(Room()->transform()->position() + eng::Vector3(x, 0.0f, -8.0f));
    group.visitor = VisitorMgr::Instance()->GetNewVisitor(1);
    group.visitor->GetOffCar(group.car);
    return group;
}

// Calls the sensor's callback by hand, so the test decides what the visitor sees, whatever the
// real distances are.
void Report(Visitor* visitor, std::initializer_list<eng::GameObject*> seen) {
    std::vector<eng::Ref<eng::Transform>> list;
    for (eng::GameObject* go : seen) list.emplace_back(go->transform());
    visitor->m_cView->findTargets(list);
}

TEST(Visitors, TheLaterGroupGivesWayToAnOlderOneOfTheSameNumberAndResumesAfterATenthToHalfASecond) {
    HeadFactoryKit kit = OpenNewFactory(0, 3);
    kit.Build();
    Lot()->m_bIsUnlock = false;
    VisitorMgr* pools = VisitorMgr::Instance();
    Group older = SendGroup("CarA");
    EXPECT_EQ(older.visitor, pools->visitor.get()) << "the template visitor goes first";
    // Far apart, so that their own sensors see nothing of each other while the cases are told.
    Group later = SendGroup("CarB", 20.0f);
    EXPECT_NE(later.visitor, older.visitor);
    // The weight settles who gives way: the group sent first has the lower one and keeps going.
    ASSERT_LT(older.visitor->weight, later.visitor->weight);
    Visitor* a = older.visitor;
    Visitor* b = later.visitor;
    struct Case {
        const char* what;
        int aReceive, aTast, bReceive;
        bool stops;
    };
    // The number is compared across both kinds of worker: chef 1 of the older group clashes with
    // receptionist 1 of the later one, while receptionists 1 and 2 do not clash. A -1 marks the
    // place not in use.
    for (const Case& c :
         {Case{"same receptionist", 2, -1, 2, true}, Case{"receptionist 1, chef 1", -1, 1, 1, true},
          Case{"other receptionist", 1, -1, 2, false}}) {
        SCOPED_TRACE(c.what);
        a->m_iCurReceive = c.aReceive;
        a->m_iCurTast = c.aTast;
        b->m_iCurReceive = c.bReceive;
        // Set back to Move for every case, as the case before may have left the group standing.
        b->curStatus = AStatus::Move;
        Report(b, {a->gameObject()});
        EXPECT_EQ(b->curStatus == AStatus::Idle, c.stops);
        // Its follower counts as its group too.
        b->curStatus = AStatus::Move;
        Report(b, {a->m_lstCurFollowers.front()->gameObject()});
        EXPECT_EQ(b->curStatus == AStatus::Idle, c.stops);
    }
    a->m_iCurReceive = 2;
    b->m_iCurReceive = 2;
    b->curStatus = AStatus::Move;
    // The same clash seen from the other side, where the older group must go on.
    Report(a, {b->gameObject()});
    EXPECT_EQ(a->curStatus, AStatus::Move) << "the older group never gives way";
    Report(b, {a->gameObject()});
    ASSERT_EQ(b->curStatus, AStatus::Idle);
    // An empty report clears the way but does not start the group at once; a delay runs first.
    Report(b, {});
    // 0.09 s is just under the shortest delay of 0.1 s, and 0.09 + 0.45 = 0.54 s is past the
    // longest of 0.5 s.
    kit.RunSeconds(0.09);
    EXPECT_EQ(b->curStatus, AStatus::Idle);
    kit.RunSeconds(0.45);
    EXPECT_EQ(b->curStatus, AStatus::Move);

    // Both groups still have receptionist 2 when this is called, so the group would stop again if
    // it were not on its way home.
    b->TastingEnd();
    b->curStatus = AStatus::Move;
    Report(b, {a->gameObject()});
    EXPECT_EQ(b->curStatus, AStatus::Move) << "going home it ignores everyone";
}

TEST(Visitors, AGroupComesBackToItsCarAndItsMembersGoBackIntoThePools) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    Lot()->m_bIsUnlock = false;
    VisitorMgr* pools = VisitorMgr::Instance();
    Group group = SendGroup("Car");
    int returns = 0;
    // Counts the returns instead of setting a flag, so that a second call for the same group would
    // show.
    group.car->AddPathEvent(group.car, OwnedEvent<>::Callback([&] { ++returns; }));
    ASSERT_TRUE(kit.harness().StepUntil([&] { return returns > 0; }, 60 * 120));
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(group.visitor->gameObject()->activeSelf());
    // The visitor and its follower go into separate pools, one entry in each.
    EXPECT_EQ(pools->awaitVisitors.size(), 1u);
    EXPECT_EQ(pools->awaitFollowers.size(), 1u);
    EXPECT_EQ(pools->GetNewVisitor(1), group.visitor) << "used again";
}

// ---- the tasting room ----

TEST(TastingRoom, AReceptionistTipsFivePercentAndAChefPaysTheIncomeWithTheManagersBuff) {
    HeadFactoryKit kit = OpenNewFactory();
    kit.Build();
    TastingRoom* room = Room();
    ASSERT_NE(room, nullptr);
    // A ratio other than 1 makes it visible that both payments are multiplied by it.
    MainMgr::Instance()->processIncomeRatio = 1.5f;
    const float value = room->TastingIncome();
    ASSERT_GT(value, 0.0f);
    // The room's manager at level 3 adds a fifth.
    DirectorMgr* directors = DirectorMgr::Instance();
    const int manager = directors->GetBuildingDirectorID(91, 1);
    directors->AddDiretorLevel(manager, 3);
    const float buff = directors->GetDirectorBuff(manager);
    // The expected amounts below rest on a buff of a fifth, so a change in the manager's table
    // stops the test here.
    ASSERT_FLOAT_EQ(buff, 0.2f);
    const double tips = kit.Paid("tast_receptionist", ResourcesType::Money);
    const double chefs = kit.Paid("tast_chef", ResourcesType::Money);
    room->EarnTip(eng::Vector3::zero);
    room->EarnIncome(eng::Vector3::zero);
    // The tip takes the ratio but not the manager's buff; the chef's payment takes both. For a
    // value of 100 that is 100 * 0.05 * 1.5 = 7.5 for the tip and 100 * 1.5 * 1.2 = 180 for the
    // chef.
    EXPECT_NEAR(kit.Paid("tast_receptionist", ResourcesType::Money) - tips, value * 0.05 * 1.5, 0.01);
    EXPECT_NEAR(kit.Paid("tast_chef", ResourcesType::Money) - chefs, value * 1.5 * (1.0 + buff), 0.01);
    const std::optional<UnitLevelMsg> speed = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Tasting, 910201);
    ASSERT_TRUE(speed);
    // A visit has two services of equal length, so a minute holds 60 / (2 * speed) tastings. The
    // estimate contains neither the ratio nor the buff.
    EXPECT_NEAR(room->GetIcomeOneMin(), value / (2.0f * speed->value) * 60.0f, 0.01f);
    // The room is not a TastingArea: the income sum leaves it out.
    EXPECT_EQ(MainMgr::Instance()->GetBArea<TastingArea>(BAreaType::Tasting), nullptr);
}

TEST(TastingRoom, WithThreeSecondServicesAVisitTakesAtLeastSixAndTheEstimateIsTenTastingsAMinute) {
    HeadFactoryKit kit({.scene = "PlayScene101",
                        .storeInts = {
                            {hfkit::UnlockKey(BAreaType::Tasting, 91, kWorld), 1},
                            {hfkit::BuildingLevelKey(9, 91, kWorld), 4},
                            {hfkit::UnitLevelKey(902, 910201, kWorld), 37},
                        }});
    kit.Build();
    TastingRoom* room = Room();
    const std::optional<UnitLevelMsg> speed = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Tasting, 910201);
    ASSERT_TRUE(speed);
    // Level 37 was chosen for this value; the numbers that follow hold only for three seconds.
    ASSERT_FLOAT_EQ(speed->value, 3.0f);
    // 60 / (2 * 3) = 10 tastings a minute.
    EXPECT_NEAR(room->GetIcomeOneMin(), room->TastingIncome() * 10.0f, 0.01f);
    Group group = SendGroup("Car");
    bool back = false;
    group.car->AddPathEvent(group.car, OwnedEvent<>::Callback([&] { back = true; }));
    double received = 0.0;
    double tasted = 0.0;
    // Steps single frames and adds a sixtieth of a second for a worker in reception, which
    // measures the service time without the walking. It ends when the group is back, or after 120
    // s.
    for (int frame = 0; frame < 60 * 120 && !back; ++frame) {
        kit.harness().Step(1);
        for (const auto& worker : room->lstReceptionists)
            if (worker->m_bIsInReception) received += 1.0 / 60.0;
        for (const auto& worker : room->lstChefs)
            if (worker->m_bIsInReception) tasted += 1.0 / 60.0;
    }
    ASSERT_TRUE(back);
    EXPECT_GE(received, 3.0);
    EXPECT_GE(tasted, 3.0);
    // Leaves 0.2 s, or 12 frames, above the two services. A service held twice would go well past
    // it.
    EXPECT_LT(received + tasted, 6.2);
}

TEST(TastingRoom, AConstructionSavedInItsFirstTenthResumesUnbuiltAfterAKillAndOpensTheLot) {
    HeadFactoryKit kit({.scene = "PlayScene101"});
    kit.Build();
    TastingRoom* room = Room();
    ASSERT_FALSE(room->IsUnlock());
    room->Unlock(0);
    // Saved at once, before any time is run, so the store holds the state of the first moment, in
    // which the unlock flag is already 1.
    kit.main()->SaveNow();
    EXPECT_EQ(DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Tasting, 91)), 1) << "saved in the window";
    // Nothing more is saved on the way out, so the new run sees exactly the store from the call
    // above.
    kit.Restart(SaveFirst::No);
    // The old pointer belongs to the scene before the restart and must not be used again.
    room = Room();
    EXPECT_FALSE(room->IsUnlock());
    EXPECT_FALSE(room->normal->activeSelf()) << "shown unbuilt";
    EXPECT_EQ(DataMgr::GetInt(SaveTags::ConstructionTag("Tasting")), 1);
    EXPECT_FALSE(Lot()->m_bIsUnlock);
    kit.RunSeconds(1.0);
    // Once the resumed construction has run for a while, the stored flag agrees with the unbuilt
    // room again.
    EXPECT_EQ(DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Tasting, 91)), 0);
    EXPECT_EQ(room->GetIcomeOneMin(), 0.0f);
    // A second save and kill, now deep in the construction, must neither finish it nor lose it.
    kit.RunSeconds(200.0);
    kit.main()->SaveNow();
    kit.Restart(SaveFirst::No);
    room = Room();
    EXPECT_FALSE(room->IsUnlock());
    // Gives the rest of the construction up to 600 s. The condition looks the room up anew on each
    // frame.
    ASSERT_TRUE(kit.harness().StepUntil([] { return Room()->IsUnlock(); }, 60 * 600));
    room = Room();
    EXPECT_TRUE(room->normal->activeSelf());
    EXPECT_EQ(DataMgr::GetInt(SaveTags::ConstructionTag("Tasting")), 0);
    EXPECT_TRUE(Lot()->m_bIsUnlock);
    // Spawn delays are at most ten seconds, so an open lot must have sent a car by then.
    kit.RunSeconds(30.0);
    EXPECT_GT(Lot()->CartsInUse(), 0);
}

TEST(TastingRoom, TheHeadFactoryRoomSavedInItsFirstTenthAlsoResumesClosed) {
    // The kit's default options are used here, without the New Factory's scene name.
    HeadFactoryKit kit;
    kit.Build();
    pinchang* room = kit.hub()->pinchang.get();
    room->Unlock(0);
    kit.main()->SaveNow();
    kit.Restart(SaveFirst::No);
    room = kit.hub()->pinchang.get();
    EXPECT_TRUE(room->isUnlocking);
    EXPECT_FALSE(room->IsOpen());
    EXPECT_NE(shengcheng::Instance()->unlockTasteArea, 1) << "no visitors while it is built";
    EXPECT_EQ(room->GetIcomeOneMin(), 0.0f);
    // A minute with the room closed must bring no car at all.
    kit.RunSeconds(60.0);
    EXPECT_TRUE(eng::FindObjectsOfType<qiche>().empty());
}

// ---- hours of visitors ----

TEST(Visitors, HoursOfVisitorsAllLeaveEachReturnPaysOneFeeAndOneOfEachTastingPayment) {
    // Coarser frames keep an hour of visitors quick; every threshold the cars and visitors use is wider
    // than a frame's step.
    HeadFactoryKit kit = OpenNewFactory(7, 1, 2, 2, 1.0 / 20.0);
    kit.Build();
    ParkingLot* lot = Lot();
    TastingRoom* room = Room();
    // Read once for the whole hour. The later upgrades concern the room and not the parking units,
    // so the fee stays the same.
    const float fee = lot->Fee();
    const float value = room->TastingIncome();
    DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors->GetDirectorBuff(directors->GetBuildingDirectorID(91, 1));
    const float ratio = MainMgr::Instance()->processIncomeRatio;
    for (int minute = 0; minute < 60; ++minute) {
        // The room is upgraded while visitors are inside, at two different moments, to show that
        // nobody is lost or paid twice by the change.
        if (minute == 15) room->UpdateBuilding(91, 2);
        if (minute == 35) room->UpdateBuilding(91, 3);
        for (int s = 0; s < 60; ++s) {
            kit.RunSeconds(1.0);
            // Checked every second and fatal, so a breach is reported near the moment it happens.
            ASSERT_LE(lot->CartsInUse(), lot->MaxCartsInUse());
        }
    }
    // No more cars: every car out comes back, normally or angrily, and the lot is empty at rest. The kit
    // runs the wait, so that its minutes reach the ledger as the hour's did.
    lot->m_bIsUnlock = false;
    bool drained = lot->CartsInUse() == 0;
    // Waits at most ten minutes and stops as soon as no car is out.
    for (int second = 0; second < 10 * 60 && !drained; ++second) {
        kit.RunSeconds(1.0);
        drained = lot->CartsInUse() == 0;
    }
    // Collects the state of the cars and visitors still active, so that a failed wait tells who
    // was stuck, where and on the way to what. It stays empty when everyone has left.
    std::string stuck;
    for (const auto& cart : lot->lstAllCarts)
        if (cart->gameObject()->activeSelf())
            stuck += " car " + std::string(eng::EnumName(cart->m_eWorkStatus)) + "/" +
                     std::to_string(static_cast<int>(cart->curStatus)) +
                     (cart->HoldsSpace() ? " parked" : "");
    for (Visitor* visitor : eng::FindObjectsOfType<Visitor>(false))
        stuck +=
            " visitor " + std::string(eng::EnumName(visitor->m_eWorkStatus)) + "/" +
            std::to_string(static_cast<int>(visitor->curStatus)) + " tag " +
            std::to_string(visitor->GetMsgTag()) + " at " +
            std::to_string(visitor->transform()->position().x) + "," +
            std::to_string(visitor->transform()->position().z) +
            (visitor->m_cCurWorkTarget ? " to " + std::to_string(visitor->m_cCurWorkTarget->position().x) +
                                             "," + std::to_string(visitor->m_cCurWorkTarget->position().z)
                                       : std::string());
    ASSERT_TRUE(drained) << stuck;
    for (PathCell* space : Spaces(*lot)) EXPECT_FALSE(space->isUsed);
    VisitorMgr* pools = VisitorMgr::Instance();
    EXPECT_EQ(eng::FindObjectsOfType<Visitor>(false).size(), 0u) << "nobody left in the room";
    // Every visitor made is back in its pool, once.
    std::set<Visitor*> pooled;
    for (const auto& visitor : pools->awaitVisitors) pooled.insert(visitor.get());
    // The set drops duplicates, so equal sizes mean that no visitor was put back twice. The next
    // check compares with all visitors, inactive ones included, so none may be missing either.
    EXPECT_EQ(pooled.size(), pools->awaitVisitors.size());
    EXPECT_EQ(pooled.size(), eng::FindObjectsOfType<Visitor>(true).size());
    for (const auto& worker : room->lstChefs) EXPECT_FALSE(worker->HasWork());
    for (const auto& worker : room->lstReceptionists) EXPECT_FALSE(worker->HasWork());
    // With one constant fee for each return, the number of groups follows from the money.
    const double groups = kit.Paid("parking", ResourcesType::Money) / fee;
    EXPECT_GT(groups, 50.0);
    // A fee paid in part or at another rate would leave a fraction here.
    EXPECT_NEAR(groups, std::round(groups), 1e-3);
    // Every group was received and tipped once and served once: a tip is paid only for a served visitor.
    EXPECT_NEAR(kit.Paid("tast_receptionist", ResourcesType::Money), groups * value * 0.05 * ratio,
                1e-4 * groups * value);
    // The chef's sum uses the same group count as the tips, so a missed or doubled tasting would
    // show against the fees. The tolerance grows with the total, because rounding adds up over
    // many payments.
    EXPECT_NEAR(kit.Paid("tast_chef", ResourcesType::Money), groups * value * ratio * (1.0 + buff),
                1e-4 * groups * value);
}

}  // namespace
