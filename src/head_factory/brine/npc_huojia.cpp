#include "head_factory/brine/npc_huojia.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/empty_rack.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/lianggan.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory_screens/jiasu.h"

namespace {

constexpr const char* kRackTag = "EmptyRack";

std::string EmptyCarryKey() {
    return SaveTags::EmptyRackTag(SaveTags::CarryNpc01Tag);
}

std::string FullCarryKey() {
    return SaveTags::FullRackTag(SaveTags::CarryNpc02Tag);
}

}  // namespace

// ---- walking ----

bool RackPorter::WalkTo(eng::Transform* goal, float walkSpeed, float reach) {
    if (!goal) return false;
    eng::Transform* self = transform();
    const eng::Vector3 at = self->position();
    const eng::Vector3 flat(goal->position().x, at.y, goal->position().z);
    if ((flat - at).sqrMagnitude() < reach) return true;
    self->SetRotation(eng::Quaternion::LookRotation(flat - at));
    self->SetPosition(eng::Vector3::MoveTowards(at, flat, walkSpeed * eng::Time::deltaTime()));
    return (flat - self->position()).sqrMagnitude() < reach;
}

void RackPorter::FaceRotationOf(const eng::Transform* goal) {
    if (!goal) return;
    transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), goal->rotation(),
                                                    std::min(1.0f, 5.0f * eng::Time::deltaTime())));
}

void RackPorter::SetPose(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", value);
}

bool RackPorter::SetDownAt(eng::Transform* goal, float walkSpeed) {
    if (!WalkTo(goal, walkSpeed, kHolderReach)) {
        SetPose(1);
        return false;
    }
    SetPose(2);
    FaceRotationOf(goal);
    time += eng::Time::deltaTime();
    if (time < kSetDown) return false;
    time = 0.0f;
    return true;
}

bool RackPorter::ReturnHome(float walkSpeed) {
    if (!WalkTo(target2.get(), walkSpeed, kHomeReach)) {
        SetPose(3);
        return false;
    }
    SetPose(4);
    time += eng::Time::deltaTime();
    if (time < kHomeRest) return false;
    time = 0.0f;
    gongzuio = false;
    banyun = true;
    if (const eng::Transform* home = target2.get()) {
        transform()->SetPosition(home->position());
        transform()->SetRotation(home->rotation());
    }
    return true;
}

void RackPorter::RememberAnimatorSpeed() {
    if (const eng::Animator* animator = an.get()) baseAnimatorSpeed_ = animator->speed();
}

void RackPorter::ScaleAnimator() {
    if (eng::Animator* animator = an.get()) animator->SetSpeed(baseAnimatorSpeed_ * GetSpeedBuff());
}

// ---- the empty-rack porter ----

void NPChuojia::Start() {
    RememberAnimatorSpeed();
    if (EmptyRackCheck* gate = emptyRackCheck.get()) {
        eng::Ref<NPChuojia> self(this);
        gate->IsPassEvent.Add([self] {
            const NPChuojia* porter = self.get();
            return porter && porter->IsCanPass();
        });
    }
    Timer::FrameTimer(this, 2, [this] { Restore(); });
}

void NPChuojia::Restore() {
    const int saved = std::max(0, DataMgr::GetInt(EmptyCarryKey(), 0));
    int rest = saved;
    for (const eng::Ref<::HJ>& entry : yanshuiHJ) {
        if (rest <= 0) break;
        if (::HJ* shelf = entry.get()) rest = shelf->AddEmptyRack(rest);
    }
    // What finds no room stays in hand, saved, and is carried off once a shelf frees.
    m_iCarryRackCount = rest;
    SaveCarried();
    ShowStack();
    restored_ = true;
}

int NPChuojia::FreePlaces(int stopAbove) const {
    int sum = 0;
    for (const eng::Ref<::HJ>& entry : yanshuiHJ) {
        if (const ::HJ* shelf = entry.get()) sum += shelf->GetNullRack();
        if (sum > stopAbove) break;
    }
    return sum;
}

::HJ* NPChuojia::FirstShelfWithRoom() const {
    for (const eng::Ref<::HJ>& entry : yanshuiHJ)
        if (::HJ* shelf = entry.get(); shelf && shelf->GetNullRack() > 0) return shelf;
    return nullptr;
}

