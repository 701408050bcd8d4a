/*
 * Takes a food order from offer to payout and draws its card, its ingredient lines and the food
 * menu's entries. Picking a head caches an order and its food by id, accepting fixes the money
 * reward, and each stage then takes its ingredients and cooks until UpdateOrderProgress finds its
 * time used up. After the last stage the claim pays out and a new offer is drawn. The accept,
 * cooking and claim flags, the stage index and the seconds cooked are mirrored in DataMgr keys,
 * from which InitValue rebuilds the card, so InitValue has to run before the other card methods
 * can find the panel. UpdateUIStatus turns the flags into visible widgets, and some of that
 * visibility is read back as state, so a view must be refreshed before it is asked.
 */
#include "meta_screens/food_order_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/b_area_base.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/config/food_workshop_config.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/order_items.h"
#include "new_factory/orders/food_workshop.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/offers/ad_button.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;

namespace {

constexpr const char* kChannel = "workshop_order";

// The need of one stage of a per-stage list; 0 past its end.
int StageNeed(const std::vector<int>& perStage, int stage) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (stage < 0 || stage >= static_cast<int>(perStage.size())) return 0;
    return perStage[static_cast<std::size_t>(stage)];
}

int RoundHalfEven(float value) {
    return eng::Mathf::RoundToInt(value);
}

// Child i is lit while i is below the star count: with 3 stars and 5 children, children 0 to 2
// show. A count above the number of children lights them all.
void ShowStars(const eng::Ref<eng::Transform>& parent, int stars) {
    eng::Transform* t = parent.get();
    if (!t) return;
    for (std::size_t i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < stars);
}

// A null sprite leaves the picture that is already there.
void SetSprite(const eng::Ref<eng::Image>& field, const eng::Sprite* sprite) {
    if (eng::Image* image = field.get(); image && sprite) image->SetSprite(sprite);
}

// Scales ingredient needs; without a panel the ratio is 1, so the table's needs stand as they are.
float MaterialRatio() {
    const FoodWorkshopPanel* panel = FoodWorkshopPanel::Instance();
    return panel ? panel->GetOrderMaterialRatio() : 1.0f;
}

}  // namespace

// ---- the ingredient line ----

void FoodRequiredItem::Show(int shown) {
    // The full mark doubles as the line's state, because IsFull reads its visibility back. Both
    // callers clamp the shown amount to the need, so equality means there is enough; a need of 0
    // also counts as full.
    screens::Show(itemStatus, shown == m_iCacheNeed);
    SetText(txtMaterialValue, std::to_string(shown) + "/" + std::to_string(m_iCacheNeed));
}

// The line for the stage about to cook. With a ratio of 0.8 a table need of 10 becomes 8: a store
// of 12 shows 8/8 and is full, a store of 5 shows 5/8. A need that rounds to 0 hides the line.
void FoodRequiredItem::UpdateStatusShow(int store, int need) {
    m_iCacheNeed = RoundHalfEven(MaterialRatio() * static_cast<float>(need));
    gameObject()->SetActive(m_iCacheNeed > 0);
    Show(std::clamp(store, 0, std::max(0, m_iCacheNeed)));
}

// The line for the whole dish. It stays visible even at a need of 0, and it adds what finished or
// running stages have used, so the amount does not drop when cooking empties the store.
void FoodRequiredItem::UpdateResShow(int store, int need, int used) {
    m_iCacheNeed = RoundHalfEven(MaterialRatio() * static_cast<float>(need));
    gameObject()->SetActive(true);
    // Added in 64 bits so that a large store plus the used amount cannot overflow before the
    // clamp.
    const long long held = static_cast<long long>(store) + used;
    Show(static_cast<int>(std::clamp<long long>(held, 0, std::max(0, m_iCacheNeed))));
}

// A line hidden by UpdateStatusShow needs nothing, so it must not hold the stage back. activeSelf
// looks at the line's own switch, not at whether its parents are shown.
bool FoodRequiredItem::IsMeetConditions() const {
    return IsFull() || !gameObject()->activeSelf();
}

// As fresh as the last Show call: after the store or the stage changes, the line has to be updated
// before this is asked.
bool FoodRequiredItem::IsFull() const {
    return screens::Shows(itemStatus);
}

// ---- the menu entry ----

void FoodItem::OnDisable() {
    // The new mark does not outlive the entry's disabling, so a reopened menu starts without it.
    screens::Show(reddot, false);
}

