#pragma once
// A frame-rate counter for the developer panel: frames per real second, refreshed twice a second.

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Text;
}  // namespace eng

class FpsCounter : public BaseBehavior {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    eng::Ref<eng::Text> text;
    int frames = 0;
    float seconds = 0.0f;

    void Update() override;
};
