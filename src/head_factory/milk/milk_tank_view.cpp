/*
 * Small display helpers that skip empty references, and the switch that leaves one building
 * level's objects visible.
 */
#include "head_factory/milk/milk_tank_view.h"

#include <string>

#include "engine/ui/text.h"

namespace MilkTankView {

// The result is not clamped: level 150 in a capacity of 100 gives 1.5.
float Fill(int level, int capacity) {
    if (capacity <= 0) return 0.0f;
    return static_cast<float>(level) / static_cast<float>(capacity);
}

void Write(const eng::Ref<eng::Text>& text, int value) {
    if (eng::Text* label = text.get()) label->SetText(std::to_string(value));
}

void Colour(const eng::Ref<eng::Text>& text, bool full) {
    if (eng::Text* label = text.get()) label->SetColor(full ? kFullColour : eng::Color::white);
}

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* object = go.get()) object->SetActive(shown);
}

}  // namespace MilkTankView

void ShowLevelObjects(const std::vector<BuildingUpgradObject>& entries, int level) {
    if (entries.empty()) return;
    // Hiding everything comes first, so an object listed under several levels stays visible if the
    // chosen entry holds it.
    for (const BuildingUpgradObject& entry : entries)
        for (const eng::Ref<eng::GameObject>& go : entry.building) MilkTankView::Show(go, false);
    const BuildingUpgradObject* shown = &entries.front();
    for (const BuildingUpgradObject& entry : entries)
        if (entry.Level == level) shown = &entry;
    for (const eng::Ref<eng::GameObject>& go : shown->building) MilkTankView::Show(go, true);
}
