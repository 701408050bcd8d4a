/*
 * Takes the selected customer order through a cycle of offer, acceptance, filling, claim, cooldown
 * and a new offer. Three flags (accepted, claimable, cooling down) decide which taps count, and
 * most of the state is mirrored in stored keys so that InitValue can pick up the cycle after a
 * restart. Acceptance goes out through OrderPanel to the carriers, and AcceptStatus then puts the
 * card into its accepted state. Box counts come back through UpdateInOrderCheese or CompleteOrder,
 * and UpdateOrderMsg turns a full order into a claimable one. Claiming pays out and starts the
 * timer, whose end draws the next offer and reopens the card.
 */
#include "meta_screens/order_selected_card.h"

#include <algorithm>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/routine/routine.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/assets/game_sprites.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/logic/timer_save.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/order_items.h"
#include "meta_screens/order_panel.h"
#include "publisher/analytics/sdk_log.h"
#include "publisher/offers/ad_button.h"
#include "screens/icons.h"
#include "screens/toast_manager.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;

namespace {

constexpr int kCoinManager = 102;
constexpr int kMoneyManager = 103;
constexpr int kMaterialManager = 203;
constexpr int kCooldownManager = 101;
constexpr const char* kMissingLines = "缺少显示固定订单奖励的UI!!";

// The buff is a fraction, not a factor: callers add it to 1 for rewards and subtract it from 1 for
// the cooldown. Without directors it is 0, which leaves both unchanged.
float Buff(int manager) {
    const DirectorMgr* directors = DirectorMgr::Instance();
    return directors ? directors->GetDirectorBuff(manager) : 0.0f;
}

bool IsChest(ResourcesType type) {
    return type == ResourcesType::FreeChest || type == ResourcesType::RareChest ||
           type == ResourcesType::EpicChest;
}

// The amount frozen at acceptance is found by this exact spelling. Changing the key would leave
// orders already accepted in a save without their stored amount.
std::string MaterialKey() {
    return std::string(OrderSelectedCard::kOrderReward) + "_materail";
}

std::string RewardKey(ResourcesType type) {
    return OrderSelectedCard::kOrderReward + eng::EnumName(type);
}

// Null while there is no game data, so callers test it before use.
SelectedOrderConfig* Config() {
    GameData* root = DataMgr::gd();
    return root ? &root->selectedOrder : nullptr;
}

// Pops the bubble from half size to 1.1 and back to 1.0, 0.2 seconds each way. Running tweens are
// killed first so that a repeated call restarts the pop instead of competing with the old one. The
// second step goes through a Ref because the transform may be gone by then.
void Bubble(const eng::Ref<eng::GameObject>& bubble) {
    eng::GameObject* go = bubble.get();
    if (!go) return;
    eng::Transform* t = go->transform();
    eng::DOKill(t);
    t->SetLocalScale(eng::Vector3::one * 0.5f);
    eng::Ref<eng::Transform> ref(t);
    eng::DOScale(t, 1.1f, 0.2f).SetEase(eng::Ease::Linear).OnComplete([ref] {
        if (eng::Transform* after = ref.get()) eng::DOScale(after, 1.0f, 0.2f).SetEase(eng::Ease::Linear);
    });
}

// Takes a Ref and looks the card up only after the wait, since it may have been destroyed during
// those two frames.
eng::Routine HandBack(eng::Ref<OrderSelectedCard> card) {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    if (OrderSelectedCard* selected = card.get()) selected->HandBackOrder();
}

// Used when the time away is reported before the card has built its order. The two frames give
// InitValue a chance to run first.
eng::Routine OnlineLater(eng::Ref<OrderSelectedCard> card, float seconds) {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    if (OrderSelectedCard* selected = card.get()) selected->DealWithOnline(seconds);
}

// The card sits on the closed screen, where no routine of its own runs: the screen runs them.
void Run(OrderSelectedCard* card, eng::Routine routine) {
    if (OrderPanel* panel = OrderPanel::Instance())
        panel->StartCoroutine(std::move(routine));
    else
        card->StartCoroutine(std::move(routine));
}

}  // namespace

// ---- lifecycle ----

void OrderSelectedCard::Start() {
    // A second Start would add every listener again, and one tap would then run its action twice.
    if (m_bWired) return;
    m_bWired = true;
    eng::Ref<OrderSelectedCard> self(this);
    // The helper itself captures by reference, which is fine while Start runs. The listener it
    // adds outlives Start, so that one copies the Ref and the member pointer.
    const auto bindAd = [&](const eng::Ref<AdButton>& field, void (OrderSelectedCard::*action)()) {
        if (AdButton* button = field.get())
            button->onClick.Add(this, [self, action] {
                if (OrderSelectedCard* card = self.get()) (card->*action)();
            });
    };
    // A tap on accept only takes an offer; the hand-back after a scene load goes through AcceptBtnOnClick.
    if (eng::Button* button = btnAccept.get())
        button->onClick.AddListener([self] {
            OrderSelectedCard* card = self.get();
            if (card && !card->m_bIsAccept && !card->m_bIsCdStatus) card->AcceptBtnOnClick();
        });
    bindAd(btnAdDuble, &OrderSelectedCard::AdDoubleBtnOnClick);
    bindAd(btnAdAccept, &OrderSelectedCard::AdAcceptBtnOnClick);
    eng::BindClick(btnClaim, this, &OrderSelectedCard::ClaimBtnOnClick);
    eng::BindClick(btnClearCd, this, &OrderSelectedCard::ClearCDBtnOnClick);
    bindAd(btnAdClearCd, &OrderSelectedCard::AdClearCDBtnOnClick);
}

