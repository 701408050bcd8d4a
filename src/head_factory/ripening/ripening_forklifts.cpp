/*
 * Runs the two forklifts as state machines stepped by Update, with zhuangtai as the state. chace2
 * claims the conveyor end, loads, reserves a ripening shelf point and unloads there; chace1
 * reserves a load point, fills up and delivers to the packing shelf. Both move pieces through one
 * chain: a start method sets a busy flag, SlideFork places the fork, PieceSteps counts the pieces
 * and a follow-up picks the next state. Places are shared through flags, the end claim and isUsed
 * on a PathCell, so whoever takes one has to give it back.
 */
#include "head_factory/ripening/ripening_forklifts.h"

#include <algorithm>
#include <any>
#include <cstdint>

#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ledger/figure_board.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshui2.h"
#include "head_factory/packing/cheese_contain.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/ripening/ripening_figures.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "head_factory_screens/jiasu.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/ripen_shelf.h"

// ---- the conveyor end ----

bool SoakingConveyorEnd::IsEndClaimed() const {
    const yanshui2* belt = conveyor.get();
    return belt && belt->kaiguan2;
}

void SoakingConveyorEnd::SetEndClaimed(bool claimed) {
    if (yanshui2* belt = conveyor.get()) belt->kaiguan2 = claimed;
}

void SoakingConveyorEnd::SetLastGate(bool open) {
    if (yanshui2* belt = conveyor.get()) SetPoint(belt->weizhi, yanshui2::kEndGate, open);
}

int SoakingConveyorEnd::SoakedRacksOnConveyor() const {
    const soakingManager* books = soakingManager::Instance();
    if (!books) return 0;
    // Empty slots do not count: a list of rack, empty, rack gives 2.
    return static_cast<int>(std::count_if(books->soakingArea2.begin(), books->soakingArea2.end(),
                                          [](const eng::Ref<zhishiyidong>& rack) { return bool(rack); }));
}

void SoakingConveyorEnd::AddSeparateListener(const eng::Object* owner, std::function<void()> listener) {
    // Without a soakingManager at this moment nothing is registered, and chace2 asks only once, in
    // its Start.
    if (soakingManager* books = soakingManager::Instance())
        books->SeparateRackEvent.Add(owner, std::move(listener));
}

// ---- shared ----

void RipeningForkliftBase::Start() {
    // The callbacks read the members when they are called, so the board gets the current counts
    // and not those at Start.
    FigureBoard& board = FigureBoard::Current();
    board.Add(ripening_figures::kForks, {gameObject()->name()}, this,
              [this] { return FigureValue(std::int64_t{m_iCurCarry}); });
    board.Add(ripening_figures::kLoaded, {gameObject()->name()}, this,
              [this] { return FigureValue(piecesLoaded); });
    board.Add(ripening_figures::kUnloaded, {gameObject()->name()}, this,
              [this] { return FigureValue(piecesUnloaded); });
}

void RipeningForkliftBase::UpdateCarryCapacity(int rackCount) {
    m_iShowMaxRack = rackCount;
    m_iCurMaxRack = rackCount;
    lumpRacks.UpdateUnlock(rackCount, gameObject()->name() + "_");
}

// The speed is set again on every call, so a changed buff or tap factor takes effect while the
// forklift is already on its way.
void RipeningForkliftBase::DriveTo(const eng::Transform* place) {
    eng::NavMeshAgent* agent = nav.get();
    if (!agent || !place) return;
    agent->SetSpeed(speed * GetSpeedBuff() * clickSpeedAdd);
    agent->SetDestination(place->position());
}

// A null place counts as not reached, so callers may use the place after a true result without
// testing it again.
bool RipeningForkliftBase::Within(const eng::Transform* place, float d) const {
    return place && (place->position() - transform()->position()).sqrMagnitude() < d * d;
}

