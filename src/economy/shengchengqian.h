#pragma once
// The spawner of the Head Factory's floating "+" numbers: money over a station that paid, milk over a farm
// that milked. Several stations carry one of their own; the hub holds one, and Instance() gives the first.
// The numbers only show amounts that have already reached the wallet or the tanks.

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/singletons.h"

namespace eng {
class Transform;
}

class qiantanchu;

class shengchengqian : public SingletonMono<shengchengqian> {
public:
    static constexpr float kMoneySeconds = 3.0f;
    static constexpr float kMilkSeconds = 1.5f;
    static constexpr float kDelay = 2.5f;

    // Where the money numbers show; some callers set it to their own place first.
    eng::Ref<eng::Transform> t;
    // The amount to show; the caller sets it before asking for a number.
    float jiage = 0.0f;
    // A delayed number is pending.
    bool kaiguan1 = false;
    float time = 0.0f;
    // The second money number of the Head Factory.
    eng::Ref<qiantanchu> qianchu;

    // "+jiage" as milk at the position for 1.5 s.
    void shengchengnai(eng::Vector3 position);
    // "+jiage" as money at the anchor raised by yOffset for 3 s, then the second number.
    void shengcheng(float yOffset);
    // The money number 2.5 s from now.
    void shengchengyanshi();
    void Update() override;

private:
    eng::Vector3 Anchor() const;
};