void OrderSelectedCard::OnEnable() {
    MainMgr* main = MainMgr::Instance();
    Show(acceptGuide, main && main->IsHasGuide());
}

void OrderSelectedCard::Update() {
    if (m_bIsCdStatus) {
        if (const Timer* timer = m_cDelayTimer.get()) {
            // Truncated, so 59.9 seconds left shows as "59s".
            m_iCurCd = eng::TruncToInt(timer->GetCurRestTime());
            SetText(txtCdValue, std::to_string(m_iCurCd) + "s");
        }
        // Nothing fills during a cooldown, so the progress check below is skipped.
        return;
    }
    if (!m_bIsAccept) return;
    MainMgr* main = MainMgr::Instance();
    const int stored = main ? main->GetCheeseBoxCount() : 0;
    // The progress text is rebuilt only when the stored box count has changed. AcceptStatus sets
    // the cached count to -1 to force one refresh after an acceptance.
    if (stored == m_iCacheCheese) return;
    m_iCacheCheese = stored;
    UpdateOrderMsg();
}

// Restores the card from the store. The order of the steps matters: the flags and the index come
// before LoadOffer, which reads them, and the timer is created before CdStatus, which restarts it.
void OrderSelectedCard::InitValue() {
    m_bIsAccept = DataMgr::GetInt("sd_accept_order", 0) == 1;
    m_bIsAdDuble = DataMgr::GetInt("sd_order_double", 0) == 1;
    m_iInOrderCheese = std::max(0, DataMgr::GetInt("sd_order_cheese", 0));
    m_iCurSelectedIndex = DataMgr::GetInt("sd_selected_order_index", 0);

    m_fCurCoinMul = 1.0f + Buff(kCoinManager);
    m_fCurMoneyMul = 1.0f + Buff(kMoneyManager);
    m_fCurMaterialMul = 1.0f + Buff(kMaterialManager);
    if (DirectorMgr* directors = DirectorMgr::Instance()) {
        eng::Ref<OrderSelectedCard> self(this);
        // The member pointer lets one handler serve all three multipliers. After a director
        // upgrade the multiplier is worked out again and the card redrawn. Amounts frozen by an
        // acceptance stay as they are, because GetRewardValues returns them first.
        const auto follow = [&](int manager, float OrderSelectedCard::*mul) {
            directors->AttachDirectorUpgradeEvent(manager, this, [self, manager, mul] {
                if (OrderSelectedCard* card = self.get()) {
                    card->*mul = 1.0f + Buff(manager);
                    card->UpdateOrderData();
                }
            });
        };
        follow(kCoinManager, &OrderSelectedCard::m_fCurCoinMul);
        follow(kMoneyManager, &OrderSelectedCard::m_fCurMoneyMul);
        follow(kMaterialManager, &OrderSelectedCard::m_fCurMaterialMul);
    }

    // A missing or unknown name becomes None, and the offer then pays its normal rewards.
    m_eWorkshopRes = eng::EnumParse<WorkshopRes>(DataMgr::GetString("sd_workshop_order_res", ""))
                         .value_or(WorkshopRes::None);
    m_iCacheWorkshopOrder = DataMgr::GetInt("sd_workshop_order_Value", 0);

    LoadOffer();
    // Comes after LoadOffer, which fills the list that this call rearranges.
    if (MainMgr* main = MainMgr::Instance(); main && main->IsHasGuide()) NewbieGuideSelected(1);

    eng::Ref<OrderSelectedCard> self(this);
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (OrderSelectedItem* head = heads[i].get()) {
            head->SetStatus(false);
            head->SetSelectedStatus(false);
            head->InitValue(static_cast<int>(i), [self](int slot) {
                if (OrderSelectedCard* card = self.get()) card->SelectedBtnOnClick(slot);
            });
        }
    if (OrderPanel* panel = OrderPanel::Instance())
        if (OrderShowBtn* button = panel->orderShowBtn.get()) MainUiOrderSlider = button->MainUiOrderSlider;

    // Fractions are dropped and negatives become 0, so a stored 12.7 resumes as 12 seconds.
    m_iCurCd = std::max(0, eng::TruncToInt(DataMgr::GetFloat(kCdKey, 0.0f)));
    UpdateOrderData();
    m_cDelayTimer = Timer::DelayTimer(
        this, static_cast<float>(m_iCurCd),
        [self] {
            // The new offer must be drawn before the card opens, because NoCdStatus takes the
            // customers' faces from the offer list.
            if (OrderSelectedCard* card = self.get()) {
                card->ResetOrders();
                card->NoCdStatus();
            }
        },
        TimerMode::LoopStop, false);
    // The timer is registered under the same key the cooldown was read from above.
    if (m_cDelayTimer) TimerSave::Instance()->AddSaveTimer(kCdKey, m_cDelayTimer);
    // Has to run before CdStatus, which sets the cooldown flag that makes SelectedBtnOnClick
    // return early.
    if (!m_bIsAccept) SelectedBtnOnClick(m_iCurSelectedIndex);

    if (!m_bIsAccept) {
        if (m_iCurCd <= 0)
            NoCdStatus();
        else
            CdStatus(m_iCurCd);
    } else if (!m_bIsCanClaim) {
        // The accepted order goes back to the carriers with the boxes already in it; a full one becomes
        // claimable through the carriers' AcceptStatus.
        Run(this, HandBack(eng::Ref<OrderSelectedCard>(this)));
    }
}

