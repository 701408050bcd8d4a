/*
 * Lays flat coloured slabs as a scene's ground: pads are only drawn, while lanes also carry a
 * navigation area.
 */
#include "scenes/ground_plan.h"

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_ground.h"
#include "engine/render/renderer.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

constexpr float kPadTop = 0.08f;
// Lower than kPadTop, so a pad that overlaps a lane covers it and their top faces do not flicker.
constexpr float kLaneTop = 0.04f;
constexpr float kSlab = 0.5f;

const eng::Color kLaneColour(0.32f, 0.32f, 0.35f, 1.0f);

// Ignores center.y and hangs the slab from its top: a pad's centre lies at 0.08 - 0.25 = -0.17.
eng::GameObject* Slab(const char* name, eng::Transform* parent, eng::Vector3 center, float sizeX, float sizeZ,
                      float top, eng::Color colour) {
    return ShapeObject(name, parent, eng::MeshRenderer::Shape::Box, {center.x, top - kSlab * 0.5f, center.z},
                       {sizeX, kSlab, sizeZ}, colour);
}

}  // namespace

void GroundPad(eng::Transform* root, const char* name, eng::Vector3 center, float sizeX, float sizeZ,
               eng::Color colour) {
    Slab(name, root, center, sizeX, sizeZ, kPadTop, colour);
}

void GroundLane(eng::Transform* root, const char* name, int navArea, eng::Vector3 center, float sizeX,
                float sizeZ, float yaw) {
    eng::GameObject* slab = Slab(name, root, center, sizeX, sizeZ, kLaneTop, kLaneColour);
    if (yaw != 0.0f) slab->transform()->SetRotation(eng::Quaternion::Euler(0.0f, yaw, 0.0f));
    auto* walk = slab->AddComponent<eng::NavGround>();
    // The box is centred on the slab with the same sizes, so the walkable area matches the drawn
    // lane.
    walk->SetBox(eng::Vector3::zero, {sizeX, kSlab, sizeZ});
    walk->SetArea(navArea);
}

}  // namespace scenes
