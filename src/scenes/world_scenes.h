#pragma once
// The two world scenes and the skeleton they share: the camera rig with the main camera, the touch reader,
// the event system, the interface root canvas and the ground. The stations' builders add to it.

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace eng

class CameraMgr;
class InputMgr;

namespace scenes {

struct WorldLayout {
    // Where the rig starts; the main camera hangs behind it, looking down at the rig's ground point.
    eng::Vector3 rigStart;
    float cameraPitch = 45.0f;
    float cameraYaw = 45.0f;
    // Height of the rig above the ground it looks at.
    float lookHeight = 25.0f;
    float startSize = 20.0f;
    // The camera's pan box and zoom range.
    eng::Vector3 boundsCenter;
    eng::Vector3 boundsSize{1.0f, 1.0f, 1.0f};
    eng::Vector2 viewScale{1.0f, 1.0f};
    eng::Vector3 groundCenter;
    eng::Vector3 groundSize{1.0f, 1.0f, 1.0f};
};

struct WorldSkeleton {
    eng::Ref<eng::GameObject> rig;
    eng::Ref<eng::Camera> camera;
    eng::Ref<CameraMgr> cameraMgr;
    eng::Ref<InputMgr> inputMgr;
    eng::Ref<eng::GameObject> canvas;
    eng::Ref<eng::GameObject> ground;
};

// The Head Factory: the rover's views at height 25 with sizes 17 to 48.
WorldLayout HeadFactoryLayout();
WorldLayout NewFactoryLayout();

WorldSkeleton BuildWorldSkeleton(const WorldLayout& layout);

// The heads-up display draws first and the screens and pop-ups (the canvas's children that cover it whole)
// over it, in the order they were built; then the developer panels (their own canvases), a tester's tools
// over any screen; the guide's bubbles and buttons over the screens it points into; the tutorial, which
// catches every tap while its steps run, over them all. Either may be null.
void LayerScreensOverTheDisplay(eng::Transform* canvas, eng::Transform* guide, eng::Transform* tutorial);

void BuildPlayScene01(eng::Scene& scene);
void BuildPlayScene101(eng::Scene& scene);

}  // namespace scenes