// ---- the offer ----

void OrderSelectedCard::LoadOffer() {
    // A new offer is drawn first and kept as the fallback, even when the stored one turns out to
    // be usable. This draw also counts towards the offset step in UpdateOrders.
    UpdateOrders();
    const std::vector<int> drawn = m_lstCurRandomOrders;
    SelectedOrderConfig* config = Config();
    std::vector<int> saved = DataMgr::GetListByStr("sd_random_order", {});
    // Stored ids that no row has are dropped; an offer left short is drawn afresh.
    std::erase_if(saved, [config](int id) { return !config || !config->HasOrder(id); });
    if (static_cast<int>(saved.size()) >= kOfferSize) {
        // A stored list longer than the offer size is cut to its first entries.
        saved.resize(kOfferSize);
        m_lstCurRandomOrders = saved;
    } else {
        m_lstCurRandomOrders = drawn;
        SaveOffer();
    }
    // With an empty list, size minus one would be -1 and the clamp would get an upper bound below
    // its lower one. The floor of 0 prevents that.
    const int last = std::max(0, static_cast<int>(m_lstCurRandomOrders.size()) - 1);
    m_iCurSelectedIndex = std::clamp(m_iCurSelectedIndex, 0, last);
    // An accepted order stays the one on show, whatever became of the stored offer.
    const int accepted = DataMgr::GetInt("sd_selected_order", 0);
    // If the accepted id is in the offer, the index moves to it; otherwise the id replaces the
    // entry at the index. With offer 4, 7, 9 and index 1, accepted 9 gives index 2, while accepted
    // 12 gives the offer 4, 12, 9.
    if (m_bIsAccept && config && config->HasOrder(accepted) && !m_lstCurRandomOrders.empty()) {
        auto at = std::find(m_lstCurRandomOrders.begin(), m_lstCurRandomOrders.end(), accepted);
        if (at != m_lstCurRandomOrders.end())
            m_iCurSelectedIndex = static_cast<int>(at - m_lstCurRandomOrders.begin());
        else
            m_lstCurRandomOrders[static_cast<std::size_t>(m_iCurSelectedIndex)] = accepted;
    }
}

void OrderSelectedCard::SaveOffer() {
    DataMgr::SetArray("sd_random_order", m_lstCurRandomOrders);
}

// Draws the offer in memory only; callers decide whether to save it. Without the main manager or
// the config, the previous list stays.
void OrderSelectedCard::UpdateOrders() {
    MainMgr* main = MainMgr::Instance();
    SelectedOrderConfig* config = Config();
    const GameData* root = DataMgr::gd();
    if (!main || !config || !root) return;
    // Draws made at star 0 do not count towards the offset step.
    if (main->Star() > 0) ++m_iRandomCount;
    // Below the configured number of stored boxes the offer is the fixed opening set; from that
    // number on it is random.
    if (main->GetCheeseBoxCount() < root->originBuildData.selectedOrderLimit)
        m_lstCurRandomOrders = config->GetFirstOrders(kOfferSize);
    else
        m_lstCurRandomOrders = config->GetRandomOrders(kOfferSize);
    // Once enough draws have been counted, the current maximum storage is stored as an extra need
    // that GetOrder adds on top. A claim sets it back to 0.
    if (m_iRandomCount >= root->originBuildData.addOffsetOrderCount) {
        m_iRandomCount = 0;
        DataMgr::SetInt("sd_order_max_offset", main->GetCheeseBoxMaxStorage());
    }
}

void OrderSelectedCard::ResetOrders() {
    UpdateOrders();
    SaveOffer();
    // Cleared before the new roll, so that when the workshop gives no order the previous
    // ingredient is not attached to the new offer.
    m_eWorkshopRes = WorkshopRes::None;
    m_iCacheWorkshopOrder = 0;
    // One of the new offers may pay the food workshop an ingredient instead of its rewards.
    WorkshopRes res = WorkshopRes::None;
    int amount = 0;
    FoodWorkshopPanel* workshop = FoodWorkshopPanel::Instance();
    if (workshop && !m_lstCurRandomOrders.empty() &&
        workshop->TryGetOrder(DataMgr::GetInt("sd_order_max_offset", 0) > 0, res, amount)) {
        const int slot = eng::Random::Range(0, static_cast<int>(m_lstCurRandomOrders.size()));
        // The order's id is stored rather than its slot, because IsWorkshopOrder compares ids. The
        // match therefore holds even if the list is rearranged.
        DataMgr::SetInt("sd_workshop_order_random", m_lstCurRandomOrders[static_cast<std::size_t>(slot)]);
        DataMgr::SetString("sd_workshop_order_res", eng::EnumName(res));
        DataMgr::SetInt("sd_workshop_order_Value", amount);
        m_eWorkshopRes = res;
        m_iCacheWorkshopOrder = amount;
    }
    UpdateOrderData();
}

