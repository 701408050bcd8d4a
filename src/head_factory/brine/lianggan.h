#pragma once
// The empty-rack recycler at the end of the outfeed conveyor. A soaked rack (tagged "zhishijia") that
// reaches its trigger is taken off the conveyor; the rack's cheese leaves towards ripening as two pieces on
// `mubiao2` (objects tagged "zhishijia", 0.6 s and 1.2 s after the rack arrived) and the now empty rack goes
// on `mubiao1` to the empty-rack porter. The empty racks under way are counted and saved
// ("st_soaking_belt_empty"); the conveyor stops while 7 of them wait.
//
// A ripening forklift finds the pieces where `mubiao2` ends (its loading place) and takes each one that
// touches its trigger volume; SeparateRackEvent of the bookkeeping tells it that a rack was separated.

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Collider;
class GameObject;
class PathCurve;
}  // namespace eng

class yanshui2;
class yanshuichi;

class lianggan : public BaseBehavior {
public:
    static constexpr const char* kSoakedRackTag = "zhishijia";
    static constexpr const char* kPieceTag = "zhishijia";
    static constexpr int kPiecesPerRack = 2;
    static constexpr float kPieceEvery = 0.6f;
    static constexpr float kRestoreEvery = 0.5f;
    static constexpr float kRestoreSpeed = 4.0f;

    eng::Ref<yanshuichi> yanshui;
    eng::Ref<yanshui2> conveyorBelt;
    // An empty rack (with an EmptyRack) and a cheese piece.
    eng::Template zhishijia;
    eng::Template zhishi;
    eng::Ref<eng::PathCurve> mubiao1;
    eng::Ref<eng::PathCurve> mubiao2;
    int m_iSaveMaxCount = 7;
    int m_iCurEmptyCount = 0;
    bool kaiguan = false;
    int cishu = 0;
    float time = 0.0f;

    int CurEmptyCount() const { return m_iCurEmptyCount; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    // A soaked rack of the conveyor reached the recycler.
    void Separate(eng::GameObject* soakedRack);
    // The porter picked the rack up.
    void EmptyRackRecycle(eng::GameObject* rack);

    // Path speed of the racks and pieces: 2 + 0.01 x the pool-1 speed level.
    float PathSpeed() const;

private:
    eng::GameObject* SendEmptyRack(float speed);
    void SendPiece();
    void SetCount(int count);
};
