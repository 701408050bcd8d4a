#pragma once
// A Head Factory manager figure that walks between two stops or shows mood bubbles. For now it carries what
// the special managers build on: the id, the two activity switches and the set-up; walking and bubbles
// come with the Head Factory's own stations.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class SpriteRenderer;
}

class jingli : public BaseBehavior {
public:
    int idTag = 1;
    // The bubble object; its first child's first child draws the mood picture.
    eng::Ref<eng::GameObject> emoji;
    eng::Ref<eng::SpriteRenderer> emojiIcon;
    // The first wait in seconds.
    int aa = 0;
    // Walking and bubbles switched on.
    bool IsActive = true;
    bool IsActive1 = true;

    void Start() override { Init(); }
    // Draws the first wait (0 to 6 s) and finds the bubble's picture.
    void Init();
};
