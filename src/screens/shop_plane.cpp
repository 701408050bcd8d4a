/*
 * Fills the shop's tiles from the configured lists, opens and closes the panel, sells what a tap
 * asks for and times the two free tiles. Start wires the buttons and the red dot; SetUp follows
 * after a short delay, and Update idles until it is done. A tap reaches ClickShopItem, which
 * settles chests and free diamonds itself but sends coins and time to the detail pop-up, whose buy
 * button ends in GetCoin or GetTime. The free tiles' counters and ready times live in the
 * preferences under one day stamp, and DailyInit reloads or resets them.
 */
#include "screens/shop_plane.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/time.h"
#include "engine/platform/culture.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/time_stamp.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/string_utility.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/toast_manager.h"

namespace {

// The worlds whose free-chest keys share the day stamp.
constexpr int kWorlds[] = {1, 101};
constexpr const char* kNoDiamonds = "Not Enough Diamond to pay! :(";

// Falls back to world 1 while there is no manager, so the preference keys built from it are still
// well formed.
int WorldId() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->worldID : 1;
}

// Gives each world its own entry: world 101 appends "101" to the key.
std::string WorldKey(const std::string& key, int world) {
    return key + std::to_string(world);
}

// A stored ready time: "" reads as 0 (ready), and so does text that is no number (logged).
std::int64_t ReadNextTime(const std::string& key) {
    const std::string text = eng::PlayerPrefs::GetString(key, "");
    if (text.empty()) return 0;
    std::int64_t value = 0;
    // The whole text has to be a number. For "12x" the parse itself succeeds but stops before the
    // x, so the end check below is what rejects it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        eng::Log::Format(eng::LogLevel::Warning, "ShopPlane: {} holds no time ({}); the tile is ready", key,
                         text);
        return 0;
    }
    return value;
}

// Entry `index` of a shop list; nullopt (logged) past its end.
std::optional<int> Entry(const std::vector<int>& list, int index, const char* name) {
    // The index is zero based here, while tiles of the chest, coin and time sections count from 1;
    // callers subtract 1 first, and a stray 0 then arrives as -1 and is refused.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        eng::Log::Format(eng::LogLevel::Error, "ShopPlane: {} has no entry {}", name, index);
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(index)];
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

void ShopPlane::Awake() {
    instance = this;
}

void ShopPlane::OnDestroy() {
    // Another shop may have taken over the instance in the meantime; only its current holder may
    // clear it.
    if (instance.get() == this) instance.reset();
}

void ShopPlane::Start() {
    // The red dot manager keeps the callback, which may be asked after this shop is gone. The
    // reference then reads null and the dot stays off.
    eng::Ref<ShopPlane> self(this);
    if (RedDotMgr* dots = RedDotMgr::Instance())
        dots->AddRedDotCallBack(RedDotTag::ShopRedDot, [self] {
            const ShopPlane* shop = self.get();
            return shop && (shop->FreeChestIsOk || shop->FreeDiamonaIsOk);
        });
    if (eng::Button* open = ShowShopPanelBtn.get()) open->onClick.AddListener([this] { ShowShopPanel(); });
    if (eng::Button* close = CloseBtn.get()) close->onClick.AddListener([this] { CloseShopPanel(); });
    // The rest waits for about one frame's time. Until then the lists and tiles are not filled in,
    // and Update returns early because setUp_ is not yet true.
    Timer::DelayTimer(this, eng::Time::deltaTime(), [this] { SetUp(); });
}