// Builds the selected order on first use and caches it. The returned reference points into that
// cache and lasts only until UpdateOrderData drops it, so code that needs the order for longer
// should take a copy.
const OrderData& OrderSelectedCard::GetOrder() {
    if (m_cOrderData) return *m_cOrderData;
    SelectedOrderConfig* config = Config();
    if (!config || config->orders.empty()) return m_cNone;
    const bool inOffer =
        m_iCurSelectedIndex >= 0 && m_iCurSelectedIndex < static_cast<int>(m_lstCurRandomOrders.size());
    if (inOffer)
        m_cOrderData = config->GetOrder(m_lstCurRandomOrders[static_cast<std::size_t>(m_iCurSelectedIndex)]);
    // An index outside the offer, or an id without a row, falls back to the first configured
    // order.
    if (!m_cOrderData) m_cOrderData = config->orders.front().Clone();
    // Added to the cached copy, not to the config row, and only once per build. A row that needs
    // 200 with an offset of 50 becomes an order for 250.
    m_cOrderData->orderNeed += std::max(0, DataMgr::GetInt("sd_order_max_offset", 0));
    return *m_cOrderData;
}

int OrderSelectedCard::GetMaxOrderCheese() {
    return GetOrder().orderNeed;
}

// Compares against the cached order, so it answers false until GetOrder has built one.
bool OrderSelectedCard::IsWorkshopOrder() const {
    return m_eWorkshopRes != WorkshopRes::None && m_cOrderData &&
           m_cOrderData->id == DataMgr::GetInt("sd_workshop_order_random", 0);
}

// A multiplier of 1.2 on 11 units gives 13.2, which rounds to 13.
int OrderSelectedCard::MaterialAmount() const {
    return eng::Mathf::RoundToInt(m_fCurMaterialMul * static_cast<float>(m_iCacheWorkshopOrder));
}

// Redraws the card for the current index. Call it after a change to the index, the offer list, a
// multiplier or the stored offset.
void OrderSelectedCard::UpdateOrderData() {
    if (m_iCurSelectedIndex < 0 || m_iCurSelectedIndex >= static_cast<int>(m_lstCurRandomOrders.size()))
        return;
    // Dropping the cache makes GetOrder read the index and the offset again; otherwise the card
    // would go on showing the previous order.
    m_cOrderData.reset();
    const OrderData& order = GetOrder();
    SetText(txtCheeseNeed, std::to_string(order.orderNeed));

    // 0 stands for an order without a chest. If several reward rows are chests, the last one
    // decides which icon is shown.
    int chestType = 0;
    const bool workshop = IsWorkshopOrder();
    Show(workshowReward, workshop);
    Show(normalReward, !workshop);
    if (workshop) {
        Show(sideDishes, m_eWorkshopRes == WorkshopRes::SideDishes);
        Show(seasoning, m_eWorkshopRes == WorkshopRes::Seasoning);
        SetText(txtWorkshop, std::to_string(MaterialAmount()));
    } else {
        // Doubling is applied on top of the amount from GetRewardValues, both here and at the
        // claim, while the frozen amount stays single. A frozen 100 is shown and paid as 200.
        const float times = m_bIsAdDuble ? 2.0f : 1.0f;
        for (std::size_t i = 0; i < orderRewardItems.size(); ++i) {
            OrderRewardItem* line = orderRewardItems[i].get();
            if (!line) continue;
            if (i < order.rewards.size())
                line->ShowValue(
                    order.rewards[i].resType,
                    GetRewardValues(order.rewards[i].resType, static_cast<float>(order.rewards[i].value)) *
                        times);
            else
                line->SetActive(false);
        }
        for (const ResGetData& row : order.rewards)
            if (IsChest(row.resType)) chestType = static_cast<int>(row.resType);
        if (orderRewardItems.size() < order.rewards.size()) eng::Log::Error(kMissingLines);
    }

    // Stays empty when the customer or the language is not found, which clears the previous
    // customer's words.
    std::string lines;
    if (const GameData* root = DataMgr::gd())
        if (const OrderCustomer* customer = root->dicOrderCustomers.Find(order.customerId)) {
            if (const eng::Sprite* body = GameSprites::Get("customer_Body_" + customer->icon))
                if (eng::Image* image = imgHeadIcon.get()) image->SetSprite(body);
            if (const LanguageManager* language = LanguageManager::Instance())
                lines = language->GetNewLanguage(customer->lines);
        }
    SetText(txtLines, lines);
    Bubble(linesTips);
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (OrderSelectedItem* head = heads[i].get())
            head->SetStatus(static_cast<int>(i) == m_iCurSelectedIndex);
    Show(bestOrder, order.bestOrder == 1);
    // Must follow the text updates above, because the chest layout copies its need and its words
    // from those two labels.
    UpdateChestStatus(chestType);
}

