#pragma once
// A pickup in the scene that grants its reward once. All pickups of the once kind in a world share one save
// key: once one is taken, every one of that world stays hidden.

#include <cstdint>

#include "framework/base_behavior.h"
#include "framework/game_enums.h"

class GetResItem : public BaseBehavior {
public:
    enum class GetResType : int32_t { SceneOnce = 0 };

    GetResType getResType = GetResType::SceneOnce;
    ResourcesType resourcesType = ResourcesType::None;
    int count = 1;

    void Start() override;
    // Takes the pickup: the taken mark and the reward reach the device together.
    void GetRes();

    // "SceneOnce" followed by the world id.
    static std::string SceneOnceKey();
};
