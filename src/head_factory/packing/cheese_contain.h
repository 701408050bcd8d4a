#pragma once
// The stores of the packing line: places in a row, one model each, holding cheese pieces (or boxes). A piece
// is reserved before it is taken (TakeOutPredetermine marks the last unreserved one) and taken with
// CheeseDelet: a line hands out the reserved pieces one by one from its end, a packing box is emptied whole.
// The count others read is always the number of models shown after each change. Nothing here is saved:
// each store starts every scene with its starting contents.
//
// The three stores: the input shelf liushuixianHJ (18 places, 12 pieces at start, one per take, lined up),
// the packing box baozhuanghe (3 pieces, emptied whole; it takes in pieces that fall into its volume) and
// the box store PackageExcess (16 places, empty at start, one per take, lined up).

#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"
#include "head_factory/gather.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class CheeseContain : public BaseBehavior {
public:
    // One model per place, in place order.
    eng::Ref<eng::Transform> boxesParent;
    // Per place: its model, and whether it holds a piece not reserved for taking.
    std::vector<BuildId> huojia;
    // Per place: its model is shown.
    std::vector<bool> modles;
    int cheeseStagingNumber = 0;
    int cheeseMax = 0;
    // Pieces removed by one take.
    int takaLimit = 0;
    // Taken one by one from the end of the line (true) or emptied whole (false).
    bool needLineUp = false;

    int CheeseStagingNumber() const { return cheeseStagingNumber; }
    // A different value is stored limited to the capacity, and the models are drawn again.
    void SetCheeseStagingNumber(int value);

    // Init, and the store's pieces as a goods counter of the run ("goods.pieces." + the object's name).
    void Start() override;
    // One place per child of boxesParent, empty.
    virtual void Init();
    // Places 0 to count - 1 hold pieces.
    void InitStaging();
    void InitStaging(int startValue);
    // Each model shows exactly when its place's entry says so; the count becomes the number shown.
    void FreshViewModles();
    void CheeseAdd(int addCount);
    // Reserves the piece to be taken next: the last place holding an unreserved piece. False when there is
    // no piece, or none left to reserve.
    bool TakeOutPredetermine();
    void CheeseDelet();
    // With needLineUp the reserved pieces disappear.
    void ReFreshModles();

    bool CheeseCanPutIn(int AddCount) const { return cheeseMax - AddCount >= cheeseStagingNumber; }
    int GetNeedCheese() const { return cheeseMax - cheeseStagingNumber; }
    bool CheeseIsFull() const { return cheeseStagingNumber >= cheeseMax; }
    bool CheeseIsLeft() const { return cheeseStagingNumber > 0; }
    bool CheckPredetermine() const { return false; }

protected:
    // The store's own start: capacity, take, line-up and starting pieces.
    void Setup(int max, int start, int take, bool lineUp);

private:
    void DrawModels();
};

// The packing line's input shelf; the developer key Z adds 3 pieces.
class liushuixianHJ : public CheeseContain {
public:
    void Init() override;
    void Update() override;
};

// The box store between the packing box and the second conveyor.
class PackageExcess : public CheeseContain {
public:
    void Init() override;
};

// The packing box: pieces that enter its volume tagged "zhizhikuai" go in while it has room; one that
// arrives at a full box waits and is taken in, one a second, once there is room.
class baozhuanghe : public CheeseContain {
public:
    static inline const char* const kPieceTag = "zhizhikuai";

    // Pieces that entered and were not yet taken in.
    std::vector<eng::Ref<eng::Collider>> colliderLst;

    void Init() override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void Check(eng::Collider* other);
    eng::Routine HitCheck();
};
