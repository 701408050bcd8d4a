#pragma once
// The Head Factory scene hub: the speed-up, the airplane visit and the heads-up display root, and the
// entry points of the scene's reward buttons.

#include <string>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class jiasu;
class feiji;
class UIRoot;

class GameManager : public BaseBehavior {
public:
    static inline eng::Ref<GameManager> instance;

    eng::Ref<jiasu> js;
    eng::Ref<feiji> fj;
    eng::Ref<UIRoot> uiRoot;
    // Set when a tap releases the camera; nothing reads it.
    bool m_bIsUnFollow = false;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    // Reward buttons of the scene; `type` is not used.
    void guanggao2(const std::string& type);
    void guanggao7(const std::string& type);
    void guanggao8(const std::string& type);
};
