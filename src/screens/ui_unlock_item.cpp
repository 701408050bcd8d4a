/*
 * Runs a building's unlock card: what it costs, whether its prerequisites hold, and the purchase.
 * SetOfficeItemInfo has to come first, because BtnInit uses the stored area and id to read from
 * the save whether the building is bought. InitValue then ties the card to money and stars, and
 * RefreshBtnStatus redraws it from hasUnlock, canCost and canUnlock. BuildingUnlock pays through
 * MainMgr::PayFor, has the office panel open the building and writes the saved flag, then
 * refreshes the card.
 */
#include "screens/ui_unlock_item.h"

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/unlock_buidlging_tips.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "framework/config/area_tables.h"
#include "framework/config/res_mgr.h"
#include "framework/locale/language_manager.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/visitors/pinchang.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/orders/food_workshop.h"
#include "screens/office_panel.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;
using screens::Shows;

OfficePanel* Office() {
    UpgradePanel* panel = UpgradePanel::Instance();
    return panel ? panel->officePanel.get() : nullptr;
}

}  // namespace

void UIUnlockItem::Start() {
    eng::Ref<UIUnlockItem> self = this;
    if (eng::Button* button = btnUnlock.get())
        button->onClick.AddListener([self] {
            if (UIUnlockItem* card = self.get()) card->BuildingUnlock();
        });
}

void UIUnlockItem::SetOfficeItemInfo(const eng::Sprite* icon, const std::string& typeName,
                                     const std::string& des, const std::string& lockDes, int preType,
                                     int preBuild, int preLevel, int cost, BAreaType area, int building) {
    SetText(buildingType_Text, typeName);
    SetText(buildingDes_Text, des);
    SetText(buildingLockDes_Text, lockDes);
    SetText(txtUnlockCost, MathUtilLite::FormatNum(cost));
    if (eng::Image* image = headIcon.get()) image->SetSprite(icon);
    preUnlockType = preType;
    preUnlockBuildId = preBuild;
    preUnlockLevel = preLevel;
    baType = area;
    buildId = building;
    // A cost of 1 or 0 writes the unlock tag right here, so a BtnInit that follows finds the
    // building bought. Calling BtnInit first would look up the tag of the old area and id.
    needMoney = static_cast<float>(cost);
    // Buildings priced 1 or less are open from the start.
    if (cost <= 1) DataMgr::SetInt(SaveTags::GetBUnlockTag(baType, buildId), 1);
}

// Resolves the table row into a sprite and translated texts, then hands over to the overload
// above. The atlas goes by world, such as UnitSprites2 for world 2; if it cannot be loaded, the
// icon passed on is null.
void UIUnlockItem::SetOfficeItemInfo(const OfficeItemInfos& row) {
    const std::string atlas = "UnitSprites" + std::to_string(DataMgr::CurrentWorldId());
    const eng::Sprite* icon = nullptr;
    if (auto sprites = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, atlas, false))
        icon = sprites->GetSprite(row.icon);
    SetOfficeItemInfo(icon, LanguageManager::Text(row.BuildTypeName), LanguageManager::Text(row.BuildDes),
                      LanguageManager::Text(row.LockDes), row.PreUnlockType, row.PreUnlockBuildId,
                      row.PreUnlockLevel, row.UnlockCost, static_cast<BAreaType>(row.builType), row.buildId);
}

bool UIUnlockItem::IsBought(BAreaType area, int buildingId) {
    if (DataMgr::GetInt(SaveTags::GetBUnlockTag(area, buildingId), 0) > 0) return true;
    // A construction under way is bought: its unlock tag reads 0 until the countdown ends.
    return (area == BAreaType::Tasting && pinchang::IsConstructing()) ||
           (area == BAreaType::Workshop && FoodWorkshop::IsConstructing());
}

void UIUnlockItem::BtnInit() {
    if (eng::Button* button = btnUnlock.get()) ImgUnlock = button->GetComponent<eng::Image>();
    if (eng::GameObject* locked = lockedObj.get()) Imglock = locked->GetComponentInChildren<eng::Image>(true);
    if (UpgradePanel* panel = UpgradePanel::Instance())
        if (eng::Image* image = Imglock.get()) image->SetMaterial(panel->materGray);
    // Read before the refresh, which takes a quite different path for a bought building.
    hasUnlock = IsBought(baType, buildId);
    RefreshBtnStatus();
}

void UIUnlockItem::InitValue() {
    if (MainMgr* main = MainMgr::Instance()) {
        eng::Ref<UIUnlockItem> self = this;
        auto refresh = [self] {
            if (UIUnlockItem* card = self.get()) card->RefreshBtnStatus();
        };
        // Money decides canCost, and stars decide the prerequisites of the Tasting and Workshop
        // areas, so a change in either can alter the card.
        main->AttachResChangeCallback(ResourcesType::Money, this, refresh);
        main->AttachResChangeCallback(ResourcesType::Star, this, refresh);
    }
    RefreshBtnStatus();
}

