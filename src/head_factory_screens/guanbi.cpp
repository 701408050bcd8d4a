/*
 * Opens and closes a pop-up, pairing what an entrance takes with what an exit gives back: both
 * entrances set the pop-up flag, ShowPlaneBig also locks the camera, and both exits clear the flag
 * and unlock the camera whichever entrance was used. One handle, ScaleTween, serves the scaling
 * and the sliding, so a method that starts one of them kills the previous one first.
 */
#include "head_factory_screens/guanbi.h"

#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_control.h"
#include "framework/ui_services/panel_status.h"

namespace {

void PlayOpen() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
}
void PlayClose() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
}

}  // namespace

// Stops a slide-out still under way, whose completion would otherwise hide a pop-up that was just
// reopened.
void guanbi::KillTween() {
    ScaleTween.Kill();
    ScaleTween = eng::Tween();
}

void guanbi::Unlock() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    // A building tap's camera jump ends with the router's gate closed; the pop-up it opened reopens it.
    if (shexian* router = sx.get())
        if (CameraControl* gate = router->came.get()) gate->kaishi();
}

void guanbi::ShowPlaneBig() {
    PlayOpen();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    gameObject()->SetActive(true);
    KillTween();
    eng::Transform* part = ScaleTransform.get();
    if (!part) return;
    part->SetLocalScale(eng::Vector3::zero);
    ScaleTween =
        eng::DOScale(part, 1.0f, kSeconds).SetLink(this).OnComplete([this] { ScaleTween = eng::Tween(); });
}

void guanbi::ShowPlaneMove() {
    PanelStatus::SetIsPopUpShow(true);
    PlayOpen();
    gameObject()->SetActive(true);
    KillTween();
    eng::Transform* self = transform();
    self->SetLocalPosition(eng::Vector3(0.0f, kSlideY, 1.0f));
    ScaleTween = eng::DOLocalMoveY(self, 0.0f, kSeconds).SetLink(this).OnComplete([this] {
        ScaleTween = eng::Tween();
    });
}

void guanbi::guanbi1() {
    Unlock();
    gameObject()->SetActive(false);
    PlayClose();
    PanelStatus::SetIsPopUpShow(false);
}

void guanbi::guanbi2() {
    Unlock();
    KillTween();
    ScaleTween = eng::DOLocalMoveY(transform(), kSlideY, kSeconds).SetLink(this).OnComplete([this] {
        ScaleTween = eng::Tween();
        gameObject()->SetActive(false);
    });
    if (eng::Camera* camera = mainCamera.get())
        eng::DOOrthoSize(camera, kClosedCameraSize, kSeconds).SetEase(eng::Ease::Linear);
    PlayClose();
    PanelStatus::SetIsPopUpShow(false);
}

void guanbi::AdsShow() {
    eng::GameObject* free = FreeBtn.get();
    // A pop-up with no free variant keeps its other buttons as they are.
    if (!free) return;
    free->SetActive(true);
    if (eng::GameObject* ticket = TicketBtn.get()) ticket->SetActive(false);
    if (eng::GameObject* ads = AdsBtn.get()) ads->SetActive(false);
}

void guanbi::ShowViews(bool upgrade) {
    // Entry 0 is left alone; upgrade true shows 1 and 2 and hides 3 and 4, false the reverse.
    for (std::size_t i = 1; i < UI.size() && i <= 4; ++i)
        if (eng::GameObject* view = UI[i].get()) view->SetActive((i <= 2) == upgrade);
}

void guanbi::Update() {
    if (shexian* router = sx.get()) router->kaiguan = false;
}
