#pragma once
// The food workshop screen and its data holder: the workshop's table, its three ingredient stores (cheese,
// side dishes, seasoning) with their caps by the storage manager 301, the ingredient rewards it hands to the
// customer orders, the food offer, the recipe unlocks, and three tabs: the food order card, the menu and the
// workshop managers. The building tells it when the workshop is built; only then does its button show and
// does the workshop's cheese order get orders.
//
// Without a readable table the workshop stays locked: no caps, no rewards, no offer, an empty menu.
//
// The stores are the world store's "workshop_cheese", "workshop_sidedishes" and "workshop_seasoning".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/config/food_workshop_config.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class Sprite;
class Text;
}  // namespace eng

class DirectorCard;
class FoodItem;
class FoodOrderCard;
class Timer;

class FoodWorkshopPanel : public SingletonMono<FoodWorkshopPanel> {
public:
    static constexpr const char* strMsgPath = FoodWorkshopConfig::kPath;
    static constexpr const char* kLoadFailed = "FoodWorkshopPanel::LoadData=> 数据读取失败！！";
    static constexpr const char* kFewOrders = "订单数据配置有问题，请检查！！";
    static constexpr const char* kFewCustomers = "美食工坊顾客数据配置有问题，请检查！！";
    static constexpr const char* kPureRandom = "订单配置数据不够!(启用纯随机) ";
    static constexpr int kStorageManager = 301;
    static constexpr int kTimeManager = 302;
    static constexpr int kMaterialManager = 303;
    // The cheese order asks for at most this many boxes at once.
    static constexpr int kMaxCheeseOrder = 20;
    static constexpr float kRequestSeconds = 1.0f;

    // ---- state ----
    std::optional<FoodWorkshopConfig> workshopConfig;
    int m_iStorageCheese = 0;
    int m_iStorageSideDishes = 0;
    int m_iStorageSeasoning = 0;
    int m_iCurMaxCheese = 0;
    int m_iCurMaxSideDishes = 0;
    int m_iCurMaxSeasoning = 0;
    int m_iCurStorageIndex = 0;
    int m_iSelecteOrderCount = 0;
    bool m_bIsInitValue = false;
    bool m_bIsUnlock = false;
    bool m_bIsRequestLimit = false;
    // The menu entries, the template's first copy first.
    std::vector<eng::Ref<FoodItem>> m_lstMenuItems;

    // ---- scene-wired ----
    eng::Ref<eng::GameObject> panelRoot;
    // The workshop button of the heads-up display.
    eng::Ref<eng::Button> btnShow;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Text> txtMoney;
    eng::Ref<eng::Text> txtAch;
    eng::Ref<eng::Text> txtDiamond;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Text> txtDec;
    eng::Ref<eng::Button> btnOrder;
    eng::Ref<eng::GameObject> srrOrderStatus;
    eng::Ref<eng::Button> btnMenu;
    eng::Ref<eng::GameObject> srrMenuStatus;
    eng::Ref<eng::Button> btnManager;
    eng::Ref<eng::GameObject> srrManagerStatus;
    // The first menu entry and the template of the others.
    eng::Ref<FoodItem> menuItem;
    eng::Template menuItemTemplate;
    eng::Ref<FoodOrderCard> foodOrderCard;
    eng::Ref<DirectorCard> directorCard;
    eng::Ref<eng::GameObject> orderRedDot;
    eng::Ref<eng::GameObject> menuRedDot;
    eng::Ref<eng::GameObject> managerRedDot;
    eng::Ref<eng::Text> txtCheese;
    eng::Ref<eng::Text> txtSideDishes;
    eng::Ref<eng::Text> txtSeasoning;
    eng::Ref<eng::Button> btnMoreCapacity;

    void Awake() override;
    void Start() override;

    // Wires the screen and reads the stores; the scene's start calls it once.
    void InitValue();
    // Opens on the orders tab.
    void ShowPanel();
    void ClosePanel();
    bool IsShow() const;
    // The workshop is built; its button shows only then.
    void SetUnlockStatus(bool isUnlock);
    bool IsUnlock() const { return m_bIsUnlock; }
    int StorageCheese() const { return m_iStorageCheese; }
    int StorageSideDishes() const { return m_iStorageSideDishes; }
    int StorageSeasoning() const { return m_iStorageSeasoning; }
    const FoodWorkshopConfig* Config() const { return workshopConfig ? &*workshopConfig : nullptr; }

    // The store of that kind, clamped to 0 and its cap.
    void AddRes(WorkshopRes type, int amount);
    // Takes the amount when the store holds it.
    bool TryUseRes(WorkshopRes type, int amount);
    // The ingredient a customer order pays: false when none can be had.
    bool TryGetOrder(bool isSuperOrder, WorkshopRes& res, int& amount);
    // `count` food order ids among the unlocked recipes; the drawn customers go into the order rows.
    std::vector<int> GetRandomOrders(int count);
    bool IsFoodUnlock(int foodId, std::string& tips);
    FoodData* GetFood(int id) const;
    FoodOrder* GetOrder(int id) const;
    FoodCustomer* GetCustomer(int id) const;
    // clamp(1 - buff 302, 0.1, 1) and clamp(1 - buff 303, 0.1, 1).
    float GetOrderTimeRatio() const;
    float GetOrderMaterialRatio() const;
    int GetCheeseMaxStorage() const;
    int GetSideDishesMaxStorage() const;
    int GetSeasoningMaxStorage() const;
    int GetSideDisheMaxLimit() const;
    int GetSeasoningMaxLimit() const;
    static const eng::Sprite* GetFoodIcon(const std::string& name);
    static const eng::Sprite* GetCustomerIcon(const std::string& name);
    const eng::Sprite* GetHeadCustomerIconByOrderId(int orderId) const;

    void UpdateMenu();
    void UpdateStorage();
    void UpdateStorageMax();
    void UpdateTitleRedDots();
    // Offline seconds for the cooking stage, once the card is set up.
    void Online(float offlineSeconds);
    void InitOrder();
    void ShowOrderMsg() { UpdateTitleStatus(1); }
    void ShowMenuMsg() { UpdateTitleStatus(2); }
    void OnClickOrder();
    void OnClickMenu();
    void OnClickManager();
    void ShowCapacityManager();
    // 1 orders, 2 menu, 3 managers.
    void UpdateTitleStatus(int tag);
    int ShownTab() const { return m_iShownTab; }

private:
    void LoadData();
    void InitMenu();
    void RequestResOrder();
    void UpdateCurrencies();
    bool IsAnyBadge() const;
    int StoreOf(WorkshopRes type) const;
    void SetStore(WorkshopRes type, int value);
    int CapOf(WorkshopRes type) const;
    int AtStorageIndex(const std::vector<int>& table) const;

    bool m_bWired = false;
    int m_iShownTab = 1;
    std::shared_ptr<Timer> m_cRequestTimer;
    std::shared_ptr<Timer> m_cBadgeTimer;
};
