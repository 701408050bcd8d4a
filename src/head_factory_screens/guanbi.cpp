#include "head_factory_screens/guanbi.h"

#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "framework/audio/audio_mgr.h"
#include "framework/ui_services/panel_status.h"

void guanbi::ShowPlaneBig() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    gameObject()->SetActive(true);
}

void guanbi::ShowPlaneMove() {
    PanelStatus::SetIsPopUpShow(true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    gameObject()->SetActive(true);
}

void guanbi::ShowViews(bool upgrade) {
    for (std::size_t i = 1; i < UI.size() && i <= 4; ++i)
        if (eng::GameObject* view = UI[i].get()) view->SetActive((i <= 2) == upgrade);
}

void guanbi::Update() {
    if (shexian* router = sx.get()) router->kaiguan = false;
}
