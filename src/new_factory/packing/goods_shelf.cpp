/*
 * Keeps the count of a shelf's goods and asks for the trips of the porters that move them. Path
 * events of the two shelf points change the count through AddGoods and ReduceGoods, and UpdateShow
 * turns it into visible pieces; the porter gets its load and paths from its building in AskTrip.
 */
#include "new_factory/packing/goods_shelf.h"

#include <algorithm>

#include "economy/building_base.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"

// ---- GoodsShelf ----

void GoodsShelf::InitValue(int storage) {
    for (const eng::Ref<eng::Transform>& group : goodsGroups)
        if (const eng::Transform* live = group.get()) m_iMaxStorge += static_cast<int>(live->childCount());
    m_iCurStorge = storage;
    if (PathCell* point = putDownGoods.get())
        point->AddPathEvent(this, [this](const std::any& v) { AddGoods(v); });
    if (PathCell* point = putUpGoods.get())
        point->AddPathEvent(this, [this](const std::any& v) { ReduceGoods(v); });
    UpdateShow();
}

void GoodsShelf::AddGoods(const std::any& value) {
    const int* goods = std::any_cast<int>(&value);
    if (!goods) return;
    // Anything above capacity is dropped: 10 of 12 plus 4 gives 12.
    m_iCurStorge = std::clamp(m_iCurStorge + *goods, 0, std::max(m_iMaxStorge, 0));
    // With 4 columns, 9 pieces give index 1; the check avoids a modulo by zero.
    m_iAddIndex = m_iColCount > 0 ? m_iCurStorge % m_iColCount : 0;
    UpdateShow();
}

void GoodsShelf::ReduceGoods(const std::any& value) {
    const int* goods = std::any_cast<int>(&value);
    if (!goods) return;
    if (m_iCurStorge < *goods) eng::Log::Error("数据有问题！！");
    m_iCurStorge = std::clamp(m_iCurStorge - *goods, 0, std::max(m_iMaxStorge, 0));
    UpdateShow();
}

void GoodsShelf::UpdateShow() {
    int shown = 0;
    for (const eng::Ref<eng::Transform>& group : goodsGroups) {
        eng::Transform* live = group.get();
        if (!live) continue;
        // The counter runs on across groups, so an earlier group fills up before the next shows a
        // piece.
        for (std::size_t i = 0; i < live->childCount(); ++i)
            live->GetChild(i)->gameObject()->SetActive(shown++ < m_iCurStorge);
    }
}

// ---- GoodsPorter ----

void GoodsPorter::InitValue(BuildingBase* owner, int tag) {
    InitPorter(tag);
    building = owner;
    StartIdle();
}

// The building writes the load and both paths straight into the porter's fields.
bool GoodsPorter::AskTrip() {
    BuildingBase* owner = building.get();
    return owner &&
           owner->TryGetPorterWorkPath(m_iTag, m_iCarryCount, m_iCurCarry, lstPutUpPath, lstPutDownPath);
}

void GoodsPorter::ShowHandsForTrip() {
    eng::GameObject* hands = handLumps.get();
    if (!hands) return;
    eng::Transform* pieces = hands->transform();
    for (std::size_t i = 0; i < pieces->childCount(); ++i)
        pieces->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < m_iCurCarry);
}
