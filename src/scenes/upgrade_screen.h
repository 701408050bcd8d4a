#pragma once
// The upgrade screen and the review prompt as both world scenes place them under the interface root: the
// sliding screen with its building row, unit list and manager cards, the unlock card of a locked building,
// the office panel (scenes/office_screen.h), the building-unlock pop-up, and the rating prompt. The unit row
// template is registered here too ("UI/UIUnitItem"); the manager cells are the managers screen's.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class UIBuildingItem;
class UIUnitItem;
class UpgradePanel;
class UserReviewPanel;

namespace scenes {

inline constexpr const char* kUnitItemTemplate = "UI/UIUnitItem";

// Registers the row template and the manager cell (again is harmless).
void RegisterUpgradeScreenTemplates();

// One unit row of 710 x 120, and one building row of 730 x 270, under the parent.
UIUnitItem* BuildUnitItem(eng::Transform* parent);
UIBuildingItem* BuildBuildingItem(eng::Transform* parent);

// The screen, closed, over the whole canvas.
UpgradePanel* BuildUpgradePanel(eng::Transform* canvas);
// The prompt, hidden until asked for.
UserReviewPanel* BuildUserReviewPanel(eng::Transform* canvas);

}  // namespace scenes
