#pragma once
// The Head Factory airplane visit. For now it carries the opening of its offer and the visitor's payment as
// far as the camera and the pop-up flag are concerned.

#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/tween/transform_tweens.h"
#include "framework/base_behavior.h"
#include "framework/camera/camera_control.h"
#include "framework/ui_services/panel_status.h"

class feiji : public BaseBehavior {
public:
    // The airplane's cycle time and its "visitor waiting" flag.
    float time = 0.0f;
    bool kaiguan = false;
    // The in-scene button, the offer pop-up and its free-reward button.
    eng::Ref<eng::GameObject> anniu;
    eng::Ref<eng::GameObject> tanchuang;
    eng::Ref<eng::GameObject> mianfei;
    // Its own camera control (the tap gate).
    eng::Ref<CameraControl> cc;

    // Opens the offer: pop-up shown and the camera locked.
    void feijiui1() {
        time = 0.0f;
        kaiguan = false;
        if (eng::GameObject* button = anniu.get()) button->SetActive(false);
        if (eng::GameObject* popup = tanchuang.get()) {
            popup->SetActive(true);
            popup->transform()->SetLocalScale(eng::Vector3::zero);
            eng::DOScale(popup->transform(), 1.0f, 0.3f);
        }
        PanelStatus::SetIsPopUpShow(true);
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
        if (CameraControl* gate = cc.get()) gate->isCameraCtrl = false;
        if (eng::GameObject* free = mianfei.get()) free->SetActive(true);
    }

    // The visitor pays and leaves: the offer closes and the camera is given back.
    void feijiui2() {
        if (eng::GameObject* popup = tanchuang.get()) popup->SetActive(false);
        PanelStatus::SetIsPopUpShow(false);
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        if (CameraControl* gate = cc.get()) gate->isCameraCtrl = true;
    }
};
