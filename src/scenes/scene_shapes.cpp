/*
 * Small builders that create objects under a given parent and hand back the object or component
 * the caller goes on to wire. Point is the base of most of them: figures, tap targets and labels
 * start from its empty object and add a body, a collider or a canvas. Positions are local, so a
 * whole station moves with its parent.
 */
#include "scenes/scene_shapes.h"

#include "economy/area_scene_components.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "framework/game_constants.h"
#include "framework/scene_scripts/decoration_scripts.h"
#include "scenes/screen_widgets.h"
#include "scenes/ui_build.h"

namespace scenes {

eng::GameObject* WorkerFigure(const std::string& name, eng::Transform* parent, eng::Vector3 localPosition,
                              eng::Color colour) {
    eng::GameObject* go = Point(name.c_str(), parent, localPosition);
    // 0.9 is half the height of 1.8, so a capsule centred on its object stands on the root's
    // origin and localPosition is the spot under the worker's feet.
    ShapeObject("Body", go->transform(), eng::MeshRenderer::Shape::Capsule, {0.0f, 0.9f, 0.0f},
                {0.6f, 1.8f, 0.6f}, colour);
    return go;
}

eng::GameObject* ShapeObject(const char* name, eng::Transform* parent, eng::MeshRenderer::Shape shape,
                             eng::Vector3 localPosition, eng::Vector3 size, eng::Color colour) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* look = go->AddComponent<eng::MeshRenderer>();
    look->SetShape(shape);
    // The size goes to the renderer and not to the transform's scale, so children hung on the
    // shape are not stretched. No collider is added here; taps need a TapTarget.
    look->SetSize(size);
    look->SetColor(colour);
    return go;
}

eng::GameObject* Point(const char* name, eng::Transform* parent, eng::Vector3 localPosition) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

eng::GameObject* TapTarget(const char* tag, eng::Transform* parent, eng::Vector3 localPosition,
                           eng::Vector3 size) {
    eng::GameObject* go = Point(tag, parent, localPosition);
    go->SetTag(tag);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    return go;
}

eng::GameObject* UnlockTapTarget(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 size,
                                 BAreaType area, int buildingId) {
    // Unlock targets share one name and tag, so the area and id in BuildingTag are what tell one
    // building from another.
    eng::GameObject* go = TapTarget(Tag::BUILIDNGUNLOCK.c_str(), parent, localPosition, size);
    auto* building = go->AddComponent<BuildingTag>();
    building->areaType = area;
    building->buildingId = buildingId;
    return go;
}

eng::Text* SceneLabel(const char* name, eng::Transform* parent, eng::Vector3 localPosition, const char* text,
                      int fontSize) {
    eng::GameObject* anchor = Point(name, parent, localPosition);
    // At the world canvas scale of 0.02 this is 3.2 by 1.28 units.
    eng::GameObject* canvas = WorldCanvas("Canvas", anchor->transform(), {160.0f, 64.0f});
    canvas->AddComponent<FaceToCamera>();
    return Label("Text", canvas->transform(), {}, {160.0f, 64.0f}, text, fontSize);
}

SceneLabelPair SceneLabels(const char* valueName, const char* capacityName, eng::Transform* parent,
                           eng::Vector3 localPosition) {
    eng::GameObject* anchor = Point(valueName, parent, localPosition);
    // Measured from the canvas centre, the value spans -8 to 52 and the capacity -52 to -8: they
    // meet without overlapping and fill the height of 104.
    eng::GameObject* canvas = WorldCanvas("Canvas", anchor->transform(), {160.0f, 104.0f});
    canvas->AddComponent<FaceToCamera>();
    SceneLabelPair pair;
    // valueName names the anchor, while this label is just "Text"; capacityName names the capacity
    // label itself.
    pair.value = Label("Text", canvas->transform(), {0.0f, 22.0f}, {160.0f, 60.0f}, "0", 48);
    pair.capacity = Label(capacityName, canvas->transform(), {0.0f, -30.0f}, {160.0f, 44.0f}, "0", 32);
    return pair;
}

eng::Animator* Animated(eng::GameObject* go, std::shared_ptr<const eng::AnimatorController> controller) {
    auto* animator = go->AddComponent<eng::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

}  // namespace scenes
