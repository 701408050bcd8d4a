#pragma once
// The processing building's milk porters and case places. A porter asks the building for a trip, takes the
// lumps booked for it at the pool's put-up point and carries them through its exit point into the booked
// transport case. A case counts the lumps put in and shows them; the milk forklifts take a full case away
// and bring an empty one to the same place. TransportCase is the pressing area's plain case slot.
//
// Nothing of porters or cases is saved: after a restart every case is empty.

#include <any>
#include <cstdint>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "new_factory/curd/route_porter.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class MilkProcessing;

class MilkPorter : public RoutePorter {
public:
    eng::Ref<MilkProcessing> milkProcessing;

    void InitValue(MilkProcessing* processing, int tag);
    void Start() override;

protected:
    bool AskTrip() override;
    float FirstPollSeconds() const override { return 0.5f; }
    bool SkipFirstCellFromHome() const override { return true; }
    float AfterHandOverSeconds() const override { return 0.3f; }
};

class MilkTransportCase : public BaseBehavior {
public:
    eng::Ref<PathCell> porterPoint;
    eng::Ref<PathCell> truckPoint;
    eng::Ref<eng::GameObject> modle;
    eng::Ref<eng::Transform> lumpItems;
    int m_iMaxLump = 8;
    int m_iCurPrepare = 0;
    int m_iCurLump = 0;
    // Lumps that left in full cases with a forklift, since the scene started.
    std::int64_t m_lTakenAway = 0;

    void InitValue();
    void PutDonwLump(const std::any& value);
    void TruckArrive();
    bool IsFull() const { return m_iCurLump >= m_iMaxLump; }
    bool IsPrepareFull() const { return m_iCurPrepare >= m_iMaxLump; }
    void PutDonwPrepare(int value);
    // Places not yet booked.
    int FreePrepare() const { return m_iMaxLump - m_iCurPrepare; }
    bool HasCase() const;

private:
    void UpdateLumpShow();
};

class TransportCase : public BaseBehavior {
public:
    eng::Ref<PathCell> armPoint;
    eng::Ref<PathCell> truckPoint;
    eng::Ref<eng::GameObject> modle;

    void SetShow(bool show);
};
