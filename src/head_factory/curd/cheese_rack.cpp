/*
 * Keeps the lump count of one rack place and matches the visible lump models to it. AddCheese and
 * RemoveCheese clamp the count, redraw through UpdateShow and return the remainder. The unlock
 * flag is stored apart from the object's active state, and the two together decide whether the
 * place is usable or needs a rack.
 */
#include "head_factory/curd/cheese_rack.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "economy/main_mgr.h"
#include "engine/core/core.h"

namespace {

// Counts summed wide, so that an extreme count clamps instead of wrapping.
int Clamped(std::int64_t value, std::int64_t low, std::int64_t high) {
    // std::clamp requires low <= high, so an upper bound below low is raised to it.
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

}  // namespace

void CheeseRack::Unlock() {
    UnlockStatus(true);
    MainMgr::ShowUnlockSmokeFx(transform(), eng::Vector3::zero, eng::Vector3::zero, eng::Vector3::one);
}

void CheeseRack::UnlockStatus(bool isUnlock) {
    gameObject()->SetActive(isUnlock);
    m_bIsUnlock = isUnlock;
}

int CheeseRack::AddCheese(int count) {
    // With 1 lump of 2, adding 3 sums to 4: 2 are stored and 2 returned.
    const std::int64_t sum = std::int64_t{m_iCurStorage} + count;
    m_iCurStorage = Clamped(sum, INT32_MIN, m_iMaxStorage);
    UpdateShow();
    return Clamped(sum - m_iMaxStorage, 0, INT32_MAX);
}

int CheeseRack::RemoveCheese(int count) {
    // With 1 lump, removing 3 leaves -2: 0 is stored and 2 returned.
    const std::int64_t rest = std::int64_t{m_iCurStorage} - count;
    m_iCurStorage = Clamped(rest, 0, INT32_MAX);
    UpdateShow();
    return Clamped(-rest, 0, INT32_MAX);
}

void CheeseRack::SetFull() {
    m_iCurStorage = m_iMaxStorage;
    UpdateShow();
}

void CheeseRack::SetEmpty() {
    m_iCurStorage = 0;
    UpdateShow();
}

void CheeseRack::UpdateShow() {
    for (const eng::Ref<eng::Transform>& holder : lstShowCheese) {
        const eng::Transform* lumps = holder.get();
        if (!lumps) continue;
        for (std::size_t i = 0; i < lumps->childCount(); ++i)
            lumps->GetChild(i)->gameObject()->SetActive(static_cast<std::int64_t>(i) < m_iCurStorage);
    }
}

void CheeseRack::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

bool CheeseRack::IsCanUse() const {
    return m_bIsUnlock && gameObject()->activeSelf();
}

bool CheeseRack::IsNeedRack() const {
    return m_bIsUnlock && !gameObject()->activeSelf();
}
