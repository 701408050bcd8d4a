#pragma once
// The preview of a chest that asks before it opens: its rows (what the chest holds) and its open button,
// which shows the chest free, at a price or for an advertisement.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"

namespace eng {
class Text;
}  // namespace eng

class Icons;

// One row of the preview: a kind of content and its count.
class ChestItemUI : public BaseBehavior {
public:
    eng::Ref<eng::Text> countText;

    // Sets the row's text and shows it.
    void UpdateMsg(const std::string& text);
};

class ChestOpenBtn : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> freeObj;
    // The price: the icon of its currency and the amount.
    eng::Ref<eng::GameObject> costObj;
    eng::Ref<Icons> costIcons;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::GameObject> adsObj;

    // Free (also Used without a cost), the price for Used, the advertisement for Ads.
    void UpdateMsg(ChestStatus status, const ResourcesUsed& cost);
};
