/*
 * Checks that a camera's conversions between world, viewport and screen agree with each other,
 * with its matrices and with values worked out by hand. In screen and viewport points x and y give
 * the position and z the depth in front of the camera, which is what lets a point be converted
 * back. Most cases run in both projections. The last test covers how the main camera is chosen and
 * how cameras are ordered.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Places the camera away from the origin and turns it on two axes, so a mistake in position or
// rotation can't cancel out. Size and field of view are both set, whichever projection is tested.
Camera* MakeCamera(testing::Harness& h, bool orthographic) {
    GameObject* go = h.CreateObject("camera");
    go->transform()->SetPosition({3, 20, -10});
    go->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(12);
    camera->SetFieldOfView(40);
    return camera;
}

TEST(Camera, ScreenAndWorldConversionsRoundTrip) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        testing::Harness h;
        Camera* camera = MakeCamera(h, orthographic);
        // The last point is just (0, -1, 1) away from the camera, to cover short distances as
        // well.
        const Vector3 points[] = {{0, 0, 0}, {7, -2, 15}, {-20, 3, 4}, {3, 19, -9}};
        for (Vector3 world : points) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            Vector3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
            // Pixel coordinates run to hundreds, where a float is coarser, so the tolerance is
            // wider than for world units.
            ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
        }
        for (Vector3 screen :
             {Vector3(0, 0, 5), Vector3(375, 667, 30), Vector3(750, 1334, 12), Vector3(10, 900, 1)}) {
            Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
            // The ray through a screen point passes through every depth of it.
            Ray ray = camera->ScreenPointToRay(screen);
            Vector3 toWorld = world - ray.origin;
            // The cross product's length is the distance from the ray's line times the length of
            // the direction, so zero means the point lies on the line. Rounding error grows with
            // distance, and the tolerance with it.
            EXPECT_NEAR(Vector3::Cross(toWorld, ray.direction).magnitude(), 0.0f,
                        1e-3f * (1 + toWorld.magnitude()));
            // The line also runs backwards from the origin; a positive dot product puts the point
            // ahead of it.
            EXPECT_GT(Vector3::Dot(toWorld, ray.direction), 0.0f);
        }
    }
}

TEST(Camera, ProjectsOntoThePixelsOfTheScreen) {
    testing::Harness h;
    Device::SetScreenSize(800, 400);
    auto* camera = h.Add<Camera>("camera");
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);

    camera->SetOrthographic(true);
    // The size is half the view height. With aspect 2 the view reaches 5 up and 10 sideways, so
    // (10, 5) lands on the corner pixel (800, 400) at any depth.
    camera->SetOrthographicSize(5);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 200, 10}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({10, 5, 3}), {800, 400, 3}, 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 7}), {-10, -5, 7}, 1e-4f);
    EXPECT_EQ(camera->ScreenPointToRay({400, 200, 0}).direction, Vector3::forward);

    camera->SetOrthographic(false);
    // At 90 degrees the half height equals the depth, since tan 45 is 1. At depth 10 the view
    // reaches 10 up and 20 sideways, which makes (20, 10, 10) the corner.
    camera->SetFieldOfView(90);
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {800, 400, 10}, 1e-2f);
    ExpectNear(camera->WorldToViewportPoint({0, -5, 5}), {0.5f, 0, 5}, 1e-5f);
    // A point in the camera's own plane stays finite.
    Vector3 flat = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));

    // A set aspect wins over the screen, which is still 800 by 400 here.
    camera->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->ResetAspect();
    Device::SetScreenSize(400, 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST(Camera, MatricesAgreeWithTheConversions) {
    for (bool orthographic : {true, false}) {
        testing::Harness h;
        Camera* camera = MakeCamera(h, orthographic);
        const Vector3 world{7, -2, 15};
        Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() *
                       Vector4(world.x, world.y, world.z, 1);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        // Dividing by w gives -1 to 1 across the view; adding 1 and halving maps that to the
        // viewport's 0 to 1.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    testing::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = h.Add<Camera>("ui camera");
    auto* first = h.Add<Camera>("main");
    auto* second = h.Add<Camera>("other main");
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera is tagged first, which shows that the order of tagging doesn't decide the
    // winner.
    second->gameObject()->SetTag(Camera::kMainCameraTag);
    first->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);

    untagged->SetDepth(-1);
    // Depth -1 sorts before the default 0. The other main camera is missing because its object is
    // inactive.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first}));
    {
        LogCapture log;
        first->SetDepth(std::nanf(""));  // a NaN would break the ordering of the cameras
        EXPECT_TRUE(log.Contains(LogLevel::Error, "depth"));
    }
    EXPECT_FLOAT_EQ(first->depth(), 0.0f);
}

}  // namespace
}  // namespace eng
