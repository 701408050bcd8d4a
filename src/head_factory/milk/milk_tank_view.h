#pragma once
// What the Head Factory's milk tanks share on screen: the fill model scaled by level / capacity, the level
// and capacity texts, the level text orange from the capacity on, the full sign; and the level objects of the
// older buildings (the objects of one building level shown, every other level's hidden).

#include <vector>

#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace eng {
class Text;
}

namespace MilkTankView {

// "#FF863D": a tank at or above its capacity.
inline const eng::Color kFullColour(1.0f, 134.0f / 255.0f, 61.0f / 255.0f, 1.0f);

// The fill's height factor; 0 for a capacity of 0 or less (a tank that holds nothing yet).
float Fill(int level, int capacity);
void Write(const eng::Ref<eng::Text>& text, int value);
// White below the capacity, orange at or above it.
void Colour(const eng::Ref<eng::Text>& text, bool full);
void Show(const eng::Ref<eng::GameObject>& go, bool shown);

}  // namespace MilkTankView

// Hides the objects of every entry, then shows those of the last entry whose Level is `level` (entry 0 when
// none is).
void ShowLevelObjects(const std::vector<BuildingUpgradObject>& entries, int level);