void FoodItem::InitValue(const FoodData& food) {
    // UpdateStatus at the end looks the food up by this id, so it is set first. The times and
    // needs written here come straight from the food's totals, without the time and material
    // ratios that the card applies.
    m_cFoodConfig = food.id;
    const eng::Sprite* icon = FoodWorkshopPanel::GetFoodIcon(food.foodIcon);
    SetSprite(imgFoodIcon, icon);
    SetSprite(imgGrayIcon, icon);
    SetText(txtName, food.foodName);
    SetText(txtAch, std::to_string(food.rAchievement));
    SetText(txtCookingTime, MathUtilLite::FormatTimeHMS(food.GetAllMinutes() * 60, true));
    SetText(txtCheeseNeed, std::to_string(food.GetAllCheese()));
    SetText(txtSideDishesNeed, std::to_string(food.GetAllSideDishes()));
    SetText(txtSeasoningNeed, std::to_string(food.GetAllSeasoning()));
    ShowStars(foodStar, food.foodStar);
    UpdateStatus();
}

// The dot is cleared on every call and lit again just once per food: the first call that finds the
// food unlocked writes the preference, and the next call finds it set. IsNewUnlock is therefore
// true from that first call until the next update or disabling.
void FoodItem::UpdateStatus() {
    FoodWorkshopPanel* panel = FoodWorkshopPanel::Instance();
    std::string tips;
    const bool unlocked = panel && panel->IsFoodUnlock(m_cFoodConfig, tips);
    screens::Show(reddot, false);
    screens::Show(unlockStatus, unlocked);
    screens::Show(lockMask, !unlocked);
    if (unlocked) {
        const std::string key = "first_unlock_" + std::to_string(m_cFoodConfig);
        if (eng::PlayerPrefs::GetInt(key, 0) == 0) {
            eng::PlayerPrefs::SetInt(key, 1);
            screens::Show(reddot, true);
        }
    } else {
        SetText(txtCondition, CompositeFormat(kCondition, tips));
    }
}

bool FoodItem::IsNewUnlock() const {
    return screens::Shows(reddot);
}

// ---- the card: lookups ----

const FoodOrder* FoodOrderCard::Order() const {
    // Looked up by id on each call instead of keeping a row pointer; null when the panel is gone,
    // so callers must check.
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    return panel ? panel->GetOrder(m_cCacheOrder) : nullptr;
}

const FoodData* FoodOrderCard::Food() const {
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    return panel ? panel->GetFood(m_cCacheFood) : nullptr;
}

int FoodOrderCard::StageCount() const {
    const FoodData* food = Food();
    return food ? food->GetMaxStage() : 0;
}

// An accepted order pays the amount stored at acceptance, whatever income does afterwards. Without
// a stored amount the offer is priced live: an income of 100 a minute, 12 cheese in total and a
// multiplier of 1.5 give 1800. Stored values under 0.001 count as none.
float FoodOrderCard::GetRewardMoney() const {
    const float frozen = DataMgr::GetFloat("sd_food_order_money", 0.0f);
    if (std::fabs(frozen) >= 0.001f) return frozen;
    MainMgr* main = MainMgr::Instance();
    const FoodOrder* order = Order();
    const FoodData* food = Food();
    if (!main || !order || !food) return 0.0f;
    return main->GetIncomeForAllInOneMinute() * static_cast<float>(food->GetAllCheese()) * order->rewardMul;
}

// Unlike the money this is not stored at acceptance, so the director's buff at the moment of
// claiming decides. A reward of 10 with a buff of 0.2 pays 12.
int FoodOrderCard::GetRewardAchievement() const {
    const FoodData* food = Food();
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kAchievementManager) : 0.0f;
    return food ? RoundHalfEven((1.0f + buff) * static_cast<float>(food->rAchievement)) : 0;
}

int FoodOrderCard::GetCompleteCost() const {
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    const FoodWorkshopConfig* config = panel ? panel->Config() : nullptr;
    if (!config) return 0;
    // Charges by started minutes: 61 seconds left count as 2, so at 3 diamonds a minute the cost
    // is 6. The stage length comes from the last UpdateOrderProgress, which must have run for this
    // stage.
    const float left = std::max(0.0f, static_cast<float>(m_iCurMaxSecond) - m_fCurSecond);
    return eng::SaturateToInt(std::ceil(left / 60.0f) * static_cast<double>(config->skipDiamond));
}

// The index stays on the last stage when the dish is done, so the claim flag supplies the final
// step: in a dish of 3 stages the index stops at 2, but 3 are complete.
int FoodOrderCard::GetCurCompleteStage() const {
    return m_bIsClaim ? StageCount() : m_iCurStageIndex;
}

// Judges by the widgets, not by the store, so UpdateResShow has to run first. A line that is not
// set does not block the stage.
bool FoodOrderCard::IsStageReady() const {
    for (const eng::Ref<FoodRequiredItem>& line : {needCheese, needSideDishes, needSeasoning})
        if (const FoodRequiredItem* item = line.get(); item && !item->IsMeetConditions()) return false;
    return true;
}

// ---- the card: set-up ----

