#pragma once
// The Head Factory's cheese box store at the end of the packing line: the count of stored boxes (saved as
// "st_storage_cheese_box_" + world), the capacity (the packing building's base plus manager 202's buff of
// it), the boxes drawn as models in rows, columns and layers, and the count text.
//
// The count is read from the save when the store starts, before its first per-frame refresh, and again by
// every SetBaseStorageMax; so the refresh, which saves the count, never writes over a saved count that the
// packing building has not loaded yet.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Text;
}

class xiangzi : public BaseBehavior {
public:
    static constexpr int kStorageManager = 202;

    int A = 0;
    int m_iStorageMax = 48;
    int m_iStartMaxStorage = 0;
    int m_iRow = 3;
    int m_iCol = 8;
    float m_fRowInterval = 0.7f;
    float m_fColInterval = 0.64f;
    float m_fHeightInterval = 0.6f;
    // The first box, hidden at start; the others are made from boxTemplate, placed from it.
    eng::Ref<eng::GameObject> boxPrefab;
    eng::Template boxTemplate;
    // The box models, boxPrefab first.
    std::vector<eng::Ref<eng::GameObject>> huojia;
    // -1 so that the first refresh always runs.
    int curShowCount = -1;
    eng::Ref<eng::Text> wenben;

    // Also reports the count as the goods counter "goods.boxes.store" ("boxes" of the short status line).
    void Start() override;
    void Update() override { Refresh(A); }

    // The count changes within [0, capacity].
    void StorageBox(int count);
    void RemoveBox(int count);
    bool IsMaxStorage() const { return A >= m_iStorageMax; }
    // The free room.
    int GetCountBox() const { return m_iStorageMax - A; }
    int CurMaxStorage() const { return m_iStorageMax; }
    // The packing building's base capacity; the saved count is loaded again and held within the capacity.
    void SetBaseStorageMax(int base);
    // Capacity = base + the buff of manager 202 times base, truncated towards zero. The count is not
    // touched, so a manager upgrade never lowers it.
    void UpdateStorageMax();

    // Text, models and save for n boxes, when n is not what is shown already.
    void Refresh(int n);

private:
    void AdoptPrefab();
    void WriteText();

    bool m_bBaseSet = false;
};