// The position snaps at once while the rotation only turns part of the way per call, so this has
// to run every frame to finish the turn.
void RipeningForkliftBase::ArrivalPose(const eng::Transform* place) {
    if (!place) return;
    eng::Transform* self = transform();
    self->SetPosition(place->position());
    self->SetRotation(
        eng::Quaternion::Slerp(self->rotation(), place->rotation(), angleSpeed * eng::Time::deltaTime()));
}

void RipeningForkliftBase::SetChe(int value) {
    if (eng::Animator* animator = an.get()) animator->SetInteger("che", value);
}

void RipeningForkliftBase::SlideFork(int place, float seconds, std::function<void()> then) {
    // The clamp keeps the index inside the three heights: place 5 uses height 2, place -1 uses
    // height 0.
    const std::size_t height = static_cast<std::size_t>(std::clamp(place, 0, 2));
    eng::Transform* fork = forkPoint.get();
    // With no fork the step still has to run, or the busy flag set by the caller would never be
    // cleared.
    if (!fork) {
        then();
        return;
    }
    eng::DOLocalMove(fork, lstCarryForkPos[height], seconds).SetLink(this).OnComplete(std::move(then));
}

// Moves one rack's worth of pieces, one every 0.3 s, then hands over to the follow-up of its
// direction. From 2 on the forks, a loading step ends at 4. The caller sets the busy flag
// beforehand; this routine clears it.
eng::Routine RipeningForkliftBase::PieceSteps(bool loading) {
    if (eng::Animator* animator = an.get()) animator->SetTrigger(loading ? "PutUp" : "PutDown");
    for (int i = 0; i < kPiecesPerRack; ++i) {
        co_await eng::WaitSeconds(kPieceSeconds);
        if (loading) {
            ++m_iCurCarry;
            ++piecesLoaded;
            lumpRacks.AddCheese(1);
            OnPieceLoaded();
        } else if (m_iCurCarry > 0) {
            // Never more pieces off the forks than are on them.
            --m_iCurCarry;
            ++piecesUnloaded;
            lumpRacks.RemoveCheese(1);
            OnPieceUnloaded();
        }
    }
    co_await eng::NextFrame();
    if (loading) {
        // Cleared before the follow-up, which may lead to the next step; the start methods refuse
        // while their flag is set.
        m_bIsInCarry = false;
        LoadFollowUp();
    } else {
        m_bIsUpload = false;
        UnloadFollowUp();
    }
}

// ---- chace2 ----

void chace2::Start() {
    RipeningForkliftBase::Start();
    if (RipeningConveyorEnd* end = yanshui.get()) {
        end->SetLastGate(false);
        end->AddSeparateListener(this, [this] { SeparateRack(); });
    }
}

// One touch stands for a whole rack: the first piece starts a step that counts two, and a piece
// arriving during that step is removed but starts nothing, since StartCarry sees m_bIsInCarry.
void chace2::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* piece = other->gameObject();
    // A piece already taken by the other forklift in this step is not taken twice; the conveyor's soaked
    // racks carry the same tag.
    if (!piece->CompareTag(kPieceTag) || !piece->activeSelf() || piece->GetComponent<zhishiyidong>()) return;
    piece->SetActive(false);
    eng::Destroy(piece);
    StartCarry();
}

void chace2::StartCarry() {
    if (m_bIsInCarry) return;
    m_bIsInCarry = true;
    SlideFork(lumpRacks.GetCurStorageRackTag(), 0.2f, [this] { StartCoroutine(PieceSteps(true)); });
}

void chace2::StartUpLoad() {
    if (m_bIsUpload) return;
    // With nothing to unload the follow-up runs directly; otherwise the state would stay at 4 with
    // no target and the forklift would stand still.
    if (m_iCurCarry <= 0) {
        UnloadFollowUp();
        return;
    }
    m_bIsUpload = true;
    SlideFork(lumpRacks.GetCurFullRackTag(), 0.1f, [this] { StartCoroutine(PieceSteps(false)); });
}

void chace2::OnPieceUnloaded() {
    if (PathCell* point = upLoadPoint.get()) point->InvokeEvent(std::any(1));
}

