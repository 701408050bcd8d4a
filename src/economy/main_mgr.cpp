#include "economy/main_mgr.h"

#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

int MainMgr::GetCheeseBoxCount() const {
    return DataMgr::GetInt(SaveTags::StorageCheeseBox(), 0);
}

void MainMgr::CameraCtrl(bool enable) {
    if (enable && IsHasGuide()) return;
    CameraDragCtrl = enable;
    CameraClickCtrl = enable;
    CameraScaleCtrl = enable;
}

void MainMgr::PlayRewardAd(const std::string& placement, const std::function<void()>& action,
                           bool useTicket) {
    (void)placement;
    (void)useTicket;
    if (action) action();
}
