#pragma once
// The reward-offer dispatcher. For now it carries the flag the publisher facade sets when a rewarded ad is
// confirmed.

#include "engine/core/scene.h"
#include "framework/singletons.h"

class AdsMgr : public SingletonAutoMono<AdsMgr> {
public:
    static inline bool IsOpenAds = true;
    // Set by the facade when a reward arrives; the dispatcher runs the pending reward in its next frame.
    bool isSuccessCallback = false;

    void Awake() override { eng::KeepAcrossLoads(gameObject()); }
};