bool UIUnlockItem::PrerequisitesHold() const {
    MainMgr* main = MainMgr::Instance();
    // These two areas go by stars alone and ignore the preUnlock fields: Tasting needs more than
    // 0, Workshop more than 1. Without a MainMgr they stay locked.
    if (baType == BAreaType::Tasting) return main && main->Star() > 0;
    if (baType == BAreaType::Workshop) return main && main->Star() > 1;
    // From 2 upwards the value is a building level to reach: 3 asks for level 3 or more of the
    // named building. A value of 1 asks only that the building is unlocked, and 0 asks for
    // nothing.
    if (preUnlockLevel >= 2)
        return BUpgradeCtrl::GetBulidingLevel(static_cast<BAreaType>(preUnlockType), preUnlockBuildId) >=
               preUnlockLevel;
    if (preUnlockLevel == 1) {
        // The building is named by id only: the first card of that id decides, whatever its area.
        if (OfficePanel* office = Office())
            for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
                if (const UIUnlockItem* card = entry.get(); card && card->buildId == preUnlockBuildId)
                    return card->hasUnlock;
        // With no office panel or no card of that id there is nothing to judge by, so the previous
        // answer stands.
        return canUnlock;
    }
    return true;
}

void UIUnlockItem::RefreshBtnStatus() {
    if (hasUnlock) {
        // Nothing is left to buy: the button goes off with the unlock, not only with the money.
        if (eng::Button* button = btnUnlock.get()) button->SetEnabled(false);
        // A card whose prerequisites were unmet shows unlockedObj beside lockedObj; it still has to lose the
        // lock when it is unlocked.
        if (Shows(unlockedObj) && !Shows(lockedObj) && !Shows(canUnlockedObj)) return;
        UnlockBuidlgingTips::UpdateUnlockStatus(baType, buildId, true);
        Show(unlockedObj, true);
        Show(lockedObj, false);
        Show(canUnlockedObj, false);
        return;
    }
    MainMgr* main = MainMgr::Instance();
    canCost = main && main->IsEnoughResouce(needMoney, ResourcesType::Money);
    canUnlock = PrerequisitesHold();
    Show(lockedObj, !canUnlock);
    Show(canUnlockedObj, canUnlock);
    Show(unlockedObj, !canUnlock);
    if (UpgradePanel* panel = UpgradePanel::Instance())
        if (eng::Image* image = ImgUnlock.get())
            image->SetMaterial(canCost ? panel->materflash : panel->materGray);
    if (eng::Button* button = btnUnlock.get()) button->SetEnabled(canCost);
    // The tip needs both conditions: a building that is affordable but still locked, or open but
    // too dear, raises none.
    UnlockBuidlgingTips::UpdateUnlockStatus(baType, buildId, canUnlock && canCost);
}

void UIUnlockItem::BuildingUnlock() {
    // The button of an unlocked card (and the pop-up or the guide asking again) must not charge twice.
    if (hasUnlock) {
        RefreshBtnStatus();
        return;
    }
    MainMgr* main = MainMgr::Instance();
    OfficePanel* office = Office();
    if (main) {
        // Whether main->data is set decides the order inside the payment below: with it, the
        // unlock flag is written before FindBuilingUnlock runs, without it, afterwards. Code
        // reached from that call therefore sees a different flag value in the two cases, so the
        // two branches cannot simply be merged.
        const bool headFactory = static_cast<bool>(main->data);
        const std::string flag = SaveTags::GetBUnlockTag(baType, buildId);
        // The flag and the payment reach the device together.
        MainMgr::LedgerSource source("building_unlock");
        // The callback returns true in every case, so a refusal can come only from PayFor itself.
        // hasUnlock then stays false and the card remains for sale.
        hasUnlock = main->PayFor(needMoney, ResourcesType::Money, "", [&] {
            if (!headFactory && office) office->FindBuilingUnlock(baType, buildId);
            DataMgr::SetInt(flag, 1);
            if (headFactory && office) office->FindBuilingUnlock(baType, buildId);
            return true;
        });
    }
    UpgradePanel* panel = UpgradePanel::Instance();
    // For a purchase started from the building, the office's own cards of that id are marked as
    // unlocked first, so that they agree with the save before the building is opened. The request
    // is used up here and does not apply to a later purchase.
    if (hasUnlock && isClickFromBuild) {
        if (office)
            for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
                if (UIUnlockItem* card = entry.get(); card && card->buildId == buildId)
                    card->hasUnlock = hasUnlock;
        BUpgradeCtrl::Instance()->OnClickBuilding(baType, buildId);
        if (NoviceGuide* guide = NoviceGuide::Instance()) NoviceGuideIndexOf(guide->NowGuideIndex);
        isClickFromBuild = false;
    }
    if (hasUnlock && panel) panel->CloseUnlockPanel(baType, buildId);
    // Runs after a failed purchase too, so the button and the tip match the money now held.
    RefreshBtnStatus();
}

// The pointing hand is closed at whatever step the guide is; only steps 2 and 13 also move the
// guide forward.
void UIUnlockItem::NoviceGuideIndexOf(int step) {
    NoviceGuide* guide = NoviceGuide::Instance();
    if (!guide) return;
    guide->CloseHandGuide();
    // The step forward of a running guide (nothing when it does not run).
    if (step == 13 || step == 2)
        if (MainMgr* main = MainMgr::Instance()) main->NoviceGuideNext(0);
}
