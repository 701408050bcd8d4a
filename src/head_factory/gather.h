#pragma once
// Groups of scene objects switched on and off together (a pair of press moulds, the lumps on a press), the
// holder of such groups on a machine model, and the pair that names a carrier's target.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

class Gather {
public:
    std::vector<eng::Ref<eng::GameObject>> lstItems;
    // The state SetActives set last.
    bool itemActive = false;

    // Every object to `active`; with isShowFx, the unlock smoke plays on each object that turns on.
    void SetActives(bool active, bool isShowFx);
    // Object i is active exactly when (i < count) == active.
    void SetCountActive(int count, bool active);
};

class ItemsAcitive : public BaseBehavior {
public:
    // One group per pair of moulds the mould-count unit adds.
    std::vector<Gather> lstActiveGathers;
    // The lump objects.
    Gather lstItem01;
};

// A carrier's target (a building, tank or rack place) and a flag its user keeps (taken, holds a rack).
struct BuildId {
    eng::Ref<eng::Transform> build;
    bool kaiguan = false;
};