void FoodOrderCard::Wire() {
    // InitValue can run again; without this flag a second run would add the listeners twice and
    // one tap would act twice.
    if (m_bWired) return;
    m_bWired = true;
    // The callbacks hold this reference and test it before use, as they can be called after the
    // card is gone.
    eng::Ref<FoodOrderCard> self(this);
    const auto bind = [&](const eng::Ref<eng::Button>& field, void (FoodOrderCard::*action)()) {
        if (eng::Button* button = field.get())
            button->onClick.AddListener([self, action] {
                if (FoodOrderCard* card = self.get()) (card->*action)();
            });
    };
    const auto bindAd = [&](const eng::Ref<AdButton>& field, void (FoodOrderCard::*action)()) {
        if (AdButton* button = field.get())
            button->onClick.Add(this, [self, action] {
                if (FoodOrderCard* card = self.get()) (card->*action)();
            });
    };
    bind(btnComplete, &FoodOrderCard::CompleteBtnOnClick);
    bindAd(btnAdsSkip, &FoodOrderCard::SkipAdsBtnOnClick);
    bind(btnCooking, &FoodOrderCard::CookingBtnOnClick);
    bind(btnClaim, &FoodOrderCard::ClaimBtnOnClick);
    bind(btnAccept, &FoodOrderCard::AccpetBtnOnClick);
    bindAd(btnAdsRefresh, &FoodOrderCard::AdsRefreshBtnOnClick);
    // An upgrade of this director changes the achievement reward, so the card is redrawn to show
    // the new amount.
    if (DirectorMgr* directors = DirectorMgr::Instance())
        directors->AttachDirectorUpgradeEvent(kAchievementManager, this, [self] {
            if (FoodOrderCard* card = self.get()) card->UpdateCurOrder();
        });
    // Each head hands back its own slot number, which is the index into the drawn orders.
    for (std::size_t i = 0; i < lstSelectedItems.size(); ++i)
        if (OrderSelectedItem* head = lstSelectedItems[i].get()) {
            head->SetSelectedStatus(false);
            head->SetLockStatus(false);
            head->InitValue(static_cast<int>(i), [self](int slot) {
                if (FoodOrderCard* card = self.get()) card->SelectedBtnOnClick(slot);
            });
        }
}

void FoodOrderCard::InitValue() {
    // Wire and the lookups below go through this reference, so it is taken first.
    m_cWorkshop = eng::Ref<FoodWorkshopPanel>(FoodWorkshopPanel::Instance());
    Wire();
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    // The config holds seconds and the label wants minutes: 1800 becomes 30.
    if (const FoodWorkshopConfig* config = panel ? panel->Config() : nullptr)
        if (AdButton* skip = btnAdsSkip.get())
            skip->SetAllStatusTips(CompositeFormat("Skip {0} mins", config->skipSecond / 60.0f));

    // Negative saved values are lifted to 0 here; the upper bound of the stage is checked below,
    // once the food is known.
    m_iCurStageIndex = std::max(0, DataMgr::GetInt("sd_food_order_stage", 0));
    m_bIsAccept = DataMgr::GetInt("sd_accept_food_order", 0) == 1;
    m_bIsCooking = DataMgr::GetInt("sd_cooking_food", 0) == 1;
    m_bIsClaim = DataMgr::GetInt("sd_claim_food_order", 0) == 1;
    m_fCurSecond = static_cast<float>(std::max(0, DataMgr::GetInt("sd_food_stage_time", 0)));
    foodOrderSaveNumber = DataMgr::GetInt("WorkshopAchieve", 0);

    // The first building of the workshop area is used; if it is of another type the cast gives
    // null, and the card works on without the building's display.
    if (MainMgr* main = MainMgr::Instance())
        if (BAreaBase* area = main->GetArea(BAreaType::Workshop); area && !area->lstBuildings.empty())
            workshopBuilding =
                eng::Ref<FoodWorkshop>(dynamic_cast<FoodWorkshop*>(area->lstBuildings.front().get()));

    // Created once and then reused: Reset sets it going for a stage and CookingFinish pauses it.
    // Each tick adds its own interval to the seconds, and UpdateOrderProgress decides whether the
    // stage is over.
    if (!cookingTimer) {
        eng::Ref<FoodOrderCard> self(this);
        cookingTimer = Timer::DelayTimer(
            this, timerOffset,
            [self] {
                FoodOrderCard* card = self.get();
                if (!card) return;
                card->m_fCurSecond += card->timerOffset;
                if (card->m_bIsAccept && card->m_bIsCooking) card->UpdateOrderProgress();
            },
            TimerMode::Loop, false);
    }

    // A saved order is resumed only if its id, row and food can still be found and the food has
    // stages. Otherwise DropSavedOrder clears the accept flag, which sends control into the
    // new-offer branch below; that is why the branch tests the flag again instead of being an
    // else.
    if (m_bIsAccept) {
        const int id = DataMgr::GetInt("sd_selected_food_order", 0);
        FoodOrder* order = panel ? panel->GetOrder(id) : nullptr;
        const FoodData* food = order && panel ? panel->GetFood(order->foodId) : nullptr;
        if (id == 0) {
            DropSavedOrder(kMissingOrder);
        } else if (!order || !food || food->GetMaxStage() <= 0) {
            DropSavedOrder(
                "FoodOrderCard: the accepted food order is not in the table; a new offer is drawn");
        } else {
            // The head icons read the customer from the shared row.
            const int customer = DataMgr::GetInt("sd_food_customer", order->customerId);
            // A customer the panel no longer knows is ignored and the row keeps its own.
            if (panel->GetCustomer(customer)) order->customerId = customer;
            m_cCacheOrder = order->id;
            m_cCacheFood = food->id;
            // A stage index past the end would find no needs and no minutes: with 4 stages a saved
            // 5 becomes 3.
            if (m_iCurStageIndex >= food->GetMaxStage()) {
                eng::Log::Format(eng::LogLevel::Warning,
                                 "FoodOrderCard: saved stage {} of {} held at the last", m_iCurStageIndex,
                                 food->GetMaxStage());
                m_iCurStageIndex = food->GetMaxStage() - 1;
            }
            UpdateOrderMsg(*order);
            if (m_bIsCooking) {
                if (Timer* timer = cookingTimer.get()) timer->Reset();
                eng::Ref<FoodOrderCard> self(this);
                // The flag is tested again after the delay, because UpdateOrderProgress below can
                // finish the restored stage at once.
                Timer::DelayTimer(this, 0.2f, [self] {
                    FoodOrderCard* card = self.get();
                    if (!card || !card->m_bIsCooking) return;
                    if (FoodWorkshop* building = card->workshopBuilding.get()) building->StartCooking();
                });
            }
            ShowFoodStage();
            UpdateOrderProgress();
        }
    }
    // Reached by a card without an order and by one whose saved order was just dropped. The first
    // selection waits two frames; SelectedBtnOnClick ignores it if an order has been accepted by
    // then.
    if (!m_bIsAccept) {
        m_lstCurRandomOrders = m_cWorkshop ? m_cWorkshop->GetRandomOrders(kOfferSize) : std::vector<int>{};
        UpdateOrderData();
        eng::Ref<FoodOrderCard> self(this);
        Timer::FrameTimer(this, 2, [self] {
            if (FoodOrderCard* card = self.get()) card->SelectedBtnOnClick(card->m_iCurSelectedIndex);
        });
    }
    UpdateUIStatus();
    isInitValue = true;
}

