/*
 * Runs the cranes that carry racks from the holders in builds1 into the soaking slots of builds2,
 * and soaked racks from there to the yanshui2 belt. Update steps one state number: 0 chooses, 1
 * fetches a full rack, 2 lowers it into a slot, 3 lifts a soaked one, 4 drops it. The states only
 * move the crane and set animator values; racks change hands in TakeStep_1 to TakeStep_4, which
 * diaoji2 calls from animation events. The full and complete save keys record what hangs on the
 * hook, so a restart can place it again. diaoji3 follows a transform along z.
 */
#include "head_factory/brine/diaoji.h"

#include <string>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshui1.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/brine/yanshuichi.h"

namespace {

template <typename T>
T* On(const BuildId& entry) {
    // An entry with no transform yields null, as does one whose object lacks the component, so
    // callers test a single pointer.
    const eng::Transform* at = entry.build.get();
    return at ? at->gameObject()->GetComponent<T>() : nullptr;
}

bool Shown(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* go = object.get();
    return go && go->activeSelf();
}

void Splash(const eng::Vector3& at) {
    // The offsets are relative to the slot: the wave appears 4.5 below it (1.0 - 5.5) and the
    // drops 2.0 below it (1.0 - 3.0).
    for (const auto& [path, offset] :
         {std::pair{"FX/Fx_CheeseWaterWave", eng::Vector3(0.5f, 1.0f - 5.5f, -4.3f)},
          std::pair{"FX/Fx_CheeseWaterDrop", eng::Vector3(0.5f, 1.0f - 3.0f, -4.3f)}}) {
        eng::GameObject* fx = eng::Instantiate(eng::Templates::Find(path), at + offset, eng::Quaternion());
        if (!fx) continue;
        if (auto* particles = fx->GetComponent<eng::ParticleSystem>()) particles->Play();
        eng::Destroy(fx, 0.5f);
    }
}

}  // namespace

std::string diaoji::FullKey() const {
    return SaveTags::FullRackTag(mechanicalArmTag);
}

std::string diaoji::CompleteKey() const {
    return SaveTags::CompleteRackTag(mechanicalArmTag);
}

::yanshui* diaoji::Holder(std::size_t i) const {
    return i < builds1.size() ? On<::yanshui>(builds1[i]) : nullptr;
}

yanshui1* diaoji::Slot(std::size_t i) const {
    return i < builds2.size() ? On<yanshui1>(builds2[i]) : nullptr;
}

int diaoji::Slots() const {
    // Caps the unlocked count at the slots that exist: with BuildNumber 6 and four entries the
    // result is 4. Loops bounded by this value can index builds2 directly.
    return std::clamp(BuildNumber, 0, static_cast<int>(builds2.size()));
}

void diaoji::Start() {
    // Both save keys are built from this tag, so it has to be set before LoadArchive runs; the
    // suffix keeps the two cranes' loads apart.
    mechanicalArmTag = std::string("mechanical_arm_") + (IsSecond ? "2" : "1");
    Timer::FrameTimer(this, 3, [this] { LoadArchive(); });
}

void diaoji::OnEnable() {
    const MainMgr* main = MainMgr::Instance();
    if (IsSecond || !main || !main->IsHasGuide()) return;
    // The tutorial starts with one soaked rack to lift, taken from the shelves so the total stays.
    yanshui1* first = Slot(0);
    // A slot that already holds a rack is left alone, so enabling the crane again does not add
    // another rack or take another from the shelves.
    if (!first || first->HoldsRack()) return;
    first->ActiveItem();
    first->pao = true;
    DataMgr::SetInt(first->cheeseRackTag + "_Complete", 1);
    if (yanshuichi* pools = ysc.get()) pools->RemoveEmptyRacks(1);
}

void diaoji::LoadArchive() {
    const int full = DataMgr::GetInt(FullKey(), 0);
    const int complete = DataMgr::GetInt(CompleteKey(), 0);
    if (full > 0 && complete > 0) eng::Log::Error("浸泡区机械臂存档出问题，请检查！！");
    // Negative saved counts are treated as zero. If both kinds are present the error is only
    // logged, and both are still placed.
    pendingFull_ = std::max(0, full);
    pendingComplete_ = std::max(0, complete);
    PlaceRestored();
}

