#pragma once
// The chest screen's stage: one animated chest model per chest type on a small set away from the world, with
// its own camera rig. The chest screen shows the model of the chest being opened and sends its animator
// "Close" (it stands closed), then "Open" at every reveal.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

class ChestOpenCtrl : public SingleInstance<ChestOpenCtrl> {
public:
    static constexpr const char* kObjectName = "ChestOpenCtrl";

    // One model per chest type, type 1 (Free) first.
    std::vector<eng::Ref<eng::GameObject>> chestItems;
    eng::Ref<eng::GameObject> cameraParent;
    eng::Ref<eng::Animator> curAnimator;

    void Start() override;

    // Shows the camera rig and only the model of the type, standing closed.
    void ShowChest(ChestType type);
    // Triggers of the current model; nothing without one.
    void Open();
    void Close();
    void ShowCamera();
    void HideCamera();
};