void ShopPlane::SetUp() {
    if (const GameData* root = DataMgr::gd()) {
        const ShopData& data = root->shopData;
        ChestNeedList = data.ChestNeedList;
        ChestTimeList = data.ChestTimeList;
        DiamondTimeList = data.DiamondTimeList;
        DiamonaGetList = data.DiamonaGetList;
        CoinGetList = data.CoinGetList;
        CoinNeedList = data.CoinNeedList;
        TimeGetList = data.TimeGetList;
        TimeNeedList = data.TimeNeedList;
    }
    // These sections number their tiles from 1, and the selling methods subtract 1 again to find
    // the list entry.
    InitTiles(CoinParent.get(), ShopGetType::Coin, CoinGetList, &CoinNeedList, 1);
    InitTiles(TimeParent.get(), ShopGetType::Time, TimeGetList, &TimeNeedList, 1);
    // A chest tile sells one chest, so its amounts are all 1. The list takes its length from the
    // prices, which keeps the size check in InitTiles down to the prices alone.
    const std::vector<int> oneEach(ChestNeedList.size(), 1);
    InitTiles(ChestParent.get(), ShopGetType::Chest, oneEach, &ChestNeedList, 1);
    // The first chest tile is the free one. ClickShopItem relies on the same position when it
    // treats chest index 1 as the free chest.
    if (eng::RectTransform* chests = ChestParent.get(); chests && chests->childCount() > 0)
        FreeChestShopItem = chests->GetChild(0)->gameObject()->GetComponent<ShopItem>();
    if (eng::RectTransform* diamonds = DiamonaParent.get(); diamonds && diamonds->childCount() > 0) {
        if (ShopItem* tile = diamonds->GetChild(0)->gameObject()->GetComponent<ShopItem>()) {
            // The free diamonds bypass InitTiles: there is a single tile, numbered 0, and a
            // missing amount is shown as 0 instead of hiding the tile.
            tile->Init(0, Entry(DiamonaGetList, 0, "DiamonaGetList").value_or(0), 0, this,
                       ShopGetType::Diamona);
            // Only the amount: the free diamonds have no price.
            if (eng::Text* price = tile->NeedText.get()) price->SetText("");
            FreeDiamonaShopItem = tile;
        }
    }

    // The detail pop-up: its close buttons and its buy button.
    auto hide = [this] {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
        HidePlane();
    };
    // The first child of the detail pop-up acts as a second close button if it carries a Button.
    if (eng::GameObject* plane = ShowPlaneOject.get(); plane && plane->transform()->childCount() > 0)
        if (eng::Button* back = plane->transform()->GetChild(0)->gameObject()->GetComponent<eng::Button>())
            back->onClick.AddListener(hide);
    if (eng::Button* close = CloseButton.get()) close->onClick.AddListener(hide);
    if (eng::Button* buy = GetButton.get())
        buy->onClick.AddListener([this] {
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
            // NowType and nowIndex were set by the tile tap that opened the pop-up, so the
            // purchase always concerns the tile last tapped.
            if (NowType == ShopGetType::Time)
                GetTime(nowIndex);
            else if (NowType == ShopGetType::Coin)
                GetCoin(nowIndex);
        });

    // Set once the free tiles are known, since Update refreshes them from now on; DailyInit then
    // gives them their first state.
    setUp_ = true;
    DailyInit();
    UpdateResMsg();
}

// Pairs tiles with list entries by child position, so a child without a ShopItem still uses up its
// entry. With five tiles and four prices the fifth tile is hidden. `prices` may be null, in which
// case each price is 0 and only the amounts limit the tiles.
void ShopPlane::InitTiles(eng::RectTransform* parent, ShopGetType section, const std::vector<int>& amounts,
                          const std::vector<int>* prices, int firstIndex) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        eng::GameObject* go = parent->GetChild(i)->gameObject();
        ShopItem* tile = go->GetComponent<ShopItem>();
        if (!tile) continue;
        if (i >= amounts.size() || (prices && i >= prices->size())) {
            // A tile without its entries has nothing to sell.
            eng::Log::Format(eng::LogLevel::Error, "ShopPlane: the {} section has more tiles than its lists",
                             eng::EnumName(section));
            go->SetActive(false);
            continue;
        }
        tile->Init(static_cast<int>(i) + firstIndex, amounts[i], prices ? (*prices)[i] : 0, this, section);
    }
}

bool ShopPlane::StoredDayIsToday() const {
    const std::string text = eng::PlayerPrefs::GetString(kInitTimeKey, "");
    // Written in the fixed culture; text that does not read counts as no date.
    const std::optional<eng::DateTime> stored = eng::DateTime::TryParse(text);
    // Only the dates are compared, not the hours. A stamp from any other day, even a later one
    // after the clock was set back, counts as not today.
    return stored && stored->Date() == eng::DateTime::Now().Date();
}

