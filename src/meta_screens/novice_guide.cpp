#include "meta_screens/novice_guide.h"

#include "economy/main_mgr.h"
#include "engine/platform/player_prefs.h"
#include "head_factory_screens/yindao.h"

void NoviceGuide::NextGuide() {
    if (isNoviceGuide) {
        ++NowGuideIndex;
        return;
    }
    if (NowGuideIndex == 0) Finish();
}

void NoviceGuide::Finish() {
    isNoviceGuide = false;
    eng::PlayerPrefs::SetInt(yindao::kFinishedKey, 1);
    eng::PlayerPrefs::SetInt(kFinishedKey, 1);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}
