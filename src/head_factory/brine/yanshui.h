#pragma once
// A brine holder: three rack places beside a pool where full racks wait for the pool's crane. The soaking
// forklifts fill the pool-1 holders, the pool-2 porter the pool-2 holders. Its racks are saved by its rack
// store under parent-object name + "_" + holder name + "_"; a child holder shares its parent's store.
// Also the two small scene scripts of the brine area: an object that follows a target, and a prop.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "head_factory/curd/milk_lump_racks.h"

namespace eng {
class Transform;
}

class yanshui : public BaseBehavior {
public:
    static constexpr int kPlaces = 3;

    MilkLumpRacks lumpRacks;
    // Shown while racks wait; the crane reads it as the sign that racks wait.
    eng::Ref<eng::GameObject> zhishi;
    // The rack models; the crane hides them when it takes the last rack.
    eng::Ref<eng::GameObject> zhishijia;
    // Reserved by a carrier on its way.
    bool kaiguanc = false;
    bool isNeedInit = false;

    void Awake() override;
    void Start() override;

    // The store in use: the parent holder's for a child holder.
    MilkLumpRacks& Racks();
    const MilkLumpRacks& Racks() const;

    int GetNullRack() const { return Racks().GetNotRack(); }
    int GetShowRack() const { return Racks().GetShowRack(); }
    int GetFullRack() const { return Racks().GetFullRack(); }
    // Returns the racks that did not fit.
    int AddFullRack(int count);
    void RemoveFullRack(int count);
    bool IsHasFullRack() const { return Racks().GetFullRack() > 0; }
    bool IsFull() const { return Racks().IsFull(); }
    void kaiqi();
    void guanbi();

    // The holder whose store this one uses (itself when not a child).
    eng::Ref<yanshui> storeOwner;

private:
    bool initDone_ = false;
};

class yanshuihuojia : public BaseBehavior {
public:
    eng::Ref<eng::Transform> aa;
    int SpeedUp = 10;

    void Update() override;
};

class yanshuijia : public BaseBehavior {
public:
    float time = 0.0f;
};
