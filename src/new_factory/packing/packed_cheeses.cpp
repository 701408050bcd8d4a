/*
 * Keeps two counts of boxes, those present and those still free to reserve, and mirrors the first
 * in the box models, a label and the save. InitValue has to run first: it loads the counts, hooks
 * the put-down and put-up points to AddCheeseBox and RemoveCheeseBox, and works out the capacity.
 * A reservation lowers only the free count; the pickup that follows lowers the count itself.
 */
#include "new_factory/packing/packed_cheeses.h"

#include <algorithm>
#include <string>

#include "economy/director_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/packing/packing_figures.h"
#include "new_factory/packing/packing_line_figures.h"

namespace {

// any_cast matches the exact type, so a value held as anything but an int is logged and read as 0,
// and the hand-over moves no boxes.
int Count(const std::any& value) {
    if (const int* n = std::any_cast<int>(&value)) return *n;
    eng::Log::Error("PackedCheeses: a hand-over without a count");
    return 0;
}

template <typename Point>
Point* At(const std::vector<eng::Ref<Point>>& points, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < points.size()
               ? points[static_cast<std::size_t>(index)].get()
               : nullptr;
}

}  // namespace

void PackedCheeses::Start() {
    BaseBehavior::Start();
    FigureBoard::Current().Add(packing_figures::kStore, this,
                               [this] { return FigureValue(std::int64_t{m_iCurStorage}); });
    FigureBoard::Current().Add(packing_line_figures::kTaken, this, [this] { return FigureValue(m_lTaken); });
}

void PackedCheeses::InitValue(int curStorage) {
    (void)curStorage;
    if (const GameData* root = DataMgr::gd()) m_iBaseMax = root->startConfig.startMaxStorage;
    m_iCurStorage = std::max(0, DataMgr::GetInt(SaveTags::StorageCheeseBox(), 0));
    m_iPrepareStorage = m_iCurStorage;
    // The scene's own model has to be entry 0 so that it is placed and shown as the first box. A
    // repeated call finds it there and does not insert it again.
    if (eng::GameObject* model = boxModel.get(); model && (lstPackedCheeses.empty() || !lstPackedCheeses[0]))
        lstPackedCheeses.insert(lstPackedCheeses.begin(), eng::Ref<eng::GameObject>(model));
    // Later calls reload the counts but must not hook the points again, or one put-down could be
    // counted twice.
    if (!m_bListening) {
        for (const eng::Ref<PathCell>& point : lstPutDownPoints)
            if (PathCell* live = point.get())
                live->AddPathEvent(this, [this](const std::any& v) { AddCheeseBox(Count(v)); });
        for (const eng::Ref<PathCell>& point : lstPutUpPoints)
            if (PathCell* live = point.get())
                live->AddPathEvent(this, [this](const std::any& v) { RemoveCheeseBox(Count(v)); });
        if (DirectorMgr* directors = DirectorMgr::Instance())
            directors->AttachDirectorUpgradeEvent(kStorageDirector, this, [this] { UpdateStorageMax(); });
        m_bListening = true;
    }
    UpdateStorageMax();
}

void PackedCheeses::UpdateStorageMax() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kStorageDirector) : 0.0f;
    UpdateMaxStorage(Capacity(m_iBaseMax, buff));
    UpdateBoxShow();
}

// With a base of 56 and a buff of 0.3 the raise is 16.8, cut to 16, so the capacity is 72.
int PackedCheeses::Capacity(int base, float buff) {
    return base + eng::TruncToInt(static_cast<float>(base) * buff);
}

// Only adds models: after a lower maximum the surplus ones stay in the list. New models start
// hidden until UpdateBoxShow runs, and a failed copy ends the loop, which would otherwise never
// finish.
void PackedCheeses::UpdateMaxStorage(int max) {
    m_iMaxStorage = max;
    eng::GameObject* model = boxModel.get();
    eng::Transform* parent = model ? model->transform()->parent() : nullptr;
    if (model && boxTemplate)
        while (static_cast<int>(lstPackedCheeses.size()) < max) {
            eng::GameObject* box = eng::Instantiate(boxTemplate, parent);
            if (!box) break;
            box->SetActive(false);
            lstPackedCheeses.emplace_back(box);
        }
    for (std::size_t i = 0; i < lstPackedCheeses.size(); ++i)
        if (eng::GameObject* box = lstPackedCheeses[i].get())
            box->transform()->SetLocalPosition(GridPosition(static_cast<int>(i)));
}

