#pragma once
// A money mark of the Head Factory that removes itself 2 s after it starts.

#include "engine/core/core.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/base_behavior.h"

class jiaqian : public BaseBehavior {
public:
    static constexpr float kLifetime = 2.0f;

    // Seconds since the mark started.
    float time = 0.0f;
    eng::Ref<eng::Text> jiage;

    void Update() override {
        time += eng::Time::deltaTime();
        if (time >= kLifetime) eng::Destroy(gameObject());
    }
};
