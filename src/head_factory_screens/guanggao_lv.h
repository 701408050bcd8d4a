#pragma once
// The upgrade-by-offer prompt beside an upgrade button. For now it carries what the button calls: its click,
// which passes the reward gate and gives the row's building its free level.

#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "engine/core/ref.h"
#include "framework/audio/audio_mgr.h"
#include "framework/base_behavior.h"

class guanggaoLV : public BaseBehavior {
public:
    // The building of the row and the row's index.
    eng::Ref<BuildingBase> building;
    int index = 0;

    // Only while the prompt shows: the reward closes it and gives the free level.
    void AdClick() {
        if (!gameObject()->activeInHierarchy()) return;
        MainMgr* main = MainMgr::Instance();
        if (!main) return;
        eng::Ref<guanggaoLV> self(this);
        main->PlayRewardAd(
            "等级提升",
            [self] {
                guanggaoLV* prompt = self.get();
                if (!prompt) return;
                prompt->gameObject()->SetActive(false);
                if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
                if (BuildingBase* target = prompt->building.get()) target->AdShengji(prompt->index);
            },
            true);
    }
};
