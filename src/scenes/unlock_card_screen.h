#pragma once
// The building unlock card inside the upgrade screen's unlock pop-up, and the Head Factory's wiring of its
// pop-up controllers.

namespace eng {
class Camera;
class GameObject;
}  // namespace eng
class duiying;
class guanbi;
class shexian;

namespace scenes {

// The card (picture, title, description, price, star hints, unlock button) and the pop-up's close button,
// under the pop-up, which carries the pop-up controller; the card is the part that scales in.
duiying* BuildBuildingUnlockCard(eng::GameObject* popUp);
// A Head Factory pop-up holds back the router's taps, reopens its gate and zooms the scene camera.
void WireHeadFactoryPopUp(guanbi* popUp, shexian* router, eng::Camera* camera);

}  // namespace scenes
