#pragma once
// The resource-icon switcher: one icon object per currency, of which at most one shows.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

struct ResourcesIcon {
    ResourcesType resourcesType = ResourcesType::None;
    eng::Ref<eng::GameObject> iconObj;
};

class Icons : public BaseBehavior {
public:
    std::vector<ResourcesIcon> resourcesIcons;

    // Shows the icons of that type and hides the others; None (or a type no entry has) hides them all.
    void ShowIcon(ResourcesType type);
};
