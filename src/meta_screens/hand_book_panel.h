#pragma once
// The handbook screen. For now it carries what the upgrade screen calls: showing and hiding its new-entry
// tip while a building's level-up show runs.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

class HandBookPanel : public SingletonMono<HandBookPanel> {
public:
    eng::Ref<eng::GameObject> tipArea;

    void activeTip(bool show) {
        if (eng::GameObject* tip = tipArea.get()) tip->SetActive(show);
    }
};
