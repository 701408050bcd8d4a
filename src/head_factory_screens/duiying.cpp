/*
 * Runs a card that offers one building for unlocking, named by an area and a building id.
 * UpdateUnlockMsg sets that pair and refreshes the price and the button; later changes of stars or
 * money refresh the button again through callbacks. Price, prerequisites and the purchase itself
 * come from the office panel, so the card holds no selling rules beyond its star limits.
 */
#include "head_factory_screens/duiying.h"

#include "economy/main_mgr.h"
#include "engine/platform/enum_table.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory_screens/guanbi.h"
#include "screens/office_panel.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

namespace {

OfficePanel* Office() {
    UpgradePanel* panel = UpgradePanel::Instance();
    return panel ? panel->officePanel.get() : nullptr;
}

}  // namespace

// The normal sprite must be read before CheckCanUnlock can put the grey one on the image. The flag
// stops a second read, which could otherwise store the grey sprite as the normal one.
void duiying::TakeNormalImg() {
    if (normalTaken_) return;
    normalTaken_ = true;
    if (eng::Image* image = buttonImg.get()) normalImg = image->sprite();
}

void duiying::Start() {
    TakeNormalImg();
    eng::Ref<duiying> self = this;
    if (eng::Button* button = unlockBtn.get())
        button->onClick.AddListener([self] {
            if (duiying* card = self.get()) card->Unlock();
        });
    if (MainMgr* main = MainMgr::Instance()) {
        auto refresh = [self] {
            if (duiying* card = self.get()) card->CheckCanUnlock();
        };
        // Stars and money both decide whether the button is enabled, so a change in either runs
        // the check again.
        main->AttachResChangeCallback(ResourcesType::Star, this, refresh);
        main->AttachResChangeCallback(ResourcesType::Money, this, refresh);
    }
    if (UpgradePanel::Instance()) SetPrice();
}

void duiying::SetPrice() {
    OfficePanel* office = Office();
    const float price = office ? office->UnlockItemNeedMoney(unlcokArea, buildingId) : 0.0f;
    if (eng::Text* text = moneyNeed.get()) text->SetText(MathUtilLite::FormatNum(price));
}

// The pair is stored first because both calls below read it.
void duiying::UpdateUnlockMsg(int area, int building) {
    unlcokArea = static_cast<BAreaType>(area);
    buildingId = building;
    SetPrice();
    CheckCanUnlock();
}

bool duiying::Unlocked() const {
    return UIUnlockItem::IsBought(unlcokArea, buildingId);
}

void duiying::CheckCanUnlock() {
    // The upgrade screen fills the card before its first showing, so before it starts.
    TakeNormalImg();
    MainMgr* main = MainMgr::Instance();
    const int star = main ? main->Star() : 0;
    if (eng::Text* text = txtTitle.get()) text->SetText(eng::EnumName(unlcokArea));
    // Both hints are cleared first, so a card refilled for another area does not keep the earlier
    // area's hint.
    screens::Show(needStar01, false);
    screens::Show(needStar02, false);
    bool starHolds = true;
    const eng::Sprite* picture = nullptr;
    const char* des = nullptr;
    if (unlcokArea == BAreaType::Workshop) {
        picture = unlockWorkshop;
        des = kWorkshopDes;
        // The workshop needs two stars and tasting needs one: with 1 star the workshop is held
        // back and tasting passes. Other areas have no star limit here.
        if (star <= 1) {
            screens::Show(needStar02, true);
            starHolds = false;
        }
    } else if (unlcokArea == BAreaType::Tasting) {
        picture = unlockTasking;
        des = kTastingDes;
        if (star == 0) {
            screens::Show(needStar01, true);
            starHolds = false;
        }
    }
    if (eng::Image* image = imgTargetIcon.get(); image && picture) image->SetSprite(picture);
    if (eng::Text* text = txtDec.get(); text && des) text->SetText(des);

    const float price = Office() ? Office()->UnlockItemNeedMoney(unlcokArea, buildingId) : 0.0f;
    const bool canPay = main && main->IsEnoughResouce(price, ResourcesType::Money);
    // The sprite follows money alone, while the button's enabled state below also needs the stars,
    // the prerequisites and a building not yet bought.
    if (eng::Image* image = buttonImg.get()) image->SetSprite(canPay ? normalImg : greyImg);
    // What the office's card cannot sell yet (a building it needs first is missing) is not sold here either:
    // the station would refuse the unlock after the payment.
    const UIUnlockItem* card = Office() ? Office()->FindCard(unlcokArea, buildingId) : nullptr;
    // When the office has no card for this building, the prerequisites count as met.
    const bool prerequisites = !card || card->PrerequisitesHold();
    // Nothing is left to buy once the building is unlocked.
    if (eng::Button* button = unlockBtn.get())
        button->SetEnabled(starHolds && prerequisites && canPay && !Unlocked());
}

void duiying::Unlock() {
    if (OfficePanel* office = Office()) office->UnlockBuilding(unlcokArea, buildingId);
    // Refreshes whether or not the purchase went through. The pop-up closes only after Unlocked()
    // confirms it, so a refused unlock leaves the card open.
    CheckCanUnlock();
    if (!Unlocked()) return;
    if (guanbi* popUp = GetComponentInParent<guanbi>()) popUp->guanbi2();
}
