#pragma once
// A Head Factory manager figure. Walking managers (idTag up to 1000, 1001 and 1005) wait a first 0 to 6 s and
// then walk between their two stops, standing 15 s at each with mood bubbles on the way; bubble managers
// (1002, 1003, 1006) show a mood bubble from 5 s to 10 s of every 10 s; every other id does nothing. The
// special managers build on it.

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Transform;
class Sprite;
}  // namespace eng

class jingli : public BaseBehavior {
public:
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kStandSeconds = 15.0f;

    int idTag = 1;
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target2;
    eng::Ref<eng::Animator> an;
    std::vector<const eng::Sprite*> sprites;
    // The bubble object; its first child's first child draws the mood picture.
    eng::Ref<eng::GameObject> emoji;
    // 0 the ten-times manager, 1 the super manager.
    std::vector<eng::Ref<eng::GameObject>> manager;
    // Heading for target when true, for target2 when false.
    bool banyun = false;
    float time = 0.0f;
    float time1 = 0.0f;
    // The first wait is over.
    bool banyun2 = false;
    // The first wait in seconds.
    int aa = 0;
    bool change = true;
    bool change1 = true;
    eng::Ref<eng::SpriteRenderer> emojiIcon;
    // Walking and bubbles switched on.
    bool IsActive = true;
    bool IsActive1 = true;

    void Start() override { Init(); }
    void Update() override;
    // Draws the first wait (0 to 6 s) and finds the bubble's picture.
    void Init();
    void isOpenTenTimeManager(bool shown);
    void isOpenSuperManger(bool shown);

    static bool IsWalker(int id) { return id <= 1000 || id == 1001 || id == 1005; }
    static bool IsBubbleManager(int id) { return id == 1002 || id == 1003 || id == 1006; }

private:
    void Walk(float dt);
    void Bubbles(float dt);
    // Turns to the stop on the ground plane and steps forward; the bubble's mood once per leg.
    void StepTowards(const eng::Transform& stop, float dt);
    void Stand(const eng::Transform& stop, float dt);
    void ShowMood();
    void SetWalking(int npc);
};
