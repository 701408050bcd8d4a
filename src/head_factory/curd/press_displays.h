#pragma once
// Small display companions of the press lines: `zhishi` shows a line's waiting lumps by the hub's output
// count, `zhishikuai` is a lump that takes its second look under the wrapper, and `mojuHJ` is the older
// press-side rack holder that only the spare soaking forklift would drive.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Collider;
}

class shuju;

class zhishi : public BaseBehavior {
public:
    eng::Ref<::shuju> sj;
    // The press line shown, 1 to 3.
    int muju = 1;
    std::vector<eng::Ref<eng::GameObject>> huojiaA;

    // The lumps below the line's output count shown, the rest hidden.
    void Update() override;
};

class zhishikuai : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> zhishi1;
    eng::Ref<eng::GameObject> zhishi2;

    // In a volume tagged "baozhuang" the second look replaces the first.
    void OnTriggerEnter(eng::Collider* other) override;
};

class mojuHJ : public BaseBehavior {
public:
    std::vector<eng::Ref<eng::GameObject>> zhishi;
    // Lumps on the rack; 4 when full.
    int huojiazhishi = 0;
    // Shown while a rack stands here.
    eng::Ref<eng::GameObject> huojia;
    bool kaiguan = false;
    bool kaiguan2 = false;
    bool HaveOne = false;
    bool HaveOneNull = false;
    bool isHasRack = true;

    // One lump put on.
    void banyun();
    // Two lumps taken; at none left the rack goes too.
    void banyun2();
    // The rack taken away.
    void banyun22();
    // The flags of an empty rack.
    void huojiakong();
    // An empty rack set down.
    void huojiakong2();

private:
    void HideLumps();
    void ShowRack(bool shown);
};
