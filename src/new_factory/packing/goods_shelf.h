#pragma once
// The New Factory's counted goods store and its general porter. The shelf counts what porters put down and
// take up at its two points and shows that many places, group by group; the pressing and packing
// buildings keep their goods on one. The goods porter carries whatever its building grants per trip, from
// a pick-up point to a drop point, for the pressing, packing and order buildings alike.
//
// The shelf count is not saved: each building sets it at initialisation. A put-down past the capacity is
// lost; the building that sends the porter checks the room (IsEmpty).

#include <any>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "new_factory/curd/route_porter.h"

namespace eng {
class Transform;
}  // namespace eng

class BuildingBase;

class GoodsShelf : public BaseBehavior {
public:
    eng::Ref<PathCell> putDownGoods;
    eng::Ref<PathCell> putUpGoods;
    // Every child of every group is one place.
    std::vector<eng::Ref<eng::Transform>> goodsGroups;
    int m_iColCount = 4;
    int m_iAddIndex = 0;
    int m_iMaxStorge = 0;
    int m_iCurStorge = 0;

    void InitValue(int storage);
    void AddGoods(const std::any& value);
    void ReduceGoods(const std::any& value);
    bool IsFull() const { return m_iCurStorge >= m_iMaxStorge; }
    bool IsEnough(int num) const { return m_iCurStorge >= num; }
    // Room for `num`.
    bool IsEmpty(int num) const { return m_iMaxStorge - m_iCurStorge >= num; }

private:
    void UpdateShow();
};

class GoodsPorter : public RoutePorter {
public:
    eng::Ref<BuildingBase> building;

    GoodsPorter() { m_iCarryCount = 1; }
    void InitValue(BuildingBase* owner, int tag);

protected:
    bool AskTrip() override;
    float FirstPollSeconds() const override { return 0.0f; }
    bool SkipFirstCellFromHome() const override { return false; }
    float AfterHandOverSeconds() const override { return 0.5f; }
    void ShowHandsForTrip() override;
};
