/*
 * Drives a forklift that carries full racks from the press groups to the brine pools and empty
 * racks from the shelves back to the groups. Update runs one of three states in zhuangtai: 0 polls
 * for work, 1 is a full-rack trip and 2 an empty-rack trip. A trip has two stops, Target_Frist and
 * then Target_Second, and WorkAt keeps the clock at each. Starting a trip claims its load point
 * and its pool, belt or shelf through shared flags, so a trip that ends must give them back. The
 * load on the forks is saved at pickup and unloading.
 */
#include "head_factory/brine/chace.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/hj.h"
#include "head_factory/brine/liushuixian1.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/milk_lump_racks.h"
#include "head_factory/curd/moju.h"
#include "head_factory_screens/jiasu.h"

namespace {

// Transfer at 1 s of a stop, leave at 1.5 s; the forks work from 0.5 s on.
constexpr float kForksAt = 0.5f;
constexpr float kTransferAt = 1.0f;
constexpr float kLeaveAt = 1.5f;
constexpr int kRowOfSlots = 4;

::yanshui* HolderOf(const eng::Transform* at) {
    return at ? at->gameObject()->GetComponent<::yanshui>() : nullptr;
}

::yanshui* HolderOf(const eng::GameObject* go) {
    return go ? go->GetComponent<::yanshui>() : nullptr;
}

// Full racks that fit a press group's free places and lump room.
int FitFull(MilkLumpRacks& group, int count) {
    // Lump room for only part of a rack counts as none, as the division rounds down. Of 5 racks,
    // with 3 free places and lump room for 2, 2 are added and 3 returned.
    const int places = std::max(0, group.m_iCurUnlockRack - group.m_iCurShowRack);
    const int lumps = std::max(0, group.m_iMaxStorage - group.m_iCurStorage) / MilkLumpRacks::kLumpsPerRack;
    const int fit = std::min({count, places, lumps});
    if (fit > 0) group.AddFullRack(fit);
    return count - std::max(0, fit);
}

}  // namespace

// Shared by the forklifts: the empty racks each has promised to fetch but not yet lifted. The list
// lives as long as the program, so entries can outlast their scene.
std::vector<std::pair<eng::Ref<chace>, int>>& chace::dicPrepareCarryEmpty() {
    static std::vector<std::pair<eng::Ref<chace>, int>> promised;
    return promised;
}

void chace::SetPrepareCarryEmpty(int count) {
    auto& promised = dicPrepareCarryEmpty();
    // Forklifts of an earlier scene are gone: their handles read as absent.
    std::erase_if(promised, [](const auto& entry) { return !entry.first; });
    for (auto& [who, value] : promised)
        if (who.get() == this) {
            value = count;
            return;
        }
    promised.emplace_back(this, count);
}

// From the name, not from forkTruckTag: a forklift the office keeps switched off has not started, and its
// saved load still counts.
std::string chace::FullKey() const {
    return SaveTags::FullRackTag("fork_truck_" + gameObject()->name());
}

std::string chace::EmptyKey() const {
    return SaveTags::EmptyRackTag("fork_truck_" + gameObject()->name());
}

void chace::Start() {
    if (!agent) agent = GetComponent<eng::NavMeshAgent>();
    UpMask = kUpMask;
    DownMask = kDownMask;
    if (eng::GameObject* belt = builds3.get()) soaking02Belt = belt->GetComponent<liushuixian1>();
    lstRacks.clear();
    if (eng::Transform* forks = cheeseRacks.get()) {
        for (std::size_t i = 0; i < forks->childCount(); ++i)
            if (auto* rack = forks->GetChild(i)->gameObject()->GetComponent<CheeseRack>())
                lstRacks.emplace_back(rack);
        forks->gameObject()->SetActive(false);
    }
    // The load point hangs beside the forklift, not under it: as a child it would move along with
    // the forklift, which could then never reach it.
    eng::GameObject* point =
        eng::GameObject::Create(gameObject()->name() + "_CarLoadPoint", transform()->parent());
    loadPoint = point ? point->transform() : nullptr;
    forkTruckTag = "fork_truck_" + gameObject()->name();
    m_strProcessingTargetSave = std::string(kLegacyTargetKey) + "_" + forkTruckTag;
    SetPrepareCarryEmpty(0);
    // The saved load goes into press groups, pools and shelves, and nothing here ensures that
    // those have started yet, so it waits two frames.
    Timer::FrameTimer(this, 2, [this] { LoadArchive(); });
}

