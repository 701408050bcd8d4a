/*
 * Connects the milk porter to its processing building and keeps the lump counts of the transport
 * case it fills. The porter asks the building for trips, while the case changes through events on
 * two points: porterPoint adds lumps, and truckPoint swaps the case.
 */
#include "new_factory/curd/milk_porter.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "new_factory/curd/milk_processing.h"

// ---- MilkPorter ----

void MilkPorter::InitValue(MilkProcessing* processing, int tag) {
    InitPorter(tag);
    milkProcessing = processing;
}

void MilkPorter::Start() {
    Actor::Start();
    StartIdle();
}

bool MilkPorter::AskTrip() {
    MilkProcessing* processing = milkProcessing.get();
    return processing &&
           processing->TryGetWorkPath(m_iTag, m_iCarryCount, m_iCurCarry, lstPutUpPath, lstPutDownPath);
}

// ---- MilkTransportCase ----

void MilkTransportCase::InitValue() {
    // The porter's event carries the number of lumps as its value; the truck's carries none.
    m_iCurLump = 0;
    if (PathCell* point = porterPoint.get())
        point->AddPathEvent(this, [this](const std::any& v) { PutDonwLump(v); });
    if (PathCell* point = truckPoint.get()) point->AddPathEvent(this, [this] { TruckArrive(); });
    UpdateLumpShow();
}

void MilkTransportCase::PutDonwLump(const std::any& value) {
    if (IsFull()) {
        eng::Log::Error("运载箱已经满了，不允许继续添加牛奶块！！");
        return;
    }
    const int* lumps = std::any_cast<int>(&value);
    if (!lumps) return;
    // A surplus is dropped: with a maximum of 10, adding 5 to 8 gives 10. A value that is not an
    // int was ignored above.
    m_iCurLump = std::clamp(m_iCurLump + *lumps, 0, m_iMaxLump);
    UpdateLumpShow();
}

void MilkTransportCase::TruckArrive() {
    eng::GameObject* model = modle.get();
    // Each arrival toggles the case: a shown one is taken away and its lumps counted, a hidden one
    // is brought back. Both counts restart at zero either way.
    if (model && model->activeSelf()) {
        m_lTakenAway += m_iCurLump;
        model->SetActive(false);
    } else if (model) {
        model->SetActive(true);
    }
    m_iCurPrepare = 0;
    m_iCurLump = 0;
    UpdateLumpShow();
}

void MilkTransportCase::PutDonwPrepare(int value) {
    if (m_iCurPrepare < m_iMaxLump) m_iCurPrepare = std::clamp(m_iCurPrepare + value, 0, m_iMaxLump);
}

bool MilkTransportCase::HasCase() const {
    const eng::GameObject* model = modle.get();
    return model && model->activeSelf();
}

void MilkTransportCase::UpdateLumpShow() {
    eng::Transform* items = lumpItems.get();
    if (!items) return;
    // The first m_iCurLump children are shown: with 3 lumps, children 0 to 2.
    for (std::size_t i = 0; i < items->childCount(); ++i)
        items->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < std::min(m_iCurLump, m_iMaxLump));
}

// ---- TransportCase ----

void TransportCase::SetShow(bool show) {
    if (eng::GameObject* model = modle.get()) model->SetActive(show);
}
