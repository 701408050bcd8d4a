#pragma once
// The order office's trucks: `huoche` serves the selected order, `huocheSel` is the class of the two trucks
// that share the fixed order. A truck drives in ("huoche" 2) when its order is accepted and stands at its
// bay after 4 s once the drive-in clip has ended; the carriers load it only while it is at its bay, and a
// full truck drives off ("huoche" 1), pays the delivery reward and stays away until the next acceptance.
// `huoche2` is an older truck that nothing loads.

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

class dingdan;
class shuju;

class OrderTruck : public BaseBehavior {
public:
    static constexpr float kArriveSeconds = 4.0f;

    eng::Ref<::dingdan> dingdan;
    eng::Ref<shuju> sj;
    int huo = 0;
    int huoMAX = 0;
    eng::Ref<eng::Animator> an;
    // Driving in.
    bool kaiguan = false;
    // Away: from the drive-off until it stands at its bay again; nothing is loaded meanwhile.
    bool kgiauan2 = false;
    float time = 0.0f;
    eng::Ref<eng::ParticleSystem> PRA;

    void Update() override;
    // Starts the drive-in.
    void DriveIn();
    // Boxes the truck's order still needs.
    virtual int GetCurNeed() = 0;
    virtual void zhuangche(int cheese) = 0;

protected:
    virtual void Arrived() {}
    // Drives off and pays the delivery reward.
    void Leave();
};

class huoche : public OrderTruck {
public:
    int GetCurNeed() override;
    void zhuangche(int cheese) override;
    void likai();
};

class huocheSel : public OrderTruck {
public:
    int GetCurNeed() override;
    void zhuangche(int cheese) override;
    void CompleteOrder(float delay);
    void likai();

protected:
    void Arrived() override { huo = 0; }
};

class huoche2 : public BaseBehavior {
public:
    eng::Ref<eng::Animator> an;
    int huo = 0;
    int aa = 0;
    float time = 0.0f;
    bool returning = false;

    void Start() override;
    void Update() override;
    void zhuangche();
};
