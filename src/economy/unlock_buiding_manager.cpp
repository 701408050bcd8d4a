/*
 * Creates construction countdowns under anchor transforms and keeps a list of anchor and countdown
 * pairs, at most one per anchor. Init copies the reward seconds and the diamond rate from the game
 * data and has to run before CreatUnlockCanvas for these to reach a countdown; the total time is
 * read anew for each creation.
 */
#include "economy/unlock_buiding_manager.h"

#include <algorithm>

#include "economy/unlock_buiding_canvas.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

void UnlockBuidingManager::Init() {
    const GameData* root = DataMgr::gd();
    if (!root) return;
    originAdsSaveTime = root->unlockBuidingCanvasConfig.originAdsSaveTime;
    extrangeRatio = root->unlockBuidingCanvasConfig.extrangeRatio;
}

UnlockBuidingCanvas* UnlockBuidingManager::CreatUnlockCanvas(eng::Transform* anchor,
                                                             std::function<void()> finished,
                                                             const std::string& buildingName,
                                                             UnlockBuildingType type) {
    if (!anchor) return nullptr;
    if (Find(anchor)) {
        eng::Log::Format(eng::LogLevel::Error, "UnlockBuidingManager: {} already has a countdown",
                         buildingName);
        return nullptr;
    }
    eng::GameObject* made = eng::Instantiate(canvasPrefab, anchor);
    UnlockBuidingCanvas* countdown = made ? made->GetComponentInChildren<UnlockBuidingCanvas>(true) : nullptr;
    if (!countdown) {
        eng::Log::Format(eng::LogLevel::Error, "UnlockBuidingManager: no countdown template for {}",
                         buildingName);
        // An instance without a countdown component is destroyed, so nothing stays behind under
        // the anchor.
        if (made) eng::Destroy(made);
        return nullptr;
    }
    const GameData* root = DataMgr::gd();
    // Without game data the total stays zero, so the countdown starts finished and calls back on
    // its first tick.
    originBuidingTime = 0.0f;
    if (root)
        originBuidingTime = type == UnlockBuildingType::WorkShop
                                ? root->unlockBuidingCanvasConfig.originBuildingTime_Workshop
                                : root->unlockBuidingCanvasConfig.originBuildingTime_Tasting;
    countdown->Init(originBuidingTime, originAdsSaveTime, extrangeRatio, std::move(finished), buildingName);
    unlockDic.emplace_back(anchor, countdown);
    return countdown;
}

void UnlockBuidingManager::RemoveUnlockCanvas(eng::Transform* anchor) {
    auto it = std::find_if(unlockDic.begin(), unlockDic.end(),
                           [anchor](const auto& entry) { return anchor && entry.first.get() == anchor; });
    if (it == unlockDic.end()) return;
    // The match above proves that anchor is not null. The pair goes first, then the anchor's whole
    // object, including the countdown created under it.
    unlockDic.erase(it);
    eng::Destroy(anchor->gameObject());
}

// A null anchor matches nothing, not even an entry whose own reference has become null.
UnlockBuidingCanvas* UnlockBuidingManager::Find(const eng::Transform* anchor) const {
    for (const auto& [place, countdown] : unlockDic)
        if (anchor && place.get() == anchor) return countdown.get();
    return nullptr;
}
