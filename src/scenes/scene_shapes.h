#pragma once
// Builders of the primitive shapes the stations are drawn with: a coloured box, cylinder, sphere or capsule
// at a local position under a parent, and a number label in the scene that faces the camera.

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "framework/game_enums.h"

namespace eng {
class Animator;
class AnimatorController;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace scenes {

eng::GameObject* ShapeObject(const char* name, eng::Transform* parent, eng::MeshRenderer::Shape shape,
                             eng::Vector3 localPosition, eng::Vector3 size, eng::Color colour);
// An empty object at a local position.
eng::GameObject* Point(const char* name, eng::Transform* parent, eng::Vector3 localPosition);
// A worker: an empty object at a local position with a standing capsule for its body.
eng::GameObject* WorkerFigure(const std::string& name, eng::Transform* parent, eng::Vector3 localPosition,
                              eng::Color colour);
// A child of `parent` with a box collider, tagged for the tap router's entry of its station.
eng::GameObject* TapTarget(const char* tag, eng::Transform* parent, eng::Vector3 localPosition,
                           eng::Vector3 size);
// A locked building's tap target, tagged for the scene controller's unlock card of that building. Placed
// under the building's lock cover it goes with the cover; sized to enclose the station's own target, a tap
// on the locked station reaches it first.
eng::GameObject* UnlockTapTarget(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 size,
                                 BAreaType area, int buildingId);
// A level over its capacity in the scene ("150" over "2000"): one camera-facing canvas holds both, so the
// two never overlap whatever the camera's angle.
struct SceneLabelPair {
    eng::Text* value = nullptr;
    eng::Text* capacity = nullptr;
};
SceneLabelPair SceneLabels(const char* valueName, const char* capacityName, eng::Transform* parent,
                           eng::Vector3 localPosition);
// An animator with that controller on the object.
eng::Animator* Animated(eng::GameObject* go, std::shared_ptr<const eng::AnimatorController> controller);
// White text in the scene, about 2 units wide per 100 canvas pixels, turned to the camera.
eng::Text* SceneLabel(const char* name, eng::Transform* parent, eng::Vector3 localPosition, const char* text,
                      int fontSize = 48);

}  // namespace scenes
