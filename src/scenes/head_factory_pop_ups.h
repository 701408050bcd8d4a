#pragma once
// Small parts of the Head Factory's own pop-ups as the scene builders place them: the hidden full-screen
// pop-up with its mask, card and pop-up controller; the three reward-button variants; buttons bound to an
// owner's handler; open buttons kept under the upgrade screen.

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/selectable.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class guanbi;

namespace scenes {

struct HeadFactoryParts;

// Hidden, over the whole interface: a mask that catches taps and a card of that size in the middle (`card`),
// with its pop-up controller (the tap router, the scaling card, the scene camera) on the root.
guanbi* HeadFactoryPopUp(const char* name, const HeadFactoryParts& parts, eng::Vector2 size,
                         eng::GameObject** card);
// The watch, ticket and free variants of a reward button under it, the free one showing with `caption`.
void RewardButtonVariants(eng::Button* button, guanbi* popUp, const char* caption);
// Open buttons lie under the upgrade screen, which covers the lower half when it shows.
void UnderUpgradeScreen(eng::Button* button, eng::Transform* canvas);

}  // namespace scenes