// Offers full racks to the holders and soaked racks to free slots, then writes the remainder back.
// With 3 full racks pending and a first holder that returns 1, the next holder with room is
// offered that 1. Returns true only when nothing is left over.
bool diaoji::PlaceRestored() {
    for (std::size_t i = 0; i < builds1.size() && pendingFull_ > 0; ++i)
        if (::yanshui* holder = Holder(i); holder && holder->GetNullRack() > 0)
            pendingFull_ = holder->AddFullRack(pendingFull_);
    for (std::size_t i = 0; i < builds2.size() && pendingComplete_ > 0; ++i) {
        yanshui1* slot = Slot(i);
        if (!slot || slot->HoldsRack()) continue;
        slot->ActiveItem();
        // Choose and Lift take only racks with pao set, so a restored soaked rack needs it to be
        // lifted again.
        slot->pao = true;
        DataMgr::SetInt(slot->cheeseRackTag + "_Complete", 1);
        --pendingComplete_;
    }
    // What found no place stays on the hook, saved, until there is room.
    DataMgr::SetInt(FullKey(), pendingFull_);
    DataMgr::SetInt(CompleteKey(), pendingComplete_);
    return pendingFull_ == 0 && pendingComplete_ == 0;
}

void diaoji::ResumeWithLoad() {
    // One rack on the hook with nowhere to put it back: carry on with it as if just lifted.
    if (pendingFull_ == 1 && pendingComplete_ == 0) {
        // Clearing the pending count lets Update run the state machine normally once the crane is
        // back in state 0, while the key stays at 1 because TakeStep_2 puts down a rack only if
        // the key says one is there.
        pendingFull_ = 0;
        DataMgr::SetInt(FullKey(), 1);
        PlayAni_2("diaoche", 1);
        zhuangtai = 2;
    } else if (pendingComplete_ == 1 && pendingFull_ == 0) {
        yanshui2* belt = yanshui.get();
        if (!belt || !belt->IsCanPutDown()) return;
        // This path skips Lift, which normally reserves the belt place, so the reservation is made
        // here; TakeStep_4 gives it back with PrepareReduce.
        belt->PrepareAddRack(1);
        pendingComplete_ = 0;
        DataMgr::SetInt(CompleteKey(), 1);
        PlayAni_2("diaoche", 1);
        zhuangtai = 4;
    }
}

void diaoji::Update() {
    // Refreshed every frame so that newly opened slots count at once; without pools the last value
    // stays.
    if (const yanshuichi* pools = ysc.get()) BuildNumber = IsSecond ? pools->MaxNumber2 : pools->MaxNumber1;
    // A restored load blocks the choice of new work while the crane is idle, and placement is
    // retried once per kPoll.
    if ((pendingFull_ > 0 || pendingComplete_ > 0) && zhuangtai == 0) {
        checkTime += eng::Time::deltaTime();
        if (checkTime < kPoll) return;
        checkTime = 0.0f;
        if (!PlaceRestored()) ResumeWithLoad();
        return;
    }
    switch (zhuangtai) {
        case 0:
            Choose();
            break;
        case 1:
            Fetch();
            break;
        case 2:
            Lower();
            break;
        case 3:
            Lift();
            break;
        case 4:
            Drop();
            break;
        default:
            zhuangtai = 0;
            break;
    }
}

bool diaoji::FirstGateOpen() const {
    const yanshui2* belt = yanshui.get();
    return belt && PointOpen(belt->weizhi, 0);
}

