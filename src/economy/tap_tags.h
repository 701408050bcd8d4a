#pragma once
// Which of the two tap paths handles a tag of a tapped 3D object.
//
// Both worlds run the scene controller's path (MainMgr's touch handlers). The Head Factory also runs its own
// older router (shexian), which handles every tag of its table. So that one tap acts once, in the Head
// Factory (the hub shuju exists) the controller leaves the router's tags to it and handles them only in the
// New Factory; the router in turn leaves the controller's own tags, the layer-8 props and the milk truck's
// wake-up target to the controller.
//
//   if (main->data && TapTags::IsHeadFactoryRouterTag(tag)) return;   // in the controller: the router's
//   if (TapTags::IsControllerOnlyTag(tag)) return;                     // in the router: the controller's

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "framework/game_constants.h"

namespace TapTags {

// The ground pickups (the other tags are the game's Tag constants).
inline const std::string MoneyGround = "Money_Ground";
inline const std::string DiamondGround = "Diamond_Ground";

// Every tag of the Head Factory router's table.
inline bool IsHeadFactoryRouterTag(std::string_view tag) {
    static const std::array<std::string_view, 25> tags = {
        "niuUI",
        "niuUI2",
        "tongUI",
        "jiaobanUI",
        "mujuUI",
        "mujuUI2",
        "mujuUI3",
        "yanshuiUI",
        "yanshuiUI2",
        "liangganUI",
        "liushuixianUI",
        "jinku2",
        "jinku",
        "bangongshi",
        "pinchang",
        MoneyGround,
        "feiji",
        Tag::Trash,
        "wuzi2",
        "fadianshi",
        "tingche",
        "jiesuopinchang",
        Tag::DIRECTOR_COLLIDER,
        Tag::VIP_VEHICLE,
        Tag::OfficeTrigger,
    };
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The tags only the controller handles, in both worlds.
inline bool IsControllerOnlyTag(std::string_view tag) {
    static const std::array<std::string_view, 6> tags = {
        Tag::BUILIDNGAREA, Tag::BUILIDNGUNLOCK, Tag::VAULTTIP,
        DiamondGround,     Tag::CAR_WAKE_UP,    Tag::FOODWORKSHOP,
    };
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace TapTags
