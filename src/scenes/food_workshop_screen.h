#pragma once
// The food workshop screen as the Head Factory places it with its workshop building: its button on the
// left of the display (shown once the workshop is built), and the closed screen with the food order card,
// the menu (one entry per recipe, from the template "UI/FoodItem") and the managers tab. It adds the
// workshop's figures to the run's board.

namespace eng {
class GameObject;
}  // namespace eng

class FoodWorkshopPanel;

namespace scenes {

inline constexpr const char* kFoodItemTemplate = "UI/FoodItem";

FoodWorkshopPanel* BuildFoodWorkshopScreen(eng::GameObject* canvas);

}  // namespace scenes