// Switches between the normal and the chest layout. A chest order is accepted through an ad, so
// its ad button takes the place of the plain one. Doubling is offered only for an order that is
// neither a chest nor a workshop order.
void OrderSelectedCard::UpdateChestStatus(int chestType) {
    const bool chest = chestType != 0;
    Show(normalOrderTips, !chest);
    Show(btnAccept, !chest);
    Show(btnAdDuble, !chest && !IsWorkshopOrder());
    Show(chestStatus, chest);
    Show(btnAdAccept, chest);
    if (!chest) return;
    if (const eng::Text* need = txtCheeseNeed.get()) SetText(txtNeed, need->text());
    if (const eng::Text* said = txtLines.get()) SetText(txtChestLines, said->text());
    if (Icons* icon = chestIcon.get()) icon->ShowIcon(static_cast<ResourcesType>(chestType));
    if (eng::Text* said = txtChestLines.get())
        if (eng::Transform* bubble = said->transform()->parent())
            Bubble(eng::Ref<eng::GameObject>(bubble->gameObject()));
}

// Gives the single, undoubled amount for a reward row. A non-zero frozen value wins, which keeps
// the promise made at acceptance when a director is upgraded before the claim; 0 means nothing is
// frozen.
float OrderSelectedCard::GetRewardValues(ResourcesType type, float value) {
    const float frozen = DataMgr::GetFloat(RewardKey(type), 0.0f);
    if (frozen != 0.0f) return frozen;
    switch (type) {
        case ResourcesType::Coin:
            return value * m_fCurCoinMul;
        case ResourcesType::Money: {
            MainMgr* main = MainMgr::Instance();
            // Money ignores the row's own value and follows the worth of the boxes needed, offset
            // included. Boxes worth 1000, with a reward multiplier of 1.5 and a director
            // multiplier of 1.2, pay 1800.
            const OrderData& order = GetOrder();
            return (main ? main->GetCheeseValue(order.orderNeed) : 0.0f) * order.rewardMul * m_fCurMoneyMul;
        }
        default:
            return value;
    }
}

// ---- accepting and filling ----

void OrderSelectedCard::AcceptBtnOnClick() {
    // An order that is full and waiting for its claim must not go to the carriers again.
    if (m_bIsCanClaim) return;
    // Serves both a new order and the hand-back after a load. The flag tells them apart, and the
    // count carries the boxes already delivered.
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AcceptSelectedOrder(m_bIsAccept, m_iInOrderCheese);
    MainMgr* main = MainMgr::Instance();
    if (main) main->NoviceGuideNext(15);
    // Only a hidden slider is set directly. UpdateOrderMsg never lowers the slider, so this is
    // where it gets the right starting fill.
    if (eng::Slider* slider = MainUiOrderSlider.get(); slider && !slider->gameObject()->activeSelf()) {
        slider->gameObject()->SetActive(true);
        slider->SetValue(OrderFill(m_iInOrderCheese, GetMaxOrderCheese()));
    }
    const OrderData& order = GetOrder();
    // Freezes each reward at its present value. On a hand-back GetRewardValues returns the amount
    // already frozen, so writing it again changes nothing.
    for (const ResGetData& row : order.rewards)
        DataMgr::SetFloat(RewardKey(row.resType),
                          GetRewardValues(row.resType, static_cast<float>(row.value)));
    if (m_eWorkshopRes != WorkshopRes::None) DataMgr::SetInt(MaterialKey(), MaterialAmount());
    // The promise reaches the device with the acceptance.
    if (main) main->SaveNow();
}

void OrderSelectedCard::AdAcceptBtnOnClick() {
    // Checked before the ad starts, so no ad is played for an order that cannot be accepted now.
    if (m_bIsAccept || m_bIsCdStatus) return;
    eng::Ref<OrderSelectedCard> self(this);
    if (MainMgr* main = MainMgr::Instance())
        main->PlayRewardAd(
            "AD_Order_Accept",
            [self] {
                if (OrderSelectedCard* card = self.get()) card->AcceptBtnOnClick();
            },
            true);
}

void OrderSelectedCard::AdDoubleBtnOnClick() {
    if (m_bIsAccept || m_bIsCdStatus) return;
    eng::Ref<OrderSelectedCard> self(this);
    if (MainMgr* main = MainMgr::Instance())
        main->PlayRewardAd(
            "AD_Order_Double",
            [self] {
                OrderSelectedCard* card = self.get();
                if (!card) return;
                // Set before the acceptance, so that the card is redrawn with doubled amounts and
                // the save at the end of AcceptBtnOnClick includes the doubling.
                card->m_bIsAdDuble = true;
                DataMgr::SetInt("sd_order_double", 1);
                card->AcceptBtnOnClick();
            },
            true);
}

