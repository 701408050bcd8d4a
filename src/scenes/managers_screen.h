#pragma once
// The managers screen as both world scenes place it under the interface root: the open button (bottom left,
// with the upgrade badge), the screen with its three tabs of group cards and the manager detail pop-up.
// The cell and group-card templates are registered here too ("UI/UIManagerItem", "UI/DirectorCard").

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class DirectorCard;
class DirectorPanel;
class DirectorPUW;
class UIManagerItem;

namespace scenes {

inline constexpr const char* kManagerItemTemplate = "UI/UIManagerItem";
inline constexpr const char* kDirectorCardTemplate = "UI/DirectorCard";
// One manager cell.
inline constexpr float kManagerCellWidth = 160.0f;
inline constexpr float kManagerCellHeight = 210.0f;

// Registers the cell and card templates (again is harmless).
void RegisterManagerTemplates();

// One manager cell of kManagerCellWidth x kManagerCellHeight, named "ManagerItem0", under the parent.
UIManagerItem* BuildManagerItem(eng::Transform* parent);
// One group card (a row of four cells) with its first cell.
DirectorCard* BuildDirectorCard(eng::Transform* parent);
// The detail pop-up, hidden, over the whole parent.
DirectorPUW* BuildDirectorPUW(eng::Transform* parent);
// The screen (closed) with its pop-up, and the button that opens it.
DirectorPanel* BuildDirectorPanel(eng::GameObject* canvas);

}  // namespace scenes