// Brings both free tiles in line with the stored day. On the same day the counters and ready times
// are read back, so a restart does not shorten a wait; on another day everything is reset and the
// tiles become ready. Both ways end in ClickUpdate, which sets the look and the ready flags.
void ShopPlane::DailyInit() {
    const int world = WorldId();
    const int chestUses = static_cast<int>(ChestTimeList.size());
    const int diamondUses = static_cast<int>(DiamondTimeList.size());
    if (StoredDayIsToday()) {
        ChestTimeNumber = eng::PlayerPrefs::GetInt(WorldKey(kChestNumberKey, world), 0);
        DiamondTimeNumber = eng::PlayerPrefs::GetInt(kDiamondNumberKey, 0);
        // The uses left are the length of the wait list minus the uses so far: with three waits
        // and one use, two are left.
        if (ShopItem* tile = FreeChestShopItem.get())
            tile->ClickUpdate(ReadNextTime(WorldKey(kChestNextKey, world)), chestUses,
                              chestUses - ChestTimeNumber);
        if (ShopItem* tile = FreeDiamonaShopItem.get())
            tile->ClickUpdate(ReadNextTime(kDiamondNextKey), diamondUses, diamondUses - DiamondTimeNumber);
        return;
    }
    // Stamped with the reset, so that later checks today take the branch above and do not wipe the
    // counters again.
    eng::PlayerPrefs::SetString(kInitTimeKey, eng::DateTime::Now().ToString());
    // The day stamp is shared: every world's free chest starts the day afresh.
    for (int each : kWorlds) {
        // Clearing only the current world would leave the other with yesterday's counter, because
        // the fresh stamp already says today when that world is loaded.
        eng::PlayerPrefs::SetInt(WorldKey(kChestNumberKey, each), 0);
        eng::PlayerPrefs::SetString(WorldKey(kChestNextKey, each), "");
    }
    eng::PlayerPrefs::SetInt(kDiamondNumberKey, 0);
    eng::PlayerPrefs::SetString(kDiamondNextKey, "");
    // The counters in memory must follow the stored ones, since the next free use counts on from
    // them.
    ChestTimeNumber = 0;
    DiamondTimeNumber = 0;
    if (ShopItem* tile = FreeChestShopItem.get()) tile->ClickUpdate(0, chestUses, chestUses);
    if (ShopItem* tile = FreeDiamonaShopItem.get()) tile->ClickUpdate(0, diamondUses, diamondUses);
}

void ShopPlane::Update() {
    if (!setUp_) return;
    nowtime += eng::Time::deltaTime();
    // Gathers frame time so the work below, which reads and parses the stored day, runs about once
    // a second and not on every frame.
    if (nowtime < 1.0f) return;
    // A new day resets the counters at once.
    if (!StoredDayIsToday()) DailyInit();
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::ShopRedDot);
    nowtime = 0.0f;
    if (ShopItem* tile = FreeChestShopItem.get()) tile->UpdateTime();
    if (ShopItem* tile = FreeDiamonaShopItem.get()) tile->UpdateTime();
}

// ---- opening ----

