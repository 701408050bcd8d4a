#pragma once
// A press worker of a Head Factory press line: at the lower press levels two of them carry the curd of a
// finished stirring batch from the vat to the press and then work the press by hand. The stirring building
// decides when they carry (a = 1, with their shares in a1a) and when they press (a = 2); the press building
// sets their walking speed. The worker itself only walks, animates and counts.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class NPCyamo : public BaseBehavior {
public:
    // The place at the press and the pick-up place at the vat.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target2;
    eng::Ref<eng::Animator> an;
    // Where the animator's object is put for pressing.
    eng::Ref<eng::Transform> weizhi1;
    // The curd block in the worker's hands.
    eng::Ref<eng::GameObject> zhishi;
    // 0 idle, 1 carrying, 2 pressing.
    int a = 0;
    bool banyun = false;
    // Blocks delivered in this batch, blocks to deliver, blocks picked up.
    int a1 = 0;
    int a1a = 4;
    int a2 = 4;
    float moveSpeed = 8.0f;
    float time = 0.0f;
    float pressTimer = 0.0f;
    bool kaiguan = false;

    void Update() override;
    // On the press place, the animator's object on its anchor.
    void weizhi();

private:
    void SetNpc(int value);
    void Idle();
    void Carry();
};