// Picks the next job once per kPoll. A soaked rack with an open belt gate comes before fetching,
// and fetching needs both a holder that shows racks and an empty open slot.
void diaoji::Choose() {
    checkTime += eng::Time::deltaTime();
    if (checkTime < kPoll || target) return;
    checkTime = 0.0f;
    bool holderShows = false;
    for (std::size_t i = 0; i < builds1.size() && !holderShows; ++i)
        if (const ::yanshui* holder = Holder(i)) holderShows = Shown(holder->zhishi);
    bool slotEmpty = false;
    const int slots = Slots();
    for (int i = 0; i < slots; ++i) {
        yanshui1* slot = Slot(static_cast<std::size_t>(i));
        if (!slot) continue;
        const bool holds = slot->HoldsRack();
        builds2[static_cast<std::size_t>(i)].kaiguan = holds;
        if (holds && slot->pao && FirstGateOpen()) {
            zhuangtai = 3;
            return;
        }
        if (!holds) slotEmpty = true;
    }
    if (holderShows && slotEmpty) zhuangtai = 1;
}

void diaoji::Fetch() {
    if (!target) {
        checkTime += eng::Time::deltaTime();
        if (checkTime < kPoll) return;
        checkTime = 0.0f;
        for (std::size_t i = 0; i < builds1.size(); ++i) {
            ::yanshui* holder = Holder(i);
            const bool shows = holder && Shown(holder->zhishi);
            builds1[i].kaiguan = shows;
            if (shows) {
                target = builds1[i].build;
                // TakeStep_1 takes the rack from this holder when the animation event arrives.
                nowStorage = holder;
                return;
            }
            yanshui1* slot = Slot(i);
            const bool holds = slot && slot->HoldsRack();
            if (i < builds2.size()) builds2[i].kaiguan = holds;
            // With no full rack found up to this index, a soaked rack that can leave sends the
            // crane to lifting instead.
            if (holds && slot->pao && FirstGateOpen()) {
                zhuangtai = 3;
                return;
            }
        }
        return;
    }
    if (!MoveToTarget()) return;
    PlayAni_1("diaoche", 1);
    // The crane stays in this state until the clip has played through; the rack itself is taken
    // during the clip by TakeStep_1.
    if (StateDone("diao1")) {
        zhuangtai = 2;
        time = 0.0f;
        // The next state searches for its own stop only when target is empty, so each leg must
        // clear it.
        target = {};
        StopSound();
        hasPlayedSound = false;
        PlayAni_2("diaoche", 0);
    }
}

void diaoji::Lower() {
    if (!target) {
        const int slots = Slots();
        for (int i = 0; i < slots; ++i) {
            yanshui1* slot = Slot(static_cast<std::size_t>(i));
            const bool holds = slot && slot->HoldsRack();
            builds2[static_cast<std::size_t>(i)].kaiguan = holds;
            if (slot && !holds) {
                target = builds2[static_cast<std::size_t>(i)].build;
                break;
            }
        }
        // With no empty slot the crane keeps its load and searches again next frame.
        if (!target) return;
    }
    if (!MoveToTarget()) return;
    PlayAni_1("diaoche", 2);
    if (StateDone("diao2")) {
        zhuangtai = 0;
        time = 0.0f;
        // Choose does nothing while a target is set, so leaving it here would stall the crane in
        // state 0.
        target = {};
        PlayAni_2("diaoche", 0);
        hasPlayedSound = false;
        StopSound();
    }
}

void diaoji::Lift() {
    if (!target) {
        yanshui2* belt = yanshui.get();
        // The belt must have room before a slot is chosen, since the rack is then lifted out for
        // good.
        if (!belt || !belt->IsCanPutDown()) return;
        const int slots = Slots();
        for (int i = 0; i < slots; ++i) {
            yanshui1* slot = Slot(static_cast<std::size_t>(i));
            if (slot && slot->HoldsRack() && slot->pao) {
                target = builds2[static_cast<std::size_t>(i)].build;
                // Reserved once, when the target is set; later frames skip this block, so one lift
                // holds one place until TakeStep_4.
                belt->PrepareAddRack(1);
                break;
            }
        }
        // The soaked rack went elsewhere (a restore, the tutorial): choose again.
        if (!target) zhuangtai = 0;
        return;
    }
    if (!MoveToTarget()) return;
    PlayAni_1("diaoche", 3);
    const diaoji* other = Mutex.get();
    // The crane waits above the slot with its rack while the other crane is dropping, so one that
    // finishes lifting does not join it in state 4.
    if (StateDone("diaoji3") && !(other && other->zhuangtai == 4)) {
        zhuangtai = 4;
        time = 0.0f;
        target = {};
        PlayAni_2("diaoche", 0);
        StopSound();
    }
}

