#pragma once
// The construction countdowns of the scene: made from one template under a building's anchor, one per
// anchor, and removed with the anchor when the building opens.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Transform;
}

class UnlockBuidingCanvas;

class UnlockBuidingManager : public BaseBehavior {
public:
    // Anchor to its countdown.
    std::vector<std::pair<eng::Ref<eng::Transform>, eng::Ref<UnlockBuidingCanvas>>> unlockDic;
    float originBuidingTime = 0.0f;
    float originAdsSaveTime = 0.0f;
    int extrangeRatio = 0;
    eng::Template canvasPrefab;

    // Copies the reward skip and the diamond rate from the configuration.
    void Init();
    // A countdown under the anchor, of the building type's total time, continuing from its saved values;
    // null (logged) without a template or when the anchor already has one.
    UnlockBuidingCanvas* CreatUnlockCanvas(eng::Transform* anchor, std::function<void()> finished,
                                           const std::string& buildingName, UnlockBuildingType type);
    // Unregisters the anchor's countdown and destroys the anchor object with it; nothing without one.
    void RemoveUnlockCanvas(eng::Transform* anchor);
    UnlockBuidingCanvas* Find(const eng::Transform* anchor) const;
};