// Puts the card into its accepted state, for a new order as well as for one handed back. The
// accepted flag is set before UpdateOrderMsg runs, so an order that comes back already full
// becomes claimable here.
void OrderSelectedCard::AcceptStatus() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    OrderPanel* panel = OrderPanel::Instance();
    if (panel && panel->IsShow()) panel->ClosePanel();
    m_bIsAccept = true;
    IsCDFinishTips = false;
    Show(acceptGuide, false);
    Show(orderUnAccept, false);
    Show(btnClaim, false);
    Show(linesTips, false);
    Show(btnWait, true);
    // No box count is -1, so the next Update refreshes the progress.
    m_iCacheCheese = -1;
    // LoadOffer uses this id after a restart to put the accepted order back on show.
    DataMgr::SetInt("sd_selected_order", GetOrder().id);
    DataMgr::SetInt("sd_selected_order_index", m_iCurSelectedIndex);
    DataMgr::SetInt("sd_accept_order", 1);
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (OrderSelectedItem* head = heads[i].get()) {
            const bool selected = static_cast<int>(i) == m_iCurSelectedIndex;
            head->SetSelectedStatus(selected);
            head->SetGray(!selected);
        }
    RefreshBadges();
    UpdateOrderData();
    UpdateOrderMsg();
    if (panel) panel->UpdateSelectedOrderData();
}

void OrderSelectedCard::UpdateInOrderCheese(int num) {
    // The number is the new total, not an increment. With a need of 100, a report of 120 is held
    // at 100.
    m_iInOrderCheese = std::clamp(num, 0, std::max(0, GetMaxOrderCheese()));
    UpdateOrderMsg();
    DataMgr::SetInt("sd_order_cheese", m_iInOrderCheese);
}

// Fills the order to its need whatever count was reported before, and adds it to the panel's
// number of finished orders.
void OrderSelectedCard::CompleteOrder() {
    m_iInOrderCheese = std::max(0, GetMaxOrderCheese());
    if (OrderPanel* panel = OrderPanel::Instance()) panel->AddOrderSaveNumber();
    UpdateOrderMsg();
    DataMgr::SetInt("sd_order_cheese", m_iInOrderCheese);
}

void OrderSelectedCard::UpdateOrderMsg() {
    // During a cooldown there is no order in hand, so the progress display is left alone.
    if (m_bIsCdStatus) return;
    const int need = GetMaxOrderCheese();
    const float fill = OrderFill(m_iInOrderCheese, need);
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(fill);
    // The slider only moves forward here: at 0.4, a fill of 0.3 leaves it where it is. The claim
    // sets it back to 0.
    if (eng::Slider* slider = MainUiOrderSlider.get(); slider && fill > slider->value())
        slider->SetValue(fill);
    SetText(txtProValue, std::to_string(m_iInOrderCheese) + "/" + std::to_string(need));
    SetText(txtProPercent, OrderPercentText(fill));
    // Only an accepted order with a need fills up.
    if (m_bIsAccept && need > 0 && m_iInOrderCheese >= need) ClaimStatus();
    RefreshBadges();
}

void OrderSelectedCard::ClaimStatus() {
    // UpdateOrderMsg can get here repeatedly while the order is full. This lets the panel hear of
    // the completion once.
    if (m_bIsCanClaim) return;
    m_bIsCanClaim = true;
    Show(btnAccept, false);
    Show(btnWait, false);
    Show(btnClaim, true);
    if (OrderPanel* panel = OrderPanel::Instance()) panel->CompleteOrder(OrderType::SelectedOrder);
    // Only the first completion on this device sets the tip flag and raises the red dot directly.
    if (eng::PlayerPrefs::GetInt("first_complete_order", 0) == 0) {
        IsCDFinishTips = true;
        if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::OrderFinishCD, true);
        eng::PlayerPrefs::SetInt("first_complete_order", 1);
    }
}

// ---- claiming and the cooldown ----

