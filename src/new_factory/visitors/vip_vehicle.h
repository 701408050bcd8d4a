#pragma once
// The VIP vehicle of the New Factory: a tap opens the reward offer of its VIP manager.

#include "engine/core/ref.h"
#include "framework/actor.h"
#include "publisher/offers/ads_items.h"

class VipVehicle : public Actor {
public:
    eng::Ref<AdsItems> adsItem;

    void OnClick() {
        if (AdsItems* item = adsItem.get()) item->PanelShow();
    }
};
