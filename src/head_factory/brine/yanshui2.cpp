/*
 * Spawns soaked racks on the belt and moves them along its points. shengcheng creates a rack,
 * gives its mover the belt and registers it with soakingManager, whose soakingArea2 count
 * IsCanPutDown adds to the promised places. From then on the racks work through the shared open
 * flags of weizhi: a waiting rack closes the point behind it, and a rack moving on reopens it for
 * the next.
 */
#include "head_factory/brine/yanshui2.h"

#include <string>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "head_factory/brine/soaking_manager.h"

void yanshui2::shengcheng() {
    eng::Transform* parent = tran ? tran.get() : transform();
    eng::GameObject* rack = eng::Instantiate(zhishijia, parent);
    if (!rack) return;
    if (!weizhi.empty())
        if (eng::Transform* start = weizhi.front().weizhi.get())
            rack->transform()->SetPosition(start->position());
    zhishiyidong* mover = rack->GetComponent<zhishiyidong>();
    if (!mover) mover = rack->AddComponent<zhishiyidong>();
    mover->yanshui = this;
    mover->T = 0;
    if (soakingManager* books = soakingManager::Instance()) books->AddCompleteRack(rack);
}

void yanshui2::PrepareReduce(int count) {
    m_iPrepareRack -= count;
    if (m_iPrepareRack < 0) eng::Log::Error("传送带预备值出错！！" + std::to_string(m_iPrepareRack));
}

bool yanshui2::IsCanPutDown() const {
    const soakingManager* books = soakingManager::Instance();
    const int onBelt = books ? static_cast<int>(books->soakingArea2.size()) : 0;
    const int most = books ? books->RackMaxCount() : soakingManager::kRackMaxCount;
    // With 5 racks on the belt and 2 promised, a maximum of 8 still grants one more place.
    return onBelt + m_iPrepareRack < most;
}

void zhishiyidong::Update() {
    yanshui2* belt = yanshui.get();
    if (!belt || !belt->isStart) return;
    RoutePoints& points = belt->weizhi;
    // Past the last point there is nowhere to go; the recycler takes racks before that.
    if (T < 0 || static_cast<std::size_t>(T) >= points.size()) return;
    const eng::Transform* goal = points[static_cast<std::size_t>(T)].weizhi.get();
    if (!goal) return;
    const eng::Vector3 p = goal->position();
    eng::Transform* self = transform();
    const eng::Vector3 r =
        eng::Vector3::MoveTowards(self->position(), p, belt->speed * eng::Time::deltaTime());
    self->SetPosition(r);
    if ((r - p).sqrMagnitude() < yanshui2::kPassDistance && PointOpen(points, T)) {
        if (T >= yanshui2::kEndGate) SetPoint(points, yanshui2::kEndGate, false);
        ++T;
        // T already names the next point here: passing point 3 makes T 4 and opens point 2 for the
        // rack behind.
        if (T >= 2) SetPoint(points, T - 2, true);
    } else if (!PointOpen(points, T) && T > 0) {
        SetPoint(points, T - 1, false);
    }
}
