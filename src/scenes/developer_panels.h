#pragma once
// The two developer panels as the scenes place them. Each shows its opening button in the display's top
// left corner: "GM" opens the Head Factory's panel (GMUI, world 1 only), "Dev" the panel of both worlds
// (UIGMPanel). Their buttons are bound to the panels' commands; the income overlay's line is a template.

namespace eng {
class GameObject;
}  // namespace eng

class UIGMPanel;

namespace scenes {

struct HeadFactoryParts;

inline constexpr const char* kGMIncomeLineTemplate = "UI/GMIncomeLine";

void RegisterDeveloperTemplates();
// Both worlds.
UIGMPanel* BuildGMPanel(eng::GameObject* canvas);
// The Head Factory's panel with its station references, and the panel of both worlds.
void BuildDeveloperPanels(HeadFactoryParts& parts);

}  // namespace scenes
