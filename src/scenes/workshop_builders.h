#pragma once
// The food workshop building of the Head Factory, on its pad: the unbuilt block its unlock card opens, the
// kitchen with four chefs, one dish model per recipe, the cover and the effects.

namespace scenes {

struct HeadFactoryParts;

void BuildFoodWorkshop(HeadFactoryParts& parts);

// The dish models the workshop shows: recipe ids 1 to this many have one each.
inline constexpr int kWorkshopDishModels = 4;
// Pieces per stage of progress on each dish.
inline constexpr int kWorkshopDishPieces = 4;

}  // namespace scenes
