#pragma once
// Keeps the renderers of an effect drawn in front of the interface canvas it sits in: one sorting order
// above the canvas, set again whenever `order` is changed at run time.

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Canvas;
class Renderer;
}  // namespace eng

class texiaoUI : public BaseBehavior {
public:
    int order = 0;
    int lastorder = 0;
    eng::Ref<eng::Canvas> rootCanvas;
    std::vector<eng::Ref<eng::Renderer>> renderArray;

    void Start() override;
    void Update() override;

private:
    void Sort();
    // Without a canvas, or without a renderer, there is nothing to keep in order.
    bool ready_ = false;
};
