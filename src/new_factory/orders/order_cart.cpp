/*
 * Moves one order cart through a loop of four states: hidden in None, driving in, open at its bay,
 * driving out. Accepting an order starts DriveIn, which ends in LoadBoxCheese; completing it
 * starts DriveOut, which ends in UploadBoxCheese and frees the cart again. Both drives go through
 * StartMotion and share m_cMotion, so a new one replaces the old, while WaitToLoad runs beside
 * them and watches m_eCurWork. InitValue has to come first, since it supplies the order and the
 * routes.
 */
#include "new_factory/orders/order_cart.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/platform/random.h"
#include "engine/tween/dotween.h"
#include "head_factory/station_units.h"
#include "new_factory/curd/route_porter.h"

namespace {

constexpr const char* kOpen = "Open";
constexpr const char* kClose = "Close";
constexpr float kIdleAtBack = 0.2f;
constexpr float kBeforeClose = 0.2f;
constexpr float kClosing = 0.5f;

}  // namespace

void OrderCart::Awake() {
    if (!m_bIsInit) StartInit();
}

void OrderCart::InitValue(const PathCellList& start, const PathCellList& end, OrderBase* order) {
    if (!m_bIsInit) StartInit();
    startPoints = start;
    endPoints = end;
    eng::Transform* parent = transform()->parent();
    // Under the cart's own parent the three points stay put while the cart drives; as its children
    // they would move along with it and could not be reached.
    for (const eng::Ref<PathCell>& point : {orderPoint, leavePoint, backPoint})
        if (PathCell* live = point.get()) live->transform()->SetParent(parent);
    // Takes the z of the first drive-out point, so the leg from here to that point has no z
    // offset: leave z 3 and route z 8 gives 8.
    if (PathCell* leave = leavePoint.get(); leave && !end.empty() && end.front()) {
        eng::Vector3 at = leave->position();
        at.z = end.front()->position().z;
        leave->SetPosition(at);
    }
    if (PathCell* back = backPoint.get(); back && !start.empty() && start.back()) {
        eng::Vector3 at = back->position();
        at.z = start.back()->position().z;
        back->SetPosition(at);
    }
    m_cOrder = order;
    if (PathCell* bay = orderPoint.get())
        transform()->SetPosition(bay->position() - eng::Vector3::up * kFirstHideDepth);
}

// ---- the order ----

void OrderCart::AcceptOrder(bool accept, int cheese) {
    (void)cheese;
    // Remembered because AcceptStatus may complete the order and start the drive-out; a cart that
    // was already leaving beforehand must go on and queue its drive-in.
    const WorkStatus before = m_eCurWork;
    if (OrderBase* order = m_cOrder.get()) order->AcceptStatus();
    // A resumed order that is already full completes inside AcceptStatus: the cart then leaves instead.
    if (m_eCurWork == WorkStatus::ToUploadCheese && before != WorkStatus::ToUploadCheese) return;
    if (!accept) {
        StartToLoadBoxCheese();
        return;
    }
    if (m_eCurWork == WorkStatus::None || m_eCurWork == WorkStatus::ToUploadCheese) {
        m_bWaitToLoad = false;
        LoadBoxCheese();
    }
}

void OrderCart::CompleteOrder() {
    // A second completion must not restart a drive-out under way.
    if (m_eCurWork == WorkStatus::ToUploadCheese) return;
    m_eCurWork = WorkStatus::ToUploadCheese;
    curStatus = AStatus::Work;
    StartMotion(DriveOut());
}

int OrderCart::AddCheeseBox(int count) {
    OrderBase* order = m_cOrder.get();
    if (!order || !IsLoading() || count <= 0) return 0;
    // Five boxes brought for an order missing three gives 3; the other two stay with the caller,
    // which learns it from the return value.
    const int taken = std::clamp(count, 0, std::max(0, order->GetIncomplete()));
    if (taken <= 0) return 0;
    order->AddInOrderCheese(taken);
    ReportMission(MCType::CompletedCheese, taken);
    return taken;
}

bool OrderCart::IsNeedUse(int max, int& cur) {
    OrderBase* order = m_cOrder.get();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 3 missing, max 5 gives 3 and max 2 gives 2.
    cur = order ? std::clamp(order->GetIncomplete(), 0, std::max(0, max)) : 0;
    return cur > 0;
}

bool OrderCart::IsEmpty(int num) {
    OrderBase* order = m_cOrder.get();
    return order && order->GetIncomplete() >= num;
}

bool OrderCart::IsFull() {
    OrderBase* order = m_cOrder.get();
    return !order || order->GetCurOrderCheese() >= order->GetMaxOrderCheese();
}

