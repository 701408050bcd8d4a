/*
 * Hides an already taken once-pickup at start and, on taking, marks it, hides it and pays the
 * reward.
 */
#include "economy/get_res_item.h"

#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

std::string GetResItem::SceneOnceKey() {
    return "SceneOnce" + SaveTags::WordTag();
}

void GetResItem::Start() {
    if (getResType == GetResType::SceneOnce && DataMgr::GetInt(SceneOnceKey(), 0) == 1)
        gameObject()->SetActive(false);
}

void GetResItem::GetRes() {
    if (getResType == GetResType::SceneOnce) {
        // Set before the SaveNow below, which writes it with the reward; Start then reads 1 and
        // hides the pickup.
        DataMgr::SetInt(SceneOnceKey(), 1);
        gameObject()->SetActive(false);
    }
    if (MainMgr* main = MainMgr::Instance()) {
        main->GetRewards(resourcesType, static_cast<float>(count), "get_res_tem");
        main->SaveNow();
    }
}
