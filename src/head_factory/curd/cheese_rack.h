#pragma once
// One rack place of a curd rack store: a rack of two lumps when its object is active. A place is usable when
// it is unlocked and a rack stands there, and needs a rack when it is unlocked and empty of one.

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

class CheeseRack : public BaseBehavior {
public:
    // Transforms whose children are the lump models of the rack.
    std::vector<eng::Ref<eng::Transform>> lstShowCheese;
    int m_iCurStorage = 0;
    int m_iMaxStorage = 2;
    bool m_bIsUnlock = false;

    // Unlocked, with the unlock smoke at the rack.
    void Unlock();
    // The object shows and the place counts as unlocked exactly when isUnlock.
    void UnlockStatus(bool isUnlock);
    // Lumps up to the capacity; returns the part that did not fit.
    int AddCheese(int count);
    // Lumps down to 0; returns the part that was missing.
    int RemoveCheese(int count);
    void SetFull();
    void SetEmpty();
    // Lumps 0 without redrawing.
    void ClearCheese() { m_iCurStorage = 0; }
    // Child i of every lump holder shows exactly while i < lumps.
    void UpdateShow();
    // The rack stands there or not; the unlock flag stays.
    void SetActive(bool isActive);

    bool IsUnlock() const { return m_bIsUnlock; }
    bool IsEmpty() const { return m_iCurStorage == 0; }
    bool IsFull() const { return m_iCurStorage >= m_iMaxStorage; }
    bool IsCanUse() const;
    bool IsNeedRack() const;
};
