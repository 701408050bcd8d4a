#pragma once
// Keys of the logic root's event bus. Keys nobody sends or hears keep their numbers all the same.

#include <cstdint>

struct GameEventKey {
    static constexpr uint32_t ShowMunicipalPanel = 1;
    static constexpr uint32_t UpdateMunicipalPanel = 2;
    static constexpr uint32_t GetMissionReward = 3;
    static constexpr uint32_t ShowHandBookPanel = 4;
    static constexpr uint32_t UpdateHandBookPanel = 5;
    static constexpr uint32_t GetHandBookMissionReward = 6;
    static constexpr uint32_t UpdateTaskPanel = 7;
    static constexpr uint32_t TaskPanelGuide = 8;
    static constexpr uint32_t TaskGetReward = 9;
    static constexpr uint32_t TaskPanelOpen = 10;
    static constexpr uint32_t TaskPanelClose = 11;
    static constexpr uint32_t TaskPanelShowOpenBtn = 12;
    static constexpr uint32_t TaskGoGuide = 13;
    static constexpr uint32_t NewbieGuideFinish = 14;
    static constexpr uint32_t MissionGuide = 15;
    static constexpr uint32_t UpdateCamera = 16;
    // One int: the world tag chosen.
    static constexpr uint32_t ChangeWorld = 17;
    static constexpr uint32_t SceneStarUpdate = 18;
    static constexpr uint32_t SceneLoadTip = 19;
    static constexpr uint32_t ShowDirector = 20;

    static constexpr uint32_t ShowUpgradePanel = 201;
    // One bool, true.
    static constexpr uint32_t HideUpgradePanel = 202;
    static constexpr uint32_t UpdateSignleMsg = 203;
    static constexpr uint32_t UpdateUnitUI = 204;
    // The chest view model and the finish callback.
    static constexpr uint32_t ShowChestPanel = 205;
    // The chest view model, the callback that grants the rewards and the finish callback.
    static constexpr uint32_t ShowChestTipPanel = 206;
    static constexpr uint32_t UpdateLimitedActivityPanel = 207;
    // Two floats: the upgrade sums that bound the current star.
    static constexpr uint32_t InitStarProgress = 208;
    // Float upgrade sum, float sum needed for the next star, int star.
    static constexpr uint32_t UpdateStarProgress = 209;
    static constexpr uint32_t ShowDailyReward = 210;
    static constexpr uint32_t ShowCreateDiamond = 211;
    static constexpr uint32_t UpdateLimitedActivityTime = 212;
    static constexpr uint32_t InitLimitedActivityTime = 213;
};
