#pragma once
// The New Factory's store of packed cheese boxes, in the packing area. The packing building's box porter
// puts boxes down at its first put-down point; the order building's porters reserve boxes (the free count)
// and take them up at their own put-up point, one per order cart. The box count is saved; the free count
// starts equal to it, so reservations do not survive a restart. The capacity is the world's start capacity
// raised by manager 13's buff.
//
// Invariant after every change: 0 <= free <= count <= capacity. A put-down past the capacity loses the boxes
// that do not fit; a pickup lowers the free count only as far as the count, so other porters keep what
// they were promised.

#include <any>
#include <cstdint>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Text;
}  // namespace eng

class PackedCheeses : public BaseBehavior {
public:
    static constexpr int kStorageDirector = 13;

    // The first box model; the others are made from boxTemplate under the same parent.
    eng::Ref<eng::GameObject> boxModel;
    eng::Template boxTemplate;
    eng::Ref<eng::Text> txtShow;
    std::vector<eng::Ref<PathCell>> lstPutDownPoints;
    // One per order cart, by cart index.
    std::vector<eng::Ref<PathCell>> lstPutUpPoints;
    int m_iMaxStorage = 0;
    int m_iBaseMax = 56;
    int m_iCurStorage = 0;
    int m_iPrepareStorage = 0;
    int m_iMaxRow = 2;
    int m_iMaxCol = 12;
    float m_fOffsetX = 0.7f;
    float m_fOffsetY = 0.66f;
    float m_fOffsetZ = 0.8f;
    std::vector<eng::Ref<eng::GameObject>> lstPackedCheeses;
    // Boxes the order porters took up since the scene started, less those they brought back.
    std::int64_t m_lTaken = 0;

    int GetMaxStorage() const { return m_iMaxStorage; }
    // The base raised by the manager's buff, the raise truncated toward zero.
    static int Capacity(int base, float buff);

    void Start() override;

    // `curStorage` is not used: both counts come from the save.
    void InitValue(int curStorage);
    void UpdateStorageMax();
    void UpdateMaxStorage(int max);
    // Boxes put down (the developer panel adds its boxes here too).
    void AddCheeseBox(int count);
    // Boxes taken up by an order porter that had reserved them.
    void RemoveCheeseBox(int count);
    // Boxes an order porter brings back, as far as there is room; returns how many came back.
    int ReturnCheeseBox(int count);
    // `cur`: the free count limited to `max`, but 1 when nothing is free; false exactly then.
    bool CanUse(int max, int& cur) const;
    // A reservation.
    void ReduceCheeseBoxPre(int value);
    bool IsEnough(int num) const { return m_iPrepareStorage >= num; }
    // Room for `num` boxes.
    bool IsEmpty(int num) const { return m_iMaxStorage - m_iCurStorage >= num; }
    PathCell* GetPutDownPoint(int index) const;
    PathCell* GetPutUpPoint(int index) const;
    // Model i's place in the grid, centred on the parent in x and z, layer by layer upward.
    eng::Vector3 GridPosition(int index) const;

private:
    void UpdateBoxShow();
    void Save() const;
    bool m_bListening = false;
};
