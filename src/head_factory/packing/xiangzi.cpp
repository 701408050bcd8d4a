/*
 * Holds the number of stored boxes within the capacity and mirrors it in the text, the box models
 * and the save. Stock changes are clamped into A and then passed to Refresh, which does its work
 * when the number differs from the one last shown. The capacity is worked out apart from that,
 * from the base and the manager's buff, and rewrites just the text. Start and SetBaseStorageMax
 * may come in either order.
 */
#include "head_factory/packing/xiangzi.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/packing/packing_figures.h"

namespace {

// The sum arrives in 64 bits, so adding to a large count cannot overflow before the clamp. A
// negative capacity counts as 0, because std::clamp needs its lower bound not above the upper one.
// With 46 stored and a capacity of 48, adding 5 gives 51 and is cut to 48.
int ClampCount(std::int64_t count, int capacity) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::max(0, capacity)));
}

}  // namespace

void xiangzi::Start() {
    AdoptPrefab();
    if (!m_bBaseSet) A = DataMgr::GetInt(SaveTags::StorageCheeseBox(), 0);
    FigureBoard::Current().Add(packing_figures::kStore, this,
                               [this] { return FigureValue(std::int64_t{A}); });
    if (DirectorMgr* directors = DirectorMgr::Instance())
        directors->AttachDirectorUpgradeEvent(kStorageManager, this, [this] { UpdateStorageMax(); });
}

// Safe to repeat: once the prefab is at the front it returns at once. Index 0 must be the prefab,
// since Refresh derives each model's grid place from its index.
void xiangzi::AdoptPrefab() {
    eng::GameObject* prefab = boxPrefab.get();
    if (!prefab || (!huojia.empty() && huojia.front().get() == prefab)) return;
    prefab->SetActive(false);
    huojia.insert(huojia.begin(), eng::Ref<eng::GameObject>(prefab));
}

void xiangzi::StorageBox(int count) {
    A = ClampCount(std::int64_t{A} + count, m_iStorageMax);
    Refresh(A);
}

void xiangzi::RemoveBox(int count) {
    A = ClampCount(std::int64_t{A} - count, m_iStorageMax);
    Refresh(A);
}

void xiangzi::SetBaseStorageMax(int base) {
    m_iStartMaxStorage = base;
    m_bBaseSet = true;
    const MainMgr* main = MainMgr::Instance();
    A = main ? main->GetCheeseBoxCount() : DataMgr::GetInt(SaveTags::StorageCheeseBox(), 0);
    // The capacity must be renewed before the clamp, or a saved 60 would be cut to an old capacity
    // of 48 even if the new one is 60.
    UpdateStorageMax();
    A = ClampCount(A, m_iStorageMax);
    Refresh(A);
}

void xiangzi::UpdateStorageMax() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kStorageManager) : 0.0f;
    // A base of 48 with a buff of 0.3 gives 14.4, truncated to 14, so 62.
    m_iStorageMax = m_iStartMaxStorage + eng::TruncToInt(buff * static_cast<float>(m_iStartMaxStorage));
    WriteText();
}

void xiangzi::WriteText() {
    eng::Text* text = wenben.get();
    if (!text) return;
    const char* colour = A < m_iStorageMax ? "#FFFFFF" : "#FF863D";
    text->SetText(std::string(" <color=\"") + colour + "\">" + std::to_string(A) + "</color>/" +
                  std::to_string(m_iStorageMax));
}

void xiangzi::Refresh(int n) {
    if (n == curShowCount) return;
    AdoptPrefab();
    WriteText();
    curShowCount = n;
    eng::GameObject* prefab = boxPrefab.get();
    if (prefab && boxTemplate && n > 0) {
        const int perLayer = std::max(1, m_iRow * m_iCol);
        const int columns = std::max(1, m_iCol);
        const eng::Vector3 origin = prefab->transform()->position();
        // Starts at the models already made, so a falling count hides models and a rising one
        // reuses them. With 3 rows of 8, index 29 is layer 1, row 0, column 5.
        for (int i = static_cast<int>(huojia.size()); i < n; ++i) {
            const int layer = i / perLayer;
            const int row = (i % perLayer) / columns;
            const int column = (i % perLayer) % columns;
            eng::GameObject* box = eng::Instantiate(boxTemplate, transform());
            if (!box) break;
            box->transform()->SetPosition(origin + eng::Vector3(m_fColInterval * static_cast<float>(column),
                                                                m_fHeightInterval * static_cast<float>(layer),
                                                                m_fRowInterval * static_cast<float>(row)));
            box->SetName(box->name() + "_" + std::to_string(row) + "_" + std::to_string(column) + "_" +
                         std::to_string(layer));
            huojia.emplace_back(box);
        }
    }
    for (std::size_t i = 0; i < huojia.size(); ++i)
        if (eng::GameObject* box = huojia[i].get()) box->SetActive(static_cast<std::int64_t>(i) < n);
    DataMgr::SetInt(SaveTags::StorageCheeseBox(), A);
}
