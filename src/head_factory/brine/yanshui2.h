#pragma once
// The outfeed conveyor of the brine pools and the soaked racks that ride it. The cranes put soaked racks on
// its start; each rack heads for the next point of `weizhi` and passes a point only while it is open, closing
// the point behind it while it waits, so racks queue one per point. Point 6 is the end gate: a ripening
// forklift at the end opens it for each rack it wants, and a rack that passes it closes it again. The
// recycler's trigger lies between points 6 and 7 and takes each rack off there.
//
// A ripening forklift at the end of the conveyor:
//   conveyor->kaiguan2 = true;                        // claims the end while it loads
//   SetPoint(conveyor->weizhi, yanshui2::kEndGate, true);   // lets the next rack through
//   soakingManager::Instance()->soakingArea2.size();  // soaked racks on the conveyor
// and the recycler then sends two cheese pieces (objects tagged "zhishijia") to the end of its piece path.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "head_factory/visitors/shangdianluxian.h"

namespace eng {
class Transform;
}

class yanshui2 : public BaseBehavior {
public:
    // The gate a ripening forklift opens for each rack it wants.
    static constexpr int kEndGate = 6;
    // Near enough to a point to pass it (squared distance).
    static constexpr float kPassDistance = 0.5f;

    RoutePoints weizhi;
    float speed = 3.0f;
    bool isStart = true;
    // Claimed by the ripening forklift that stands at the end.
    bool kaiguan2 = false;
    // Places promised to cranes on their way with a soaked rack.
    int m_iPrepareRack = 0;
    eng::Template zhishijia;
    eng::Ref<eng::Transform> tran;

    // A soaked rack onto the start, registered with the bookkeeping.
    void shengcheng();
    void PrepareAddRack(int count) { m_iPrepareRack += count; }
    void PrepareReduce(int count);
    // Racks on the conveyor and promised ones below the bookkeeping's maximum.
    bool IsCanPutDown() const;
};

class zhishiyidong : public BaseBehavior {
public:
    eng::Ref<yanshui2> yanshui;
    // The point it heads for.
    int T = 0;

    void Update() override;
};
