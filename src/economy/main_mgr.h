#pragma once
// The per-scene controller of both worlds. For now it carries what the save store, the configuration and the
// A/B switches read of it.

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "framework/singletons.h"

class Toast;

class MainMgr : public SingletonMono<MainMgr> {
public:
    // The world of the scene: 1 Head Factory, 101 New Factory. Every save key of one world ends with it.
    int worldID = 1;
    // Set by the A/B switches; stations multiply their pay by it.
    float processIncomeRatio = 1.0f;
    // Set by the A/B switches; nothing reads it.
    float adsMoneyRewardRatio = 1.0f;
    // The current star.
    int m_iStar = 0;
    // The scene's toast; every short message goes through ToastManager onto it.
    eng::Ref<Toast> toast;

    // Camera permissions: drag, tap and zoom. The camera scripts read them; CameraCtrl switches all three.
    bool CameraDragCtrl = true;
    bool CameraClickCtrl = true;
    bool CameraScaleCtrl = true;

    int Star() const { return m_iStar; }
    // True while the novice guide runs; the guide is not part of the game yet.
    bool IsHasGuide() const { return false; }
    // Switching on is refused while the novice guide runs; switching off always works.
    void CameraCtrl(bool enable);
    // Every reward offer passes here: the action runs at once (no advertisement, no ticket used).
    void PlayRewardAd(const std::string& placement, const std::function<void()>& action, bool useTicket);
    // The cheese boxes in storage (save store).
    int GetCheeseBoxCount() const;
};