// Moves to the first builds3 entry, waits yanshi1 seconds there and starts the drop clip. It never
// leaves state 4 itself: TakeStep_4 does that when the clip's event fires.
void diaoji::Drop() {
    target = builds3.empty() ? eng::Ref<eng::Transform>{} : builds3.front().build;
    if (!target || !MoveToTarget()) return;
    time += eng::Time::deltaTime();
    if (time >= yanshi1) {
        hasPlayedSound = false;
        PlayAni_1("diaoche", 4);
        PlayAni_2("diaoche", 1);
    }
}

bool diaoji::AtTarget() const {
    const eng::Transform* goal = target.get();
    // The squared distance is compared, so kStopDistance is a squared length: a value of 0.04
    // would mean a reach of 0.2.
    return goal && (transform()->position() - goal->position()).sqrMagnitude() < kStopDistance;
}

bool diaoji::MoveToTarget() {
    const eng::Transform* goal = target.get();
    if (!goal) return false;
    eng::Transform* self = transform();
    if ((self->position() - goal->position()).sqrMagnitude() > kStopDistance) {
        self->SetPosition(
            eng::Vector3::MoveTowards(self->position(), goal->position(), SpeedUp * eng::Time::deltaTime()));
        // The flag starts the crane sound once per trip rather than on every frame of movement.
        if (!hasPlayedSound) {
            hasPlayedSound = true;
            if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::Crane, true);
        }
    }
    return AtTarget();
}

bool diaoji::StateDone(const char* name) const {
    const eng::Animator* animator = an.get();
    // Without an animator there is no clip to wait for, so the state counts as done.
    if (!animator) return true;
    const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The name is checked because the animator may still be in the previous state just after the
    // integer is set; a normalized time of 1.0 is one full play.
    return info.IsName(name) && info.normalizedTime >= 1.0f;
}

void diaoji::StopSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::Crane, false);
}

void diaoji::PlayAni_1(const std::string& name, int value) {
    if (eng::Animator* animator = an.get(); animator && animator->isActiveAndEnabled())
        animator->SetInteger(name, value);
}

void diaoji::PlayAni_2(const std::string& name, int value) {
    if (eng::Animator* animator = an2.get(); animator && animator->isActiveAndEnabled())
        animator->SetInteger(name, value);
}

void diaoji::TakeStep_1() {
    PlayAni_2("diaoche", 1);
    // A rack already recorded on the hook stops a repeated event from taking a second one out of
    // the holder.
    if (DataMgr::GetInt(FullKey(), 0) != 0) return;
    ::yanshui* holder = nowStorage.get();
    if (!holder && target) holder = target->gameObject()->GetComponent<::yanshui>();
    if (!holder || !holder->IsHasFullRack()) return;
    holder->RemoveFullRack(1);
    // Only the last rack hides the model and calls guanbi; a holder with racks left stays as it
    // is.
    if (!holder->IsHasFullRack()) {
        if (eng::GameObject* model = holder->zhishijia.get()) model->SetActive(false);
        holder->guanbi();
    }
    DataMgr::SetInt(FullKey(), 1);
}

void diaoji::TakeStep_2() {
    // With nothing recorded on the hook the slot is not filled, so the event cannot create a rack.
    if (DataMgr::GetInt(FullKey(), 0) <= 0) return;
    yanshui1* slot = target ? target->gameObject()->GetComponent<yanshui1>() : nullptr;
    if (!slot) return;
    slot->ActiveItem();
    PlayAni_2("diaoche", 1);
    DataMgr::SetInt(FullKey(), 0);
}

