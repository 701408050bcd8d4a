#pragma once
// A visitor car: it queues on the road (the route manager's chepaidui), takes the first free parking space,
// lets out a visitor and a companion, waits until both are back, pays the parking fee and drives to the
// exit. A car that waits 120 s in the queue leaves angry (it pays too). States: 0 queue, 1 to the space,
// 2 parked, 3 leaving.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

class shangdianluxian;
class shengcheng;
class tingche;

class qiche : public BaseBehavior {
public:
    static constexpr int kParkingIncomeUnit = 510201;

    eng::Ref<shangdianluxian> weizhi;
    eng::Ref<::tingche> tc;
    eng::Ref<shengcheng> sc;
    // The car's seven looks.
    std::vector<eng::Ref<eng::GameObject>> cheobj;
    eng::Ref<eng::NavMeshAgent> nav;
    // Where the passengers walk back to.
    eng::Ref<eng::GameObject> che;
    eng::Template youke2;
    // Where the passengers appear.
    eng::Ref<eng::Transform> getOffTrans;
    int zhuangtai = 0;
    int T = 0;
    int t1 = 0;
    // The claimed space; none until one is claimed.
    eng::Ref<eng::Transform> tingche;
    float nowtime = 0.0f;
    float waitTime = 120.0f;
    float time = 0.0f;
    bool kaiguan = false;
    // Passengers back in the car.
    float ren = 0.0f;
    eng::Ref<eng::GameObject> Emoji;
    eng::Ref<eng::GameObject> emojiAngry;
    // Off the counted layer once the car leaves.
    eng::Ref<eng::GameObject> checkPoint;
    bool moneyHasGet = false;
    // The passengers have got out.
    bool unloaded = false;

    void Start() override;
    void Update() override;

    // A passenger is back.
    void kaiche();
    // Leave angry.
    void Leave();
    // The fee a leaving car pays now: unit 510201's value, doubled under double income, times the ratio.
    static float ParkingFee();

private:
    void WaitTest();
    void Unload();
    void PayAndGo();
    void DriveTo(eng::Transform* point);
    float SqrDistanceTo(const eng::Transform* point) const;
};
