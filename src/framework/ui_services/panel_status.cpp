/*
 * Sends the hide event before the pop-up flag changes, so its immediate handlers still see the old
 * value.
 */
#include "framework/ui_services/panel_status.h"

#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"

void PanelStatus::SetIsPopUpShow(bool value) {
    if (value && IsUpgradePanelShow) {
        if (LogicNodeMgr* root = LogicNodeMgr::Instance())
            root->SendEventNow(GameEventKey::HideUpgradePanel, {true});
    }
    isPopUpShow = value;
}