void diaoji::TakeStep_3() {
    if (DataMgr::GetInt(CompleteKey(), 0) > 0) return;
    yanshui1* slot = target ? target->gameObject()->GetComponent<yanshui1>() : nullptr;
    if (!slot || !slot->HoldsRack()) return;
    // The position is read before FinishStep acts on the slot, and the splash uses it afterwards.
    const eng::Vector3 at = target->position();
    slot->FinishStep();
    PlayAni_2("diaoche", 1);
    Splash(at);
    DataMgr::SetInt(CompleteKey(), 1);
}

void diaoji::TakeStep_4() {
    PlayAni_2("diaoche", 0);
    // Only a recorded rack reaches the belt and releases its reservation. The key is cleared
    // below, so a repeated event adds no second rack, while the crane returns to state 0 either
    // way.
    if (DataMgr::GetInt(CompleteKey(), 0) > 0)
        if (yanshui2* belt = yanshui.get()) {
            belt->shengcheng();
            belt->PrepareReduce(1);
        }
    zhuangtai = 0;
    time = 0.0f;
    target = {};
    DataMgr::SetInt(CompleteKey(), 0);
    StopSound();
}

// Checks that the last needRack open slots are empty: with 6 slots and needRack 2 it looks at
// indexes 5 and 4. Lower fills from index 0, so these fill last. A request of zero or above the
// slot count gives false.
bool diaoji::IsSoakingNeedFullRack(int needRack) {
    const int slots = Slots();
    if (needRack <= 0 || slots < needRack) return false;
    for (int i = slots - 1; i >= slots - needRack; --i) {
        const yanshui1* slot = Slot(static_cast<std::size_t>(i));
        if (slot && slot->HoldsRack()) return false;
    }
    return true;
}

// Holders whose zhishi object is inactive are left out of the sum, the same test Choose and Fetch
// use.
int diaoji::CurStorageFullRacks() const {
    int sum = 0;
    for (std::size_t i = 0; i < builds1.size(); ++i)
        if (const ::yanshui* holder = Holder(i); holder && Shown(holder->zhishi))
            sum += holder->GetShowRack();
    return sum;
}

// Reads the save keys, so a restored load still waiting for room is counted too. The full count
// wins over the complete one; the two are not added.
int diaoji::CurTakeRack() const {
    const int full = DataMgr::GetInt(FullKey(), 0);
    const int complete = DataMgr::GetInt(CompleteKey(), 0);
    if (full > 0 && complete > 0) eng::Log::Error("数据校验时，浸泡池机械臂保留数据出错！！");
    if (full > 0) return full;
    return std::max(0, complete);
}

// Answers from the kaiguan flags the polls last wrote, not from the live holders and slots, so the
// result can lag behind them by a poll.
bool diaoji::IsNeedFullRack() {
    if (!isActiveAndEnabled()) return false;
    bool slotEmpty = false;
    for (int i = 0; i < Slots(); ++i)
        if (!builds2[static_cast<std::size_t>(i)].kaiguan) slotEmpty = true;
    bool holderShows = false;
    for (const BuildId& entry : builds1)
        if (entry.kaiguan) holderShows = true;
    return slotEmpty && !holderShows;
}

void diaoji2::Awake() {
    // The event name must match the one stored in the animation clips exactly, odd spelling
    // included; its integer parameter selects the step.
    OnAnimationEvent("AniSetp", [this](const eng::AnimationEvent& event) { AniSetp(event.intParameter); });
}

void diaoji2::AniSetp(int Step) {
    diaoji* crane = m_Crane.get();
    if (!crane) return;
    switch (Step) {
        case 1:
            crane->TakeStep_1();
            break;
        case 2:
            crane->TakeStep_2();
            break;
        case 3:
            crane->TakeStep_3();
            break;
        case 4:
            crane->TakeStep_4();
            break;
        default:
            break;
    }
}

void diaoji3::Update() {
    const eng::Transform* follow = diaoji.get();
    if (!follow) return;
    eng::Vector3 at = transform()->position();
    // Only z is copied; x and y keep this object's own values.
    at.z = follow->position().z;
    transform()->SetPosition(at);
}