void chace::OnDestroy() {
    std::erase_if(dicPrepareCarryEmpty(),
                  [this](const auto& entry) { return !entry.first || entry.first.get() == this; });
}

int chace::CurAllPrepareCarryEmpty() const {
    int sum = 0;
    for (const auto& [who, count] : dicPrepareCarryEmpty())
        if (who && who.get() != this) sum += count;
    return sum;
}

void chace::SetMaxRackCarry(int count) {
    m_iMaxRack = count;
    UpdateCheeseRack();
}

void chace::UpdateCheeseRack() {
    for (std::size_t i = 0; i < lstRacks.size(); ++i) {
        CheeseRack* rack = lstRacks[i].get();
        if (!rack) continue;
        const int place = static_cast<int>(i);
        // The full count picks SetFull or SetEmpty, while m_iShowRack alone decides which places
        // are visible. Carrying 3 empty racks means 0 full and 3 shown: places 0 to 2 are visible
        // and empty.
        if (place < m_iCurFullRack) {
            rack->SetFull();
        } else {
            rack->SetEmpty();
        }
        rack->gameObject()->SetActive(place < m_iShowRack);
    }
}

void chace::ChangeNav(bool isUp) {
    if (eng::NavMeshAgent* nav = agent.get()) nav->SetAreaMask(isUp ? DownMask : UpMask);
}

// ---- the frame ----

void chace::Update() {
    if (eng::NavMeshAgent* nav = agent.get()) nav->SetSpeed(speed * GetSpeedBuff() * clickSpeedAdd);
    SetEmojiPostion();
    Stains();
    switch (zhuangtai) {
        case 1:
            GotoTarget_1();
            break;
        case 2:
            GotoTarget_2();
            break;
        default:
            IdlePoll();
            break;
    }
}

void chace::Stains() {
    int lying = 0;
    for (const eng::Ref<eng::GameObject>& stain : trash)
        if (stain && stain->activeInHierarchy()) ++lying;
    // Noted before the early return, so stains cleared away while jiasu runs still bring the joy
    // emoji afterwards.
    if (lying > 0) change = change1 = true;
    if (jiasu::Running()) return;
    if (lying > 0) {
        ShowEmoji(EmojiType::vomit);
    } else if (change && !greeting_) {
        change = false;
        // Holds off another greeting until the timer has hidden this one. A stain that appears
        // meanwhile shows its own emoji, which the timer hides and the next pass shows again.
        greeting_ = true;
        if (change1) {
            change1 = false;
            ShowEmoji(EmojiType::joy);
        }
        Timer::DelayTimer(this, 2.0f, [this] {
            HideEmoji();
            greeting_ = false;
        });
    }
}

void chace::IdlePoll() {
    eng::Transform* idle = IdlePlane.get();
    if (idle) {
        if (eng::NavMeshAgent* nav = agent.get(); nav && nav->isActiveAndEnabled())
            nav->SetDestination(idle->position());
        // InIdleOnce is set by a new trip, so the forklift is snapped onto its idle place once per
        // return. Doing it in every frame would keep restarting the turn.
        if (InIdleOnce &&
            (transform()->position() - idle->position()).sqrMagnitude() <= kStopReach * kStopReach) {
            InIdleOnce = false;
            if (eng::NavMeshAgent* nav = agent.get(); nav && nav->isActiveAndEnabled())
                nav->Warp(idle->position());
            transform()->SetPosition(idle->position());
            eng::DORotate(transform(), idle->rotation().eulerAngles(), 1.0f);
        }
    }
    NowFpsTime += eng::Time::deltaTime();
    if (NowFpsTime < kPoll) return;
    NowFpsTime = 0.0f;
    // A restored load comes before new work: a trip would overwrite the rack counts and the saved
    // load of what is still on the forks.
    if (pendingFull_ > 0 || pendingEmpty_ > 0) {
        PlaceRestoredLoad();
        if (pendingFull_ > 0 || pendingEmpty_ > 0) return;
    }
    if (!FindFullRackJob()) GetNull();
}

