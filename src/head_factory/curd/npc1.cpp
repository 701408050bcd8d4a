/*
 * Moves a porter between a press and its rack group, one lump at a time. `Update` chooses the step
 * afresh each frame: `banyun` means the hands are free to pick up, `m_iCarry` that a lump is held,
 * and an empty `target2` that no put-down place is chosen yet. Picking up and putting down share
 * the counter `time`, so each sets it back to zero when its wait is over. `Take` and the put-down
 * both save the carry count at once, and `Start` reads it back to resume a delivery.
 */
#include "head_factory/curd/npc1.h"

#include <algorithm>

#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/curd/milk_lump_racks.h"
#include "head_factory/curd/moju.h"
#include "head_factory/walk_straight.h"
#include "head_factory_screens/jiasu.h"

std::string npc1::SaveTag() const {
    return SaveTags::CarryLumpTag(gameObject()->name());
}

void npc1::Start() {
    if (eng::Animator* animator = an.get()) animatorSpeed = animator->speed();
    if (!putDownPoint) {
        eng::GameObject* point = eng::GameObject::Create(gameObject()->name() + "_PutDownPoint");
        point->transform()->SetParent(transform()->parent());
        putDownPoint = point;
    }
    // A porter holds one lump at most, so a saved 5 is read as 1 and a saved -2 as 0.
    m_iCarry = std::clamp(DataMgr::GetInt(SaveTag(), 0), 0, 1);
    if (m_iCarry > 0) {
        // The lump the porter held when the game was left.
        banyun = false;
        // Without this flag `Update` would return before its put-down step, and the restored lump
        // would stay in hand until the flag was set elsewhere.
        gongzuio = true;
        if (eng::GameObject* lump = zhishi.get()) lump->SetActive(true);
    }
}

MilkLumpRacks* npc1::Racks() const {
    ::moju* press = mj.get();
    return press ? press->LumpRacks(Line()) : nullptr;
}

float npc1::Ready() const {
    const ::shuju* hub = sj.get();
    if (!hub) return 0.0f;
    return Line() == 3 ? hub->moju3 : Line() == 2 ? hub->moju2 : hub->moju;
}

int npc1::LineLevel() const {
    const ::moju* press = mj.get();
    const auto slot = static_cast<std::size_t>(Line());
    return press && slot < press->niuLV.size() ? press->niuLV[slot] : 0;
}

void npc1::SetNpc(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("NPC", value);
}

void npc1::WalkTo(eng::Vector3 goal) {
    walk_straight::Step(transform(), goal, speed * eng::Time::deltaTime());
}

void npc1::SaveCarry() const {
    DataMgr::SetInt(SaveTag(), m_iCarry);
}

// Moves the helper object `putDownPoint` to the free place and points `target2` at it, so the
// cell's own transform stays untouched. On failure `target2` keeps its earlier value.
bool npc1::FindLoadPoint(MilkLumpRacks& racks) {
    PathCell* point = nullptr;
    if (!racks.TryGetLoadPoint(point) || !point) return false;
    curPutDownPoint = point;
    eng::GameObject* goal = putDownPoint.get();
    if (!goal) return false;
    eng::Vector3 at = point->transform()->position();
    // Only the height is replaced; x and z still come from the rack place.
    if (!zhishikuai2.empty())
        if (const eng::Transform* height = zhishikuai2.front().get()) at.y = height->position().y;
    goal->transform()->SetPosition(at);
    target2 = goal->transform();
    return true;
}

void npc1::Take() {
    // Closes the pick-up branch of `Update` until the timer after the put-down opens it again.
    banyun = false;
    if (eng::GameObject* lump = zhishi.get()) lump->SetActive(true);
    m_iCarry = 1;
    SaveCarry();
    if (::moju* press = mj.get()) press->TakeLump(Line());
}

void npc1::Update() {
    SetEmojiPostion();
    MilkLumpRacks* racks = Racks();
    if (!racks) return;
    // The search repeats every frame until a place is found. The bubble is changed only during
    // this search.
    if (!target2) {
        FindLoadPoint(*racks);
        if (racks->IsFull()) {
            if (Line() != 1 || !jiasu::Running()) ShowEmoji(EmojiType::needShelf);
        } else {
            HideEmoji();
        }
    }
    eng::Transform* self = transform();
    const float dt = eng::Time::deltaTime();
    // Only empty hands go to rest; a porter with a lump still delivers it when the press has
    // nothing more ready.
    if (Ready() <= 0.0f && banyun) {
        gongzuio = false;
        if (const eng::Transform* rest = target3.get()) {
            // Distances here are squared, and exactly 1.0 neither walks nor changes the animation.
            const float d = walk_straight::SqrDistance(self, rest->position());
            if (d > 1.0f) {
                WalkTo(rest->position());
                SetNpc(5);
            } else if (d < 1.0f) {
                SetNpc(0);
            }
        }
    }
    if (!gongzuio || !target2) return;

    if (banyun && !racks->IsFull()) {
        // Level 4 picks up at `target`, level 3 at `target4`.
        const eng::Transform* pick = (LineLevel() > 3 ? target : target4).get();
        if (pick) {
            const float d = walk_straight::SqrDistance(self, pick->position());
            if (d > 1.0f) {
                WalkTo(pick->position());
                SetNpc(1);
            } else if (d < 1.0f) {
                SetNpc(2);
                time += dt;
                if (time >= kPickSeconds) {
                    time = 0.0f;
                    if (Ready() > 0.0f) {
                        Take();
                        // The place is chosen again at pick-up, since the one found earlier may no
                        // longer be free.
                        FindLoadPoint(*racks);
                    }
                }
            }
        }
    }

    // There is no return after `Take`, so a fresh lump starts its walk in the same frame.
    if (m_iCarry <= 0) return;
    const eng::Transform* drop = target2.get();
    if (!drop) return;
    const float d = walk_straight::SqrDistance(self, drop->position());
    if (d > 1.0f) {
        SetNpc(3);
        WalkTo(drop->position());
        return;
    }
    if (!(d < 1.0f)) return;
    SetNpc(4);
    time += dt;
    if (time < kPutSeconds) return;
    SetNpc(0);
    // Cleared before the full check, so a porter turned away waits the whole 0.6 s again at the
    // next place.
    time = 0.0f;
    if (racks->IsFull()) {
        // The group filled on the way: the lump stays in hand until a place has room.
        target2 = nullptr;
        return;
    }
    if (eng::GameObject* lump = zhishi.get()) lump->SetActive(false);
    // Copied first, because the count is cleared and saved before the racks receive the lump.
    const int carried = m_iCarry;
    m_iCarry = 0;
    SaveCarry();
    racks->AddCheese(carried);
    if (racks->IsFull()) target2 = nullptr;
    // The callback runs 0.5 s later and checks the reference before using the porter. Until then
    // `banyun` is false and `m_iCarry` is 0, so neither the pick-up nor the put-down step runs.
    eng::Ref<npc1> ref(this);
    Timer::DelayTimer(this, kRecoverSeconds, [ref] {
        if (npc1* porter = ref.get()) {
            porter->SetNpc(0);
            porter->banyun = true;
        }
    });
}
