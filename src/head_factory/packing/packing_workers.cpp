/*
 * Steps the line's workers once a frame, each as a small state machine over flags, a timer and
 * distances. Goods pass from the shelf through npc2 to the first conveyor, from the full packing
 * box through npc3 to the box shelf, through npc4 to the second conveyor and at last to npc5,
 * which stacks them. A full box store keeps the loaders from starting, so the line backs up
 * instead of overflowing. Beware of banyun: for the loaders true means still fetching, for npc3
 * and npc5 it means carrying.
 */
#include "head_factory/packing/packing_workers.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/packing/cheese_contain.h"
#include "head_factory/packing/liushuixian.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/packing/xiangzi.h"
#include "head_factory/walk_straight.h"
#include "head_factory_screens/jiasu.h"

namespace {

// The first is used for each pick-up and set-down by the loaders and for npc3's set-down, the
// second for npc5's stacking.
constexpr float kTakeSeconds = 0.5f;
constexpr float kStackSeconds = 0.3f;

}  // namespace

// ---- common ----

void PackingLineWorker::Awake() {
    ActorBase::Awake();
    if (eng::Animator* animator = an.get()) m_fAnimatorBaseSpeed = animator->speed();
    if (!selfPar) selfPar = GetComponentInChildren<eng::ParticleSystem>(true);
}

void PackingLineWorker::Start() {
    // Must be read before LvUpFresh, which overwrites the animator's speed; reading it afterwards
    // would apply the buff twice.
    if (eng::Animator* animator = an.get()) m_fAnimatorBaseSpeed = animator->speed();
    if (liushuixianUI* line = lsx.get()) {
        eng::Ref<PackingLineWorker> self(this);
        line->workeLvUpAct.Add(this, [self] {
            if (PackingLineWorker* worker = self.get()) worker->LvUpFresh();
        });
    }
    LvUpFresh();
}

// Walking follows the line's speed, the buff and the worker's own factor, but the animation
// follows the buff alone. The first refresh with isInit set plays no effect; it clears the flag,
// so later ones do.
void PackingLineWorker::LvUpFresh() {
    const liushuixianUI* line = lsx.get();
    speed = (line ? line->speed : 0.0f) * GetSpeedBuff() * SpeedFactor();
    if (eng::Animator* animator = an.get()) animator->SetSpeed(m_fAnimatorBaseSpeed * GetSpeedBuff());
    if (!isInit)
        if (eng::ParticleSystem* fx = selfPar.get()) fx->Play();
    isInit = false;
}

void PackingLineWorker::SetNpc(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", value);
}

void PackingLineWorker::Walk(eng::Vector3 goal) {
    walk_straight::Step(transform(), goal, speed * eng::Time::deltaTime());
}

// Returns the squared distance from before this frame's step, so 0.25 stands for half a unit.
// Callers use target2 once the result is small enough, which requires kNoHome to be larger than
// their limits.
float PackingLineWorker::WalkHome() {
    const eng::Transform* home = target2.get();
    if (!home) return kNoHome;
    const float d = SqrDistanceTo(home);
    if (d > 0.25f) {
        SetNpc(5);
        Walk(home->position());
    }
    return d;
}

// A missing place counts as reached. This is why the callers can use target->position() after a
// test for a larger distance without checking target.
float PackingLineWorker::SqrDistanceTo(const eng::Transform* place) const {
    return place ? walk_straight::SqrDistance(transform(), place->position()) : 0.0f;
}

void PackingLineWorker::Hold(bool shown) {
    if (eng::GameObject* model = zhishi.get()) model->SetActive(shown);
}

// The model's visibility is itself the record of carrying something; a worker without a model
// never counts as holding.
bool PackingLineWorker::Holding() const {
    const eng::GameObject* model = zhishi.get();
    return model && model->activeSelf();
}

xiangzi* PackingLineWorker::BoxStore() const {
    const liushuixianUI* line = lsx.get();
    return line ? line->boxStorage.get() : nullptr;
}

// ---- npc2 and npc4 ----

