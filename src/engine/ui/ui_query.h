#pragma once
// What a player's eye and finger know of the interface: objects by their path, where a widget shows on the
// screen, and whether a tap on its centre would reach it. The test driver and the headless player both
// read the interface through these.

#include <string_view>

#include "engine/math/vector2.h"

namespace eng {

class GameObject;
class Scene;

namespace ui_query {

// "Root/Child/Grandchild": the first part names a root object of a loaded scene (inactive included), then
// of `extra` (the scene kept across loads, say); the rest a path below it. Null when absent.
GameObject* Find(std::string_view path, const Scene* extra = nullptr);
// The centre of the widget's rectangle in screen pixels, after pending layout.
Vector2 ScreenCenter(GameObject* widget);
// The topmost interface object at a screen point, or null.
GameObject* TopmostAt(Vector2 screenPoint);
// The widget (or something inside it) is what a tap on its centre would hit.
bool IsHittable(GameObject* widget);
// The widget's selectable is active and interactable.
bool IsInteractable(GameObject* widget);

}  // namespace ui_query
}  // namespace eng