// ---- the states ----

void OrderCart::StartToLoadBoxCheese() {
    if (m_eCurWork == WorkStatus::None) {
        BeginDriveIn();
    } else if (m_eCurWork == WorkStatus::ToUploadCheese && !m_bWaitToLoad) {
        m_bWaitToLoad = true;
        StartCoroutine(WaitToLoad());
    }
}

void OrderCart::BeginDriveIn() {
    m_eCurWork = WorkStatus::ToLoadCheese;
    curStatus = AStatus::Move;
    PlayAnimation(AName::Walk);
    StartMotion(DriveIn());
}

void OrderCart::LoadBoxCheese() {
    StopMotion();
    curStatus = AStatus::Work;
    m_eCurWork = WorkStatus::Loading;
    PlayAnimation(kOpen);
    if (PathCell* bay = orderPoint.get()) {
        transform()->SetPosition(bay->position());
        transform()->SetEulerAngles(bay->eulerAngles());
    }
}

void OrderCart::UploadBoxCheese() {
    PlayAnimation(AName::Idle);
    if (!endPoints.empty() && endPoints.back())
        transform()->SetPosition(endPoints.back()->position() - eng::Vector3::up * kHideDepth);
    curStatus = AStatus::Idle;
    m_eCurWork = WorkStatus::None;
}

// ---- motion ----

void OrderCart::StartMotion(eng::Routine motion) {
    StopMotion();
    m_cMotion = StartCoroutine(std::move(motion));
}

void OrderCart::StopMotion() {
    if (m_cMotion) StopCoroutine(m_cMotion);
    m_cMotion = {};
    eng::DOKill(transform());
}

void OrderCart::TurnTowards(eng::Vector3 target) {
    eng::DOKill(transform());
    DOLookAtXZ(target, nullptr);
}

eng::Routine OrderCart::DriveTo(eng::Vector3 target, bool turn, float fixedSpeed) {
    if (turn) TurnTowards(target);
    // 0: the speed of each frame, so that a speed-up reaches a cart under way.
    while (!WalkStepTowards(transform(), target, fixedSpeed > 0.0f ? fixedSpeed : moveSpeed))
        co_await eng::NextFrame();
}

eng::Routine OrderCart::DriveIn() {
    if (!startPoints.empty() && startPoints.front()) transform()->SetPosition(startPoints.front()->position());
    co_await eng::WaitSeconds(eng::Random::Range(0.0f, 1.0f));
    for (const eng::Ref<PathCell>& point : startPoints)
        if (PathCell* live = point.get()) co_await DriveTo(live->position(), true);
    if (PathCell* back = backPoint.get()) co_await DriveTo(back->position(), true);
    PlayAnimation(AName::Idle);
    co_await eng::WaitSeconds(kIdleAtBack);
    PlayAnimation(AName::Walk);
    PathCell* bay = orderPoint.get();
    if (bay) {
        eng::DOKill(transform());
        // Runs beside the next leg: the cart swings to the bay's heading while it moves, and turn
        // = false keeps DriveTo from facing it towards its target.
        DORotate(bay->eulerAngles(), kTurnToBaySpeed);
    }
    if (PathCell* leave = leavePoint.get()) co_await DriveTo(leave->position(), false);
    if (bay) co_await DriveTo(bay->position(), false, kBackInSpeed * moveSpeed);
    // Cleared first, because LoadBoxCheese calls StopMotion, which would otherwise stop the very
    // routine running here.
    m_cMotion = {};
    LoadBoxCheese();
}

eng::Routine OrderCart::DriveOut() {
    co_await eng::WaitSeconds(kBeforeClose);
    PlayAnimation(kClose);
    co_await eng::WaitSeconds(kClosing);
    // A completion can cut a drive-in short anywhere on the route, so the exit is made to start
    // from the bay.
    if (PathCell* bay = orderPoint.get()) transform()->SetPosition(bay->position());
    PlayAnimation(AName::Walk);
    if (PathCell* leave = leavePoint.get()) co_await DriveTo(leave->position(), true);
    for (const eng::Ref<PathCell>& point : endPoints)
        if (PathCell* live = point.get()) co_await DriveTo(live->position(), true);
    m_cMotion = {};
    UploadBoxCheese();
}

eng::Routine OrderCart::WaitToLoad() {
    while (m_eCurWork != WorkStatus::None) co_await eng::NextFrame();
    // The extra frame leaves room for another accept to claim the cart; the state is checked again
    // for that reason.
    co_await eng::NextFrame();
    m_bWaitToLoad = false;
    if (m_eCurWork == WorkStatus::None) BeginDriveIn();
}
