#pragma once
// The two developer panels as the scenes place them. Each shows its opening button in the display's top
// left corner: "GM" opens the Head Factory's panel (GMUI, world 1 only), "Dev" the panel of both worlds
// (UIGMPanel). Their buttons are bound to the panels' commands; the income overlay's line is a template.

#include "engine/math/vector2.h"

namespace eng {
class GameObject;
}  // namespace eng

class UIGMPanel;

namespace scenes {

struct HeadFactoryParts;

inline constexpr const char* kGMIncomeLineTemplate = "UI/GMIncomeLine";

void RegisterDeveloperTemplates();
// Both worlds; `openAt` places the "Dev" button (the New Factory keeps it clear of its left column).
inline constexpr eng::Vector2 kDevButtonAt{-330.0f, 270.0f};
UIGMPanel* BuildGMPanel(eng::GameObject* canvas, eng::Vector2 openAt = kDevButtonAt);
// The Head Factory's panel with its station references, and the panel of both worlds.
void BuildDeveloperPanels(HeadFactoryParts& parts);

}  // namespace scenes