// Fields and keys are reset together so that a restart does not bring the dropped order back. The
// stored money must go as well, or GetRewardMoney would quote the old amount for the new offer.
void FoodOrderCard::DropSavedOrder(const char* why) {
    eng::Log::Error(why);
    m_bIsAccept = false;
    m_bIsCooking = false;
    m_bIsClaim = false;
    m_iCurStageIndex = 0;
    m_fCurSecond = 0.0f;
    for (const char* key : {"sd_accept_food_order", "sd_cooking_food", "sd_claim_food_order",
                            "sd_food_order_stage", "sd_selected_food_order", "sd_food_stage_time"})
        DataMgr::SetInt(key, 0);
    DataMgr::SetFloat("sd_food_order_money", 0.0f);
}

// Credits time that passed without the timer. At most one stage ends per call: with 100 seconds
// left, 500 seconds away finish the stage and the other 400 are lost, since the next stage waits
// for its tap. The negated test also rejects a NaN.
void FoodOrderCard::Online(float seconds) {
    if (!(seconds > 0.0f) || !m_bIsCooking) return;
    m_fCurSecond += seconds;
    if (m_bIsAccept) UpdateOrderProgress();
}

// ---- the card: views ----

void FoodOrderCard::UpdateOrderMsg(const FoodOrder& order) {
    // Both ids are cached before anything else, because Food and the reward methods below read
    // them.
    m_cCacheOrder = order.id;
    m_cCacheFood = order.foodId;
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    const FoodData* food = Food();
    if (!panel || !food) return;
    SetSprite(imgFoodIcon, FoodWorkshopPanel::GetFoodIcon(food->foodIcon));
    SetText(txtFoodName, food->foodName);
    SetText(txtRDiamond, std::to_string(GetRewardAchievement()));
    SetText(txtRMoney, MathUtilLite::FormatNum(GetRewardMoney()));
    // Total minutes are scaled and turned into seconds: 20 minutes at a ratio of 0.9 give 1080
    // seconds.
    SetText(txtCookingTime,
            MathUtilLite::FormatTimeHMS(
                RoundHalfEven(panel->GetOrderTimeRatio() * static_cast<float>(food->GetAllMinutes()) * 60.0f),
                true));
    // Nothing is counted as used here; for an order already under way UpdateResShow puts the used
    // amounts in, so UpdateUIStatus should follow.
    if (FoodRequiredItem* line = rCheese.get())
        line->UpdateResShow(panel->StorageCheese(), food->GetAllCheese(), 0);
    if (FoodRequiredItem* line = rSideDishes.get())
        line->UpdateResShow(panel->StorageSideDishes(), food->GetAllSideDishes(), 0);
    if (FoodRequiredItem* line = rSeasoning.get())
        line->UpdateResShow(panel->StorageSeasoning(), food->GetAllSeasoning(), 0);
    if (const FoodCustomer* customer = panel->GetCustomer(order.customerId)) {
        SetSprite(imgCustomerIcon, FoodWorkshopPanel::GetCustomerIcon(customer->icon));
        SetText(txtCustomerTall, LanguageManager::Text(customer->lines));
    }
    ShowStars(starParent, food->foodStar);
}