void ShopPlane::JumpToShopPlane(ShopGetType section, ShopManagerType type, int managerId) {
    (void)type;
    (void)managerId;
    // Opens the shop at a section without taking the pop-up flag or the camera, and leaves isPop
    // alone. CloseShopPanel therefore releases those two only if ShowShopPanel took them.
    MainMgr* main = MainMgr::Instance();
    if (main && main->IsHasGuide()) return;
    if (eng::GameObject* panel = ShopPanel.get()) panel->SetActive(true);
    transform()->SetAsLastSibling();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (eng::RectTransform* product = ProductPanel.get()) {
        // An opening tween may still be running; it has to stop first, or it would go on changing
        // the scale set on the next line.
        eng::DOKill(product);
        product->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    eng::RectTransform* anchor = nullptr;
    switch (section) {
        case ShopGetType::Chest:
            anchor = ChestParent.get();
            break;
        case ShopGetType::Diamona:
            anchor = DiamonaParent.get();
            break;
        case ShopGetType::Coin:
            anchor = CoinParent.get();
            break;
        case ShopGetType::Time:
            anchor = TimeParent.get();
            break;
        default:
            return;
    }
    if (!anchor) return;
    // Held as a reference because the callback runs two frames later, when the section may no
    // longer exist.
    eng::Ref<eng::RectTransform> target(anchor);
    // Two frames later, once the opened panel has laid out its content.
    Timer::FrameTimer(this, 2, [this, target] {
        eng::RectTransform* content = Content.get();
        eng::RectTransform* section = target.get();
        if (!content || !section) return;
        // Moves the content by the section's own offset: a section at y -800 puts the content at
        // kSectionTop plus 800. The x position is kept.
        content->SetAnchoredPosition(
            {content->anchoredPosition().x, kSectionTop - section->anchoredPosition().y});
    });
}

void ShopPlane::ShowShopPanel() {
    MainMgr* main = MainMgr::Instance();
    if (main && main->IsHasGuide()) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (eng::GameObject* panel = ShopPanel.get()) panel->SetActive(true);
    transform()->SetAsLastSibling();
    PanelStatus::SetIsPopUpShow(true);
    // False means this opening holds the pop-up flag and the camera, and CloseShopPanel must give
    // them back.
    isPop = false;
    if (main) main->CameraCtrl(false);
    if (eng::RectTransform* product = ProductPanel.get()) {
        // Reopening quickly could leave two tweens on the same scale, so the old one goes before
        // the panel grows from 0 to 1 in half a second.
        eng::DOKill(product);
        product->SetLocalScale({0.0f, 0.0f, 0.0f});
        eng::DOScale(product, 1.0f, 0.5f);
    }
}

void ShopPlane::CloseShopPanel() {
    if (eng::GameObject* panel = ShopPanel.get()) panel->SetActive(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    // Runs only after ShowShopPanel. When the shop was opened by JumpToShopPlane, the flag and the
    // camera may belong to another screen and are left as they are.
    if (!isPop) {
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
        PanelStatus::SetIsPopUpShow(false);
    }
    isPop = true;
}

void ShopPlane::UpdateResMsg() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    auto write = [](const eng::Ref<eng::Text>& field, float value) {
        if (eng::Text* label = field.get()) label->SetText(MathUtilLite::FormatNum(value));
    };
    write(ShopMoneyText, main->Money());
    write(ShopDiamondText, main->Diamond());
    write(ShopCoinText, main->Coin());
    write(ShopTicketText, main->Ticket());
}

void ShopPlane::GMSetShopCD(int seconds) {
    // Only cooldowns already running change, and the stored ready times do not, so a later
    // DailyInit on the same day brings the old wait back.
    if (ShopItem* tile = FreeChestShopItem.get()) tile->GMSetCD(seconds);
    if (ShopItem* tile = FreeDiamonaShopItem.get()) tile->GMSetCD(seconds);
}

// ---- selling ----

void ShopPlane::ClickShopItem(ShopGetType section, int index) {
    // Remembered for the buy button of the detail pop-up, which has no arguments of its own.
    NowType = section;
    nowIndex = index;
    MainMgr* main = MainMgr::Instance();
    switch (section) {
        case ShopGetType::Chest: {
            // Looked up before anything is spent: an index outside the list ends the sale here
            // with no payment.
            const std::optional<int> price = Entry(ChestNeedList, index - 1, "ChestNeedList");
            if (!price || !main) return;
            if (!main->IsEnoughResouce(static_cast<float>(*price), ResourcesType::Diamond)) {
                ToastManager::Show(kNoDiamonds, 1.0f, ResourcesType::None);
                return;
            }
            main->UseRescoure(static_cast<float>(*price), ResourcesType::Diamond, "shop_chest_open");
            if (index == 1) {
                // The reward callback may outlive the shop. The chest is then still opened and
                // logged, and only the cooldown, which needs the shop's lists and counter, is
                // skipped.
                eng::Ref<ShopPlane> self(this);
                main->PlayRewardAd(
                    "商店免费宝箱",
                    [self] {
                        ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Free), {});
                        SDKLog::SendMsgs("ShopChestOpen", 0, "Free");
                        if (ShopPlane* shop = self.get()) shop->FreeChestCooldown();
                    },
                    true);
            } else {
                // Index 1 was handled above, so 2 is the rare chest and every higher one that has
                // a price is epic.
                const ChestType type = index == 2 ? ChestType::Rare : ChestType::Epic;
                ChestCtrl::Instance()->OpenChest(static_cast<int>(type), {});
                SDKLog::SendMsgs("ShopChestOpen", 0, type);
            }
            // The payment, the chest and the free chest's cooldown reach the device together.
            main->SaveNow();
            return;
        }
        case ShopGetType::Diamona: {
            // No price and no cooldown are checked here; the tile itself ignores taps while it
            // waits, so other callers must make sure the wait is over.
            if (!main) return;
            main->PlayDiamondFx();
            main->AddRescoure(static_cast<float>(Entry(DiamonaGetList, 0, "DiamonaGetList").value_or(0)),
                              ResourcesType::Diamond, "");
            // Starts the next wait right after the credit, so that the save below covers both.
            FreeDiamondCooldown();
            main->SaveNow();
            return;
        }
        case ShopGetType::Coin:
        case ShopGetType::Time:
            ShowThisPlane(section, index);
            return;
        default:
            return;
    }
}