void OrderSelectedCard::ClaimBtnOnClick() {
    if (!m_bIsCanClaim) return;
    MainMgr* main = MainMgr::Instance();
    // A copy, because the rewards and the id are still needed further down, after calls that may
    // drop the cached order.
    const OrderData order = GetOrder();
    // Cleared before anything is paid, so a second tap finds nothing to claim.
    m_bIsCanClaim = false;
    m_iInOrderCheese = 0;
    if (eng::Image* image = imgProgress.get()) image->SetFillAmount(0.0f);
    if (eng::Slider* slider = MainUiOrderSlider.get()) {
        slider->SetValue(0.0f);
        slider->gameObject()->SetActive(false);
    }
    if (IsWorkshopOrder()) {
        if (main)
            (m_eWorkshopRes == WorkshopRes::Seasoning ? main->PlaySeasoningFx() : main->PlaySideDishesFx());
        DataMgr::SetInt("sd_workshop_order_random", 0);
        DataMgr::SetInt("sd_workshop_order_Value", 0);
        // The amount frozen at acceptance goes first. If it is 0, the amount is worked out from
        // the member, which still holds its value although the stored one was just cleared.
        int amount = DataMgr::GetInt(MaterialKey(), 0);
        if (amount == 0) amount = MaterialAmount();
        if (FoodWorkshopPanel* workshop = FoodWorkshopPanel::Instance())
            workshop->AddRes(m_eWorkshopRes, amount);
        m_eWorkshopRes = WorkshopRes::None;
    } else if (main) {
        const float times = m_bIsAdDuble ? 2.0f : 1.0f;
        for (const ResGetData& row : order.rewards)
            main->GetRewards(row.resType, GetRewardValues(row.resType, static_cast<float>(row.value)) * times,
                             "Order_Reward");
    }
    // Must follow the payout, which reads these frozen amounts. If they stayed, the next order
    // with the same reward type would pay the old amount.
    for (const ResGetData& row : order.rewards) DataMgr::SetFloat(RewardKey(row.resType), 0.0f);
    DataMgr::SetInt(MaterialKey(), 0);
    if (MissionMgr* missions = MissionMgr::Instance())
        missions->UpdateMissionProgress(MCType::CompleteOrder, 1.0f);
    m_bIsAdDuble = false;
    m_bIsAccept = false;
    // Clearing the offset as well returns later orders to their configured need until UpdateOrders
    // stores a new one.
    for (const char* key : {"sd_order_double", "sd_accept_order", "sd_order_cheese", "sd_selected_order",
                            "sd_order_max_offset"})
        DataMgr::SetInt(key, 0);
    CdStatus(GetMaxCD());
    SDKLog::SendMsgs("Selected Order", 0, order.id);
    // The grant and the claimed state reach the device together: a kill now pays nothing twice.
    if (main) main->SaveNow();
}

int OrderSelectedCard::GetMaxCD() {
    const SelectedOrderConfig* config = Config();
    MainMgr* main = MainMgr::Instance();
    if (!config) return 0;
    const int base = main && main->Is24HoursLater() ? config->cd : config->firstDayCd;
    return std::max(0, eng::Mathf::RoundToInt((1.0f - Buff(kCooldownManager)) * static_cast<float>(base)));
}

// Puts the card into cooldown and restarts the timer with the given seconds. Leaving the cooldown
// is the work of the timer's callback, also when the time is 0.
void OrderSelectedCard::CdStatus(int cd) {
    cd = std::max(0, cd);
    OrderPanel* panel = OrderPanel::Instance();
    if (panel) {
        panel->WaitingCard(transform());
        if (OrderSelectedCdItem* badge = panel->selectedCdItem.get()) badge->ShowCdStatus(cd);
    }
    IsCDFinishTips = false;
    m_bIsCdStatus = true;
    Show(unlockStatus, false);
    Show(cdStatus, true);
    if (const SelectedOrderConfig* config = Config()) {
        SetText(txtClearCdUse, MathUtilLite::FormatNum(static_cast<float>(config->clearCdUsed.value)));
        if (Icons* icon = usedIcon.get()) icon->ShowIcon(config->clearCdUsed.resType);
    }
    for (const eng::Ref<OrderSelectedItem>& entry : heads)
        if (OrderSelectedItem* head = entry.get()) {
            head->SetSelectedStatus(false);
            head->SetStatus(false);
            head->SetLockStatus(true);
        }
    m_iCurCd = cd;
    // The store holds the cooldown at once, so the save that follows a claim carries it.
    DataMgr::SetFloat(kCdKey, static_cast<float>(cd));
    if (Timer* timer = m_cDelayTimer.get()) {
        timer->ResetDuration(static_cast<float>(cd));
        timer->Reset();
    }
    // Comes after the timer restart; the other way round, the restart would overwrite the zero
    // duration with the full cooldown.
    if (panel && panel->IsAdsNoCd) ClearCd();
    RefreshBadges();
}

// Opens the card for choosing. It leaves the accepted flag alone, which is why HandBackOrder can
// call it for an order already accepted.
void OrderSelectedCard::NoCdStatus() {
    if (OrderPanel* panel = OrderPanel::Instance()) panel->ExecutingCard(transform());
    m_bIsCdStatus = false;
    IsCDFinishTips = true;
    m_iCurCd = 0;
    Show(unlockStatus, true);
    Show(orderUnAccept, true);
    Show(cdStatus, false);
    Show(btnClaim, false);
    Show(btnWait, false);
    Show(linesTips, true);
    const GameData* root = DataMgr::gd();
    SelectedOrderConfig* config = Config();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        OrderSelectedItem* head = heads[i].get();
        if (!head) continue;
        head->SetLockStatus(false);
        // A head without a matching offer is unlocked but keeps its present icon.
        if (!root || !config || i >= m_lstCurRandomOrders.size()) continue;
        if (std::optional<OrderData> row = config->GetOrder(m_lstCurRandomOrders[i]))
            if (const OrderCustomer* customer = root->dicOrderCustomers.Find(row->customerId))
                if (const eng::Sprite* face = GameSprites::Get("customer_Head_" + customer->icon))
                    head->SetIcon(face);
    }
    RefreshBadges();
}