// Derives the card's look from the flags alone, so it is called after they change. The accept
// button belongs to an offer, the cooking button to an accepted stage waiting for its tap, and the
// claim button to a finished dish.
void FoodOrderCard::UpdateUIStatus() {
    Show(selectedBar, !m_bIsAccept);
    Show(cookingStatus, m_bIsCooking && m_bIsAccept);
    Show(btnClaim, m_bIsClaim);
    Show(btnCooking, m_bIsAccept && !m_bIsCooking && !m_bIsClaim);
    Show(btnAccept, !m_bIsAccept);
    Show(progress, m_bIsAccept && (m_bIsCooking || m_iCurStageIndex > 0));
    if (auto* rect = eng::AsRect(transform()))
        rect->SetSizeDelta({rect->sizeDelta().x, m_bIsAccept ? kAcceptedHeight : kOfferHeight});
    if (eng::RectTransform* bg = rectBg.get())
        bg->SetSizeDelta({bg->sizeDelta().x, m_bIsAccept ? kAcceptedBgHeight : kOfferBgHeight});
    // Last, because UpdateResShow reads whether the cooking button was just shown.
    UpdateResShow();
}

void FoodOrderCard::UpdateResShow() {
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    const FoodData* food = Food();
    if (!panel || !food) return;
    const int stage = m_iCurStageIndex;
    // The stage's needs are refreshed only while its button is visible; a cooking stage has
    // already taken its ingredients.
    if (screens::Shows(btnCooking) && stage < food->GetMaxStage()) {
        if (FoodRequiredItem* line = needCheese.get())
            line->UpdateStatusShow(panel->StorageCheese(), StageNeed(food->needCheese, stage));
        if (FoodRequiredItem* line = needSideDishes.get())
            line->UpdateStatusShow(panel->StorageSideDishes(), StageNeed(food->needSideDishes, stage));
        if (FoodRequiredItem* line = needSeasoning.get())
            line->UpdateStatusShow(panel->StorageSeasoning(), StageNeed(food->needSeasoning, stage));
        bool full = true;
        for (const eng::Ref<FoodRequiredItem>& line : {needCheese, needSideDishes, needSeasoning})
            if (const FoodRequiredItem* item = line.get(); item && !item->IsFull()) full = false;
        // The button is greyed but stays tappable, and CookingBtnOnClick does its own check. A
        // null material restores the normal look.
        if (eng::Button* button = btnCooking.get())
            if (auto* image = button->GetComponent<eng::Image>())
                image->SetMaterial(full ? nullptr : imgGray);
    }
    // A cooking stage has already been paid for from the store, a waiting one has not. At stage
    // index 2 the used amounts cover stages 0 to 2 while cooking, but 0 to 1 while waiting.
    const int upTo = m_bIsCooking ? stage : stage - 1;
    if (FoodRequiredItem* line = rCheese.get())
        line->UpdateResShow(panel->StorageCheese(), food->GetAllCheese(), food->GetAllStageCheese(upTo));
    if (FoodRequiredItem* line = rSideDishes.get())
        line->UpdateResShow(panel->StorageSideDishes(), food->GetAllSideDishes(),
                            food->GetAllStageSideDishes(upTo));
    if (FoodRequiredItem* line = rSeasoning.get())
        line->UpdateResShow(panel->StorageSeasoning(), food->GetAllSeasoning(),
                            food->GetAllStageSeasoning(upTo));
}

void FoodOrderCard::UpdateCurOrder() {
    if (const FoodOrder* order = Order()) UpdateOrderMsg(*order);
    UpdateUIStatus();
}

void FoodOrderCard::UpdateCookingProgress() {
    if (m_bIsAccept && m_bIsCooking) UpdateOrderProgress();
}

// Gives the building the finished share of the dish: 1 of 4 stages is 0.25, and a dish ready to
// claim is 1.
void FoodOrderCard::ShowFoodStage() {
    FoodWorkshop* building = workshopBuilding.get();
    const int stages = StageCount();
    if (!building || stages <= 0) return;
    building->SetFoodStage(m_cCacheFood,
                           static_cast<float>(GetCurCompleteStage()) / static_cast<float>(stages));
}

// ---- the offer ----