// Below the trip size it simply returns, and the next piece to touch the forklift starts another
// step. At the full size it stops listening for separated racks and goes looking for a shelf. The
// 1.8 s head start leaves 0.2 s of the 2 s delay in FindingShelf.
void chace2::LoadFollowUp() {
    if (m_iCurCarry < m_iCurMaxCarry) return;
    m_bIsCarryStatus = false;
    gongzuio = true;
    time = 1.8f;
    zhuangtai = 2;
}

void chace2::FreePoint() {
    if (PathCell* point = upLoadPoint.get()) point->isUsed = false;
}

// Three outcomes: empty forks end the trip, a shelf with room gets the next rack at once, and a
// full shelf sends the rest to another point. In the last case time starts at 1.5, so 0.5 s of the
// delay remains.
void chace2::UnloadFollowUp() {
    if (m_iCurCarry <= 0) {
        time = 0.0f;
        target2 = nullptr;
        const RipeningConveyorEnd* end = yanshui.get();
        // If the end is claimed at this moment the forklift goes straight to the waiting place
        // instead of the loading place.
        zhuangtai = end && end->IsEndClaimed() ? 5 : 1;
        FreePoint();
        return;
    }
    PathCell* point = upLoadPoint.get();
    const RipenShelf* shelf = point ? point->GetComponentInParent<RipenShelf>() : nullptr;
    if (shelf && shelf->IsCanStorge()) {
        // The fork stays where it is.
        m_bIsUpload = true;
        StartCoroutine(PieceSteps(false));
        return;
    }
    FreePoint();
    upLoadPoint = nullptr;
    time = 1.5f;
    zhuangtai = 2;
}

void chace2::SeparateRack() {
    if (!m_bIsCarryStatus) return;
    ++m_iCurRack;
    RipeningConveyorEnd* end = yanshui.get();
    if (!end) return;
    if (m_iCurRack < m_iCurMaxRack) {
        // The delayed call holds a Ref and looks it up again, since the conveyor end may be gone
        // when the 0.3 s are over.
        eng::Ref<RipeningConveyorEnd> gate(end);
        Timer::DelayTimer(this, 0.3f, [gate] {
            if (RipeningConveyorEnd* e = gate.get()) e->SetLastGate(true);
        });
    } else {
        end->SetLastGate(false);
    }
}

void chace2::Update() {
    SetEmojiPostion();
    switch (zhuangtai) {
        case 1:
            Loading();
            break;
        case 2:
            FindingShelf();
            break;
        case 4:
            ToShelf();
            break;
        case 5:
            Waiting();
            break;
        default:
            break;
    }
}

// Claims the end before driving there, so a second forklift turns to state 5 while this one is
// still on its way. It stays in this state until LoadFollowUp finds the forks full.
void chace2::Loading() {
    RipeningConveyorEnd* end = yanshui.get();
    if (end && end->IsEndClaimed() && !holdsEnd) {
        zhuangtai = 5;
        return;
    }
    if (end) {
        end->SetEndClaimed(true);
        holdsEnd = true;
    }
    SetChe(0);
    DriveTo(target3.get());
    if (!Within(target3.get(), 1.0f)) return;
    ArrivalPose(target3.get());
    // True only on the first frame at the place; FindingShelf arms it again for the next trip.
    // Setting m_iCurMaxCarry to 0 makes the block below work out a new trip size.
    if (chuansongdai) {
        m_bIsCarryStatus = true;
        if (end) end->SetLastGate(true);
        chuansongdai = false;
        HideEmoji();
        nowtime2 = 0.0f;
        m_iCurMaxCarry = 0;
    } else if (!jiasu::Running()) {
        nowtime2 += eng::Time::deltaTime();
        if (nowtime2 >= maxtime) ShowEmoji(EmojiType::frivolous);
    }
    // The trip is the smaller of the soaked racks on the conveyor and the carry size: 3 racks and
    // a size of 2 give 2 racks, or 4 pieces. With no rack there the result is 0 and it is worked
    // out again next frame.
    if (m_iCurMaxCarry == 0) {
        const int onConveyor = end ? end->SoakedRacksOnConveyor() : 0;
        const int most = m_iShowMaxRack <= 0 ? 1 : m_iShowMaxRack;
        m_iCurMaxRack = std::min(onConveyor, most);
        m_iCurMaxCarry = kPiecesPerRack * m_iCurMaxRack;
        m_iCurCarry = 0;
        m_iCurRack = 0;
    }
}