bool chace::WorkAt(eng::Transform* stop) {
    if (!stop) return false;
    if (eng::NavMeshAgent* nav = agent.get(); nav && nav->isActiveAndEnabled())
        nav->SetDestination(stop->position());
    eng::Transform* self = transform();
    if ((self->position() - stop->position()).magnitude() > kStopReach) return false;
    self->SetRotation(eng::Quaternion::Slerp(self->rotation(), stop->rotation(),
                                             std::min(1.0f, angleSpeed * eng::Time::deltaTime())));
    // Counts only within reach, so the trips can read it as time spent at the stop. Driving leaves
    // it unchanged.
    time += eng::Time::deltaTime();
    if (time >= kForksAt)
        if (eng::Animator* animator = an.get()) animator->SetInteger("che", 1);
    return true;
}

void chace::PlaceLoadPoint(PathCell* point) {
    eng::Transform* at = loadPoint.get();
    if (!at || !point) return;
    const eng::Vector3 p = point->transform()->position();
    const eng::Transform* holder = zhishiHJ.empty() ? nullptr : zhishiHJ.front().get();
    at->SetPosition({p.x, holder ? holder->position().y : p.y, p.z});
    if (holder) at->SetRotation(holder->rotation());
}

// ---- the job search ----

bool chace::FindFullRackJob() {
    // No claim is made until both ends of the trip are settled, so the early returns have nothing
    // to give back but the first target.
    moju* press = mj.get();
    if (!press) return false;
    PathCell* point = nullptr;
    MilkLumpRacks* group = nullptr;
    if (!press->TryGetCheeseRack(point, group) || !point || !group) return false;
    PlaceLoadPoint(point);
    Target_Frist = loadPoint;
    m_iCurNeedRack = 0;

    int room1 = 0;
    ::yanshui* pool1 = nullptr;
    // The type is written ::yanshui because a member of the same name, the trip's destination
    // number, hides it here. Holders that another trip has claimed add no room.
    for (const BuildId& entry : builds1) {
        ::yanshui* holder = HolderOf(entry.build.get());
        if (!holder || holder->kaiguanc || holder->GetNullRack() <= 0) continue;
        room1 += holder->GetNullRack();
        if (!pool1) pool1 = holder;
    }
    int room2 = 0;
    ::yanshui* pool2 = nullptr;
    liushuixian1* belt = soaking02Belt.get();
    const eng::GameObject* beltObject = builds3.get();
    // Pool 2 is loaded over the belt, so it counts only while the belt is active and no trip has
    // taken pointCanUse.
    if (beltObject && beltObject->activeInHierarchy() && belt && belt->pointCanUse) {
        const soakingManager* books = soakingManager::Instance();
        room2 = books ? books->CurSoaking2ConveyorBeltCount() : liushuixian1::SavedRacks();
        for (const eng::Ref<eng::GameObject>& entry : builds2) {
            ::yanshui* holder = HolderOf(entry.get());
            if (!holder || holder->GetNullRack() <= 0) continue;
            room2 += holder->GetNullRack();
            if (!pool2) pool2 = holder;
        }
    }
    if (room1 == 0 && room2 == 0) {
        Target_Frist = {};
        return false;
    }
    // The pool with more room gets the racks, pool 1 on a tie, unless the other one reports a
    // missing row; if both do, pool 1 gets them. With room for 6 and 2, the trip goes to pool 2
    // when only that lacks a row. With 3 and 5, it goes to pool 1 when that lacks one.
    yanshuichi* pools = sj ? sj->yanshui.get() : nullptr;
    bool toPool1 = false;
    bool secondTest = room1 < room2;
    if (!secondTest) {
        if (room2 > 0 && pools && pools->Soaking02NeedRack(kRowOfSlots)) {
            eng::Log::Info("浸泡池2 缺一行");
            secondTest = true;
        } else {
            toPool1 = true;
        }
    }
    if (secondTest) {
        if (room1 > 0 && pools && pools->Soaking01NeedRack(kRowOfSlots)) {
            eng::Log::Info("浸泡池1 缺一行");
            toPool1 = true;
        }
    }
    if (toPool1 && pool1) {
        pool1->kaiguanc = true;
        Target_Second = pool1->transform();
        yanshui = 1;
        m_iCurNeedRack = room1;
    } else {
        // Room that is only racks riding the belt is no place to unload.
        if (!pool2 || !belt) {
            // Returns true although no trip starts: nothing is claimed, zhuangtai stays 0, and
            // IdlePoll does not go on to look for empty racks in this poll.
            Target_Frist = {};
            return true;
        }
        pool2->kaiguanc = true;
        Target_Second = builds3->transform();
        yanshui = 2;
        m_iCurNeedRack = room2;
        belt->pointCanUse = false;
    }
    curLoadPoint = point;
    point->isUsed = true;
    curStorageTarget = group;
    zhuangtai = 1;
    InIdleOnce = true;
    time = 0.0f;
    transferred_ = false;
    return true;
}

