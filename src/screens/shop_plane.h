#pragma once
// The shop for in-game currency. For diamonds it sells chests (rare and epic), coins and time-machine money
// (minutes of the world's income at once); a free chest and free diamonds come back on per-day lists of
// waits. The daily state lives in the preference store:
//
//   "ShopInitTime"                      the local date-time of the last daily reset (fixed-culture text)
//   "ShopChestTimeNumber" + world       free chests taken today in that world
//   "ShopChestNextTime" + world         seconds when the free chest is ready again ("" = ready)
//   "ShopDiamondTimeNumber"             free diamonds taken today (both worlds)
//   "ShopDiamondNextTime"               as above, for the free diamonds (both worlds)
//
// The day stamp is shared by both worlds, so a new day resets the chest keys of both worlds. Other screens
// send the player to a section with JumpToShopPlane (no pop-up flag, no camera lock); the shop's own open
// button sets both. The counters follow the wallet (UpdateResMsg, called by MainMgr).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "screens/shop_item.h"
#include "screens/shop_types.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace eng

class ShopPlane : public BaseBehavior {
public:
    static inline const std::string kInitTimeKey = "ShopInitTime";
    static inline const std::string kChestNumberKey = "ShopChestTimeNumber";
    static inline const std::string kChestNextKey = "ShopChestNextTime";
    static inline const std::string kDiamondNumberKey = "ShopDiamondTimeNumber";
    static inline const std::string kDiamondNextKey = "ShopDiamondNextTime";
    // Scroll position of a section: this above its anchor.
    static constexpr float kSectionTop = -110.0f;

    // The shop of the scene; empty in a scene without one.
    static inline eng::Ref<ShopPlane> instance;

    // ---- scene references ----
    eng::Ref<eng::GameObject> ShopPanel;
    eng::Ref<eng::RectTransform> ProductPanel;
    eng::Ref<eng::RectTransform> Content;
    eng::Ref<eng::Button> CloseBtn;
    eng::Ref<eng::Button> ShowShopPanelBtn;
    // Each holds its tiles as children.
    eng::Ref<eng::RectTransform> ChestParent;
    eng::Ref<eng::RectTransform> DiamonaParent;
    eng::Ref<eng::RectTransform> CoinParent;
    eng::Ref<eng::RectTransform> TimeParent;
    eng::Ref<eng::Text> ShopMoneyText;
    eng::Ref<eng::Text> ShopDiamondText;
    eng::Ref<eng::Text> ShopCoinText;
    eng::Ref<eng::Text> ShopTicketText;
    // The detail pop-up of the coin and time tiles; the button of its first child closes it.
    eng::Ref<eng::GameObject> ShowPlaneOject;
    eng::Ref<eng::Text> ItemName;
    eng::Ref<eng::Text> DesText;
    eng::Ref<eng::Image> DesIconImage;
    eng::Ref<eng::Image> GetIconImage;
    eng::Ref<eng::Text> GetText;
    eng::Ref<eng::Text> NeedTextDiamond;
    eng::Ref<eng::GameObject> MoneyTextObject;
    eng::Ref<eng::GameObject> DiamondTextObject;
    eng::Ref<eng::GameObject> FreeBtnObj;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Button> GetButton;
    // One per tile, tile 1 first.
    std::vector<const eng::Sprite*> CoinSprites;
    std::vector<const eng::Sprite*> TimeSprites;
    // One per resource type, Money first.
    std::vector<const eng::Sprite*> RescoureSprites;
    // Shown by the Head Factory's chest panel; the shop never touches it.
    eng::Ref<eng::GameObject> chest_TicketBtn;

    // ---- state ----
    // The free tiles are ready: the shop's badge.
    bool FreeChestIsOk = false;
    bool FreeDiamonaIsOk = false;
    // The tile that opened the detail pop-up.
    ShopGetType NowType = ShopGetType::Chest;
    int nowIndex = 0;
    // Free uses today.
    int ChestTimeNumber = 0;
    int DiamondTimeNumber = 0;
    eng::Ref<ShopItem> FreeChestShopItem;
    eng::Ref<ShopItem> FreeDiamonaShopItem;
    // True while the shop is not open through its own button.
    bool isPop = true;
    // Seconds towards the next tick.
    float nowtime = 0.0f;
    std::vector<int> ChestNeedList;
    std::vector<int> ChestTimeList;
    std::vector<int> DiamondTimeList;
    std::vector<int> DiamonaGetList;
    std::vector<int> CoinGetList;
    std::vector<int> CoinNeedList;
    std::vector<int> TimeGetList;
    std::vector<int> TimeNeedList;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Refused while the novice guide runs; shows the shop scrolled to the section (other sections only
    // open it).
    void JumpToShopPlane(ShopGetType section, ShopManagerType type, int managerId);
    void UpdateResMsg();
    // Developer tool: every running cooldown ends `seconds` from now (in memory only).
    void GMSetShopCD(int seconds);

    // The shop's own buttons.
    void ShowShopPanel();
    void CloseShopPanel();
    // A tap on a tile that is not cooling down.
    void ClickShopItem(ShopGetType section, int index);
    // The detail pop-up of a coin or time tile.
    void ShowThisPlane(ShopGetType section, int index);
    void GetCoin(int index);
    void GetTime(int index);
    // Resets the day's counters on a new calendar day, else restores the free tiles' cooldowns.
    void DailyInit();
    bool IsSetUp() const { return setUp_; }

private:
    void SetUp();
    void InitTiles(eng::RectTransform* parent, ShopGetType section, const std::vector<int>& amounts,
                   const std::vector<int>* prices, int firstIndex);
    // The cooldown after a free use: a chest in this world, or diamonds.
    void FreeChestCooldown();
    void FreeDiamondCooldown();
    void HidePlane();
    bool StoredDayIsToday() const;

    bool setUp_ = false;
};