// Reserves a point with room for a rack, then waits for time to reach 2 s. While no point is found
// the timer stands still and the needShelf emoji appears after maxtime.
void chace2::FindingShelf() {
    nowtime2 = 0.0f;
    chuansongdai = true;
    if (!target2) {
        PathCell* point = nullptr;
        const MilkRipening* room = milkRipeningRoom.get();
        if (room && room->TryGetTruckUploadPoint(2, point) && point) {
            point->isUsed = true;
            upLoadPoint = point;
            target2 = point->transform();
            nowtime1 = 0.0f;
            HideEmoji();
        } else {
            nowtime1 += eng::Time::deltaTime();
            if (nowtime1 >= maxtime) ShowEmoji(EmojiType::needShelf);
        }
    }
    if (!target2) return;
    nowtime1 = 0.0f;
    time += eng::Time::deltaTime();
    if (time < 2.0f) return;
    time = 0.0f;
    zhuangtai = 4;
    // The claim is given up only now, with a shelf point reserved; until then the forklift still
    // stands at the loading place.
    if (RipeningConveyorEnd* end = yanshui.get()) end->SetEndClaimed(false);
    holdsEnd = false;
}

void chace2::ToShelf() {
    if (!target2) return;
    DriveTo(target2.get());
    if (!Within(target2.get(), 1.0f)) return;
    // Clearing the target makes the following frames return at the top, so the unloading starts
    // once; UnloadFollowUp then leaves state 4.
    target2 = nullptr;
    eng::DORotate(transform(), {0.0f, 180.0f, 0.0f}, 0.1f);
    StartUpLoad();
}

// Parks at target4 until the claim is free. Going to state 1 does not take the claim yet; if
// another forklift is quicker, Loading sends this one back here.
void chace2::Waiting() {
    SetChe(0);
    DriveTo(target4.get());
    if (Within(target4.get(), 1.0f)) ArrivalPose(target4.get());
    const RipeningConveyorEnd* end = yanshui.get();
    if (!end || !end->IsEndClaimed()) zhuangtai = 1;
}

// ---- chace1 ----

void chace1::Start() {
    RipeningForkliftBase::Start();
    FindShelf();
    // The idle place is moved to where the forklift starts, so Waiting brings it back there.
    if (eng::Transform* idle = target3.get()) idle->SetPosition(transform()->position());
    // A capacity the office has already applied from the saved level stays.
    if (!lumpRacks.isInit) UpdateCarryCapacity(2);
}

// Fills in only what is still empty, so Waiting can call it again while shelves is unset. A point
// without a PathCell gets one, because Delivering needs its isUsed flag to reserve the place.
void chace1::FindShelf() {
    if (!target2) {
        // The packing shelf's point, by the names the packing line gives them.
        eng::GameObject* shelf = eng::GameObject::Find("liushuixianHJ");
        if (eng::Transform* found = shelf ? shelf->transform()->Find(shelfPointName) : nullptr)
            target2 = found;
    }
    eng::Transform* point = target2.get();
    if (!point) return;
    shelves = point->gameObject()->GetComponentInParent<liushuixianHJ>();
    if (!m_cUploadPoint) {
        PathCell* cell = point->gameObject()->GetComponent<PathCell>();
        m_cUploadPoint = cell ? cell : point->gameObject()->AddComponent<PathCell>();
    }
}