// Fills and shows the detail pop-up without selling anything. Any section other than Time is
// treated as coins, so callers should pass only those two.
void ShopPlane::ShowThisPlane(ShopGetType section, int index) {
    SetActive(FreeBtnObj, false);
    SetActive(MoneyTextObject, false);
    SetActive(DiamondTextObject, true);
    MainMgr* main = MainMgr::Instance();
    LanguageTextData* keys = DataMgr::LT();
    const bool time = section == ShopGetType::Time;
    const std::vector<int>& gets = time ? TimeGetList : CoinGetList;
    const std::vector<int>& needs = time ? TimeNeedList : CoinNeedList;
    const std::vector<const eng::Sprite*>& sprites = time ? TimeSprites : CoinSprites;
    // A missing entry shows as 0 here. The pop-up still opens, but GetCoin and GetTime look the
    // entry up again and refuse to sell.
    const int amount = Entry(gets, index - 1, time ? "TimeGetList" : "CoinGetList").value_or(0);
    const int price = Entry(needs, index - 1, time ? "TimeNeedList" : "CoinNeedList").value_or(0);

    if (eng::Text* name = ItemName.get())
        name->SetText(
            keys ? LanguageManager::Text(time ? keys->uITextData.TimeMachine : keys->uITextData.CheeseCoin)
                 : "");
    if (eng::Text* description = DesText.get()) {
        std::string text = keys ? LanguageManager::Text(time ? keys->uITextData.ShopTimeMachine_Des
                                                             : keys->uITextData.ShopCheeseCoin_Des)
                                : "";
        // The translated time text carries a # where the number of minutes belongs; the coin text
        // is used unchanged.
        if (time) text = StringUtility::Replace(text, "#", std::to_string(amount));
        description->SetText(text);
    }
    if (eng::Image* icon = DesIconImage.get())
        if (index >= 1 && index <= static_cast<int>(sprites.size()))
            icon->SetSprite(sprites[static_cast<std::size_t>(index - 1)]);
    const ResourcesType got = time ? ResourcesType::Money : ResourcesType::Coin;
    if (eng::Image* icon = GetIconImage.get()) {
        // The sprite list starts at the kind whose enum value is 1, hence the shift by one.
        const int slot = static_cast<int>(got) - 1;
        if (slot < static_cast<int>(RescoureSprites.size()))
            icon->SetSprite(RescoureSprites[static_cast<std::size_t>(slot)]);
        if (time) {
            icon->SetNativeSize();
        } else {
            const float side = main && main->data ? 60.0f : 67.0f;
            icon->rectTransform()->SetSizeDelta({side, side});
        }
    }
    if (eng::Text* text = GetText.get()) {
        // For time the list holds minutes, so the preview is the income of one minute times that:
        // 50 a minute for 30 minutes shows 1500. For coins the entry is already the amount.
        const float value =
            time ? (main ? main->GetIncomeForAllInOneMinute() : 0.0f) * static_cast<float>(amount)
                 : static_cast<float>(amount);
        text->SetText("+" + MathUtilLite::FormatNum(value));
    }
    if (eng::Text* text = NeedTextDiamond.get()) text->SetText(std::to_string(price));
    SetActive(ShowPlaneOject, true);
}

void ShopPlane::HidePlane() {
    SetActive(ShowPlaneOject, false);
}

void ShopPlane::GetCoin(int index) {
    MainMgr* main = MainMgr::Instance();
    const std::optional<int> price = Entry(CoinNeedList, index - 1, "CoinNeedList");
    const std::optional<int> coins = Entry(CoinGetList, index - 1, "CoinGetList");
    // Price and amount must both exist before anything changes, so lists of unequal length can
    // neither charge for nothing nor give coins away.
    if (!main || !price || !coins) return;
    const bool enough = main->IsEnoughResouce(static_cast<float>(*price), ResourcesType::Diamond);
    eng::Log::Error("需要钻石:" + std::to_string(*price) + "  当前钻石:" + eng::FormatFloat(main->Diamond()) +
                    "  能否支付:" + (enough ? "True" : "False"));
    if (!enough) {
        ToastManager::Show(kNoDiamonds, 1.0f, ResourcesType::None);
        return;
    }
    // The balance was checked just above, so the coins are credited without looking at the result
    // of the payment that follows.
    main->PlayCoinFx();
    main->AddRescoure(static_cast<float>(*coins), ResourcesType::Coin, "");
    main->UseRescoure(static_cast<float>(*price), ResourcesType::Diamond, "shop_buy_coin");
    main->SaveNow();
    // Stays 0 in the event when there is no mission manager.
    int batch = 0;
    if (MissionMgr* missions = MissionMgr::Instance()) batch = missions->GetCurBatchMissionID();
    SDKLog::SendMsgs("ShopExchangeCoin", 0, *coins, *price, batch);
}

