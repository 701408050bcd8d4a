#pragma once
// Scene look: a label drawn on a picture takes the picture's alpha each frame, so it fades with it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace scenes {

class GraphicAlphaFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Graphic> source;

    void LateUpdate() override {
        eng::Graphic* from = source.get();
        eng::Graphic* self = GetComponent<eng::Graphic>();
        if (!from || !self) return;
        eng::Color c = self->color();
        c.a = from->color().a;
        self->SetColor(c);
    }
};

}  // namespace scenes