// LoadFollowUp applies the enter mask for the delivery and UnloadFollowUp the leave mask once the
// forks are empty.
void chace1::SetMaskStatus(bool isEnter) {
    if (eng::NavMeshAgent* agent = nav.get())
        agent->SetAreaMask(static_cast<std::uint32_t>(isEnter ? m_iEnterMask : m_iLeaveMask));
}

bool chace1::PackingUnlocked() const {
    return DataMgr::GetInt(SaveTags::GetBUnlockTag(BAreaType::Packing, 101), 0) == 1;
}

void chace1::speeda() {
    int level = 0;
    const MainMgr* main = MainMgr::Instance();
    const ::shuju* hub = main ? main->data.get() : nullptr;
    if (const fenggan* drying = hub ? hub->fg.get() : nullptr; drying && drying->niuLV.size() > 4)
        level = drying->niuLV[4];
    const float buff = GetSpeedBuff();
    // At level 2 and buff 1 the turn speed is 3 and the agent speed 13 times the tap factor. The
    // agent speed lasts only until the next DriveTo.
    angleSpeed = buff * (static_cast<float>(level) * 0.5f + 2.0f);
    if (eng::NavMeshAgent* agent = nav.get())
        agent->SetSpeed(buff * (static_cast<float>(level) * 1.5f + 10.0f) * clickSpeedAdd);
}

void chace1::Update() {
    SetEmojiPostion();
    if (zhuangtai == 1) {
        Waiting();
    } else if (zhuangtai == 2) {
        if (banyun)
            Loading();
        else
            Delivering();
    }
}

// After a delivery it first drives out by way of target1. Then it takes a load point only if the
// packing shelf also has room for two pieces; otherwise it idles at target3 with nothing reserved.
void chace1::Waiting() {
    if (!PackingUnlocked()) return;
    if (!shelves) FindShelf();
    SetChe(0);
    if (m_eCurStatus == WorkStatus::ToLeave) {
        DriveTo(target1.get());
        if (Within(target1.get(), 0.5f)) m_eCurStatus = WorkStatus::ToLoad;
        return;
    }
    PathCell* point = nullptr;
    const MilkRipening* room = ripeningRoom.get();
    const liushuixianHJ* shelf = shelves.get();
    if (room && shelf && room->TryGetTruckLoadPoint(2, point) && point && shelf->CheeseCanPutIn(2)) {
        m_cLoadPoint = point;
        target = point->transform();
        point->isUsed = true;
        zhuangtai = 2;
        gongzuio = true;
        return;
    }
    DriveTo(target3.get());
    if (Within(target3.get(), 2.0f)) ArrivalPose(target3.get());
}

void chace1::Loading() {
    DriveTo(target.get());
    if (!Within(target.get(), 1.0f)) return;
    // A size other than 0 means a trip broken off at an emptied shelf, which goes on with its old
    // size and count. A new trip takes the smallest limit: 3 complete goods, a need of 5 (5 / 2 =
    // 2) and a carry size of 4 give 2 racks, so 4 pieces.
    if (m_iCurMaxCarry == 0) {
        const MilkRipening* room = ripeningRoom.get();
        const liushuixianHJ* shelf = shelves.get();
        const int a = room ? room->GetCurCompleteGoods(m_cLoadPoint.get()) : 0;
        const int b = std::max(1, shelf ? shelf->GetNeedCheese() / 2 : 0);
        const int most = m_iShowMaxRack <= 0 ? 1 : m_iShowMaxRack;
        m_iCurMaxRack = std::min(std::min(a, b), most);
        m_iCurMaxCarry = kPiecesPerRack * m_iCurMaxRack;
        m_iCurCarry = 0;
        m_iCurRack = 0;
    }
    // Called every frame at the point; the checks in StartLoad let a new step begin only when the
    // last has ended and pieces are still wanted.
    StartLoad();
}