void chace::GetNull() {
    Target_Frist = {};
    Target_Second = {};
    moju* press = mj.get();
    PathCell* point = nullptr;
    MilkLumpRacks* group = nullptr;
    if (!press || !press->TryGetNeedRack(point, group) || !point || !group) {
        GoToIdle();
        return;
    }
    const int missing = group->GetNotRack();
    int wanted = std::min(missing, m_iMaxRack);
    if (missing < 0 || wanted <= 0) {
        eng::Log::Error("叉车搬运空架子数量检测有问题！！");
        wanted = 0;
    }
    // Starts below zero by what the other forklifts have promised. With a limit of 4, 2 promised
    // and shelves of 3 and 5, it goes -2, 1, 6 and stops. Claimed shelves still count, since the
    // pickup takes from the shelves in turn and not just from the one at the stop.
    int available = -CurAllPrepareCarryEmpty();
    HJ* first = nullptr;
    for (const eng::Ref<HJ>& entry : yanshuiHJ) {
        HJ* shelf = entry.get();
        if (!shelf) continue;
        available += shelf->GetShowRack();
        if (!first && shelf->GetShowRack() > 0 && !shelf->kaiguana) first = shelf;
        if (available >= m_iMaxRack) break;
    }
    if (!first) {
        GoToIdle();
        return;
    }
    first->kaiguana = true;
    Target_Frist = first->transform();
    m_iCurEmptyRack = std::min(wanted, std::clamp(available, 0, std::max(0, m_iMaxRack)));
    SetPrepareCarryEmpty(m_iCurEmptyRack);
    group->SetPrepareRack(transform(), m_iCurEmptyRack);
    curLoadPoint = point;
    point->isUsed = true;
    curStorageTarget = group;
    zhuangtai = 2;
    InIdleOnce = true;
    time = 0.0f;
    transferred_ = false;
    PlaceLoadPoint(point);
    Target_Second = loadPoint;
}

// Releases the load point, the group's entry and the promise to the other forklifts, but not a
// pool, belt or shelf: a pickup that ends with nothing gives those back before it calls this.
void chace::GoToIdle() {
    if (PathCell* point = curLoadPoint.get()) point->isUsed = false;
    curLoadPoint = {};
    // curStorageTarget is a plain pointer to a group obtained from the press, so it is used only
    // while the press handle is live.
    if (curStorageTarget && mj) curStorageTarget->ClearPrepare(transform());
    curStorageTarget = nullptr;
    Target_Frist = {};
    Target_Second = {};
    SetPrepareCarryEmpty(0);
    zhuangtai = 0;
}

void chace::ClearJob() {
    if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(false);
    if (eng::Animator* animator = an.get()) animator->SetInteger("che", 0);
    time = 0.0f;
    transferred_ = false;
}

// ---- the two jobs ----

eng::Transform* chace::CurrentStop() {
    // An empty first target means the second stop is next, which is how LeaveStop moves a trip on.
    // With neither left, the trip is dropped.
    eng::Transform* stop = Target_Frist ? Target_Frist.get() : Target_Second.get();
    if (!stop) GoToIdle();
    return stop;
}

void chace::LeaveStop(bool first) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("che", 0);
    time = 0.0f;
    transferred_ = false;
    if (first) {
        Target_Frist = {};
    } else {
        zhuangtai = 0;
        Target_Second = {};
    }
}

