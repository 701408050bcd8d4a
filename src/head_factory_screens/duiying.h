#pragma once
// The card that offers to unlock one of the two late buildings, the tasting room or the food workshop:
// picture, description, money price, the star it needs and an unlock button that greys out while the money
// is short. The upgrade screen fills it and shows it through its pop-up controller; the payment and the
// unlock belong to the office panel's card of that building.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng

class duiying : public BaseBehavior {
public:
    static constexpr const char* kWorkshopDes = "Make special cheese dishes and get special orders.";
    static constexpr const char* kTastingDes =
        "Provide cheese tasting service to attract more diners, and we will get more cheese orders.";

    BAreaType unlcokArea = BAreaType::Tasting;
    int buildingId = 91;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Text> txtDec;
    eng::Ref<eng::Text> moneyNeed;
    eng::Ref<eng::Image> imgTargetIcon;
    const eng::Sprite* unlockTasking = nullptr;
    const eng::Sprite* unlockWorkshop = nullptr;
    // The hints that one star, or two stars, are needed.
    eng::Ref<eng::GameObject> needStar01;
    eng::Ref<eng::GameObject> needStar02;
    eng::Ref<eng::Button> unlockBtn;
    eng::Ref<eng::Image> buttonImg;
    // normalImg is the button's own picture, taken when the card starts.
    const eng::Sprite* normalImg = nullptr;
    const eng::Sprite* greyImg = nullptr;

    void Start() override;
    // A card shown by a tap on the locked building itself, not filled by the upgrade screen, shows what it
    // offers too.
    void OnEnable() override { UpdateUnlockMsg(static_cast<int>(unlcokArea), buildingId); }
    void UpdateUnlockMsg(int area, int building);
    // Texts, picture and hints of the area, the button's look by the money and whether it can be pressed.
    void CheckCanUnlock();
    // Pays and unlocks through the office panel; an unlocked building is never charged again, and the card
    // closes once its building is unlocked.
    void Unlock();

private:
    bool Unlocked() const;
    void TakeNormalImg();
    void SetPrice();

    bool normalTaken_ = false;
};
