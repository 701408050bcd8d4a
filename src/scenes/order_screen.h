#pragma once
// The order screen as both world scenes place it under the interface root: its button on the left of the
// display (with the cooldown badge and the progress slider of the accepted order), and the closed screen
// with the selected-order card, the fixed-order card and the stock card.

#include "engine/math/vector2.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

class AdButton;
class OrderPanel;
class OrderSelectedItem;

namespace scenes {

OrderPanel* BuildOrderScreen(eng::GameObject* canvas);

// Widgets of the order cards that the workshop's cards share.
// An empty horizontal fill of that size, on its bar unless `withBar` is false.
eng::Image* ProgressFill(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                         bool withBar = true);
// A reward-offer button with its free, ticket and ad looks; the free look is what this game's player sees.
AdButton* OfferButton(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                      const char* caption);
// A customer head of an offer, named "head" + slot.
OrderSelectedItem* CustomerHead(eng::Transform* parent, int slot, eng::Vector2 position);

}  // namespace scenes
