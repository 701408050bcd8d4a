#pragma once
// The Head Factory data hub in "PlayScene01", with the parts it holds: the tap router, the pop-up numbers,
// the older star counter, the older counters on the resource board and the idle-truck button. The hub is
// placed before the scene controller (which takes it when it wakes); its parts are wired afterwards. The
// stations' builders hang their buildings under the hub's Scene root and fill its reference fields.

class CameraControl;
class CameraRover;
class HomePanel;
class shuju;

namespace eng {
class GameObject;
}

namespace scenes {

shuju* PlaceHeadFactoryHub();

struct HeadFactoryHubParts {
    eng::GameObject* canvas = nullptr;
    HomePanel* board = nullptr;
    CameraRover* rover = nullptr;
    CameraControl* gate = nullptr;
};
void WireHeadFactoryHub(shuju* hub, const HeadFactoryHubParts& parts);

}  // namespace scenes
