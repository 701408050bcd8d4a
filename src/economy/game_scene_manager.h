#pragma once
// The per-scene holder of shared scene objects, and the upgrade arrows of the Head Factory's buildings: each
// arrow is green while some unit of its area can be bought with the money held, grey otherwise, and is
// brought up to date at start and at every change of the money.

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/singletons.h"

class CheeseCtrl;
class EmojiManager;
class MoneyGround_Manager;
class UnlockBuidingManager;
class jiantou;

class GameSceneManager : public SingleInstance<GameSceneManager> {
public:
    static constexpr int kArrowCount = 15;

    eng::Ref<eng::GameObject> buildUpgreateObj;
    // The trail of a unit's tap speed-up; each speed-up makes its own copy.
    eng::Template trailObj;
    eng::Ref<MoneyGround_Manager> moneyGround_Manager;
    eng::Ref<EmojiManager> emojiManager;
    eng::Ref<UnlockBuidingManager> unlockBuidingManager;
    eng::Ref<CheeseCtrl> cheeseCtrl;
    // Empty slots are skipped.
    std::array<eng::Ref<jiantou>, kArrowCount> triangleLists;

    void Start() override;
    void CheckTriangleStatus();
};
