/*
 * Drives colliders as game code does, through GameObjects in a stepped harness, and checks what
 * comes back from trigger callbacks and from the static Physics queries. Each test builds its own
 * scene, changes a transform, a layer or an enabled state, and steps so that the physics side sees
 * it. Trigger tests compare the logged callback strings of both sides, while query tests compare
 * pointers and hand-computed distances. Most changes need a Step or SyncTransforms before they are
 * looked at, but a collider's own centre and enabled state are also checked without one.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

// Writes "<Kind>:<other object's name>" for every trigger callback it gets.
class TriggerLog : public Behaviour {
public:
    // Kept in order of arrival and never cleared, so counts run from the start of the scene.
    std::vector<std::string> lines;
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    void OnTriggerEnter(Collider* other) override { lines.push_back("Enter:" + other->gameObject()->name()); }
    void OnTriggerStay(Collider* other) override { lines.push_back("Stay:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("Exit:" + other->gameObject()->name()); }
};

// One fixed step per frame, so a frame is a physics step.
constexpr double kStep = 0.02;

// A trigger box reaching one unit each way from the origin and a solid sphere ten units off, so
// nothing touches until a test moves the truck.
struct TriggerScene {
    testing::Harness h{kStep};
    GameObject* zone = nullptr;
    GameObject* truck = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* truckLog = nullptr;
    SphereCollider* truckBody = nullptr;

    TriggerScene() {
        zone = h.CreateObject("zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        zoneLog = zone->AddComponent<TriggerLog>();
        truck = h.CreateObject("truck");
        truck->transform()->SetPosition({10, 0, 0});
        truckBody = truck->AddComponent<SphereCollider>();
        truckLog = truck->AddComponent<TriggerLog>();
    }
};

TEST(Triggers, EnterOnceThenStayEachStepThenExitOnce) {
    TriggerScene s;
    s.h.Step(2);
    // Two steps apart must log nothing at all, not even an Exit.
    EXPECT_TRUE(s.zoneLog->lines.empty());

    // The zone ends at x = 1, so the truck's centre is inside it whatever the sphere's radius.
    s.truck->transform()->SetPosition({0.5f, 0, 0});
    s.h.Step(1);
    // Comparing the whole list shows that the step of entry brings no Stay as well.
    EXPECT_EQ(s.zoneLog->lines, std::vector<std::string>{"Enter:truck"});
    EXPECT_EQ(s.truckLog->lines, std::vector<std::string>{"Enter:zone"});

    s.h.Step(3);
    EXPECT_EQ(s.zoneLog->Count("Stay:truck"), 3);
    EXPECT_EQ(s.truckLog->Count("Stay:zone"), 3);

    s.truck->transform()->SetPosition({10, 0, 0});
    // More steps than needed, so that a repeated Exit would show in the counts.
    s.h.Step(3);
    EXPECT_EQ(s.zoneLog->Count("Exit:truck"), 1);
    EXPECT_EQ(s.truckLog->Count("Exit:zone"), 1);
    EXPECT_EQ(s.zoneLog->Count("Enter:truck"), 1);
    // 1 Enter + 3 Stay + 1 Exit = 5, which rules out a further Stay in the step that ends the
    // contact.
    EXPECT_EQ(s.zoneLog->lines.size(), 5u);
}

TEST(Triggers, ContactEndsWhenOneSideIsSwitchedOffOrDestroyed) {
    struct Case {
        const char* name;
        void (*end)(TriggerScene&);
        int truckSideExits;  // an inactive object hears nothing; -1: the object is gone
    };
    // The zone must hear one Exit in each row; only what the truck's side hears differs.
    const Case cases[] = {
        {"collider disabled", [](TriggerScene& s) { s.truckBody->SetEnabled(false); }, 1},
        {"object deactivated", [](TriggerScene& s) { s.truck->SetActive(false); }, 0},
        {"collider destroyed", [](TriggerScene& s) { Destroy(s.truckBody); }, 1},
        {"object destroyed", [](TriggerScene& s) { Destroy(s.truck); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        s.truck->transform()->SetPosition({0, 0, 0});
        s.h.Step(2);
        ASSERT_EQ(s.zoneLog->Count("Enter:truck"), 1);
        // Dangles once the truck is destroyed, so it is read only in rows whose truckSideExits is
        // not negative.
        TriggerLog* truckLog = s.truckLog;

        c.end(s);
        s.h.Step(3);
        EXPECT_EQ(s.zoneLog->Count("Exit:truck"), 1);
        // Being last proves that no Stay or new Enter follows the Exit.
        EXPECT_EQ(s.zoneLog->lines.back(), "Exit:truck");
        if (c.truckSideExits >= 0) {
            EXPECT_EQ(truckLog->Count("Exit:zone"), c.truckSideExits);
        }
        // A row expecting no Exit has an earlier callback as its last line, so this check is for
        // positive counts only.
        if (c.truckSideExits > 0) {
            EXPECT_EQ(truckLog->lines.back(), "Exit:zone");
        }
    }
}

TEST(Triggers, ReEnabledColliderEntersAgainAndOwnCollidersNeverMeet) {
    TriggerScene s;
    // A solid body on the zone's own object overlaps its trigger and must not count.
    s.zone->AddComponent<SphereCollider>();
    s.truck->transform()->SetPosition({0, 0, 0});
    s.h.Step(1);
    s.truckBody->SetEnabled(false);
    // The step between the two switches lets the contact end, so that switching on again counts as
    // a new Enter.
    s.h.Step(1);
    s.truckBody->SetEnabled(true);
    s.h.Step(1);
    EXPECT_EQ(s.zoneLog->lines, (std::vector<std::string>{"Enter:truck", "Exit:truck", "Enter:truck"}));
}

// Boxes one unit wide at x = 5, 10 and 15, made farthest first so that creation order cannot pass for
// distance order.
struct RayScene {
    testing::Harness h{kStep};
    GameObject* near = nullptr;
    GameObject* middle = nullptr;
    GameObject* far = nullptr;

    GameObject* Box(const char* name, float x, int layer) {
        GameObject* go = h.CreateObject(name);
        go->transform()->SetPosition({x, 0, 0});
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>();
        return go;
    }
    RayScene() {
        far = Box("far", 15, LayerMask::kIgnoreRaycast);
        middle = Box("middle", 10, LayerMask::kExhibition);
        near = Box("near", 5, LayerMask::kDefault);
        // Brings the placed objects to the physics side before the first query.
        h.Step(1);
    }
};

TEST(PhysicsQueries, RaycastTakesTheNearestColliderOnTheMask) {
    RayScene s;
    const Ray ray({0, 0, 0}, {1, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, s.near);

    ASSERT_TRUE(Physics::Raycast(ray, hit, 500.0f, 1u << LayerMask::kExhibition));
    EXPECT_EQ(hit.gameObject, s.middle);
    EXPECT_EQ(hit.transform, s.middle->transform());
    EXPECT_EQ(hit.collider, s.middle->GetComponent<BoxCollider>());
    // The middle box is centred at 10 and half a unit deep on each side, so its near face is at
    // 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(9.5f, 0, 0));
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

    // "Ignore Raycast" is reached only by naming it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 500.0f, 1u << LayerMask::kIgnoreRaycast));
    EXPECT_EQ(hit.gameObject, s.far);
    // The nearest face is at 4.5, just past this limit.
    EXPECT_FALSE(Physics::Raycast(ray, 4.0f));
    EXPECT_FALSE(Physics::Raycast(ray, 500.0f, 1u << LayerMask::kUI));
    // A ray without direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));

    std::vector<GameObject*> order;
    for (const RaycastHit& h : Physics::RaycastAll(ray, 500.0f, LayerMask::kAllLayers))
        order.push_back(h.gameObject);
    EXPECT_EQ(order, (std::vector<GameObject*>{s.near, s.middle, s.far}));
    // The default mask leaves out the far box, so two of the three remain.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
}

TEST(PhysicsQueries, CollidersFollowTheirTransformScaleAndLayerAtTheFixedStep) {
    RayScene s;
    const Ray ray({0, 0, 0}, {1, 0, 0});
    RaycastHit hit;

    // Moved through its parent, scaled, and put on another layer.
    GameObject* rig = s.h.CreateObject("rig");
    // Attached while the rig is still unmoved, so moving the rig by 2 then carries the box from 5
    // to 7.
    s.near->transform()->SetParent(rig->transform());
    rig->transform()->SetPosition({2, 0, 0});
    s.near->transform()->SetLocalScale({4, 1, 1});
    s.h.Step(1);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, s.near);
    // The face is at 7 - 2 = 5. Missing the scale would give 6.5 and missing the parent's move 3,
    // so this value needs both.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);  // centre 7, four units wide

    s.near->SetLayer(LayerMask::kIgnoreRaycast);
    // Stands in for a step: it is enough to carry the new layer over, and the ray then passes on
    // to the next box.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, s.middle);

    // A centre change applies at once, without waiting for a step.
    auto* box = s.middle->GetComponent<BoxCollider>();
    box->SetCenter({-2, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray, hit, 500.0f, 1u << LayerMask::kExhibition));
    // The centre moves to 10 - 2 = 8, which puts the face at 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST(PhysicsQueries, OverlapsReturnTheColliders) {
    testing::Harness h(kStep);
    GameObject* ball = h.CreateObject("ball");
    ball->transform()->SetPosition({2, 0, 2});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    GameObject* post = h.CreateObject("post");
    post->transform()->SetPosition({0, 0, -3});
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // lies along z, reaching from -4 to -2
    h.Step(1);

    // The ball's centre is sqrt(8) = 2.83 away, so its surface starts at 2.53: outside 2.5 but
    // inside 3. The post starts at 2.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.5f), std::vector<Collider*>{capsule});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f, 1u << LayerMask::kExhibition).empty());

    // A long thin box along the diagonal reaches the ball only when turned.
    const Vector3 half{3.2f, 0.1f, 0.1f};
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half, Quaternion::identity, 1u).empty());
    // The half length of 3.2 passes the ball at 2.83 once turned. Unturned, the box ends at z =
    // 0.1 while the ball starts at z = 1.7.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, half, Quaternion::Euler(0, -45, 0)),
              std::vector<Collider*>{sphere});

    sphere->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half, Quaternion::Euler(0, -45, 0)).empty());
}

}  // namespace
}  // namespace eng
