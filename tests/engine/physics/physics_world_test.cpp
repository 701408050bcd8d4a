/*
 * Tests PhysicsWorld on its own, with shape descriptions and ids in place of game objects. Queries
 * see changes to shape, layer and enabled state at once, while trigger pairs move on only when
 * UpdateTriggers is called, which compares the present contacts with those of the call before.
 * Small scenes check exact distances and id lists. Seeded random worlds are compared with plain
 * scans that use the same shape functions, so those tests examine the broad phase and the pair
 * bookkeeping rather than the shape maths. The last test covers layer names and masks.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "engine/platform/log.h"

namespace eng {
namespace {

// The size is the full side length, so a box of size 1 at z = 6 has its near face at 5.5. The
// world's OverlapBox takes half extents instead.
ColliderDesc Box(Vector3 center, Vector3 size, int layer = LayerMask::kDefault, bool trigger = false) {
    ColliderDesc desc;
    desc.shape = BoxShape{center, size, Quaternion::identity};
    desc.layer = layer;
    desc.isTrigger = trigger;
    return desc;
}

ColliderDesc Sphere(Vector3 center, float radius, int layer = LayerMask::kDefault, bool trigger = false) {
    ColliderDesc desc;
    desc.shape = SphereShape{center, radius};
    desc.layer = layer;
    desc.isTrigger = trigger;
    return desc;
}

const Ray kForward({0, 0, 0}, {0, 0, 1});

// Along +z: an "Ignore Raycast" box at 3, a default box at 6 and a prop at 9.
class RayRow : public ::testing::Test {
protected:
    // Runs anew for each test, so removals and layer changes in one do not reach the next. Ids
    // rise with distance here, as the boxes are added nearest first.
    void SetUp() override {
        ignored = world.Add(Box({0, 0, 3}, {1, 1, 1}, LayerMask::kIgnoreRaycast));
        wall = world.Add(Box({0, 0, 6}, {1, 1, 1}, LayerMask::kDefault));
        prop = world.Add(Box({0, 0, 9}, {1, 1, 1}, LayerMask::kExhibition));
    }
    PhysicsWorld world;
    ColliderId ignored = 0, wall = 0, prop = 0;
};

TEST_F(RayRow, NearestHitHonoursTheLayerMask) {
    // The default mask passes over the box at 3, which makes the wall the nearest candidate.
    auto hit = world.Raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_FLOAT_EQ(hit->distance, 5.5f);
    EXPECT_TRUE(hit->normal == Vector3(0, 0, -1));
    EXPECT_TRUE(hit->point == Vector3(0, 0, 5.5f));

    // The props layer alone reaches the prop behind the wall.
    hit = world.Raycast(kForward, 500.0f, 1u << LayerMask::kExhibition);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, prop);

    hit = world.Raycast(kForward, Mathf::Infinity, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ignored);

    // The wall's face is at 5.5, so a limit of 5 ends before it.
    EXPECT_FALSE(world.Raycast(kForward, 5.0f));
    EXPECT_FALSE(world.Raycast(kForward, 500.0f, 0u));
    EXPECT_FALSE(world.Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

TEST_F(RayRow, RaycastAllListsNearestFirst) {
    auto hits = world.RaycastAll(kForward, Mathf::Infinity, LayerMask::kAllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, ignored);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_EQ(hits[2].collider, prop);
    // Within 7 lie the ignored box, which the default mask leaves out, and the wall; the prop
    // starts at 8.5.
    EXPECT_EQ(world.RaycastAll(kForward, 7.0f).size(), 1u);
}

TEST_F(RayRow, DisabledRemovedAndStartedInsideCollidersAreNotHit) {
    world.SetEnabled(wall, false);
    EXPECT_EQ(world.Raycast(kForward)->collider, prop);
    world.SetEnabled(wall, true);
    EXPECT_EQ(world.Raycast(kForward)->collider, wall);
    ASSERT_TRUE(world.Remove(wall));
    EXPECT_EQ(world.Raycast(kForward)->collider, prop);
    // Remove reports whether the id was still known, so a second call returns false and Find gives
    // null.
    EXPECT_FALSE(world.Remove(wall));
    EXPECT_EQ(world.Find(wall), nullptr);

    // From inside the prop: nothing ahead of it, so no hit.
    EXPECT_FALSE(world.Raycast(Ray({0, 0, 9}, {0, 0, 1})));
    // From inside the ignored box, the prop ahead is still found.
    EXPECT_EQ(world.Raycast(Ray({0, 0, 3}, {0, 0, 1}), 100.0f, LayerMask::kAllLayers)->collider, prop);
}

TEST_F(RayRow, EqualDistancesGoToTheOlderColliderAndMovesAreSeen) {
    // The same box as the wall but with a later id, so only the tie rule can decide between them.
    ColliderId twin = world.Add(Box({0, 0, 6}, {1, 1, 1}));
    EXPECT_EQ(world.Raycast(kForward)->collider, wall);
    // Moves the twin's near face to 3.5, ahead of the wall's 5.5, with no step or sync before the
    // next ray.
    world.SetShape(twin, BoxShape{{0, 0, 4}, {1, 1, 1}, {}});
    EXPECT_EQ(world.Raycast(kForward)->collider, twin);
    world.SetLayer(twin, LayerMask::kIgnoreRaycast);
    EXPECT_EQ(world.Raycast(kForward)->collider, wall);
}

TEST(PhysicsWorld, OverlapQueriesFindTouchingCollidersOnTheMask) {
    PhysicsWorld world;
    ColliderId crate = world.Add(Box({0, 0.5f, 0}, {1, 1, 1}));
    ColliderId ball = world.Add(Sphere({3, 0, 0}, 0.5f, LayerMask::kMove));
    ColliderId zone = world.Add(Box({0, 0, 5}, {4, 2, 4}, LayerMask::kDefault, true));
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{{-3, 0, 0}, {-3, 4, 0}, 0.5f};
    ColliderId post = world.Add(capsule);
    ColliderId off = world.Add(Box({0, 0, 0}, {1, 1, 1}));
    world.SetEnabled(off, false);

    // Results come in rising id order. The trigger zone counts too: it starts at z = 3 and the
    // query reaches z = 4. Only the disabled box is missing.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {4, 1, 4}), (std::vector<ColliderId>{crate, ball, zone, post}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {4, 1, 4}, Quaternion::identity, 1u << LayerMask::kMove),
              (std::vector<ColliderId>{ball}));

    // A thin diagonal slab: the ball off its side lies within its bounding box but not within the slab.
    ColliderId corner = world.Add(Sphere({1.5f, 0, 1.5f}, 0.3f));
    // Turned by +45 the slab runs from +x towards -z, so the ball's centre is about 2.12 from its
    // middle line, far more than 0.2 + 0.3. Turned by -45 the line goes straight through it.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {3, 1, 0.2f}, Quaternion::Euler(0, 45, 0)),
              (std::vector<ColliderId>{crate}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {3, 1, 0.2f}, Quaternion::Euler(0, -45, 0)),
              (std::vector<ColliderId>{crate, corner}));

    // Spheres meet when their centres are nearer than the sum of their radii: 1.2 is below 0.5 +
    // 0.8 = 1.3, and the 1.4 of the next query is not.
    EXPECT_EQ(world.OverlapSphere({3, 0, 1.2f}, 0.8f), (std::vector<ColliderId>{ball}));
    EXPECT_TRUE(world.OverlapSphere({3, 0, 1.4f}, 0.8f).empty());
    // The capsule's upper end point is at y = 4, one unit from the query's centre, and the radii
    // add up to 1.1.
    EXPECT_EQ(world.OverlapSphere({-3, 5, 0}, 0.6f), (std::vector<ColliderId>{post}));
    // A radius that is not a number gives an empty answer rather than a match with everything.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, std::numeric_limits<float>::quiet_NaN()).empty());
}

// An unturned query box takes what lies within it at once and tests only what crosses its sides.
TEST(PhysicsWorld, AnUnturnedQueryBoxFindsWhatLiesWithinOrCrossesItsSidesOnly) {
    PhysicsWorld world;
    auto turned = [&](Vector3 center, float size, float degrees) {
        ColliderDesc desc;
        desc.shape = BoxShape{center, {size, size, size}, Quaternion::Euler(0, degrees, 0)};
        return world.Add(desc);
    };
    // Its corners reach about 0.34 from its centre, so its bounds end near 0.54, well inside the
    // query's side at 1.
    ColliderId inside = turned({0.2f, 0, 0.2f}, 0.5f, 30);
    // Its bounds reach over the query's corner; the turned box itself does not.
    turned({1.6f, 0, 1.6f}, 1.0f, 45);
    // Spans x = 0.95 to 1.15 and so crosses the side at 1.
    ColliderId across = world.Add(Sphere({1.05f, 0, 0}, 0.1f));
    // Within the broad phase's margin, outside the box.
    world.Add(Sphere({1.2f, 0, 0}, 0.1f));
    // The sphere at 1.2 starts at 1.1, outside. The turned box has bounds from about 0.89, but its
    // face towards the origin cuts the corner off, so the query's corner at (1, 1) stays clear of
    // it.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {1, 1, 1}), (std::vector<ColliderId>{inside, across}));
}

// A cached overlap answer may be kept exactly while the revision of its layers stands.
TEST(PhysicsWorld, LayersRevisionMovesWithEveryChangeOnItsLayersOnly) {
    PhysicsWorld world;
    const std::uint32_t cars = LayerMask::Bit(LayerMask::kExhibition);
    const std::uint32_t rest = LayerMask::Bit(LayerMask::kDefault);
    const ColliderId car = world.Add(Box({0, 0, 0}, {1, 1, 1}, LayerMask::kExhibition));
    const ColliderId wall = world.Add(Box({5, 0, 0}, {1, 1, 1}));
    // The rows run in order on one world, each starting from what the last one left. Switching the
    // car off again changes nothing only because the row before did it, so reordering rows changes
    // what they expect.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool carsMove;
    } kChanges[] = {
        {"the wall moves",
         [&] {
             world.SetShape(wall, BoxShape{{6, 0, 0}, {1, 1, 1}, Quaternion::identity});
         },
         false},
        {"the car moves",
         [&] {
             world.SetShape(car, BoxShape{{1, 0, 0}, {1, 1, 1}, Quaternion::identity});
         },
         true},
        {"the car is switched off", [&] { world.SetEnabled(car, false); }, true},
        {"the car is switched off again", [&] { world.SetEnabled(car, false); }, false},
        {"the car is switched on", [&] { world.SetEnabled(car, true); }, true},
        {"the car becomes a trigger", [&] { world.SetTrigger(car, true); }, true},
        {"the wall joins the cars", [&] { world.SetLayer(wall, LayerMask::kExhibition); }, true},
        {"the wall stays with the cars", [&] { world.SetLayer(wall, LayerMask::kExhibition); }, false},
        {"a car arrives",
         [&] {
             world.Add(Box({2, 0, 0}, {1, 1, 1}, LayerMask::kExhibition));
         },
         true},
        {"a wall is built",
         [&] {
             world.Add(Box({9, 0, 0}, {1, 1, 1}));
         },
         false},
        {"the car leaves", [&] { world.Remove(car); }, true},
    };
    for (const auto& change : kChanges) {
        const std::uint64_t before = world.LayersRevision(cars);
        change.apply();
        // Only a difference is checked: a setter that leaves the value as it was must leave the
        // revision alone too, or cached answers would be dropped for nothing.
        EXPECT_EQ(world.LayersRevision(cars) != before, change.carsMove) << change.change;
    }
    // The wall left the default layer in the table above, so moving it must no longer touch that
    // layer's revision.
    const std::uint64_t before = world.LayersRevision(rest);
    world.SetShape(wall, BoxShape{{7, 0, 0}, {1, 1, 1}, Quaternion::identity});  // on the cars' layer now
    EXPECT_EQ(world.LayersRevision(rest), before);
    EXPECT_NE(world.LayersRevision(cars | rest), 0u);
}

TEST(PhysicsWorld, RefusesBadCollidersAndUnknownIds) {
    PhysicsWorld world;
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(world.Add(Box({nan, 0, 0}, {1, 1, 1})), kNoCollider);
    // Layers run from 0 to 31, which makes 32 the first one out of range.
    EXPECT_EQ(world.Add(Box({0, 0, 0}, {1, 1, 1}, 32)), kNoCollider);
    // One error for each refused Add, and neither leaves a collider behind.
    EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 2);
    EXPECT_EQ(world.size(), 0u);

    ColliderId id = world.Add(Box({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(world.SetShape(id, SphereShape{{0, 0, 0}, nan}));
    EXPECT_FALSE(world.SetLayer(id, -1));
    // A refused SetShape keeps the old shape, so the collider is still a box.
    EXPECT_TRUE(std::holds_alternative<BoxShape>(world.Find(id)->shape));
    // The second id is one past the latest given out, so it has not been used yet.
    for (ColliderId unknown : {kNoCollider, id + 1}) {
        EXPECT_FALSE(world.SetShape(unknown, SphereShape{}));
        EXPECT_FALSE(world.SetEnabled(unknown, false));
        EXPECT_FALSE(world.SetTrigger(unknown, true));
        EXPECT_FALSE(world.SetLayer(unknown, 0));
    }
    // Ids are not reused after removal.
    world.Remove(id);
    // A larger id than the removed one means that an old id someone still holds cannot come to
    // name a new collider.
    EXPECT_GT(world.Add(Box({0, 0, 0}, {1, 1, 1})), id);
}

TEST(PhysicsWorld, TriggerPairsEnterStayAndExit) {
    PhysicsWorld world;
    ColliderId zone = world.Add(Box({0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true));
    ColliderId truck = world.Add(Sphere({5, 0, 0}, 0.5f));
    // The lower id comes first in a pair, whichever side is the trigger.
    const TriggerPair pair{zone, truck};
    using Pairs = std::vector<TriggerPair>;

    // Each call counts as one step and uses up the change: a pair is entered in one call and
    // stayed in the next.
    auto step = [&] { return world.UpdateTriggers(); };
    TriggerEvents e = step();
    EXPECT_TRUE(e.entered.empty() && e.stayed.empty() && e.exited.empty());

    // The sphere reaches back to x = 0.7 and the zone ends at x = 1, so they overlap.
    world.SetShape(truck, SphereShape{{1.2f, 0, 0}, 0.5f});
    e = step();
    EXPECT_EQ(e.entered, Pairs{pair});
    EXPECT_TRUE(e.stayed.empty());
    for (int i = 0; i < 3; ++i) {
        e = step();
        EXPECT_TRUE(e.entered.empty());
        EXPECT_EQ(e.stayed, Pairs{pair});
    }

    // The sphere now starts at x = 1.1, a tenth past the zone's side.
    world.SetShape(truck, SphereShape{{1.6f, 0, 0}, 0.5f});  // just out
    e = step();
    EXPECT_EQ(e.exited, Pairs{pair});
    EXPECT_TRUE(e.stayed.empty());

    world.SetShape(truck, SphereShape{{0, 0, 0}, 0.5f});
    EXPECT_EQ(step().entered, Pairs{pair});
    world.SetEnabled(truck, false);
    // Disabling ends the contact at the next update although neither shape has moved.
    e = step();
    EXPECT_EQ(e.exited, Pairs{pair});
    EXPECT_TRUE(step().exited.empty());  // once only
    world.SetEnabled(truck, true);
    EXPECT_EQ(step().entered, Pairs{pair});

    // A trigger switched to a plain collider ends its pairs, and so does removal.
    world.SetTrigger(zone, false);
    EXPECT_EQ(step().exited, Pairs{pair});
    world.SetTrigger(zone, true);
    EXPECT_EQ(step().entered, Pairs{pair});
    world.Remove(zone);
    e = step();
    // The exit still names the removed zone, so a reader of these events must expect ids that Find
    // no longer knows.
    EXPECT_EQ(e.exited, Pairs{pair});
    EXPECT_TRUE(e.stayed.empty());
    // Once its exit is reported the pair is forgotten.
    e = step();
    EXPECT_TRUE(e.entered.empty() && e.stayed.empty() && e.exited.empty());
}

TEST(PhysicsWorld, TriggerPairsNeedATriggerAndAreReportedOnce) {
    PhysicsWorld world;
    ColliderId solidA = world.Add(Box({0, 0, 0}, {2, 2, 2}));
    ColliderId solidB = world.Add(Box({1, 0, 0}, {2, 2, 2}));
    ColliderId zone1 = world.Add(Box({0, 0, 0}, {1, 1, 1}, LayerMask::kDefault, true));
    // Lies on another layer than the rest, which does not keep it from forming pairs.
    ColliderId zone2 = world.Add(Sphere({0.5f, 0, 0}, 0.5f, LayerMask::kUI, true));
    TriggerEvents e = world.UpdateTriggers();
    // Solid against solid is no trigger pair; the two triggers meet each other once.
    std::vector<TriggerPair> expected{
        {solidA, zone1}, {solidA, zone2}, {solidB, zone1}, {solidB, zone2}, {zone1, zone2}};
    // Four colliders make six pairs; without the solid pair five are left, ordered by first id and
    // then by second.
    EXPECT_EQ(e.entered, expected);
}

// Only changed colliders are tested again; the pairs must still be those of a scan of every pair.
TEST(PhysicsWorld, TriggerPairsOfChangedCollidersAgreeWithAFullScan) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.5f, 4.0f);
    // Every centre lies at y = 0, which keeps the shapes in one plane and gives plenty of
    // contacts.
    auto shape = [&]() -> Shape {
        const Vector3 c{pos(rng), 0.0f, pos(rng)};
        if (rng() % 2) return SphereShape{c, size(rng) * 0.5f};
        return BoxShape{c, {size(rng), 1.0f, size(rng)}, Quaternion::Euler(0, pos(rng) * 9.0f, 0)};
    };
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 200; ++i) {
        ColliderDesc desc;
        desc.shape = shape();
        desc.isTrigger = i % 4 == 0;
        ids.push_back(world.Add(desc));
    }
    // The reference answer, worked out afresh from the stored descriptions with no memory of
    // earlier steps.
    auto scan = [&] {
        std::vector<TriggerPair> pairs;
        for (std::size_t i = 0; i < ids.size(); ++i)
            for (std::size_t j = i + 1; j < ids.size(); ++j) {
                const ColliderDesc* a = world.Find(ids[i]);
                const ColliderDesc* b = world.Find(ids[j]);
                if (!a || !b || !a->enabled || !b->enabled || (!a->isTrigger && !b->isTrigger)) continue;
                // A replaced collider takes its old place in the list with a higher id, so list
                // order is not id order. Hence the min and max here and the sort below.
                if (ShapesOverlap(a->shape, b->shape))
                    pairs.push_back({std::min(ids[i], ids[j]), std::max(ids[i], ids[j])});
            }
        std::sort(pairs.begin(), pairs.end(), [](const TriggerPair& x, const TriggerPair& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
        return pairs;
    };
    // Entered and stayed together are the pairs in contact now. Each list may be in order on its
    // own, but joining them breaks it, so they are sorted again.
    auto current = [](const TriggerEvents& e) {
        std::vector<TriggerPair> pairs = e.entered;
        pairs.insert(pairs.end(), e.stayed.begin(), e.stayed.end());
        std::sort(pairs.begin(), pairs.end(), [](const TriggerPair& x, const TriggerPair& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        });
        return pairs;
    };
    EXPECT_EQ(current(world.UpdateTriggers()), scan());
    for (int round = 0; round < 30; ++round) {
        const std::uint64_t testsBefore = world.triggerTests();
        for (int k = 0; k < 5; ++k) world.SetShape(ids[rng() % ids.size()], shape());
        // Rounds take turns: one switches a collider on or off, the next flips its trigger flag,
        // the third does neither. Find cannot return null here, since a removed id is replaced in
        // the list at once.
        const ColliderId flipped = ids[rng() % ids.size()];
        if (round % 3 == 0) world.SetEnabled(flipped, !world.Find(flipped)->enabled);
        if (round % 3 == 1) world.SetTrigger(flipped, !world.Find(flipped)->isTrigger);
        if (round % 5 == 2) {
            const std::size_t gone = rng() % ids.size();
            world.Remove(ids[gone]);
            ColliderDesc desc;
            desc.shape = shape();
            desc.isTrigger = true;
            ids[gone] = world.Add(desc);  // likely in the freed slot
        }
        ASSERT_EQ(current(world.UpdateTriggers()), scan()) << "round " << round;
        // At most seven colliders change in a round: five moved, one flipped, one replaced. The
        // scan walks 200 * 199 / 2 = 19900 pairs, so a fallback to testing everything would stand
        // out.
        EXPECT_LT(world.triggerTests() - testsBefore, 100u) << "only the changed few are tested";
    }
}

// The broad phase must never lose a hit: random worlds checked against a scan of every collider.
TEST(PhysicsWorld, BroadPhaseAgreesWithABruteForceScan) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-50.0f, 50.0f), size(0.2f, 3.0f), angle(0.0f, 360.0f);
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    auto randomShape = [&]() -> Shape {
        Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
        switch (rng() % 3) {
            case 0:
                return BoxShape{
                    c, {size(rng), size(rng), size(rng)}, Quaternion::Euler(0, angle(rng), angle(rng))};
            case 1:
                return SphereShape{c, size(rng)};
            default:
                // The second end point is offset by at least 0.2 on x and y, so the capsule never
                // shrinks to a sphere.
                return CapsuleShape{c, c + Vector3(size(rng), size(rng), 0), size(rng) * 0.5f};
        }
    };
    for (int i = 0; i < 600; ++i) {
        ColliderDesc desc;
        desc.shape = randomShape();
        desc.layer = static_cast<int>(rng() % 4);
        ids.push_back(world.Add(desc));
    }
    for (int round = 0; round < 5; ++round) {
        // Moving colliders before the queries makes them run on a tree that has been reworked, not
        // on one fresh from insertion.
        for (int i = 0; i < 100; ++i) world.SetShape(ids[rng() % ids.size()], randomShape());
        for (int r = 0; r < 60; ++r) {
            Ray ray({pos(rng), pos(rng) * 0.1f, pos(rng)}, {pos(rng), pos(rng) * 0.05f, pos(rng)});
            // Gives 1 to 15: some non-empty choice of the four layers in use, so no ray is wasted
            // on an empty mask.
            std::uint32_t mask = 1u + (rng() % 15);
            float bestDistance = Mathf::Infinity;
            ColliderId bestId = kNoCollider;
            for (ColliderId id : ids) {
                const ColliderDesc* d = world.Find(id);
                if (!LayerMask::Includes(mask, d->layer)) continue;
                if (auto hit = RaycastShape(d->shape, ray, 60.0f))
                    if (hit->distance < bestDistance) {
                        bestDistance = hit->distance;
                        bestId = id;
                    }
            }
            auto hit = world.Raycast(ray, 60.0f, mask);
            // Both must hit or both must miss. Only the distance is compared after that, as two
            // colliders may be equally near.
            ASSERT_EQ(hit.has_value(), bestId != kNoCollider);
            if (hit) {
                EXPECT_FLOAT_EQ(hit->distance, bestDistance);
            }

            Vector3 c = ray.origin;
            std::vector<ColliderId> expected;
            for (ColliderId id : ids)
                if (ShapesOverlap(world.Find(id)->shape, SphereShape{c, 6.0f})) expected.push_back(id);
            // The scan takes every layer, so the default overlap mask must include the layer that
            // the default ray mask leaves out. Nothing is removed in this test, so list order is
            // also id order.
            EXPECT_EQ(world.OverlapSphere(c, 6.0f), expected);
        }
    }
    // 600 leaves need about 10 levels at best. The limit leaves room for an uneven tree but
    // catches one that 500 moves have drawn out into a chain.
    EXPECT_LE(world.BroadPhaseHeight(), 24);
}

TEST(LayerMask, NamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case named[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                          {"UI", 5},      {"Exhibition", 8},    {"Move", 9},           {"Build", 10},
                          {"Lurk", 11}};
    for (const Case& c : named) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Names are matched exactly, including case.
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // Bits 0 and 8 together: 1 + 256 = 0x101.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Exhibition"}), 0x101u);

    LogCapture capture;
    // An unknown name adds no bit and logs a warning, while the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Exhibition", "Props"}), 256u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Props"));

    // Layer 31 is a layer like any other; out-of-range layers are in no mask.
    EXPECT_TRUE(LayerMask::Includes(0x80000000u, 31));
    // Shifting a 32-bit value by 32 is undefined in C++, so even the mask with every layer has to
    // answer false here.
    EXPECT_FALSE(LayerMask::Includes(LayerMask::kAllLayers, 32));
    EXPECT_FALSE(LayerMask::Includes(LayerMask::kDefaultRaycastLayers, LayerMask::kIgnoreRaycast));
}

}  // namespace
}  // namespace eng