void chace::GotoTarget_1() {
    eng::Transform* stop = CurrentStop();
    if (!stop || !WorkAt(stop)) return;
    const bool first = static_cast<bool>(Target_Frist);
    // The clock passes 1 s about half a second before the forklift leaves; transferred_ keeps the
    // frames in between from moving racks again.
    if (time >= kTransferAt && !transferred_) {
        transferred_ = true;
        if (first && !m_bCarryFullRack) {
            if (PathCell* point = curLoadPoint.get()) point->isUsed = false;
            curLoadPoint = {};
            // With 6 full racks in the group, a limit of 4 and room for 3 at the pool, 3 are
            // taken. The lower bound of 1 lets a limit or need of 0 still move a rack.
            MilkLumpRacks* group = mj ? curStorageTarget : nullptr;
            // Only racks that are there: the other forklift may have loaded from the same group meanwhile.
            const int taken =
                group ? std::min({group->GetFullRack(), std::max(1, m_iMaxRack), std::max(1, m_iCurNeedRack)})
                      : 0;
            // The pool or belt claimed by the search is given back first; otherwise later searches
            // would keep passing it over.
            if (taken <= 0) {
                if (yanshui == 1) {
                    if (::yanshui* holder = HolderOf(Target_Second.get())) holder->kaiguanc = false;
                } else if (liushuixian1* belt = soaking02Belt.get()) {
                    belt->pointCanUse = true;
                }
                ClearJob();
                GoToIdle();
                return;
            }
            m_bCarryFullRack = true;
            if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(true);
            m_iCurFullRack = m_iShowRack = taken;
            DataMgr::SetInt(FullKey(), taken);
            // The group's tag is saved with the count so that LoadArchive can return the racks to
            // that group first.
            DataMgr::SetString(m_strProcessingTargetSave, group->lumpRacksTag);
            group->RemoveFullRack(taken);
            curStorageTarget = nullptr;
            UpdateCheeseRack();
        } else if (!first && (yanshui == 1 || yanshui == 2)) {
            if (yanshui == 1) {
                if (::yanshui* holder = HolderOf(Target_Second.get())) holder->kaiguanc = false;
                const int rest = FillPool1(m_iCurFullRack);
                if (rest > 0) {
                    // No place for the rest yet: it stays on the forks and the forklift tries again.
                    m_iCurFullRack = m_iShowRack = rest;
                    DataMgr::SetInt(FullKey(), rest);
                    UpdateCheeseRack();
                    // Back to 0.5 s with the transfer re-armed, so the next try comes half a
                    // second later; the return keeps the stop from being left with racks on the
                    // forks.
                    time = kForksAt;
                    transferred_ = false;
                    return;
                }
                // Neither 4 nor the belt's 3 passes the test for 1 or 2 above, so a finished
                // unloading cannot run twice.
                yanshui = 4;
            } else {
                if (liushuixian1* belt = soaking02Belt.get()) {
                    belt->shengcheng(m_iCurFullRack);
                    belt->pointCanUse = true;
                }
                yanshui = 3;
            }
            DataMgr::SetInt(FullKey(), 0);
            DataMgr::SetString(m_strProcessingTargetSave, "");
            m_bCarryFullRack = false;
            m_iShowRack = m_iCurFullRack = m_iCurNeedRack = 0;
            if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(false);
            UpdateCheeseRack();
        }
    }
    if (time >= kLeaveAt) LeaveStop(first);
}