void OrderSelectedCard::HandBackOrder() {
    // The card is first brought to its open state, then AcceptBtnOnClick passes on the order with
    // the accepted flag still set.
    NoCdStatus();
    AcceptBtnOnClick();
}

// Only sets the remaining time to zero. The card itself opens through the timer's callback, which
// also draws the new offer.
void OrderSelectedCard::ClearCd() {
    if (Timer* timer = m_cDelayTimer.get()) timer->ResetDuration(0.0f);
    DataMgr::SetFloat(kCdKey, 0.0f);
    if (OrderPanel* panel = OrderPanel::Instance())
        if (OrderSelectedCdItem* badge = panel->selectedCdItem.get()) badge->ShowCdStatus(0);
}

void OrderSelectedCard::ClearCDBtnOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Tap();
    MainMgr* main = MainMgr::Instance();
    const SelectedOrderConfig* config = Config();
    if (!main || !config || !m_bIsCdStatus) return;
    const float price = static_cast<float>(config->clearCdUsed.value);
    const ResourcesType currency = config->clearCdUsed.resType;
    // The balance is checked first, so a player who cannot pay gets a message and the cooldown
    // goes on.
    if (!main->IsEnoughResouce(price, currency)) {
        ToastManager::Show("Not enough diamond :(", 1.0f, ResourcesType::None);
        return;
    }
    // The price and the cleared cooldown reach the device together.
    main->PayFor(price, currency, "clear_order_CD", [this] {
        ClearCd();
        return true;
    });
}

void OrderSelectedCard::AdClearCDBtnOnClick() {
    if (!m_bIsCdStatus) return;
    eng::Ref<OrderSelectedCard> self(this);
    if (MainMgr* main = MainMgr::Instance())
        main->PlayRewardAd(
            "AD_Order_CD_Clear",
            [self] {
                if (OrderSelectedCard* card = self.get()) card->ClearCd();
            },
            true);
}

void OrderSelectedCard::SelectedBtnOnClick(int index) {
    // The choice is locked from acceptance until the cooldown has ended.
    if (m_bIsAccept || m_bIsCanClaim || m_bIsCdStatus) return;
    if (index < 0 || index >= static_cast<int>(m_lstCurRandomOrders.size())) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (OrderSelectedItem* head = heads[i].get()) head->SetStatus(static_cast<int>(i) == index);
    // Set before UpdateOrderData, which builds the order from this index.
    m_iCurSelectedIndex = index;
    DataMgr::SetInt("sd_selected_order_index", index);
    UpdateOrderData();
}

// Puts the given order first without changing the length of the offer. For id 1, the offer 4, 1, 7
// becomes 1, 4, 7, while 4, 7, 9 has no 1 and becomes 1, 7, 9.
void OrderSelectedCard::NewbieGuideSelected(int id) {
    if (m_lstCurRandomOrders.empty()) return;
    auto at = std::find(m_lstCurRandomOrders.begin(), m_lstCurRandomOrders.end(), id);
    if (at == m_lstCurRandomOrders.end()) {
        m_lstCurRandomOrders[0] = id;
        return;
    }
    m_lstCurRandomOrders.erase(at);
    m_lstCurRandomOrders.insert(m_lstCurRandomOrders.begin(), id);
}

void OrderSelectedCard::UpdateUnlockStatus() {
    m_bIsUnLock = true;
    Show(lockStatus, false);
    if (m_bIsCdStatus)
        CdStatus(GetMaxCD());
    else
        NoCdStatus();
}

// ---- offline ----

void OrderSelectedCard::Online(float offlineSeconds) {
    // Without a built order the card is not set up yet, so the work waits two frames.
    if (!m_cOrderData) {
        Run(this, OnlineLater(eng::Ref<OrderSelectedCard>(this), offlineSeconds));
        return;
    }
    DealWithOnline(offlineSeconds);
}

void OrderSelectedCard::DealWithOnline(float seconds) {
    // An accepted order gains no boxes while the game is away: its boxes come from the store, and the offline
    // earnings already pay for what the factory made meanwhile.
    int cd = eng::TruncToInt(DataMgr::GetFloat(kCdKey, 0.0f));
    if (cd <= 0) return;
    // Negative time counts as 0, and a very long absence is held within the int range so that the
    // subtraction below stays valid.
    const int away = eng::SaturateToInt(std::max(0.0f, seconds));
    // With 300 seconds left, 120 away leaves 180 and 500 away leaves 0. The upper bound also
    // shortens a stored cooldown that exceeds the present maximum.
    cd = std::clamp(cd - away, 0, GetMaxCD());
    DataMgr::SetFloat(kCdKey, static_cast<float>(cd));
    CdStatus(cd);
}

// Call it after the card's flags have been set, so that the two dots are not refreshed against the
// previous state.
void OrderSelectedCard::RefreshBadges() {
    if (RedDotMgr* dots = RedDotMgr::Instance()) {
        dots->UpdateRedDot(RedDotTag::OrderFinishCD);
        dots->UpdateRedDot(RedDotTag::OrderReward);
    }
}
