#pragma once
// The packing line's four workers. `npc2` carries one piece at a time from the input shelf onto the first
// conveyor, which brings it into the packing box; `npc3` takes each full packing box to the box shelf
// between the conveyors; `npc4` carries one box at a time from there onto the second conveyor; `npc5`
// receives each box at its end, is paid the packing income for it and stacks the boxes in the box store.
// They walk straight at the packing building's worker speed and drive an animator int "NPC".
//
// A full box store stops new pick-ups; boxes that do not fit stay with npc5 until room opens. A job whose
// pick-up waits for room keeps its reserved piece, so no second piece is reserved for the same carry.

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"

namespace eng {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace eng

class CheeseContain;
class PackageExcess;
class baozhuanghe;
class liushuixianHJ;
class liushuixianUI;
class xiangzi;

class PackingLineWorker : public ActorBase {
public:
    static constexpr float kWaitEmoji = 30.0f;

    // The pick-up place and the drop (or home) place.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> target2;
    // The model in the worker's hands.
    eng::Ref<eng::GameObject> zhishi;
    eng::Ref<eng::Animator> an;
    eng::Ref<liushuixianUI> lsx;
    float speed = 0.0f;
    bool banyun = true;
    float time = 0.0f;
    bool isInit = true;
    eng::Ref<eng::ParticleSystem> selfPar;

    void Awake() override;
    void Start() override;
    // Speed from the packing building and the speed pickup; the particles play on every call after the first.
    void LvUpFresh();

protected:
    virtual float SpeedFactor() const { return 1.0f; }
    void SetNpc(int value);
    void Walk(eng::Vector3 goal);
    float SqrDistanceTo(const eng::Transform* place) const;
    // One step towards the home place (target2) while farther than 0.5 m; the squared distance before the
    // step, or kNoHome (never near) without a home.
    float WalkHome();
    static constexpr float kNoHome = std::numeric_limits<float>::infinity();
    void Hold(bool shown);
    bool Holding() const;
    xiangzi* BoxStore() const;

    float m_fAnimatorBaseSpeed = 1.0f;
};

// Shared by npc2 and npc4: take one from a store, carry it to the conveyor on target2.
class ConveyorLoader : public PackingLineWorker {
public:
    bool gongzuio = false;
    float nowtime = 0.0f;
    float maxtime = kWaitEmoji;

    void Update() override;

protected:
    virtual CheeseContain* Source() const = 0;
    // True when the job may start (besides the source reserving something).
    virtual bool MayStart() const = 0;
    // The waiting condition of the worker's emoji, and the emoji.
    virtual bool Waiting() const = 0;
    virtual EmojiType WaitEmoji() const = 0;
    // Whether the pick-up waits (npc2 waits for room in the box store).
    virtual bool PickUpWaits() const { return false; }
};

class npc2 : public ConveyorLoader {
public:
    eng::Ref<liushuixianHJ> hj;
    eng::Ref<xiangzi> boxStorage;

protected:
    float SpeedFactor() const override { return 1.5f; }
    CheeseContain* Source() const override;
    bool MayStart() const override;
    bool Waiting() const override;
    EmojiType WaitEmoji() const override { return EmojiType::needShelf; }
    bool PickUpWaits() const override;
};

class npc4 : public ConveyorLoader {
public:
    eng::Ref<PackageExcess> peContainer;

protected:
    CheeseContain* Source() const override;
    bool MayStart() const override;
    bool Waiting() const override;
    EmojiType WaitEmoji() const override { return EmojiType::needPackage_1; }
};

class npc3 : public PackingLineWorker {
public:
    eng::Ref<baozhuanghe> bzContainer;
    eng::Ref<PackageExcess> peContainer;
    bool canTransport = true;

    void Update() override;
    void TakeCheeseBox();
};

class npc5 : public PackingLineWorker {
public:
    static constexpr const char* kBoxTag = "zhizhikuai";

    eng::Ref<::xiangzi> xiangzi;
    // Boxes received and not yet stacked.
    int BoxNumber = 0;
    float m_fEmojiTimer = 0.0f;
    float m_fEmojiDelay = kWaitEmoji;
    // Boxes received and boxes stacked since the scene started.
    long long received = 0;
    long long stacked = 0;

    // Starts at home carrying the boxes saved as held (none on a first start).
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void AddPackingMoney();

private:
    void SaveBoxes() const;
};