void ConveyorLoader::Update() {
    SetEmojiPostion();
    CheeseContain* source = Source();
    if (!source) return;
    const float dt = eng::Time::deltaTime();
    // TakeOutPredetermine has to come last: it reserves a piece, and the earlier tests keep that
    // from happening when no job can start.
    if (!gongzuio && MayStart() && !Holding() && source->TakeOutPredetermine()) {
        gongzuio = true;
        nowtime = 0.0f;
        HideEmoji();
    }
    // A job whose pick-up waits keeps its reservation: dropping it would let the next job reserve a second
    // piece, and the take would then remove both for one carried.
    if (Waiting() && !Holding()) {
        // While jiasu runs, the wait is not counted and no emoji is shown.
        if (jiasu::Running()) {
            HideEmoji();
        } else {
            nowtime += dt;
            if (nowtime >= maxtime) ShowEmoji(WaitEmoji());
        }
    }
    if (!gongzuio) return;

    if (banyun) {
        // Stops only the fetching; a worker already carrying a piece goes on to the conveyor.
        if (PickUpWaits()) return;
        const float d = SqrDistanceTo(target.get());
        if (d > 1.0f) {
            Walk(target->position());
            SetNpc(1);
        }
        // Distances are squared, so taking begins within 2 units while the walk goes on until 1.
        // Between the two both blocks run, and the later SetNpc decides the animation.
        if (d < 4.0f) {
            SetNpc(2);
            time += dt;
            if (time >= kTakeSeconds) {
                banyun = false;
                Hold(true);
                time = 0.0f;
                // The piece reserved at the start of the job leaves its store only now, when the
                // worker shows it in hand.
                source->CheeseDelet();
            }
        }
        return;
    }
    const eng::Transform* drop = target2.get();
    if (!drop) return;
    const float d = SqrDistanceTo(drop);
    if (d > 1.0f) {
        SetNpc(3);
        Walk(drop->position());
    }
    if (d < 1.0f) {
        SetNpc(4);
        time += dt;
        if (time >= kTakeSeconds) {
            gongzuio = false;
            // Set back to fetching, ready for the next job.
            banyun = true;
            Hold(false);
            time = 0.0f;
            // The conveyor is looked up from the drop point upwards; it puts a fresh copy on its
            // path, while the carried model is only hidden.
            if (liushuixian* conveyor = drop->gameObject()->GetComponentInParent<liushuixian>())
                conveyor->shengcheng();
            SetNpc(0);
        }
    }
}

CheeseContain* npc2::Source() const {
    return hj.get();
}

bool npc2::MayStart() const {
    const xiangzi* store = boxStorage.get();
    return store && !store->IsMaxStorage();
}

// This loader waits when there are pieces to take but the box store is full, whereas npc4 waits
// when its own shelf is empty.
bool npc2::Waiting() const {
    const xiangzi* store = boxStorage.get();
    const liushuixianHJ* shelf = hj.get();
    return store && shelf && store->IsMaxStorage() && shelf->CheeseIsLeft();
}

// Checked again on the way, since the store may fill up after the job has started.
bool npc2::PickUpWaits() const {
    const xiangzi* store = boxStorage.get();
    return !store || store->IsMaxStorage();
}

CheeseContain* npc4::Source() const {
    return peContainer.get();
}

bool npc4::MayStart() const {
    const xiangzi* store = BoxStore();
    return store && !store->IsMaxStorage();
}

bool npc4::Waiting() const {
    const PackageExcess* shelf = peContainer.get();
    return shelf && !shelf->CheeseIsLeft();
}

// ---- npc3 ----

void npc3::TakeCheeseBox() {
    Hold(true);
    SetNpc(1);
    banyun = true;
    canTransport = false;
    // The packing box is emptied whole, and what it held goes on as a single box.
    if (baozhuanghe* box = bzContainer.get()) box->CheeseDelet();
}

void npc3::Update() {
    baozhuanghe* box = bzContainer.get();
    PackageExcess* shelf = peContainer.get();
    if (!box || !shelf) return;
    if (canTransport) {
        // Room on the shelf is checked before the box is taken, because the set-down later adds to
        // the shelf without asking again.
        if (box->CheeseStagingNumber() < box->cheeseMax || shelf->CheeseIsFull()) return;
        TakeCheeseBox();
    }
    const float dt = eng::Time::deltaTime();
    if (banyun) {
        const float d = SqrDistanceTo(target.get());
        if (d > 0.25f) {
            Walk(target->position());
            SetNpc(1);
            return;
        }
        SetNpc(2);
        time += dt;
        if (time >= kTakeSeconds) {
            banyun = false;
            Hold(false);
            shelf->CheeseAdd(1);
            time = 0.0f;
        }
        return;
    }
    const eng::Transform* home = target2.get();
    if (WalkHome() < 0.25f) {
        SetNpc(0);
        // Only a worker that is back home may take the next box.
        canTransport = true;
        transform()->SetRotation(home->rotation());
    }
}

