#pragma once
// An unlock card: one building the player opens for money once its prerequisites hold. The office panel
// makes one per configuration row on its facilities tab; the upgrade screen shows a copy of a locked
// building's card when the building is tapped (isClickFromBuild).
//
// A card goes locked (prerequisites unmet) -> can unlock (its button enabled while the money suffices) ->
// unlocked (paid, or at once for a price of 1 or less). The unlock flag is the save-store int
// SaveTags::GetBUnlockTag(area, building); a card only ever writes it 1. The payment and the flag are saved
// together (MainMgr::PayFor), and an unlocked card never charges again.

#include <memory>
#include <string>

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

struct OfficeItemInfos;

class UIUnlockItem : public BaseBehavior {
public:
    // ---- scene-wired (the texts and the head icon may be absent) ----
    eng::Ref<eng::Image> headIcon;
    eng::Ref<eng::Text> buildingType_Text;
    eng::Ref<eng::Text> buildingDes_Text;
    eng::Ref<eng::Text> buildingLockDes_Text;
    eng::Ref<eng::Text> txtUnlockCost;
    eng::Ref<eng::GameObject> canUnlockedObj;
    eng::Ref<eng::GameObject> lockedObj;
    eng::Ref<eng::GameObject> unlockedObj;
    eng::Ref<eng::Button> btnUnlock;

    // ---- state ----
    BAreaType baType = BAreaType::Default;
    int buildId = 0;
    // The configuration row the card was made from.
    int textDataInitId = 0;
    float needMoney = 0.0f;
    // The prerequisite: level 2 or more of building preUnlockBuildId (area preUnlockType); level 1: the card
    // of that building unlocked; 0 or less: none.
    int preUnlockType = 0;
    int preUnlockBuildId = 0;
    int preUnlockLevel = 0;
    bool canUnlock = false;
    bool hasUnlock = false;
    bool canCost = false;
    // The upgrade screen's copy, opened by a tap on the locked building.
    bool isClickFromBuild = false;
    eng::Ref<eng::Image> ImgUnlock;
    eng::Ref<eng::Image> Imglock;

    // The button buys the building.
    void Start() override;

    // Texts (already in the player's language), icon, prerequisite, price, area and building. A price of 1 or
    // less unlocks the building at once.
    void SetOfficeItemInfo(const eng::Sprite* icon, const std::string& typeName, const std::string& des,
                           const std::string& lockDes, int preType, int preBuild, int preLevel, int cost,
                           BAreaType area, int building);
    // The same from a configuration row: the texts through the language tables, the icon from the world's
    // unit atlas.
    void SetOfficeItemInfo(const OfficeItemInfos& row);
    // Takes the button images and the saved flag, then refreshes.
    void BtnInit();
    // The building was bought: its unlock flag is written, or (the tasting room) its construction runs,
    // during which the flag still reads 0.
    static bool IsBought(BAreaType area, int buildingId);
    // Refreshes on every change of the money and of the star rating, and once now.
    void InitValue();
    void RefreshBtnStatus();
    // Pays the price and unlocks the building (the button, the unlock pop-up, the novice guide). An unlocked
    // card only refreshes.
    void BuildingUnlock();
    // Hides the guide's hand; steps 2 and 13 move the guide on.
    void NoviceGuideIndexOf(int step);
    // The prerequisite of levels and cards, then the star rule of the tasting room and the workshop.
    bool PrerequisitesHold() const;
};
