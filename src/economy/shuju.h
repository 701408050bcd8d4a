#pragma once
// The Head Factory data hub: its presence marks world 1. For now it carries what the scene controller reads
// and writes: the wallet's display copies and the stations whose income it sums.

#include "economy/building_base.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"
#include "head_factory/xiangzi.h"
#include "screens/home_panel.h"

class shuju : public BaseBehavior {
public:
    static inline eng::Ref<shuju> instance;

    // Display copies of the wallet, rewritten at every wallet change.
    float qian = 0.0f;
    int zuanshi = 0;
    int curCoin = 0;
    int curTickets = 0;
    int dian = 0;

    // The stations, in the order the income per minute sums them.
    eng::Ref<BuildingBase> niu;
    eng::Ref<BuildingBase> niu2;
    eng::Ref<BuildingBase> muju;
    eng::Ref<BuildingBase> yanshui;
    eng::Ref<BuildingBase> lsx;
    eng::Ref<BuildingBase> pinchang;
    eng::Ref<BuildingBase> tc;

    // The cheese box store.
    eng::Ref<xiangzi> storageBox;

    void Awake() override { instance = this; }

    // Where a currency's counter is, which flying icons head for; the resource board's until the hub has
    // counters of its own.
    eng::Vector3 GetResUIPosition(ResourcesType type) {
        HomePanel* board = HomePanel::Instance();
        return board ? board->GetResUIPosition(type) : eng::Vector3::zero;
    }

    // Refreshes the Head Factory counters from the copies; there are no counters yet.
    void fukuan() {}
};
