/*
 * Builds the unlock cards from the configuration and decides whether the office has something to
 * buy. Init fills unlockItems, and the price query, the unlock and the facilities badge all read
 * that list, so before Init they find nothing. The TV badge reads the fleet rows of UpgradePanel
 * instead. RedDotEvent joins the two checks; Awake hooks it to the red dot manager and asks for an
 * update when the money changes.
 */
#include "screens/office_panel.h"

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"
#include "screens/widget_shows.h"

using screens::Show;

void OfficePanel::Awake() {
    TableView::Awake();
    eng::Ref<OfficePanel> self = this;
    if (RedDotMgr* dots = RedDotMgr::Instance())
        dots->AddRedDotCallBack(RedDotTag::OfficeRedDot, [self] {
            // Once the panel is gone the condition answers false instead of reaching into it.
            OfficePanel* office = self.get();
            return office && office->RedDotEvent();
        });
    Timer::FrameTimer(this, 2, [this] {
        if (MainMgr* main = MainMgr::Instance())
            main->AttachResChangeCallback(ResourcesType::Money, this, [] {
                if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::OfficeRedDot);
            });
        if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::OfficeRedDot);
    });
}

void OfficePanel::Init() {
    const GameData* config = DataMgr::gd();
    if (!config) return;
    // Cards are appended in row order and FindCard returns the first match, so the row order
    // decides between two rows of one building.
    for (const OfficeItemInfos& row : config->officeItemInfos) {
        eng::GameObject* made =
            unlockItemPrefab ? eng::Instantiate(unlockItemPrefab, itemsParent.get()) : nullptr;
        UIUnlockItem* card = made ? made->GetComponent<UIUnlockItem>() : nullptr;
        if (!card) continue;
        // Named by building, so that the interface driver finds a building's card.
        made->SetName("UnlockItem" + std::to_string(row.buildId));
        card->textDataInitId = row.id;
        card->SetOfficeItemInfo(row);
        card->BtnInit();
        card->InitValue();
        unlockItems.push_back(card);
    }
}

void OfficePanel::SetTopInfo(int icon, const std::string& title, const std::string& des) {
    if (eng::Image* image = topIcon.get()) {
        // With 3 icons the numbers 0 to 2 are taken; -1 or 3 logs an error and keeps the old
        // sprite, and the texts are still set.
        if (icon >= 0 && static_cast<std::size_t>(icon) < topIcons.size()) {
            image->SetSprite(topIcons[static_cast<std::size_t>(icon)]);
            image->SetNativeSize();
        } else {
            eng::Log::Format(eng::LogLevel::Error, "OfficePanel: no top icon {} of {}", icon,
                             topIcons.size());
        }
    }
    if (eng::Text* text = title_Text.get()) text->SetText(LanguageManager::Text(title));
    if (eng::Text* text = titleDes_Text.get()) text->SetText(LanguageManager::Text(des));
}

UIUnlockItem* OfficePanel::FindCard(BAreaType area, int building) const {
    for (const eng::Ref<UIUnlockItem>& entry : unlockItems)
        if (UIUnlockItem* card = entry.get(); card && card->baType == area && card->buildId == building)
            return card;
    return nullptr;
}

float OfficePanel::UnlockItemNeedMoney(BAreaType area, int building) {
    const UIUnlockItem* card = FindCard(area, building);
    return card ? card->needMoney : 0.0f;
}

void OfficePanel::UnlockBuilding(BAreaType area, int building) {
    UIUnlockItem* card = FindCard(area, building);
    if (card && !card->hasUnlock) card->BuildingUnlock();
}

void OfficePanel::FindBuilingUnlock(BAreaType area, int building) {
    MainMgr* main = MainMgr::Instance();
    // Goes to the area itself and looks at no card, so neither hasUnlock nor a price is checked
    // here.
    if (BAreaBase* owner = main ? main->GetArea(area) : nullptr) owner->UnlockBuilding(building);
}

bool OfficePanel::CheckUnlockItems() {
    for (const eng::Ref<UIUnlockItem>& entry : unlockItems) {
        const UIUnlockItem* card = entry.get();
        // One hit is enough for the badge, so the scan stops there; the tip is switched off only
        // after a full pass without a hit.
        if (card && card->canCost && card->canUnlock && !card->hasUnlock) {
            Show(redTip_Fa, true);
            return true;
        }
    }
    Show(redTip_Fa, false);
    return false;
}

bool OfficePanel::CheckUnitItems() {
    MainMgr* main = MainMgr::Instance();
    UpgradePanel* panel = UpgradePanel::Instance();
    if (main && panel) {
        for (const eng::Ref<UIUnitItem>& entry : panel->lstOfficeItems) {
            const UIUnitItem* row = entry.get();
            // A row without a cached message has no level or price to compare, so it cannot light
            // the badge.
            if (!row || !row->m_cCacheMsg) continue;
            const UnitViewMsg& unit = *row->m_cCacheMsg;
            // At level 10 of 10 the row is passed over, however much money there is.
            if (unit.curLv < unit.maxLv && main->IsEnoughResouce(unit.upgradeCost, ResourcesType::Money)) {
                Show(redTip_Tv, true);
                return true;
            }
        }
    }
    Show(redTip_Tv, false);
    return false;
}

bool OfficePanel::RedDotEvent() {
    // Both checks run before their results are joined. Joined directly with ||, a hit among the
    // cards would skip CheckUnitItems and leave redTip_Tv as it was.
    unlock_Fa = CheckUnlockItems();
    unit_Tv = CheckUnitItems();
    return unlock_Fa || unit_Tv;
}

eng::RectTransform* OfficePanel::SectionTitle(OfficeItemType type) const {
    // The title names do not mirror the kinds: ForkLift has the autoForklift title, ForkLift_2 the
    // orderItems title and OrderCart the deliveryTruck title. Go by these pairs, not by the names.
    switch (type) {
        case OfficeItemType::MilkTruck:
            return milkTruck_Title.get();
        case OfficeItemType::ForkTruck:
            return forklift_Title.get();
        case OfficeItemType::ForkLift:
            return autoForklift_Title.get();
        case OfficeItemType::ForkLift_2:
            return orderItems_Title.get();
        case OfficeItemType::OrderCart:
            return deliveryTruck_Title.get();
        default:
            return nullptr;
    }
}
