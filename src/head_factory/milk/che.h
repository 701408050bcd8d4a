#pragma once
// The Head Factory milk trucks. A `che` drives a loop of 15 waypoints (the children of pathParent): it backs
// out of its bay at the factory tank (0), takes the road (1-4), queues for and loads at the farm-2 bay (5, 6)
// and the farm-1 bay (7, 8), drives back (9-13) and pours into the factory tank (14). At most two trucks are
// on the farm leg (curWorkStatus) and each bay takes one truck at a time (the tank building's tokens). After
// MaxWorkTime seconds of work a truck gets lazy, once the first login lies a day back, unless the managers'
// automatic mode is unlocked and on; a tap on any lazy truck wakes all of them.
//
// Milk moves in whole units: rate x frame time gathers in an accumulator, and once it is above 1 the
// accumulator rounded half to even moves, cut to the receiver's room and the source's stock; the rest is
// dropped. The load on board is saved under the truck's tag, so a restart neither loses nor makes milk: a
// truck that starts with a load pours it first.
//
// `che1` is the variant with a slightly different loop (fixed speed, no lazy display until its trip ends,
// silent at a full tank, its office tap target).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Renderer;
class Text;
class Transform;
}  // namespace eng

class gongchangtong;
class shuju;

class che : public ActorBase {
public:
    static constexpr int kLastWaypoint = 14;
    static constexpr float kBackOutSpeed = 8.0f;
    static constexpr float kBackOutSeconds = 2.0f;

    eng::Ref<eng::Transform> pathParent;
    std::vector<eng::Ref<eng::Transform>> weizhi;
    bool gongzuio = false;
    int T = 0;
    float angleSpeed = 4.0f;
    eng::Ref<shuju> sj;
    float time = 0.0f;
    eng::Ref<gongchangtong> gct;
    eng::Ref<eng::Text> text1;
    eng::Ref<eng::Text> text2;
    float loadSpeed = 250.0f;
    float directorBuff = 0.0f;
    int cacheDirectorLv = 0;
    bool IsNoIdle = false;
    bool CanWork = true;
    float NowWorkTime = 0.0f;
    float MaxWorkTime = 180.0f;
    eng::Ref<eng::GameObject> MilkCollider;
    eng::Ref<eng::GameObject> GuideFinger;
    bool ShowOnce = true;
    float speed = 0.0f;
    float originSpeed = 0.0f;
    float officeSpeedAdd = 1.0f;
    int milkTruckLeaveStorage = 0;
    eng::Ref<eng::AudioSource> myAs;
    bool isUnlockNoIdle = false;
    bool isAutoNoIdle = false;
    bool audioPlayOnce = false;
    eng::Ref<eng::Renderer> MilkLiquid;
    eng::Ref<eng::Renderer> MilkEnergy;
    int m_iCurCarryMilk = 0;
    int m_iCurMaxMilk = 0;
    float m_fCacheAddMilk = 0.0f;

    // The truck's own save tag (one per truck of the scene).
    std::string saveTag;
    // Milk loaded at the farms, poured into the factory tank and dropped as a last unit at a bay, since the
    // scene started (the goods balance reads them).
    std::int64_t loadedMilk = 0;
    std::int64_t unloadedMilk = 0;
    std::int64_t droppedMilk = 0;

    // Every registered truck, in ascending m_iPriority.
    static inline std::vector<eng::Ref<ActorBase>> lstMilkTrucks;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FreshAutoStatus();
    void UpdateMaxMilk(int capacity);
    void IdleEnd() override;
    void UpdateWorkStatus() override;

    // The transfer rule: adds `amount` to the accumulator and, once it is above 1, gives the rounded share
    // cut to `room` and `stock` (never below 0) and empties the accumulator; 0 while it is at most 1.
    int TakeTransfer(float amount, int room, int stock);

    static void AttachTruck(ActorBase* truck);
    static void DetachTruck(ActorBase* truck);
    static void UpdateStatus();
    static bool IsCanToWork();
    static void AllIdleEnd();

protected:
    // The variant's differences (che1).
    bool m_bVariant = false;
    virtual eng::GameObject* VariantCollider() const { return nullptr; }
    virtual void PlayFullFx() {}

private:
    ::shuju* Hub() const;
    float Rate();
    float SqDistanceTo(int index) const;
    eng::Transform* Waypoint(int index) const;
    void Steer(int index, float dt);
    void Loop(float dt);
    void LoadAtFarm(bool second, float dt);
    void LeaveBay(bool second);
    void Unload(float dt);
    void RedrawFill();
    void ShowLoad(bool shown);
    void ShowLazy(int tag);
    void EngineSound(bool on);
    void SaveLoad();
};

class che1 : public che {
public:
    eng::Ref<eng::GameObject> OfficeCollider;
    eng::Ref<eng::ParticleSystem> par;

    che1();

protected:
    eng::GameObject* VariantCollider() const override { return OfficeCollider.get(); }
    void PlayFullFx() override;
};