// ---- npc5 ----

void npc5::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kBoxTag)) return;
    Hold(true);
    eng::Destroy(other->gameObject());
    banyun = true;
    // Boxes can arrive faster than they are stacked, so this may rise above 1 while a single model
    // is shown.
    ++BoxNumber;
    ++received;
    // Saved before the payment for it, so that the flush that takes the money to the device takes the box.
    SaveBoxes();
    AddPackingMoney();
}

void npc5::SaveBoxes() const {
    DataMgr::SetInt(SaveTags::PackingBoxesHeld(), BoxNumber);
}

void npc5::AddPackingMoney() {
    liushuixianUI* line = lsx.get();
    // Without a line nothing is paid, though the box has already been counted and saved.
    if (!line) return;
    MainMgr* main = MainMgr::Instance();
    const float amount = line->BoxIncome();
    if (main) {
        MainMgr::LedgerSource source("packing");
        // The income ratio applies to the money added; the spawner below gets the amount before
        // it.
        main->AddRescoure(amount * main->processIncomeRatio, ResourcesType::Money, "");
    }
    const eng::Vector3 at = transform()->position();
    if (main) main->ShowX2Ani(at + eng::Vector3(0.0f, 2.0f, 0.0f));
    if (eng::GameObject* fx =
            eng::Instantiate(eng::Templates::Find("Fx/Fx_Exp_Money_less"),
                             at + eng::Vector3(0.0f, 5.0f, 0.0f), eng::Quaternion(), nullptr))
        eng::Destroy(fx, 2.0f);
    const MainMgr* scene = MainMgr::Instance();
    const shuju* hub = scene ? scene->data.get() : nullptr;
    if (shengchengqian* spawner = hub ? hub->shengchengqian.get() : nullptr) {
        spawner->jiage = amount;
        spawner->t = transform();
        spawner->shengcheng(3.0f);
    }
}

void npc5::Start() {
    PackingLineWorker::Start();
    // Boxes paid for before the last end of the game are carried on.
    BoxNumber = std::max(0, DataMgr::GetInt(SaveTags::PackingBoxesHeld(), 0));
    Hold(BoxNumber > 0);
    banyun = BoxNumber > 0;
}

void npc5::Update() {
    SetEmojiPostion();
    ::xiangzi* store = xiangzi.get();
    if (!store) return;
    const float dt = eng::Time::deltaTime();
    if (!jiasu::Running()) {
        HideEmoji();
    } else if (store->IsMaxStorage()) {
        // Anger shows only when jiasu runs and the store has been full for longer than the delay;
        // the loaders' waiting emoji is hidden in that case.
        m_fEmojiTimer += dt;
        if (m_fEmojiTimer > m_fEmojiDelay) ShowEmoji(EmojiType::Swear);
    } else {
        m_fEmojiTimer = 0.0f;
        HideEmoji();
    }

    if (banyun) {
        // With a full store the worker stays where it is and keeps its boxes.
        if (store->IsMaxStorage()) return;
        const float d = SqrDistanceTo(target.get());
        if (d > 0.25f) {
            SetNpc(1);
            Walk(target->position());
            return;
        }
        SetNpc(2);
        time += dt;
        if (time >= kStackSeconds) {
            // Limited to what the store can take: with 5 boxes and room for 3, it stores 3 and
            // keeps 2, then walks home and comes back with the rest.
            const int stored = std::max(0, std::min(BoxNumber, store->GetCountBox()));
            store->StorageBox(stored);
            BoxNumber -= stored;
            // Saved after the count drops, or a restart would bring back boxes that are already in
            // the store.
            SaveBoxes();
            stacked += stored;
            banyun = false;
            Hold(BoxNumber > 0);
            time = 0.0f;
        }
        return;
    }
    const eng::Transform* home = target2.get();
    // Wider than WalkHome's own limit, so the worker begins to turn and stand while still taking
    // its last steps.
    if (WalkHome() < 1.0f) {
        transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), home->rotation(), speed));
        SetNpc(0);
        Hold(false);
        if (BoxNumber > 0) {
            Hold(true);
            banyun = true;
        }
    }
}
