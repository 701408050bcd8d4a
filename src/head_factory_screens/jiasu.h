#pragma once
// The Head Factory speed-up. For now it carries its running flag, its start and the list of its effects.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "framework/base_behavior.h"
#include "framework/boot/game_manager.h"

class jiasu : public BaseBehavior {
public:
    // True while the speed-up runs.
    bool kaiguan = false;
    // The seconds the running speed-up lasts, and how long it has run.
    float time = 0.0f;
    float timer = 0.0f;
    // Shown while the speed-up runs; the speed pickups add themselves.
    std::vector<eng::Ref<eng::GameObject>> texiao;

    // The scene's speed-up runs (the units hide their complaint bubbles then).
    static bool Running() {
        GameManager* manager = GameManager::instance.get();
        const jiasu* boost = manager ? manager->js.get() : nullptr;
        return boost && boost->kaiguan;
    }

    // Starts the speed-up for that many seconds.
    void jiasua(int seconds) {
        time = static_cast<float>(seconds);
        timer = 0.0f;
        kaiguan = true;
    }

    void Update() override {
        if (!kaiguan) return;
        timer += eng::Time::deltaTime();
        if (timer >= time) kaiguan = false;
    }
};
