#pragma once
// A stain spot of the Head Factory floor. It turns dirty when shown (wuzhi1); a tap cleans it (wuzhi2) and
// 2.5 s later it pays the factory's income for a share of a minute. A stain shown again before that keeps the
// one pending payout. The first stain may carry the tutorial's guide finger; a finger used up outside the
// tutorial is gone for good ("FingerNo" + FNo = 1).

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

class wuzi : public BaseBehavior {
public:
    static constexpr float kPayDelay = 2.5f;
    static constexpr float kFingerDelay = 30.0f;
    static constexpr int kTutorialStep = 6;
    static inline const std::string kChannel = "污渍 加钱";

    eng::Ref<eng::GameObject> wuzia;
    eng::Ref<eng::ParticleSystem> par;
    eng::Ref<eng::Animator> an;
    // Clean (true) or dirty (false).
    bool kaiguan = true;
    // A payout is pending, and the seconds since the cleaning.
    bool kaiguang2 = false;
    float time = 0.0f;
    eng::Ref<eng::GameObject> Finger;
    float nowtime = 0.0f;
    int FNo = 0;
    bool IsHaveFinger = false;

    static std::string FingerKey(int number) { return "FingerNo" + std::to_string(number); }

    bool IsDirty() const { return !kaiguan; }
    // wuzhi1, returning the stain.
    wuzi* Dirty() {
        wuzhi1();
        return this;
    }

    void Start() override;
    void Update() override;
    // Shows the stain (dirty).
    void wuzhi1();
    // Cleans a dirty stain; nothing for a clean one.
    void wuzhi2();

private:
    void Pay();
};

// Shows one of its eight stains at random when asked; two draws in ten show nothing.
class wuziSC : public BaseBehavior {
public:
    std::vector<eng::Ref<::wuzi>> wuzi;

    void wuzia();
    // Draw n (0..9): the stain shown, or -1.
    static int Pick(int n) { return n >= 0 && n <= 7 ? n : -1; }
};
