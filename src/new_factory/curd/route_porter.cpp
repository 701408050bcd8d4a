/*
 * Drives a porter through trips with a polling coroutine and a per-frame walk along two routes.
 * Poll asks for a trip while the porter idles; StartWork reserves the hand-over cells; Update
 * walks cell by cell and, at the last one, turns the porter and lets a coroutine do the hand-over.
 * curStatus decides whether Update moves the porter and whether Poll may ask, while m_eWorkStatus
 * tells which leg is under way. After a drop the next trip is asked for on the spot, before any
 * walk home.
 */
#include "new_factory/curd/route_porter.h"

#include <any>

#include "engine/core/core.h"

namespace {

// Steps sent under this name: 0 idle, 1 walking to the pick-up, 2 taking, 3 walking to the drop, 4
// handing over.
constexpr const char* kWorkStep = "WorkStep";

}  // namespace

// A step that lands on the target still returns false; the next call reports the arrival. At speed
// 2 and a 0.02 s frame the step is 0.04, so a walker 0.03 away lands now and gets true one frame
// later. Without a walker the answer stays false.
bool WalkStepTowards(eng::Transform* walker, eng::Vector3 target, float speed) {
    if (!walker) return false;
    const eng::Vector3 at = walker->position();
    if (eng::Vector3::Distance(at, target) < RoutePorter::kArriveDistance) return true;
    walker->SetPosition(eng::Vector3::MoveTowards(at, target, speed * eng::Time::deltaTime()));
    return false;
}

void RoutePorter::InitPorter(int tag) {
    StartInit();
    m_iTag = tag;
    if (PathCell* home = startPoint.get()) {
        home->transform()->SetParent(transform()->parent());
        home->AddPathEvent(this, [this] { StartIdle(); });
    }
}

void RoutePorter::StartIdle() {
    if (eng::GameObject* hands = handLumps.get()) hands->SetActive(false);
    curStatus = AStatus::Idle;
    PlayAnimation(AName::Idle);
    PlayAnimationByInt(kWorkStep, 0);
}

void RoutePorter::UpdateSpeed(float speedMul, bool isUpgrade) {
    Actor::UpdateSpeed(speedMul, isUpgrade);
    if (isUpgrade) ShowUpgradeBoxFx(eng::Vector3::one);
}

void RoutePorter::PutUpLumps() {
    StartCoroutine(PutUpLumpsShow());
}

void RoutePorter::PutDownLumps() {
    StartCoroutine(PutDownLumpsShow());
}

void RoutePorter::OnEnable() {
    Actor::OnEnable();
    StartCoroutine(Poll());
}

eng::Routine RoutePorter::Poll() {
    if (FirstPollSeconds() > 0.0f) co_await eng::WaitSeconds(FirstPollSeconds());
    while (true) {
        // The Idle test comes first because TakeTrip clears both routes, which a running trip
        // still needs.
        if (curStatus == AStatus::Idle && TakeTrip()) {
            // A route A, B, C starts at B; a single cell stays, since the last one is the
            // hand-over point StartWork reserves.
            if (SkipFirstCellFromHome() && lstPutUpPath.size() > 1) lstPutUpPath.erase(lstPutUpPath.begin());
            StartWork();
        }
        co_await eng::WaitSeconds(kPollSeconds);
    }
}

bool RoutePorter::TakeTrip() {
    lstPutUpPath.clear();
    lstPutDownPath.clear();
    if (!AskTrip()) return false;
    // A route with a missing cell has no hand-over point to walk to; the building was asked for nothing.
    for (const PathCellList* route : {&lstPutUpPath, &lstPutDownPath}) {
        if (route->empty()) return false;
        for (const eng::Ref<PathCell>& cell : *route)
            if (!cell) return false;
    }
    return true;
}

void RoutePorter::StartWork() {
    curStatus = AStatus::Work;
    lstPutUpPath.back()->isUsed = true;
    lstPutDownPath.back()->isUsed = true;
    PlayAnimation(AName::Work);
    ShowHandsForTrip();
    StartToPutUpLumps();
}

void RoutePorter::StartToPutUpLumps() {
    m_iIndex = 0;
    m_eWorkStatus = PWork::ToPutUp;
    DOLookAtXZ(lstPutUpPath.front()->position(), nullptr);
    PlayAnimationByInt(kWorkStep, 1);
}

