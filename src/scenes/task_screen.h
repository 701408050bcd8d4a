#pragma once
// The task panel as both world scenes place it under the interface root: the open button with its tip (left,
// above the managers button), the panel with its mission rows, the batch row, the empty state and the
// pointing hand. The mission-row template is registered here too ("UI/TaskItem").

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class TaskItem;
class TasksPanel;

namespace scenes {

inline constexpr const char* kTaskItemTemplate = "UI/TaskItem";

// Registers the mission-row template (again is harmless).
void RegisterTaskTemplates();
// One mission row, named "TaskItem0", under the parent.
TaskItem* BuildTaskItem(eng::Transform* parent);
// The panel (closed) and its open button.
TasksPanel* BuildTasksPanel(eng::GameObject* canvas);

}  // namespace scenes
