#pragma once
// The timed offers of a world's display: the four offer buttons in the right-hand column with their reading
// bars and pop-ups, and the hooks both worlds give them (the upgrade screen closes before a pop-up, the
// order screen drops its cooldowns while the order skip runs). The world's own effects (the Head Factory's
// speed boost and reward truck) are hooked by its builders.

class AdsCtrl;
class AdsEfficient;
class HomePanel;

namespace eng {
class GameObject;
}

namespace scenes {

// The scene's offer controller (made on `canvas` when the scene has none yet) with its four offers.
AdsCtrl* BuildTimedOffers(eng::GameObject* canvas);
// The New Factory display's VIP label (left of the VIP offer's place) and the VIP cash window it opens.
void BuildVipWindow(eng::GameObject* canvas, HomePanel* board, AdsCtrl* offers);

}  // namespace scenes
