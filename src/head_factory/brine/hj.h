#pragma once
// An empty-rack shelf of the soaking area: three rack places. The empty-rack porter fills it, the soaking
// forklifts take racks from it back to the press, and the bookkeeping corrects the rack total through it.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "head_factory/curd/milk_lump_racks.h"

class HJ : public BaseBehavior {
public:
    static constexpr int kPlaces = 3;

    MilkLumpRacks lumpRacks;
    // Shown while the shelf holds a rack.
    eng::Ref<eng::GameObject> zhishijia;
    eng::Ref<eng::GameObject> zhishi;
    // Reserved by a soaking forklift as its pick-up shelf.
    bool kaiguana = false;

    // Three places with no racks under the prefix, then the saved counts. count is not used.
    void InitEmptyCount(int count, const std::string& prefix);
    int GetNullRack() const { return lumpRacks.GetNotRack(); }
    int GetShowRack() const { return lumpRacks.GetShowRack(); }
    // Each returns the rest: racks that found no place / racks that were not there.
    int AddEmptyRack(int count);
    int RemoveEmptyRack(int count);
    bool IsFull() const { return lumpRacks.m_iCurShowRack >= lumpRacks.m_iCurUnlockRack; }
    void kaiqi();
    void guanbi();

private:
    void ShowRack();
};
