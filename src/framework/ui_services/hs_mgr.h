#pragma once
// Show/hide groups: one call shows or hides every marked element of a group. The last status of a group is
// remembered, so an element that registers later comes up the same way.

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace HideOrShow {

// How an element hides.
enum class HSType : int { Sham = 0, Active = 1 };  // fading / deactivating
enum class HSObjectType : int { None = 0, UIButton = 1, UIImage = 2 };

class HSItem : public BaseBehavior {
public:
    HSTag listenerTag = HSTag::None;
    HSType executeType = HSType::Sham;
    HSObjectType objectType = HSObjectType::None;

    // Only buttons react; images are marked but left alone.
    void OnExecute(HSStatus status);

    void OnEnable() override;
};

}  // namespace HideOrShow

class HSMgr : public SingletonAutoMono<HSMgr> {
public:
    // Nothing when the group already has this status; otherwise every live element of the group, in
    // registration order.
    void SwitchHideOrShow(HSTag hSTag, HSStatus hSStatus);
    // Registers once; a new member takes the group's stored status at once.
    void AddListenner(HideOrShow::HSItem* item);
    bool IsExsit(HideOrShow::HSItem* item);

    std::map<HSTag, std::vector<eng::Ref<HideOrShow::HSItem>>> m_dicLstHSItems;
    std::map<HSTag, HSStatus> m_dicStatus;
};
