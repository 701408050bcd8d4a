#pragma once
// The Head Factory's older office screen: one row per further part of a building (a second farm, more
// moulds, order trucks), each with a level-up button in one of three looks (can unlock, cannot unlock yet,
// done), and the screen that has every building refresh its rows every tenth frame. The buildings decide
// the states and the prices.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Text;
}

class BuildingBase;
class dingdan;

class OfficeItem : public BaseBehavior {
public:
    // Once set it never changes.
    bool IsUnlock = false;
    // Hidden for good once the row is unlocked.
    eng::Ref<eng::GameObject> LvUpBtn;
    // 0 the can-unlock look, 1 the cannot-unlock look.
    std::vector<eng::Ref<eng::GameObject>> LvUpBtnUnlockList;
    // Written by the row's building at every refresh.
    int NeedMoney = 0;
    eng::Ref<eng::Text> ConditionText;

    // The building's verdict; the condition text is not used by the row.
    void UpdateLvUpBtn(bool unlock, bool canUnlock, const std::string& condition);
};

class OfficePlane : public BaseBehavior {
public:
    static constexpr int kRefreshFrames = 10;

    std::vector<eng::Ref<BuildingBase>> BuildingList;
    eng::Ref<dingdan> dd;
    int updateindex = 0;

    // The hub's buildings and order office.
    void Start() override;
    // Every tenth frame: each building's office rows, then the order office's.
    void Update() override;
};