bool NPChuojia::IsCanPass() const {
    if (gongzuio) return false;
    return FreePlaces(1 << 30) > m_iCarryRackCount;
}

void NPChuojia::SaveCarried() {
    DataMgr::SetInt(EmptyCarryKey(), m_iCarryRackCount);
}

void NPChuojia::ShowStack() {
    eng::GameObject* stack = HJ.get();
    if (!stack) return;
    stack->SetActive(m_iCarryRackCount > 0);
    eng::Transform* t = stack->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iCarryRackCount + 1);
}

bool NPChuojia::SetOff() {
    ::HJ* shelf = FirstShelfWithRoom();
    if (!shelf) return false;
    target = shelf->transform();
    gongzuio = true;
    banyun = true;
    zhuangtai = 2;
    time = 0.0f;
    return true;
}

void NPChuojia::OnTriggerStay(eng::Collider* other) {
    if (!other || gongzuio || !restored_) return;
    eng::GameObject* rack = other->gameObject();
    if (!rack->CompareTag(kRackTag) || rack->destroyRequested()) return;
    EmptyRack* empty = rack->GetComponent<EmptyRack>();
    lianggan* recycler = empty ? empty->emptyRackCtrl.get() : nullptr;
    if (!recycler) return;
    recycler->EmptyRackRecycle(rack);
    ++m_iCarryRackCount;
    SaveCarried();
    ShowStack();
    const int room = FreePlaces(2);
    if (m_iCarryRackCount >= kMostCarried || m_iCarryRackCount >= room || recycler->CurEmptyCount() <= 0)
        SetOff();
}

void NPChuojia::Emoji() {
    bool lying = false;
    int count = 0;
    for (const eng::Ref<eng::GameObject>& stain : trash)
        if (stain && stain->activeInHierarchy()) {
            lying = true;
            ++count;
        }
    change = lying;
    if (lying) change1 = true;
    if (jiasu::Running()) {
        HideEmoji();
        return;
    }
    if (lying) {
        cheesecout = std::max(cheesecout, count);
        ShowEmoji(EmojiType::vomit);
    } else if (change1 && cheesecout > 0) {
        change1 = false;
        cheesecout = 0;
        ShowEmoji(EmojiType::joy);
        Timer::DelayTimer(this, 2.0f, [this] { HideEmoji(); });
    }
}

void NPChuojia::Update() {
    const yanshuichi* pools = yanshui.get();
    const int level = pools && pools->niuLV.size() > 2 ? pools->niuLV[2] : 0;
    const ::shuju* hub = sj.get();
    speed = GetSpeedBuff() * (3.0f + 0.02f * static_cast<float>(level)) *
            static_cast<float>(hub ? hub->speed : 1);
    ScaleAnimator();
    SetEmojiPostion();
    Emoji();
    if (!gongzuio) {
        // Racks kept in hand from a restore or a full round of shelves leave once a shelf frees.
        if (restored_ && m_iCarryRackCount > 0) SetOff();
        return;
    }
    if (banyun) {
        if (!SetDownAt(target.get(), speed)) return;
        if (eng::GameObject* stack = HJ.get()) stack->SetActive(false);
        ::HJ* shelf = target ? target->gameObject()->GetComponent<::HJ>() : nullptr;
        int rest = m_iCarryRackCount;
        if (shelf) {
            if (eng::GameObject* model = shelf->zhishijia.get()) model->SetActive(true);
            rest = shelf->AddEmptyRack(rest);
        }
        for (const eng::Ref<::HJ>& entry : yanshuiHJ) {
            if (rest <= 0) break;
            if (::HJ* other = entry.get()) rest = other->AddEmptyRack(rest);
        }
        m_iCarryRackCount = rest;
        SaveCarried();
        ShowStack();
        banyun = false;
        return;
    }
    if (!ReturnHome(speed)) return;
    zhuangtai = 0;
    if (EmptyRackCheck* gate = emptyRackCheck.get()) gate->ClearPassLimit();
}

// ---- the pool-2 porter ----

