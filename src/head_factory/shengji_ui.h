#pragma once
// The tabs of the older per-building upgrade sub-panels (dairy farm, stirring, press, brine) and the empty
// list holder of those panels. A tab shows one of three looks: selected, locked (its entry's level is 0 or
// less) or unlocked.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class mujuUI;
class nainiuUI;
class yanshuiUI;

// An entry of an older sub-panel: the object that carries the entry's tab.
struct UI {
    eng::Ref<eng::GameObject> GUI;
};

class shengjiUI : public BaseBehavior {
public:
    // Selected, locked and unlocked looks.
    eng::Ref<eng::GameObject> A1;
    eng::Ref<eng::GameObject> A2;
    eng::Ref<eng::GameObject> A3;
    // Level of the entry the tab stands for; above 0 is unlocked.
    int dengji = 0;
    // The tab's index in its panel.
    int fangjian1 = 0;
    eng::Ref<::nainiuUI> nainiu;
    eng::Ref<eng::GameObject> jiaobanui;
    eng::Ref<::mujuUI> muju;
    eng::Ref<::yanshuiUI> yanshui;
    bool kaiguan = false;

    void Awake() override { jiancha(); }
    // The locked or unlocked look, not the selected one.
    void jiancha();
    // Pressed in the dairy, press or brine sub-panel: the panel refreshes every tab but the one it holds as
    // selected (so that one keeps its selected look), then selects this one.
    void anxia();
    void mujuanxia();
    void yanshuianxia();
    // Pressed in the stirring sub-panel: only this tab changes.
    void jiaobananxia() { ShowSelected(); }

    // Every entry's tab but the one at `selected` runs jiancha.
    static void CheckAllBut(const std::vector<UI>& entries, int selected);

private:
    void ShowSelected();
};

class UIshengji : public BaseBehavior {
public:
    std::vector<eng::Ref<eng::GameObject>> shengjiUI;
    std::vector<eng::Ref<eng::Text>> dengjiTEXT;
    std::vector<eng::Ref<eng::Text>> jinqianTEXT;
    std::vector<eng::Ref<eng::Slider>> dengji1TEXT;
};
