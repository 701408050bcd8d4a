#pragma once
// The New Factory's heads-up display. For now it is the resource board: one counter per currency and the
// star, written from the wallet by the scene controller, the targets that flying icons head for, and the
// display groups the upgrade screen hides while it shows.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class Text;
}

class HomePanel : public SingletonMono<HomePanel> {
public:
    eng::Ref<eng::Text> moneyText;
    eng::Ref<eng::Text> diamondText;
    eng::Ref<eng::Text> coinText;
    eng::Ref<eng::Text> ticketText;
    eng::Ref<eng::Text> electricityText;
    eng::Ref<eng::Text> starText;
    // The icon of each counter, where flying icons and "+N" labels go (the counter's text when it has none).
    eng::Ref<eng::GameObject> moneyIcon;
    eng::Ref<eng::GameObject> diamondIcon;
    eng::Ref<eng::GameObject> coinIcon;
    eng::Ref<eng::GameObject> ticketIcon;
    eng::Ref<eng::GameObject> electricityIcon;
    eng::Ref<eng::GameObject> starIcon;

    // A group of the fading kind gets full or zero opacity (its object carries a canvas group); one of the
    // activating kind is switched on or off.
    struct DisplayGroup {
        eng::Ref<eng::GameObject> group;
        bool fades = false;
    };
    std::vector<DisplayGroup> displayGroups;

    void Start() override;

    // The wallet's money, diamonds, coins, tickets and electricity in the short number format, and the star.
    void UpdatResValue();
    // Where a currency's counter is (the star's for Star, the money counter's for anything else): its icon.
    eng::Vector3 GetResUIPosition(ResourcesType type) const;
    void UpgradeShowOrHideUI(bool show);

private:
    void UpdateStar();
};
