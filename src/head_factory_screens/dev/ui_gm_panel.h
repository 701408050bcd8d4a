#pragma once
// The developer panel of both worlds: wallet shortcuts, game speed, chests, the interface on and off, the
// frame-rate counter, the shop's cooldowns, the income overlay, and the New Factory's box store.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}  // namespace eng

class FpsCounter;

class UIGMPanel : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<FpsCounter> fps;
    eng::Ref<eng::Button> btnShow;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btn1000Money;
    eng::Ref<eng::Button> btn100000Money;
    eng::Ref<eng::Button> btnAddCoin;
    eng::Ref<eng::Button> btnAddPower;
    eng::Ref<eng::Button> btnAddDiamond;
    eng::Ref<eng::Button> btnNoStarLimit;
    eng::Ref<eng::Button> btn1GameSpeed;
    eng::Ref<eng::Button> btn3GameSpeed;
    eng::Ref<eng::Button> btn5GameSpeed;
    eng::Ref<eng::Button> btnHideOrShowUI;
    // The New Factory's milk tank; that world's milk storage is not built yet, so the button does nothing.
    eng::Ref<eng::Button> btnAddMilk;
    eng::Ref<eng::Button> btnDiretor;
    eng::Ref<eng::Button> btnAddCheeseBox;
    eng::Ref<eng::Button> btnFreeChest;
    eng::Ref<eng::Button> btnRareChest;
    eng::Ref<eng::Button> btnEpicChest;
    eng::Ref<eng::Button> btnFps;
    eng::Ref<eng::Button> btnShopCD;
    eng::Ref<eng::Button> btnShowOneMinIncome;
    eng::Ref<eng::Button> btnBGM;
    // Faded out and in by the interface switch.
    std::vector<eng::Ref<eng::GameObject>> lstShowOrHideUI;
    eng::Ref<eng::GameObject> OneMinIncomeObj;
    eng::Template minIncomePrefab;
    std::vector<eng::Ref<eng::GameObject>> minIncomeObjs;
    bool isShowUI = true;
    bool isPlayBgm = true;

    void Start() override;

    void ShowPanel(bool shown);
    void GameSpeed(float speed);
    void HideOrShowUI();
    // +1000 milk into the New Factory's storage tank; nothing in the Head Factory.
    void AddMilk();
    void AddCheeseBox();
    void GMShowOneMinIncome();
    void GMBgmStatus();
};