void chace::GotoTarget_2() {
    eng::Transform* stop = CurrentStop();
    if (!stop || !WorkAt(stop)) return;
    const bool first = static_cast<bool>(Target_Frist);
    HJ* shelf = first ? stop->gameObject()->GetComponent<HJ>() : nullptr;
    if (time >= kTransferAt && !transferred_) {
        transferred_ = true;
        if (first && !m_bCarryEmptyRack) {
            m_bCarryEmptyRack = true;
            if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(true);
            m_iCurFullRack = 0;
            const int wanted = std::max(0, m_iCurEmptyRack);
            int taken = 0;
            for (const eng::Ref<HJ>& entry : yanshuiHJ) {
                if (taken >= wanted) break;
                HJ* from = entry.get();
                if (!from || from->GetShowRack() <= 0) continue;
                // RemoveEmptyRack returns what it could not give: for 4 wanted, a shelf that holds
                // 3 returns 1, taken becomes 3 and the next shelf is asked for 1.
                const int ask = wanted - taken;
                taken += ask - from->RemoveEmptyRack(ask);
            }
            // The racks have left the shelves, so keeping the promise would subtract them twice in
            // the other forklifts' count.
            SetPrepareCarryEmpty(0);
            if (taken < wanted) {
                if (curStorageTarget && mj) curStorageTarget->SetPrepareRack(transform(), taken);
                eng::Log::Error("叉车搬运空架子数量出错！！ " + std::to_string(wanted - taken));
            }
            m_iCurEmptyRack = m_iShowRack = taken;
            DataMgr::SetInt(EmptyKey(), taken);
            UpdateCheeseRack();
            if (taken == 0) {
                m_bCarryEmptyRack = false;
                if (shelf) shelf->kaiguana = false;
                ClearJob();
                GoToIdle();
                return;
            }
        } else if (!first && m_bCarryEmptyRack) {
            if (PathCell* point = curLoadPoint.get()) point->isUsed = false;
            curLoadPoint = {};
            int rest = m_iCurEmptyRack;
            if (MilkLumpRacks* group = mj ? curStorageTarget : nullptr) {
                // Withdrawn before the racks are added, so that the group does not hold them both
                // as coming and as there.
                group->ClearPrepare(transform());
                rest = group->AddEmptyRack(rest);
            }
            // A group that was filled meanwhile: the rest goes to the other groups, then back to the shelves.
            if (rest > 0)
                if (moju* press = mj.get())
                    for (int line = 1; line <= 3 && rest > 0; ++line)
                        if (press->LineLevel(line) > 0) rest = press->LumpRacks(line)->AddEmptyRack(rest);
            if (rest > 0) rest = FillShelves(rest);
            // curStorageTarget is still set, so the next try, half a second later, begins with the
            // same group and the smaller load. Of 4 racks, 1 placed there, 1 in another group and
            // 1 on a shelf leave 1.
            if (rest > 0) {
                m_iCurEmptyRack = m_iShowRack = rest;
                DataMgr::SetInt(EmptyKey(), rest);
                UpdateCheeseRack();
                time = kForksAt;
                transferred_ = false;
                return;
            }
            curStorageTarget = nullptr;
            if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(false);
            DataMgr::SetInt(EmptyKey(), 0);
            m_iCurEmptyRack = m_iShowRack = 0;
            m_bCarryEmptyRack = false;
            UpdateCheeseRack();
        }
    }
    if (time < kLeaveAt) return;
    // The shelf stays claimed until the forklift leaves, half a second after the racks were taken.
    if (first && shelf) shelf->kaiguana = false;
    LeaveStop(first);
}

int chace::FillPool1(int count) {
    // A negative count is treated as 0. AddFullRack returns what did not fit: 7 racks into holders
    // with room for 4 and 2 go 7, 3, 1, and 1 is returned.
    int rest = std::max(0, count);
    for (const BuildId& entry : builds1) {
        if (rest <= 0) break;
        if (::yanshui* holder = HolderOf(entry.build.get())) rest = holder->AddFullRack(rest);
    }
    return rest;
}

int chace::FillShelves(int count) {
    int rest = std::max(0, count);
    for (const eng::Ref<HJ>& entry : yanshuiHJ) {
        if (rest <= 0) break;
        if (HJ* shelf = entry.get(); shelf && shelf->GetNullRack() > 0) rest = shelf->AddEmptyRack(rest);
    }
    return rest;
}

// ---- restore and the rack check ----

void chace::LoadArchive() {
    const int full = std::max(0, DataMgr::GetInt(FullKey(), 0));
    const int empty = std::max(0, DataMgr::GetInt(EmptyKey(), 0));
    // Both counts are kept as pending; PlaceRestoredLoad works them down, and IdlePoll repeats it
    // until they reach 0.
    pendingFull_ = full;
    pendingEmpty_ = empty;
    pendingTag_.clear();
    if (full > 0) {
        pendingTag_ = DataMgr::GetString(m_strProcessingTargetSave, "");
        if (pendingTag_.empty()) {
            // A save of the one shared key: the first forklift to find it takes it.
            pendingTag_ = DataMgr::GetString(kLegacyTargetKey, "");
            if (!pendingTag_.empty()) DataMgr::SetString(kLegacyTargetKey, "");
        }
        if (!pendingTag_.empty() && mj && !mj->GetLumpRacksByTag(pendingTag_))
            eng::Log::Error("没有找到对象 instance id " + pendingTag_);
    }
    PlaceRestoredLoad();
    if (full > 0 && pendingEmpty_ > 0) eng::Log::Error("叉车加载存档数据有问题，请检查！！");
}

