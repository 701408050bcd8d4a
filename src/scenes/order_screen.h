#pragma once
// The order screen as both world scenes place it under the interface root: its button on the left of the
// display (with the cooldown badge and the progress slider of the accepted order), and the closed screen
// with the selected-order card, the fixed-order card and the stock card.

namespace eng {
class GameObject;
}  // namespace eng

class OrderPanel;

namespace scenes {

OrderPanel* BuildOrderScreen(eng::GameObject* canvas);

}  // namespace scenes
