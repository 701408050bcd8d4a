#pragma once
// The office panel as both world scenes place it inside the upgrade screen: its header, the two tabs, the
// facilities list of unlock cards and the fleet list with the section titles and fleet rows of the world's
// office building; and the office button at the bottom left of the screen, with the office badge. The card
// template is registered here ("UI/UIUnlockItem"); the upgrade screen's copy of a card is built by
// BuildUnlockItem too.

namespace eng {
class Transform;
}  // namespace eng

class OfficePanel;
class UIUnlockItem;
class UpgradePanel;

namespace scenes {

inline constexpr const char* kUnlockItemTemplate = "UI/UIUnlockItem";

// Registers the card template (again is harmless).
void RegisterOfficeScreenTemplates();

// One card of 700 x 200 under the parent; its button is canUnlockedObj/btnUnlock.
UIUnlockItem* BuildUnlockItem(eng::Transform* parent);

// The office panel under the upgrade screen, closed, and the office button on the canvas. The fleet rows
// follow the office building of the loaded configuration (none without one).
OfficePanel* BuildOfficePanel(UpgradePanel* panel, eng::Transform* canvas);

}  // namespace scenes
