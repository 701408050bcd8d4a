#pragma once
// A flying text of the Head Factory interface: flies to its target in 1 s, then removes itself.

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "framework/base_behavior.h"

class UIweiyi : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> mubiao;

    void Start() override {
        eng::GameObject* target = mubiao.get();
        if (!target) return;
        eng::Ref<eng::GameObject> self = gameObject();
        eng::DOMove(transform(), target->transform()->position(), 1.0f).OnComplete([self] {
            if (eng::GameObject* go = self.get()) eng::Destroy(go);
        });
    }
};