void ShopPlane::GetTime(int index) {
    MainMgr* main = MainMgr::Instance();
    const std::optional<int> price = Entry(TimeNeedList, index - 1, "TimeNeedList");
    const std::optional<int> minutes = Entry(TimeGetList, index - 1, "TimeGetList");
    if (!main || !price || !minutes) return;
    // The payment doubles as the balance check: if it fails, the method leaves before any mission
    // progress or money is given.
    if (!main->UseRescoure(static_cast<float>(*price), ResourcesType::Diamond, "shop_buy_time")) return;
    MissionMgr* missions = MissionMgr::Instance();
    if (missions) missions->UpdateMissionProgress(MCType::CompletedCheese, static_cast<float>(*minutes));
    // Worked out from the income at the moment of purchase, not from the preview, and rounded
    // down: 12.7 a minute for 3 minutes is 38.1 and pays 38.
    const float amount = std::floor(main->GetIncomeForAllInOneMinute() * static_cast<float>(*minutes));
    // Credited at once; the flying icons only show it.
    main->GetRewards(ResourcesType::Money, amount, "");
    main->PlayMoneyFx();
    main->SaveNow();
    SDKLog::SendMsgs("ShopExchangeTime", 0, *minutes, *price,
                     missions ? missions->GetCurBatchMissionID() : 0);
}

// ---- free tiles ----

namespace {

// One free use: the counter and the ready time after it, stored; the tile shows the wait.
void FreeUse(const std::vector<int>& waits, int& counter, const std::string& numberKey,
             const std::string& nextKey, ShopItem* tile, const char* listName) {
    // The counter picks the wait. With waits 60, 120 and -1, a counter of 0 becomes 1 and waits 60
    // seconds, 1 becomes 2 and waits 120, and 2 becomes 3, whose -1 closes the tile until
    // tomorrow. If the list has no -1, a counter of 3 goes back to 1 and the waits repeat.
    const int n = static_cast<int>(waits.size());
    int uses = counter + 1;
    // After the last wait of the list it starts again.
    if (counter >= n) uses = 1;
    // An empty list keeps this -1 and so takes the same path as a closing entry, without ever
    // indexing the list.
    int wait = -1;
    if (n == 0)
        eng::Log::Format(eng::LogLevel::Error, "ShopPlane: {} is empty; the tile waits for the next day",
                         listName);
    else
        wait = waits[static_cast<std::size_t>(uses - 1)];
    // Passed by reference, so this updates the shop's own counter, and the stored copy written
    // below matches it.
    counter = uses;
    const eng::DateTime now = eng::DateTime::Now();
    if (wait == -1) {
        // The start of the next day: a use at 15:00 today is ready at 00:00 tomorrow, when
        // DailyInit also resets the counter.
        const std::int64_t ready = TimeStamp::GetTimeStamp(now.Date().AddDays(1));
        eng::PlayerPrefs::SetInt(numberKey, counter);
        eng::PlayerPrefs::SetString(nextKey, std::to_string(ready));
        if (tile) tile->ClickUpdate(ready, 0, 0);
        return;
    }
    // Stored as a moment, not as a duration, so the wait goes on while the game is closed. A wait
    // of 0 leaves the tile ready at once.
    const std::int64_t ready = TimeStamp::GetTimeStamp(now) + wait;
    eng::PlayerPrefs::SetInt(numberKey, counter);
    eng::PlayerPrefs::SetString(nextKey, std::to_string(ready));
    if (tile) tile->ClickUpdate(ready, n, n - uses);
}

}  // namespace

void ShopPlane::FreeChestCooldown() {
    // The chest counter and ready time are kept per world, so the keys carry the world's number,
    // just as DailyInit reads them.
    const int world = WorldId();
    FreeUse(ChestTimeList, ChestTimeNumber, WorldKey(kChestNumberKey, world), WorldKey(kChestNextKey, world),
            FreeChestShopItem.get(), "ChestTimeList");
}

void ShopPlane::FreeDiamondCooldown() {
    // The diamond keys have no world number: using the free diamonds in one world starts the wait
    // in the other as well.
    FreeUse(DiamondTimeList, DiamondTimeNumber, kDiamondNumberKey, kDiamondNextKey, FreeDiamonaShopItem.get(),
            "DiamondTimeList");
}