void FoodOrderCard::UpdateOrderData() {
    // Heads beyond the drawn orders keep their icon, since fewer orders than heads may come back.
    if (m_cWorkshop)
        for (std::size_t i = 0; i < lstSelectedItems.size(); ++i)
            if (OrderSelectedItem* head = lstSelectedItems[i].get(); head && i < m_lstCurRandomOrders.size())
                head->SetIcon(m_cWorkshop->GetHeadCustomerIconByOrderId(m_lstCurRandomOrders[i]));
    // With an empty draw no index is valid, and the card keeps the order it showed before.
    if (m_iCurSelectedIndex < 0 || m_iCurSelectedIndex >= static_cast<int>(m_lstCurRandomOrders.size()))
        return;
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    const FoodOrder* order =
        panel ? panel->GetOrder(m_lstCurRandomOrders[static_cast<std::size_t>(m_iCurSelectedIndex)])
              : nullptr;
    if (order) UpdateOrderMsg(*order);
}

// Does nothing once an order is accepted, so a late tap or the delayed first selection cannot
// replace the order being cooked.
void FoodOrderCard::SelectedBtnOnClick(int slot) {
    if (m_bIsAccept) return;
    for (std::size_t i = 0; i < lstSelectedItems.size(); ++i)
        if (OrderSelectedItem* head = lstSelectedItems[i].get())
            head->SetSelectedStatus(static_cast<int>(i) == slot);
    m_iCurSelectedIndex = slot;
    UpdateOrderData();
    UpdateUIStatus();
}

void FoodOrderCard::AdsRefreshBtnOnClick() {
    if (m_bIsAccept) return;
    eng::Ref<FoodOrderCard> self(this);
    if (MainMgr* main = MainMgr::Instance())
        main->PlayRewardAd(
            "AD_Workshop_RefreshOrder",
            [self] {
                FoodOrderCard* card = self.get();
                if (!card || !card->m_cWorkshop) return;
                card->m_lstCurRandomOrders = card->m_cWorkshop->GetRandomOrders(kOfferSize);
                card->UpdateOrderData();
            },
            true);
}