void NPChuojia1::Start() {
    RememberAnimatorSpeed();
    if (EmptyRackCheck* gate = rackCheck.get()) {
        eng::Ref<NPChuojia1> self(this);
        gate->IsPassEvent.Add([self] {
            const NPChuojia1* porter = self.get();
            return porter && porter->IsCanPass();
        });
        gate->m_iPassMax = 1;
    }
    Timer::DelayTimer(this, kRestoreDelay, [this] { Restore(); });
}

yanshui* NPChuojia1::HolderOf(std::size_t i) const {
    const eng::GameObject* go = i < builds1.size() ? builds1[i].get() : nullptr;
    return go ? go->GetComponent<yanshui>() : nullptr;
}

yanshui* NPChuojia1::FirstHolderWithRoom() const {
    for (std::size_t i = 0; i < builds1.size(); ++i)
        if (yanshui* holder = HolderOf(i); holder && holder->GetNullRack() > 0) return holder;
    return nullptr;
}

void NPChuojia1::SaveCarried() {
    DataMgr::SetInt(FullCarryKey(), m_iCurCarryCount);
}

void NPChuojia1::ShowHand() {
    if (eng::GameObject* load = HJ.get()) load->SetActive(m_iCurCarryCount > 0);
    if (eng::Transform* hand = handCheeseRacks.get())
        for (std::size_t i = 0; i < hand->childCount(); ++i)
            hand->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iCurCarryCount);
}

void NPChuojia1::Restore() {
    int rest = std::max(0, DataMgr::GetInt(FullCarryKey(), 0));
    for (std::size_t i = 0; i < builds1.size() && rest > 0; ++i)
        if (yanshui* holder = HolderOf(i)) rest = holder->AddFullRack(rest);
    // What finds no room stays in hand, saved, and is carried on as soon as a holder frees.
    m_iCurCarryCount += rest;
    SaveCarried();
    ShowHand();
    if (m_iCurCarryCount > 0) banyun = true;
    restored_ = true;
}

bool NPChuojia1::IsCanPass() const {
    return restored_ && m_iCurCarryCount <= 0 && FirstHolderWithRoom() != nullptr;
}

void NPChuojia1::OnTriggerStay(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* group = other->gameObject();
    if (!group->CompareTag(kRackTag) || group->destroyRequested() || !IsCanPass()) return;
    const std::string& name = group->name();
    const std::size_t split = name.find(';');
    if (split == std::string::npos) return;
    int slot = -1;
    int count = 0;
    const char* text = name.data();
    const auto first = std::from_chars(text, text + split, slot);
    const auto second = std::from_chars(text + split + 1, text + name.size(), count);
    if (first.ec != std::errc() || second.ec != std::errc() || slot < 0 || count <= 0) return;
    m_iCurCarryCount = count;
    SaveCarried();
    eng::Destroy(group);
    DataMgr::SetInt(SaveTags::Soaking2ConveyorBeltCount + "_" + std::to_string(slot), 0);
    ShowHand();
    banyun = true;
}

void NPChuojia1::Update() {
    ScaleAnimator();
    if (m_iCurCarryCount > 0 && banyun && !targetHolder_) {
        if (yanshui* holder = FirstHolderWithRoom()) {
            targetHolder_ = holder;
            target = holder->transform();
            gongzuio = true;
            time = 0.0f;
        }
    }
    if (!gongzuio) return;
    if (banyun) {
        if (!targetHolder_ || !SetDownAt(target.get(), kWalkSpeed)) return;
        int rest = m_iCurCarryCount;
        for (std::size_t i = 0; i < builds1.size() && rest > 0; ++i)
            if (yanshui* holder = HolderOf(i)) rest = holder->AddFullRack(rest);
        m_iCurCarryCount = rest;
        SaveCarried();
        ShowHand();
        if (rest > 0) {
            // The rest waits in hand for the next holder that frees.
            targetHolder_ = {};
            return;
        }
        banyun = false;
        if (yanshui* holder = targetHolder_.get()) holder->kaiguanc = false;
        targetHolder_ = {};
        if (EmptyRackCheck* gate = rackCheck.get()) gate->ClearPassLimit();
        return;
    }
    ReturnHome(kWalkSpeed);
}
