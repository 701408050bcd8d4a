#pragma once
// The upgrade screen. For now it carries what the A/B switches set.

#include "framework/singletons.h"

class UpgradePanel : public SingletonMono<UpgradePanel> {
public:
    // A tap on an unaffordable upgrade button presses that row's free-upgrade button when it shows; set by
    // the A/B switch "lvup_ads".
    bool m_bIsAdsAutoClick = false;
    bool AdsBtnAutoClick() const { return m_bIsAdsAutoClick; }
};
