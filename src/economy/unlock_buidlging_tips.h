#pragma once
// The markers over a locked building that say whether it can be unlocked now. Every live marker is in one
// table shared by all of them; the table belongs to the scene: when any marker goes, it is emptied.

#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class UnlockBuidlgingTips : public BaseBehavior {
public:
    static inline std::map<BAreaType, std::vector<eng::Ref<UnlockBuidlgingTips>>> dicUnlockTips;

    BAreaType bAreaType = BAreaType::Default;
    int buildingId = 0;
    eng::Ref<eng::GameObject> canUnlockTips;
    eng::Ref<eng::GameObject> notUnlockTips;

    void OnEnable() override;
    void OnDestroy() override;

    // The first registered marker of that area with that building id.
    static bool TryGetTips(BAreaType area, int buildingId, UnlockBuidlgingTips*& tips);
    // An unlocked building shows neither marker; a locked one the marker that matches canUnlock.
    static void UpdateUnlockStatus(BAreaType area, int buildingId, bool canUnlock);
};
