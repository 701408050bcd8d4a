#pragma once
// The press porters: two per press line carry the finished curd lumps one at a time from the press output
// to the line's rack group. `npc1` serves line 1, `npc1a` line 2 and `npc1b` line 3; they walk straight.
// The press sets `gongzuio` when a press cycle of the line has finished and sets `speed` with the line speed.
//
// A lump in hand is saved under "st_carry_lump_" + the porter's name and taken up again at the next start;
// a group that filled while the porter walked keeps the lump in the porter's hands until a place has room.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class MilkLumpRacks;
class PathCell;
class moju;
class shuju;

class npc1 : public ActorBase {
public:
    static constexpr float kPickSeconds = 0.5f;
    static constexpr float kPutSeconds = 0.6f;
    static constexpr float kRecoverSeconds = 0.5f;

    eng::Ref<moju> mj;
    eng::Ref<shuju> sj;
    eng::Ref<eng::Animator> an;
    // The pick-up place above line level 3, the one below, and the rest place.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target4;
    eng::Ref<eng::Transform> target3;
    // Only the first is read: the height of the put-down place.
    std::vector<eng::Ref<eng::Transform>> zhishikuai2;
    eng::Ref<eng::GameObject> zhishi;
    float speed = 4.0f;
    bool gongzuio = false;
    bool banyun = true;
    int m_iCarry = 0;
    float time = 0.0f;
    eng::Ref<eng::GameObject> putDownPoint;
    eng::Ref<PathCell> curPutDownPoint;
    eng::Ref<eng::Transform> target2;

    void Start() override;
    void Update() override;

    // The press line the porter serves (1 to 3).
    virtual int Line() const { return 1; }
    std::string SaveTag() const;

private:
    MilkLumpRacks* Racks() const;
    float Ready() const;
    int LineLevel() const;
    void Take();
    bool FindLoadPoint(MilkLumpRacks& racks);
    void SetNpc(int value);
    void WalkTo(eng::Vector3 goal);
    void SaveCarry() const;
};

class npc1a : public npc1 {
public:
    int Line() const override { return 2; }
};

class npc1b : public npc1 {
public:
    int Line() const override { return 3; }
};
