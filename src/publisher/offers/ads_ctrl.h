#pragma once
// The timed reward offers of the display. For now it carries what the upgrade screen calls: showing and
// hiding the group of offer buttons, and its place among the interface's objects.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

class AdsCtrl : public SingletonMono<AdsCtrl> {
public:
    eng::Ref<eng::GameObject> btnsRoot;

    void SetActiveBtns(bool show) {
        if (eng::GameObject* buttons = btnsRoot.get()) buttons->SetActive(show);
    }
};