void RoutePorter::StartToPutDownLumps() {
    if (lstPutDownPath.empty()) {
        StartToIdle();
        return;
    }
    m_iIndex = 0;
    m_eWorkStatus = PWork::ToPutDown;
    DOLookAtXZ(lstPutDownPath.front()->position(), nullptr);
    PlayAnimationByInt(kWorkStep, 3);
}

void RoutePorter::StartToIdle() {
    m_iIndex = 0;
    if (PathCell* home = startPoint.get()) DOLookAt(home->position(), nullptr);
    // curStatus is still Work, so Update carries out this walk and Poll stays quiet until
    // StartIdle at home.
    m_eWorkStatus = PWork::ToIdle;
    PlayAnimation(AName::Walk);
}

const PathCellList& RoutePorter::CurrentRoute() const {
    return m_eWorkStatus == PWork::ToPutDown ? lstPutDownPath : lstPutUpPath;
}

PathCell* RoutePorter::CurrentCell() const {
    const PathCellList& route = CurrentRoute();
    return m_iIndex >= 0 && static_cast<std::size_t>(m_iIndex) < route.size()
               ? route[static_cast<std::size_t>(m_iIndex)].get()
               : nullptr;
}

void RoutePorter::Update() {
    if (curStatus != AStatus::Work) return;
    if (m_eWorkStatus == PWork::ToIdle) {
        PathCell* home = startPoint.get();
        if (!home || WalkStepTowards(transform(), home->position(), moveSpeed)) StartIdle();
        return;
    }
    // During Doing the hand-over coroutine is in charge and sets the next leg itself.
    if (m_eWorkStatus != PWork::ToPutUp && m_eWorkStatus != PWork::ToPutDown) return;
    PathCell* cell = CurrentCell();
    if (!cell) {
        StartToIdle();
        return;
    }
    if (!WalkStepTowards(transform(), cell->position(), moveSpeed)) return;
    const PathCellList& route = CurrentRoute();
    if (static_cast<std::size_t>(m_iIndex) + 1 < route.size()) {
        ++m_iIndex;
        if (PathCell* next = CurrentCell()) DOLookAtXZ(next->position(), nullptr);
        return;
    }
    // None stops Update from starting the turn again next frame and Poll from asking for a trip
    // meanwhile. m_eWorkStatus is kept, as CarryPrepare reads the direction from it.
    curStatus = AStatus::None;
    DORotate(cell->eulerAngles(), [this] { CarryPrepare(); });
}

void RoutePorter::CarryPrepare() {
    const bool down = m_eWorkStatus == PWork::ToPutDown;
    curStatus = AStatus::Work;
    m_eWorkStatus = PWork::Doing;
    if (down)
        PutDownLumps();
    else
        PutUpLumps();
}

eng::Routine RoutePorter::PutUpLumpsShow() {
    PlayAnimationByInt(kWorkStep, 2);
    co_await eng::WaitSeconds(kBeforeHandOverSeconds);
    if (eng::GameObject* hands = handLumps.get()) hands->SetActive(true);
    if (PathCell* cell = lstPutUpPath.empty() ? nullptr : lstPutUpPath.back().get()) {
        m_iInHands = m_iCurCarry;
        cell->InvokeEvent(std::any(m_iCurCarry));
        cell->isUsed = false;
    }
    co_await eng::WaitSeconds(AfterHandOverSeconds());
    StartToPutDownLumps();
}

eng::Routine RoutePorter::PutDownLumpsShow() {
    PlayAnimationByInt(kWorkStep, 4);
    // The model vanishes before the wait, but m_iInHands keeps the lumps until the event 0.2 s
    // later.
    if (eng::GameObject* hands = handLumps.get()) hands->SetActive(false);
    co_await eng::WaitSeconds(kBeforeHandOverSeconds);
    if (PathCell* cell = lstPutDownPath.empty() ? nullptr : lstPutDownPath.back().get()) {
        m_iInHands = 0;
        cell->InvokeEvent(std::any(m_iCurCarry));
        cell->isUsed = false;
    }
    co_await eng::WaitSeconds(AfterHandOverSeconds());
    FinishOnceWork();
}

void RoutePorter::FinishOnceWork() {
    // A trip granted here starts at the drop point, so its pick-up route keeps its first cell,
    // unlike one shortened in Poll.
    if (TakeTrip()) {
        StartWork();
        return;
    }
    StartToIdle();
}
