#include "scenes/world_scenes.h"

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_ground.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_mgr.h"
#include "framework/camera/input_mgr.h"
#include "scenes/developer_panels.h"
#include "scenes/head_factory_scene.h"
#include "scenes/managers_screen.h"
#include "scenes/new_factory_scene.h"
#include "scenes/order_screen.h"
#include "scenes/scene_controller.h"
#include "scenes/task_screen.h"
#include "scenes/upgrade_screen.h"

namespace scenes {

namespace {

// The widest view (size 50) of a landscape window reaches about 120 units past the pan box's corners.
constexpr float kSurroundMargin = 150.0f;

}  // namespace

WorldLayout HeadFactoryLayout() {
    WorldLayout layout;
    layout.lookHeight = 25.0f;
    layout.rigStart = {21.0f, layout.lookHeight, -45.0f};
    layout.startSize = 20.0f;
    // Every view of both of the rover's tables, and the hub's views of the milk trucks' bays (up to z 20),
    // lies inside the box and its size range.
    layout.boundsCenter = {12.5f, 0.0f, -47.5f};
    layout.boundsSize = {185.0f, 1.0f, 135.0f};
    layout.viewScale = {15.0f, 50.0f};
    layout.groundCenter = {12.5f, -0.5f, -57.5f};
    layout.groundSize = {240.0f, 1.0f, 170.0f};
    return layout;
}

WorldLayout NewFactoryLayout() {
    WorldLayout layout;
    layout.lookHeight = 40.0f;
    layout.rigStart = {-12.0f, 0.0f, 10.0f};
    // Wide enough that the start view shows every area of the ground plan.
    layout.startSize = 40.0f;
    layout.boundsCenter = {0.0f, 0.0f, 10.0f};
    layout.boundsSize = {120.0f, 1.0f, 100.0f};
    layout.viewScale = {10.0f, 40.0f};
    layout.groundCenter = {0.0f, -0.5f, 10.0f};
    layout.groundSize = {160.0f, 1.0f, 140.0f};
    return layout;
}

WorldSkeleton BuildWorldSkeleton(const WorldLayout& layout) {
    WorldSkeleton world;

    // Input first: the camera manager asks for it at its start, and the scene controller's touch handlers
    // subscribe only once the camera manager has.
    eng::GameObject* input = eng::GameObject::Create("InputMgr");
    world.inputMgr = input->AddComponent<InputMgr>();
    eng::ui::EnsureEventSystem();

    eng::GameObject* rig = eng::GameObject::Create("CameraRig");
    rig->transform()->SetPosition(layout.rigStart);
    auto* mgr = rig->AddComponent<CameraMgr>();
    mgr->center = layout.boundsCenter;
    mgr->size = layout.boundsSize;
    mgr->viewScale = layout.viewScale;

    eng::GameObject* cameraObject = eng::GameObject::Create(CameraControl::kCameraChild, rig->transform());
    cameraObject->SetTag(eng::Camera::kMainCameraTag);
    const eng::Quaternion look = eng::Quaternion::Euler(layout.cameraPitch, layout.cameraYaw, 0.0f);
    // Back along the view so that the rig's ground point sits in the middle of the screen; the rig's own
    // height is the Head Factory's view height, the New Factory's rig stands on the ground.
    const eng::Vector3 forward = look * eng::Vector3::forward;
    const float rise = layout.rigStart.y > 0.0f ? 0.0f : layout.lookHeight;
    const float reach = (layout.rigStart.y + rise) / std::sin(layout.cameraPitch * eng::Mathf::Deg2Rad);
    eng::Vector3 offset = -forward * reach;
    offset.y = rise;
    cameraObject->transform()->SetLocalPosition(offset);
    cameraObject->transform()->SetLocalRotation(look);
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(layout.startSize);
    camera->SetFarClipPlane(2000.0f);

    world.rig = rig;
    world.camera = camera;
    world.cameraMgr = mgr;

    world.canvas = eng::ui::CreateCanvas("Canvas");

    eng::GameObject* ground = eng::GameObject::Create("Ground");
    ground->transform()->SetPosition(layout.groundCenter);
    auto* shape = ground->AddComponent<eng::MeshRenderer>();
    shape->SetShape(eng::MeshRenderer::Shape::Box);
    shape->SetSize(layout.groundSize);
    shape->SetColor(eng::Color(0.55f, 0.75f, 0.4f, 1.0f));
    ground->AddComponent<eng::BoxCollider>()->SetSize(layout.groundSize);
    ground->AddComponent<eng::NavGround>()->SetBox(eng::Vector3::zero, layout.groundSize);
    world.ground = ground;
    // Grass past the ground's edge, a little lower, so that the widest view from the pan box's edge shows no
    // void; nothing walks or taps on it.
    eng::GameObject* surround = eng::GameObject::Create("GroundSurround");
    surround->transform()->SetPosition(layout.groundCenter - eng::Vector3(0.0f, 0.05f, 0.0f));
    auto* grass = surround->AddComponent<eng::MeshRenderer>();
    grass->SetShape(eng::MeshRenderer::Shape::Box);
    grass->SetSize(layout.groundSize + eng::Vector3(kSurroundMargin * 2.0f, 0.0f, kSurroundMargin * 2.0f));
    grass->SetColor(eng::Color(0.55f, 0.75f, 0.4f, 1.0f));
    return world;
}

void BuildPlayScene01(eng::Scene&) {
    BuildHeadFactory(HeadFactoryStations());
}

void BuildPlayScene101(eng::Scene&) {
    BuildNewFactory(NewFactoryStations());
}

void LayerScreensOverTheDisplay(eng::Transform* canvas, eng::Transform* guide, eng::Transform* tutorial) {
    std::vector<eng::Transform*> screens;
    std::vector<eng::Transform*> tools;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
        eng::Transform* child = canvas->GetChild(i);
        const eng::RectTransform* rect = eng::AsRect(child);
        if (child == tutorial || child == guide || !rect) continue;
        if (!(rect->anchorMin() == eng::Vector2(0.0f, 0.0f) && rect->anchorMax() == eng::Vector2(1.0f, 1.0f)))
            continue;
        (child->gameObject()->GetComponent<eng::Canvas>() ? tools : screens).push_back(child);
    }
    for (eng::Transform* screen : screens) screen->SetAsLastSibling();
    for (eng::Transform* tool : tools) tool->SetAsLastSibling();
    if (guide) guide->SetAsLastSibling();
    if (tutorial) tutorial->SetAsLastSibling();
}

}  // namespace scenes
