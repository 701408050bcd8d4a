#pragma once
// The pop-up controller of the Head Factory's own pop-ups. For now it carries what the upgrade screen's
// building-unlock pop-up calls: opening its pop-up as a modal window. The tweens and the other operations
// come with the Head Factory screens.

#include "economy/main_mgr.h"
#include "framework/audio/audio_mgr.h"
#include "framework/base_behavior.h"
#include "framework/ui_services/panel_status.h"

class guanbi : public BaseBehavior {
public:
    void ShowPlaneBig() {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
        PanelStatus::SetIsPopUpShow(true);
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
        gameObject()->SetActive(true);
    }
};