// With 2 rows, 12 columns and the default offsets, index 30 is layer 1, row 0, column 6, which
// gives x = 4.2 - 3.85 = 0.35, y = 0.66 and z = -0.4.
eng::Vector3 PackedCheeses::GridPosition(int index) const {
    const int rows = std::max(1, m_iMaxRow);
    const int columns = std::max(1, m_iMaxCol);
    const int perLayer = rows * columns;
    const int layer = index / perLayer;
    const int j = index - perLayer * layer;
    const int row = j / columns;
    const int column = j - columns * row;
    return {m_fOffsetX * static_cast<float>(column) + m_fOffsetX * static_cast<float>(1 - columns) / 2.0f,
            m_fOffsetY * static_cast<float>(layer),
            m_fOffsetZ * static_cast<float>(row) + m_fOffsetZ * static_cast<float>(1 - rows) / 2.0f};
}

void PackedCheeses::AddCheeseBox(int count) {
    const int capacity = std::max(0, m_iMaxStorage);
    m_iCurStorage = std::clamp(m_iCurStorage + count, 0, capacity);
    // Uses the count just updated as its upper limit, so this line has to follow the one above.
    m_iPrepareStorage = std::clamp(m_iPrepareStorage + count, 0, m_iCurStorage);
    UpdateBoxShow();
    Save();
}

// The taken figure grows by what really left: asking for 5 when 3 are present takes the count to 0
// and adds 3.
void PackedCheeses::RemoveCheeseBox(int count) {
    const int before = m_iCurStorage;
    m_iCurStorage = std::clamp(m_iCurStorage - count, 0, std::max(0, m_iMaxStorage));
    m_lTaken += before - m_iCurStorage;
    // The porter's boxes were reserved when it set out: the free count only follows the count down.
    m_iPrepareStorage = std::min(m_iPrepareStorage, m_iCurStorage);
    UpdateBoxShow();
    Save();
}

// Cuts the number to the free room before adding, so the result is exact and the taken figure
// drops by the same amount. Zero, a negative number or a full store returns 0 and changes nothing.
int PackedCheeses::ReturnCheeseBox(int count) {
    const int back = std::clamp(count, 0, std::max(0, m_iMaxStorage - m_iCurStorage));
    if (back <= 0) return 0;
    AddCheeseBox(back);
    m_lTaken -= back;
    return back;
}

// With `max` 5, a free count of 8 gives 5 and a free count of 3 gives 3, both true; a free count
// of 0 gives 1 and false.
bool PackedCheeses::CanUse(int max, int& cur) const {
    cur = m_iPrepareStorage <= 0 ? 1 : std::min(m_iPrepareStorage, max);
    return m_iPrepareStorage >= cur;
}

// Touches neither the models nor the save, because the boxes stay in the store until the pickup.
void PackedCheeses::ReduceCheeseBoxPre(int value) {
    m_iPrepareStorage = std::clamp(m_iPrepareStorage - value, 0, std::max(0, m_iCurStorage));
}

PathCell* PackedCheeses::GetPutDownPoint(int index) const {
    return At(lstPutDownPoints, index);
}

PathCell* PackedCheeses::GetPutUpPoint(int index) const {
    return At(lstPutUpPoints, index);
}

void PackedCheeses::UpdateBoxShow() {
    for (std::size_t i = 0; i < lstPackedCheeses.size(); ++i)
        if (eng::GameObject* box = lstPackedCheeses[i].get())
            box->SetActive(static_cast<int>(i) < m_iCurStorage);
    if (eng::Text* label = txtShow.get())
        label->SetText(std::to_string(m_iCurStorage) + "/" + std::to_string(m_iMaxStorage));
}

void PackedCheeses::Save() const {
    DataMgr::SetInt(SaveTags::StorageCheeseBox(), m_iCurStorage);
}
