#pragma once
// The office panel: the office building's own screen, opened by the upgrade screen (ShowOfficePanel). Tab 0
// (facilities) holds one unlock card per lockable building of the world, in configuration order; tab 1 (TV)
// holds the office's fleet rows under their section titles (the rows are the upgrade screen's
// lstOfficeItems). It also answers the office badge and shows the two tab badges.
//
// The component sits on an object that stays active, so that it wakes, starts and builds its cards with the
// scene; what shows and hides is the upgrade screen's panelOffice under it.
//
// Object names the interface driver can rely on (the scene builder keeps them):
//   .../OfficePanel/panelOffice/body/Facilities_ScrollView/Viewport/Content/UnlockItem<building>/
//       canUnlockedObj/btnUnlock                                   the unlock of that building
//   .../OfficePanel/panelOffice/body/Tv_ScrollView/Viewport/Content/OfficeItem<i>/btnUpgrade   fleet row i
//   .../OfficePanel/panelOffice/body/tabs/TabFacilities, .../tabs/TabTv, .../body/close_Btn

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/game_enums.h"
#include "screens/table_view.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace eng

class UIUnlockItem;

class OfficePanel : public TableView {
public:
    // ---- scene-wired ----
    eng::Ref<eng::Image> topIcon;
    eng::Ref<eng::Text> title_Text;
    eng::Ref<eng::Text> titleDes_Text;
    // Indexed by the icon number of the tab header rows.
    std::vector<const eng::Sprite*> topIcons;
    eng::Ref<eng::Button> close_Btn;
    eng::Ref<eng::Button> showOffice;
    eng::Template unlockItemPrefab;
    eng::Ref<eng::Transform> itemsParent;
    eng::Ref<eng::GameObject> redTip_Fa;
    eng::Ref<eng::GameObject> redTip_Tv;
    eng::Ref<eng::RectTransform> milkTruck_Title;
    eng::Ref<eng::RectTransform> forklift_Title;
    eng::Ref<eng::RectTransform> autoForklift_Title;
    eng::Ref<eng::RectTransform> deliveryTruck_Title;
    eng::Ref<eng::RectTransform> orderItems_Title;

    // ---- state ----
    std::vector<eng::Ref<UIUnlockItem>> unlockItems;
    bool unlock_Fa = false;
    bool unit_Tv = false;

    // Registers the office badge's condition; two frames later it follows the money.
    void Awake() override;

    // One card per configuration row (a template object without a card is skipped).
    void Init();
    void SetTopInfo(int icon, const std::string& title, const std::string& des);
    // The price of the first card of that building; 0 when no card holds it.
    float UnlockItemNeedMoney(BAreaType area, int building);
    // Pays and unlocks through the first card of that building; nothing when none holds it or it is
    // unlocked already.
    void UnlockBuilding(BAreaType area, int building);
    // The registered area of that type opens the building.
    void FindBuilingUnlock(BAreaType area, int building);
    // A card that can be unlocked and paid now; shows or hides redTip_Fa.
    bool CheckUnlockItems();
    // A filled fleet row below its top level whose price the money covers; shows or hides redTip_Tv.
    bool CheckUnitItems();
    bool RedDotEvent();

    // The section title of a fleet kind; null for a kind without one (FeedRobot).
    eng::RectTransform* SectionTitle(OfficeItemType type) const;
    // The first card of that building, or null.
    UIUnlockItem* FindCard(BAreaType area, int building) const;
};
