#pragma once
// The food workshop's orders tab: three customers offer a dish each; the player picks one and accepts it
// (its money reward frozen then), starts each cooking stage with a tap that takes the stage's ingredients,
// waits out or shortens the stage (diamonds, or the free skip), and claims money and achievement points
// after the last stage, when three new offers come. The menu entry (FoodItem) and the ingredient line
// (FoodRequiredItem) live here too.
//
// States: offer -> accepted -> cooking -> accepted (next stage) ... -> claimable -> offer. The world store
// holds the accepted order ("sd_accept_food_order", "sd_selected_food_order", "sd_food_customer",
// "sd_food_order_money"), the stage ("sd_food_order_stage", "sd_cooking_food", "sd_food_stage_time") and the
// claim ("sd_claim_food_order"). A claim and a bought stage finish reach the device with what they paid or
// granted. A saved order that the table no longer has is dropped and a new offer drawn; a saved stage past
// the recipe's last is held at the last.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace eng

struct FoodData;
struct FoodOrder;
class AdButton;
class FoodWorkshop;
class FoodWorkshopPanel;
class OrderSelectedItem;
class Timer;

// One ingredient line: what the store has against what is needed, with the "enough" mark.
class FoodRequiredItem : public BaseBehavior {
public:
    eng::Ref<eng::Image> imgMaterialIcon;
    eng::Ref<eng::Text> txtMaterialValue;
    eng::Ref<eng::GameObject> itemStatus;
    int m_iCacheNeed = 0;

    int CurNeed() const { return m_iCacheNeed; }
    // A stage line: shown only when the need after the use ratio is above 0.
    void UpdateStatusShow(int store, int need);
    // A whole-dish line: what was already used counts as held.
    void UpdateResShow(int store, int need, int used);
    bool IsMeetConditions() const;
    bool IsFull() const;

private:
    void Show(int shown);
};

// A menu entry: a recipe with its needs, time and reward, locked with its condition or open.
class FoodItem : public BaseBehavior {
public:
    static constexpr const char* kCondition = "<Color=\"#3D3D3D\">Require mission:</Color>\"{0}\".";

    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Transform> foodStar;
    eng::Ref<eng::Image> imgFoodIcon;
    eng::Ref<eng::Text> txtCheeseNeed;
    eng::Ref<eng::Text> txtSideDishesNeed;
    eng::Ref<eng::Text> txtSeasoningNeed;
    eng::Ref<eng::Text> txtCookingTime;
    eng::Ref<eng::Text> txtExp;
    eng::Ref<eng::Text> txtAch;
    eng::Ref<eng::GameObject> unlockStatus;
    eng::Ref<eng::GameObject> lockMask;
    eng::Ref<eng::Image> imgGrayIcon;
    eng::Ref<eng::Text> txtCondition;
    eng::Ref<eng::GameObject> reddot;
    int m_cFoodConfig = 0;

    void OnDisable() override;
    void InitValue(const FoodData& food);
    void UpdateStatus();
    bool IsNewUnlock() const;
};

class FoodOrderCard : public BaseBehavior {
public:
    static constexpr const char* kMissingOrder = "数据有问题！！";
    static constexpr int kOfferSize = 3;
    static constexpr float kAcceptedHeight = 636.0f;
    static constexpr float kOfferHeight = 792.0f;
    static constexpr float kAcceptedBgHeight = 574.0f;
    static constexpr float kOfferBgHeight = 500.0f;
    static constexpr int kAchievementManager = 204;

    // ---- state ----
    eng::Ref<FoodWorkshopPanel> m_cWorkshop;
    eng::Ref<FoodWorkshop> workshopBuilding;
    std::vector<int> m_lstCurRandomOrders;
    int m_iCurSelectedIndex = 0;
    // The order on show and its recipe, by id (0: none).
    int m_cCacheOrder = 0;
    int m_cCacheFood = 0;
    bool m_bIsAccept = false;
    bool m_bIsCooking = false;
    bool m_bIsClaim = false;
    int m_iCurStageIndex = 0;
    float m_fCurSecond = 0.0f;
    int m_iCurMaxSecond = 0;
    int foodOrderSaveNumber = 0;
    float timerOffset = 1.0f;
    std::shared_ptr<Timer> cookingTimer;
    bool isInitValue = false;

    // ---- scene-wired ----
    eng::Ref<eng::Button> btnComplete;
    eng::Ref<AdButton> btnAdsSkip;
    eng::Ref<eng::Button> btnCooking;
    eng::Ref<eng::Button> btnClaim;
    eng::Ref<eng::Button> btnAccept;
    eng::Ref<AdButton> btnAdsRefresh;
    std::shared_ptr<eng::Material> imgGray;
    eng::Ref<eng::RectTransform> rectBg;
    eng::Ref<eng::Image> imgFoodIcon;
    eng::Ref<eng::Text> txtFoodName;
    eng::Ref<eng::Transform> starParent;
    eng::Ref<FoodRequiredItem> rCheese;
    eng::Ref<FoodRequiredItem> rSideDishes;
    eng::Ref<FoodRequiredItem> rSeasoning;
    eng::Ref<FoodRequiredItem> needCheese;
    eng::Ref<FoodRequiredItem> needSideDishes;
    eng::Ref<FoodRequiredItem> needSeasoning;
    eng::Ref<eng::Image> imgCustomerIcon;
    eng::Ref<eng::Text> txtCustomerTall;
    eng::Ref<eng::Text> txtCookingTime;
    eng::Ref<eng::Text> txtRDiamond;
    eng::Ref<eng::Text> txtRMoney;
    eng::Ref<eng::GameObject> cookingStatus;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Image> imgPreProgress;
    eng::Ref<eng::Text> txtProgressValue;
    eng::Ref<eng::Text> txtTime;
    eng::Ref<eng::Text> txtStage;
    eng::Ref<eng::Text> txtSkipValue;
    eng::Ref<eng::GameObject> selectedBar;
    std::vector<eng::Ref<OrderSelectedItem>> lstSelectedItems;

    void InitValue();
    void Online(float seconds);
    void UpdateOrderMsg(const FoodOrder& order);
    void UpdateUIStatus();
    void UpdateResShow();
    void UpdateCurOrder();
    void UpdateCookingProgress();
    int GetCurCompleteStage() const;
    bool IsClaim() const { return m_bIsClaim; }
    bool IsAccept() const { return m_bIsAccept; }
    bool IsCooking() const { return m_bIsCooking; }
    // The money reward: frozen at acceptance, else a minute's income x the dish's cheese x the row's
    // multiplier.
    float GetRewardMoney() const;
    int GetRewardAchievement() const;
    // Diamonds that finish the cooking stage now.
    int GetCompleteCost() const;
    // The three stage lines are met (hidden lines count as met).
    bool IsStageReady() const;

    // ---- buttons ----
    void SelectedBtnOnClick(int slot);
    void AdsRefreshBtnOnClick();
    void AccpetBtnOnClick();
    void CookingBtnOnClick();
    void CompleteBtnOnClick();
    void SkipAdsBtnOnClick();
    void ClaimBtnOnClick();

private:
    const FoodOrder* Order() const;
    const FoodData* Food() const;
    void Wire();
    void UpdateOrderData();
    void UpdateOrderProgress();
    void CookingFinish();
    void ClaimStatus();
    void ClaimReward();
    void StartToSelectedOrder();
    void ShowFoodStage();
    // A saved accepted order that cannot go on: logged, dropped, a new offer drawn.
    void DropSavedOrder(const char* why);
    int StageCount() const;

    bool m_bWired = false;
};