void FoodOrderCard::AccpetBtnOnClick() {
    if (m_bIsAccept) return;
    const FoodOrder* order = Order();
    if (!order || !Food() || StageCount() <= 0) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    // Returns a stored amount if there is one, so the previous order's key must already be 0;
    // ClaimReward and DropSavedOrder see to that. The result is stored below and becomes the fixed
    // payout.
    const float money = GetRewardMoney();
    m_bIsAccept = true;
    DataMgr::SetInt("sd_accept_food_order", 1);
    // The customer is saved beside the order id because InitValue writes it back into the order's
    // row.
    DataMgr::SetInt("sd_food_customer", order->customerId);
    DataMgr::SetInt("sd_selected_food_order", order->id);
    DataMgr::SetFloat("sd_food_order_money", money);
    if (FoodWorkshop* building = workshopBuilding.get()) building->SetFoodStage(m_cCacheFood, 0.0f);
    UpdateUIStatus();
    // The promise reaches the device with the acceptance.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// ---- cooking ----

void FoodOrderCard::CookingBtnOnClick() {
    if (m_bIsCooking || !m_bIsAccept || m_bIsClaim) return;
    FoodWorkshopPanel* panel = m_cWorkshop.get();
    // Brings the lines up to date with the store, since IsStageReady and the amounts taken below
    // both come from them.
    UpdateResShow();
    if (!panel || !IsStageReady()) {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
        return;
    }
    // Takes the scaled need shown on the line, not the table's: a table need of 10 shown as 8
    // costs 8. Lines that need nothing are passed over.
    const auto take = [&](const eng::Ref<FoodRequiredItem>& line, WorkshopRes kind, int store) {
        const FoodRequiredItem* item = line.get();
        if (item && item->CurNeed() > 0 && store >= item->CurNeed()) panel->TryUseRes(kind, item->CurNeed());
    };
    take(needCheese, WorkshopRes::Cheese, panel->StorageCheese());
    take(needSideDishes, WorkshopRes::SideDishes, panel->StorageSideDishes());
    take(needSeasoning, WorkshopRes::Seasoning, panel->StorageSeasoning());
    // Written before UpdateOrderProgress, which ends a stage of 0 minutes at once; written
    // afterwards, this 1 would overwrite the 0 that CookingFinish saves when it moves on to the
    // next stage.
    DataMgr::SetInt("sd_cooking_food", 1);
    m_bIsCooking = true;
    m_fCurSecond = 0.0f;
    UpdateOrderProgress();
    // The flag is tested here and before StartCooking because the stage may already be over, and
    // then neither timer nor building should start.
    if (Timer* timer = cookingTimer.get(); timer && m_bIsCooking) timer->Reset();
    UpdateUIStatus();
    DataMgr::SetInt("sd_food_order_stage", m_iCurStageIndex);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    if (FoodWorkshop* building = workshopBuilding.get(); building && m_bIsCooking) building->StartCooking();
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// Every advance of the clock ends up here: timer ticks, time away, ad skips and paid completion
// add seconds and call this to clamp, draw, finish and save. It also redraws a stage that is
// waiting for its tap.
void FoodOrderCard::UpdateOrderProgress() {
    if (!m_bIsAccept) return;
    const FoodWorkshopPanel* panel = m_cWorkshop.get();
    const FoodData* food = Food();
    if (!panel || !food || food->GetMaxStage() <= 0) return;
    const int stage = std::clamp(m_iCurStageIndex, 0, food->GetMaxStage() - 1);
    const int minutes = StageNeed(food->needMinutes, stage);
    // Recomputed on each call, so a changed time ratio affects the running stage: 10 minutes at
    // 0.8 last 480 seconds.
    m_iCurMaxSecond = RoundHalfEven(panel->GetOrderTimeRatio() * static_cast<float>(minutes) * 60.0f);
    // Seconds beyond the stage's end are cut off here and never reach the next stage.
    m_fCurSecond = std::clamp(m_fCurSecond, 0.0f, static_cast<float>(m_iCurMaxSecond));
    const float left = static_cast<float>(m_iCurMaxSecond) - m_fCurSecond;
    SetText(txtStage, CompositeFormat("Stage {0}:Cooking...", stage + 1));
    SetText(txtTime, MathUtilLite::FormatTimeHMS(RoundHalfEven(left), false));
    SetText(txtSkipValue, MathUtilLite::FormatNum(GetCompleteCost()));
    // The bar fills over the whole dish; the lighter bar marks the end of this stage.
    const int all = food->GetAllMinutes();
    int upTo = 0;
    // Includes the current stage, so its own minutes are taken off again for the fill. With stages
    // of 10, 20 and 30 minutes, 300 seconds into the second: upTo is 30, pre is 30/60 = 0.5 and
    // fill is (300 + 600) / 3600 = 0.25.
    for (int i = 0; i <= stage; ++i) upTo += StageNeed(food->needMinutes, i);
    float fill = 1.0f;
    float pre = 1.0f;
    // A dish with no minutes at all keeps both bars full instead of dividing by 0.
    if (all > 0) {
        pre = static_cast<float>(upTo) / static_cast<float>(all);
        fill =
            (m_fCurSecond + static_cast<float>(upTo - minutes) * 60.0f) / (static_cast<float>(all) * 60.0f);
    }
    if (eng::Image* image = imgPreProgress.get()) image->SetFillAmount(pre);
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(fill);
    // Rounded down, so 99.9 shows as 99% and 100% appears only with a full bar.
    SetText(txtProgressValue, std::to_string(eng::Mathf::FloorToInt(fill * 100.0f)) + "%");
    // Only a stage that cooks can end: a stage of 0 minutes waits for its tap like any other.
    if (m_bIsCooking && m_fCurSecond >= static_cast<float>(m_iCurMaxSecond)) CookingFinish();
    // Saved after CookingFinish may have run: a stage that moved on stores 0, while a finished
    // last stage stores its full length.
    DataMgr::SetInt("sd_food_stage_time", RoundHalfEven(m_fCurSecond));
}

void FoodOrderCard::CookingFinish() {
    if (Timer* timer = cookingTimer.get()) timer->Pause();
    // Cleared before UpdateOrderProgress is called again below; otherwise a following stage of 0
    // minutes would finish without its tap.
    m_bIsCooking = false;
    // The last stage leaves the index alone and opens the claim; earlier ones move on and wait.
    // With 3 stages, indexes 0 and 1 advance and 2 leads to the claim.
    if (m_iCurStageIndex >= StageCount() - 1) {
        ClaimStatus();
    } else {
        m_fCurSecond = 0.0f;
        ++m_iCurStageIndex;
        DataMgr::SetInt("sd_cooking_food", 0);
        UpdateOrderProgress();
    }
    // Comes after the index or the claim flag has changed, as the share of finished stages is
    // worked out from them.
    ShowFoodStage();
    if (FoodWorkshop* building = workshopBuilding.get()) building->EndCooking();
    DataMgr::SetInt("sd_food_order_stage", m_iCurStageIndex);
    UpdateUIStatus();
}

void FoodOrderCard::ClaimStatus() {
    m_bIsClaim = true;
    DataMgr::SetInt("sd_claim_food_order", 1);
    // Follows the flag and its key, so the dot is refreshed against the new state.
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::WorkshopRedDot);
}

void FoodOrderCard::CompleteBtnOnClick() {
    if (!m_bIsAccept || !m_bIsCooking) return;
    MainMgr* main = MainMgr::Instance();
    const FoodData* food = Food();
    if (!main || !food) return;
    const int cost = GetCompleteCost();
    const int minutes = StageNeed(food->needMinutes, m_iCurStageIndex);
    // The diamonds and the finished stage reach the device together.
    main->PayFor(static_cast<float>(cost), ResourcesType::Diamond, "foodOrder_Complete_Stage", [&] {
        // Adds the stage's full table minutes rather than the seconds left; the clamp in
        // UpdateOrderProgress cuts the surplus. The lambda captures locals by reference, so it
        // must run before PayFor returns.
        m_fCurSecond += static_cast<float>(minutes) * 60.0f;
        if (m_bIsAccept && m_bIsCooking) UpdateOrderProgress();
        return true;
    });
}

void FoodOrderCard::SkipAdsBtnOnClick() {
    if (!m_bIsAccept || !m_bIsCooking) return;
    // The ad's callback comes later, so it holds a reference and looks up card, panel and config
    // again.
    eng::Ref<FoodOrderCard> self(this);
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    main->PlayRewardAd(
        "AD_Workshop_Skiptime",
        [self] {
            FoodOrderCard* card = self.get();
            const FoodWorkshopPanel* panel = card ? card->m_cWorkshop.get() : nullptr;
            const FoodWorkshopConfig* config = panel ? panel->Config() : nullptr;
            if (!config) return;
            // A skip longer than the time left just ends the stage: with 600 seconds left, a skip
            // of 1800 does not pass the other 1200 on.
            card->m_fCurSecond += config->skipSecond;
            if (card->m_bIsAccept && card->m_bIsCooking) card->UpdateOrderProgress();
            if (MainMgr* scene = MainMgr::Instance()) scene->SaveNow();
        },
        true);
}

// ---- claiming ----

void FoodOrderCard::ClaimReward() {
    MainMgr* main = MainMgr::Instance();
    // Fetched while the finished order is still cached; the analytics message below needs its id.
    const FoodOrder* order = Order();
    if (main) {
        const float money = GetRewardMoney();
        // Money flies from the accept button's place only when the card is on screen; otherwise it
        // is added directly. The amount is the same.
        if (gameObject()->activeInHierarchy() && btnAccept)
            main->AddFLyRescoure(money, 20.0f, btnAccept->transform()->position(), ResourcesType::Money,
                                 kChannel);
        else
            main->AddRescoure(money, ResourcesType::Money, kChannel);
        main->AddRescoure(static_cast<float>(GetRewardAchievement()), ResourcesType::Achievement, kChannel);
    }
    // Cleared after the payout has read it, so that the next offer is priced from current income.
    DataMgr::SetFloat("sd_food_order_money", 0.0f);
    DataMgr::SetInt(SaveTags::FoodOrderCompleteTag(),
                    DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0) + 1);
    MissionMgr* missions = MissionMgr::Instance();
    SDKLog::SendMsgs("WorkshopOrderComplete", 0, order ? order->id : 0, m_cCacheFood,
                     missions ? missions->GetCurBatchMissionID() : 0);
    if (FoodWorkshopPanel* panel = m_cWorkshop.get()) panel->UpdateMenu();
}