void chace::PlaceRestoredLoad() {
    // Each place works on what the one before left over: of 4 racks, 1 into the saved group and 2
    // into pool 1 leave 1 for the press lines in use.
    if (pendingFull_ > 0) {
        if (MilkLumpRacks* group = mj && !pendingTag_.empty() ? mj->GetLumpRacksByTag(pendingTag_) : nullptr)
            pendingFull_ = FitFull(*group, pendingFull_);
        // Racks whose group is unknown or full go where they were heading.
        if (pendingFull_ > 0) pendingFull_ = FillPool1(pendingFull_);
        if (pendingFull_ > 0 && mj)
            for (int line = 1; line <= 3 && pendingFull_ > 0; ++line)
                if (mj->LineLevel(line) > 0) pendingFull_ = FitFull(*mj->LumpRacks(line), pendingFull_);
        // The tag is kept while full racks remain, since the next poll or the next start tries
        // that group again.
        if (pendingFull_ == 0) DataMgr::SetString(m_strProcessingTargetSave, "");
    }
    if (pendingEmpty_ > 0) pendingEmpty_ = FillShelves(pendingEmpty_);
    // What found no room stays on the forks, saved, until there is some.
    DataMgr::SetInt(FullKey(), pendingFull_);
    DataMgr::SetInt(EmptyKey(), pendingEmpty_);
    m_iCurFullRack = pendingFull_;
    m_iShowRack = pendingFull_ > 0 ? pendingFull_ : pendingEmpty_;
    if (eng::Transform* forks = cheeseRacks.get()) forks->gameObject()->SetActive(m_iShowRack > 0);
    UpdateCheeseRack();
}

int chace::GetCurShowRacks() {
    const int full = DataMgr::GetInt(FullKey(), 0);
    const int empty = DataMgr::GetInt(EmptyKey(), 0);
    if (full > 0 && empty > 0) eng::Log::Error("叉车存档数据有问题，请检查！！");
    // The saved count is the answer and the shown one just a cross-check: 3 saved and 2 shown logs
    // the difference and returns 3.
    const int result = full > 0 ? full : std::max(0, empty);
    if (result != m_iShowRack)
        eng::Log::Error(fmt::format("叉车存档数据和显示架子数量不一致，请检查！！data:{0},show:{1}", result,
                                    m_iShowRack));
    return result;
}

int chace::GetCurSoakingEmptyRacks() const {
    int sum = 0;
    for (const eng::Ref<HJ>& entry : yanshuiHJ)
        if (const HJ* shelf = entry.get()) sum += shelf->GetShowRack();
    return sum;
}

bool chace::AddSoakingEmptyRacks(int count) {
    // A false result undoes nothing: the racks that found a place stay there.
    const int rest = FillShelves(count);
    if (rest <= 0) return true;
    eng::Log::Error(fmt::format("架子矫正：浸泡区添加 {0} 个空架子，失败 {1} 个架子！！", count, rest));
    return false;
}

bool chace::ReduceSoakingEmptyRacks(int count) {
    int rest = std::max(0, count);
    // From the last shelf back, the reverse of the order in which FillShelves and the pickup go,
    // so the shelf filled last is emptied first.
    for (auto it = yanshuiHJ.rbegin(); it != yanshuiHJ.rend() && rest > 0; ++it)
        if (HJ* shelf = it->get(); shelf && shelf->GetShowRack() > 0) rest = shelf->RemoveEmptyRack(rest);
    if (rest <= 0) return true;
    eng::Log::Error(fmt::format("架子矫正：浸泡区移除 {0} 个空架子，失败 {1} 个架子！！", count, rest));
    return false;
}
