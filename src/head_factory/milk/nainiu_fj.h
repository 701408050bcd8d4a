#pragma once
// A cow room of a Head Factory dairy farm: cow places shown up to the room's share of the farm's cows (room 1
// the cows, room 2 the cows - 12, room 3 the cows - 24), and three milking stalls whose pipes show while the
// stall produces (checked every 1.1 s).

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

class channai;
class niu;
class niu2;

// One cow place of a room.
struct fangjian {
    eng::Ref<eng::GameObject> FJ;
};

class nainiuFJ : public BaseBehavior {
public:
    static constexpr int kCowsPerRoom = 12;
    static constexpr float kPipeSeconds = 1.1f;

    // 1 to 3.
    int FJ = 1;
    int lv = 0;
    std::vector<::fangjian> fangjian;
    eng::Ref<eng::Transform> NIUParent;
    std::vector<eng::Ref<channai>> nainiu;
    // Two per stall.
    std::vector<eng::Ref<eng::GameObject>> guandao;
    // The room belongs to the second farm.
    bool kaiguan = false;
    eng::Ref<::niu> niu;
    eng::Ref<::niu2> niu2;

    void Start() override;

    void UpdateDairyCows01(int cows);
    void UpdateDairyCows02(int cows) { UpdateDairyCows01(cows); }
    void shengji();
    // Set-up: the places from NIUParent's children (renamed "牛" + i, their first child i) and the stalls
    // under children 1, 5 and 9.
    void PosSame();

private:
    int Offset() const { return (FJ - 1) * kCowsPerRoom; }
    void Pipes();
};