void FoodOrderCard::ClaimBtnOnClick() {
    if (!m_bIsClaim) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    // Pays first, while the cached ids and the stored money still belong to the finished order;
    // StartToSelectedOrder below replaces the ids with those of the new offer.
    ClaimReward();
    m_bIsClaim = false;
    DataMgr::SetInt("sd_claim_food_order", 0);
    m_fCurSecond = 0.0f;
    DataMgr::SetInt("sd_cooking_food", 0);
    DataMgr::SetInt("sd_food_stage_time", 0);
    StartToSelectedOrder();
    UpdateUIStatus();
    if (FoodWorkshopPanel* panel = m_cWorkshop.get(); panel && panel->IsShow()) panel->ClosePanel();
    // Refreshed once the claim flag and its key are cleared, so the dot does not count this order
    // as waiting.
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::WorkshopRedDot);
    if (MissionMgr* missions = MissionMgr::Instance())
        missions->UpdateMissionProgress(MCType::CompletedWorkshopOrder, 1.0f);
    // Raised before the handbook is asked, so its condition is tested with this order included.
    ++foodOrderSaveNumber;
    DataMgr::SetInt("WorkshopAchieve", foodOrderSaveNumber);
    if (HandBookPanel* book = HandBookPanel::Instance())
        book->TestConditions("WorkshopAchieve", foodOrderSaveNumber, 0);
    if (FoodWorkshop* building = workshopBuilding.get()) building->FoodComplete();
    // The rewards and the claimed state reach the device together: a kill now pays nothing twice.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void FoodOrderCard::StartToSelectedOrder() {
    // Has to come before the selection at the end, because SelectedBtnOnClick returns at once
    // while an order is accepted.
    m_bIsAccept = false;
    m_iCurStageIndex = 0;
    for (const char* key : {"sd_accept_food_order", "sd_food_order_stage", "sd_cooking_food"})
        DataMgr::SetInt(key, 0);
    m_lstCurRandomOrders = m_cWorkshop ? m_cWorkshop->GetRandomOrders(kOfferSize) : std::vector<int>{};
    m_iCurSelectedIndex = 0;
    UpdateOrderData();
    SelectedBtnOnClick(0);
}
