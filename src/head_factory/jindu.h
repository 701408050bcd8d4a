#pragma once
// A progress strip of an older Head Factory building: the level, the unit maxima, the three costs and the
// level-up button of one building level list. The building writes every value (BuildingBase::jindutiao);
// the strip only shows its cost badges and forwards its button.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

class BuildingBase;

class jindu : public BaseBehavior {
public:
    // The maximum level of each step, from index 1.
    std::vector<eng::Ref<eng::Text>> LVmax;
    // 0 the current level, 1 the progress in percent, 2 the electricity cost, 3 the coin cost.
    std::vector<eng::Ref<eng::Text>> jinduText;
    // The maximum level of each step, from index 1.
    std::vector<int> lvmaxint;
    eng::Ref<eng::Slider> jindutiao;
    // Electricity and coin cost and the stars the next building level needs.
    int jiage = 0;
    int CoinNumber = 0;
    int xing = 0;
    // The level offset subtracted from the slider.
    int shengji = 0;
    // The level-up button's object: the building enables its button and switches its material.
    eng::Ref<eng::GameObject> shengjiUI;
    // Star objects; the one at `xing` shows while stars are missing.
    std::vector<eng::Ref<eng::GameObject>> xingxing;
    eng::Ref<eng::GameObject> UI;
    eng::Ref<eng::Button> UpgradeBtn;
    // Which building level list of Building this strip shows.
    int UpgradeIndex = 0;
    eng::Ref<BuildingBase> Building;
    eng::Ref<eng::GameObject> ElectricThing;
    eng::Ref<eng::GameObject> CoinThing;
    eng::Ref<eng::GameObject> FreeThing;

    void Start() override;
    // The level-up of this strip's list.
    void click();
    // The badges of the costs above 0; the free badge when neither is.
    void UpdatePlane();
};