void chace1::StartLoad() {
    if (m_bIsInCarry || m_iCurCarry >= m_iCurMaxCarry) return;
    m_bIsInCarry = true;
    SlideFork(lumpRacks.GetCurStorageRackTag(), 0.2f, [this] { StartCoroutine(PieceSteps(true)); });
}

void chace1::OnPieceLoaded() {
    if (PathCell* point = m_cLoadPoint.get()) point->InvokeEvent(std::any(1));
}

void chace1::FreeLoadPoint() {
    if (PathCell* point = m_cLoadPoint.get()) point->isUsed = false;
}

// A partly loaded forklift stays in state 2 while the shelf has ripe goods, and the next Loading
// call starts another step. If the shelf is empty, its point is released and Waiting looks for
// another.
void chace1::LoadFollowUp() {
    ++m_iCurRack;
    if (m_iCurCarry < m_iCurMaxCarry) {
        PathCell* point = m_cLoadPoint.get();
        const RipenShelf* shelf = point ? point->GetComponentInParent<RipenShelf>() : nullptr;
        if (!shelf || shelf->GetCurCompleteCount() == 0) {
            // The pieces stay on board and the count stays.
            FreeLoadPoint();
            zhuangtai = 1;
            banyun = true;
        }
        return;
    }
    banyun = false;
    time = 0.0f;
    FreeLoadPoint();
    m_eCurStatus = WorkStatus::ToUpload;
    SetMaskStatus(true);
}

// Stops near target0 until the upload point is free, reserves it, drives to target2 and starts
// unloading. Status None then keeps this method idle until the follow-up ends the trip or sets
// m_bWaitRoom.
void chace1::Delivering() {
    if (m_bWaitRoom) {
        // Waiting at the shelf until it has room for the next two.
        const liushuixianHJ* shelf = shelves.get();
        if (shelf && shelf->CheeseCanPutIn(2)) {
            m_bWaitRoom = false;
            StartUpLoad();
        }
        return;
    }
    if (m_eCurStatus == WorkStatus::ToUpload) {
        DriveTo(target0.get());
        if (Within(target0.get(), 0.5f))
            transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), target0->rotation(),
                                                            angleSpeed * eng::Time::deltaTime()));
        if (Within(target0.get(), 2.0f))
            if (PathCell* point = m_cUploadPoint.get(); point && !point->isUsed) {
                point->isUsed = true;
                m_eCurStatus = WorkStatus::Upload;
            }
    } else if (m_eCurStatus == WorkStatus::Upload) {
        DriveTo(target2.get());
        if (!Within(target2.get(), 2.0f)) return;
        m_eCurStatus = WorkStatus::None;
        eng::DORotate(transform(), eng::Vector3::zero, 0.6f);
        StartUpLoad();
    }
}

void chace1::StartUpLoad() {
    if (m_bIsUpload || m_iCurCarry <= 0) return;
    m_bIsUpload = true;
    SlideFork(lumpRacks.GetCurFullRackTag(), 0.2f, [this] { StartCoroutine(PieceSteps(false)); });
}

void chace1::OnPieceUnloaded() {
    if (liushuixianHJ* shelf = shelves.get()) shelf->CheeseAdd(1);
}

// Checks for room before every further rack. While it waits for room the upload point stays
// reserved, and only empty forks release it.
void chace1::UnloadFollowUp() {
    --m_iCurRack;
    if (m_iCurCarry > 0) {
        const liushuixianHJ* shelf = shelves.get();
        if (shelf && shelf->CheeseCanPutIn(2))
            StartUpLoad();
        else
            m_bWaitRoom = true;
        return;
    }
    banyun = true;
    time = 0.0f;
    zhuangtai = 1;
    // The 0 tells Loading to work out a new size for the next trip.
    m_iCurMaxCarry = 0;
    m_iCurCarry = 0;
    m_iCurMaxRack = 0;
    m_iCurRack = 0;
    m_eCurStatus = WorkStatus::ToLeave;
    if (PathCell* point = m_cUploadPoint.get()) point->isUsed = false;
    SetMaskStatus(false);
}
