#pragma once
// The currency screens of both world scenes: the not-enough-resources pop-up, the shop with its open
// button, and the chest screen with its stage. They are built over the rest of the interface, in that order,
// so a chest bought in the shop opens above it.

namespace eng {
class GameObject;
}  // namespace eng

class ChestOpenCtrl;
class ChestPanel;
class MainMgr;
class ResourcesTips;
class ShopPlane;

namespace scenes {

// Hidden until an upgrade asks for it.
ResourcesTips* BuildResourcesTips(eng::GameObject* canvas);
// The shop (hidden) and the button that opens it, at the bottom right of the screen.
ShopPlane* BuildShopPlane(eng::GameObject* canvas);
// The chest screen (hidden) on the interface, and its stage of chest models below the world.
ChestPanel* BuildChestPanel(eng::GameObject* canvas);
ChestOpenCtrl* BuildChestOpenStage();

// All of the above; the controller keeps the pop-up.
void BuildShopScreens(eng::GameObject* canvas, MainMgr* main);

}  // namespace scenes
