/*
 * Runs the food workshop's screen, its three ingredient stores and the rules for drawing food
 * orders. Awake loads the table and listens for offline time; Start calls InitValue, which wires
 * buttons and manager events, reads the saved stores and sets up the menu, manager cells and order
 * card. Store changes go through AddRes or TryUseRes into UpdateStorage, which saves, redraws and
 * informs the card. The storage manager's level picks the caps, while the other two managers
 * shrink cooking time and ingredient needs. Badge marks are recomputed first, and the workshop's
 * outer red dot then reads them.
 */
#include "meta_screens/food_workshop_panel.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/assets/game_sprites.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "meta_screens/food_order_card.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/order_panel.h"
#include "meta_screens/order_workshop_card.h"
#include "screens/director_card.h"
#include "screens/director_panel.h"
#include "screens/widget_shows.h"

using screens::SetText;
using screens::Show;
using screens::Shows;

namespace {

constexpr const char* kCheeseKey = "workshop_cheese";
constexpr const char* kSideDishesKey = "workshop_sidedishes";
constexpr const char* kSeasoningKey = "workshop_seasoning";
constexpr const char* kOrderCountKey = "workshop_order_count";

// Without a DirectorMgr the buff is 0, so the ratios built on it come out as 1 and nothing is
// reduced.
float Buff(int manager) {
    const DirectorMgr* directors = DirectorMgr::Instance();
    return directors ? directors->GetDirectorBuff(manager) : 0.0f;
}

// Makes the red dot system ask IsAnyBadge again. That answer comes from the tab marks, so call
// UpdateTitleRedDots first or the outer dot shows the previous state.
void RefreshWorkshopBadge() {
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::WorkshopRedDot);
}

OrderWorkshopCard* CheeseOrderCard() {
    OrderPanel* orders = OrderPanel::Instance();
    return orders ? orders->orderWorkshop.get() : nullptr;
}

}  // namespace

// ---- lifecycle ----

void FoodWorkshopPanel::Awake() {
    LoadData();
    // Subscribed here rather than in InitValue, so offline time can arrive before the stores and
    // the card are ready; Online copes by trying again later.
    if (MainMgr* main = MainMgr::Instance())
        main->OnlineEvent.Add(this, [this](float seconds) { Online(seconds); });
}

void FoodWorkshopPanel::Start() {
    InitValue();
}

// Drops the old table before reading, so a failed read leaves workshopConfig empty instead of
// stale. The rest of the panel treats an empty config as a shut workshop with zero caps and no
// recipes.
void FoodWorkshopPanel::LoadData() {
    workshopConfig.reset();
    std::optional<FoodWorkshopConfig> read = DataMgr::ReadObject<FoodWorkshopConfig>(strMsgPath);
    if (!read) {
        eng::Log::Error(kLoadFailed);
        return;
    }
    workshopConfig.emplace(std::move(*read));
    // The lookups point into the rows where they now live.
    workshopConfig->Init();
}

// Runs once, guarded by m_bWired, because a second pass would add every listener and the request
// timer again. The order inside matters: saved stores first, then menu, managers and card, then
// the caps, and the ready flag after them.
void FoodWorkshopPanel::InitValue() {
    if (m_bWired) return;
    m_bWired = true;
    // Callbacks capture this Ref and test it when they run, rather than holding a bare pointer to
    // the panel.
    eng::Ref<FoodWorkshopPanel> self(this);
    const auto bind = [&](const eng::Ref<eng::Button>& field, void (FoodWorkshopPanel::*action)()) {
        if (eng::Button* button = field.get())
            button->onClick.AddListener([self, action] {
                if (FoodWorkshopPanel* panel = self.get()) (panel->*action)();
            });
    };
    bind(btnShow, &FoodWorkshopPanel::ShowPanel);
    bind(btnClose, &FoodWorkshopPanel::ClosePanel);
    bind(btnOrder, &FoodWorkshopPanel::OnClickOrder);
    bind(btnMenu, &FoodWorkshopPanel::OnClickMenu);
    bind(btnManager, &FoodWorkshopPanel::OnClickManager);
    bind(btnMoreCapacity, &FoodWorkshopPanel::ShowCapacityManager);

    if (DirectorMgr* directors = DirectorMgr::Instance()) {
        directors->AttachDirectorUpgradeEvent(kStorageManager, this, [self] {
            if (FoodWorkshopPanel* panel = self.get()) panel->UpdateStorageMax();
        });
        // These two managers change the ratios from GetOrderTimeRatio and GetOrderMaterialRatio,
        // so the order on show has to be recomputed. The storage manager is handled apart because
        // its level changes the caps instead.
        for (int manager : {kTimeManager, kMaterialManager})
            directors->AttachDirectorUpgradeEvent(manager, this, [self] {
                FoodWorkshopPanel* panel = self.get();
                if (!panel) return;
                if (FoodOrderCard* card = panel->foodOrderCard.get()) card->UpdateCurOrder();
                if (DirectorCard* cells = panel->directorCard.get()) cells->UpdateMsg();
                panel->UpdateTitleRedDots();
            });
        directors->AddCardEvent.Add(this, [self](int id) {
            FoodWorkshopPanel* panel = self.get();
            // Ids from kStorageManager to kMaterialManager count as the workshop's own managers; a
            // new manager outside that range would not refresh these badges.
            if (!panel || id < kStorageManager || id > kMaterialManager) return;
            panel->UpdateTitleRedDots();
            RefreshWorkshopBadge();
        });
    }
    if (MainMgr* main = MainMgr::Instance()) {
        for (ResourcesType type : {ResourcesType::Money, ResourcesType::Achievement, ResourcesType::Diamond})
            main->AttachResChangeCallback(type, this, [self] {
                if (FoodWorkshopPanel* panel = self.get()) panel->UpdateCurrencies();
            });
        // Stars can open recipes through a "Star" condition, so a change rechecks the menu entries
        // and their badge.
        main->AttachResChangeCallback(ResourcesType::Star, this, [self] {
            if (FoodWorkshopPanel* panel = self.get()) panel->UpdateMenu();
        });
    }
    if (RedDotMgr* dots = RedDotMgr::Instance())
        dots->AddRedDotCallBack(RedDotTag::WorkshopRedDot, [self] {
            const FoodWorkshopPanel* panel = self.get();
            return panel && panel->IsAnyBadge();
        });
    // Loops for as long as the timer lives, whether or not the panel is open; RequestResOrder
    // itself decides if cheese is wanted.
    m_cRequestTimer = Timer::DelayTimer(
        this, kRequestSeconds,
        [self] {
            if (FoodWorkshopPanel* panel = self.get()) panel->RequestResOrder();
        },
        TimerMode::Loop);

    // Read the saves before UpdateStorageMax below: it ends in UpdateStorage, which writes these
    // fields back and would replace the saved amounts with whatever the fields held. Negative
    // saved values are raised to 0.
    m_iStorageCheese = std::max(0, DataMgr::GetInt(kCheeseKey, 0));
    m_iStorageSideDishes = std::max(0, DataMgr::GetInt(kSideDishesKey, 0));
    m_iStorageSeasoning = std::max(0, DataMgr::GetInt(kSeasoningKey, 0));
    m_iSelecteOrderCount = std::max(0, DataMgr::GetInt(kOrderCountKey, 0));
    InitMenu();
    if (DirectorCard* cells = directorCard.get(); cells && workshopConfig)
        cells->InitCard(workshopConfig->directors);
    if (FoodOrderCard* card = foodOrderCard.get()) card->InitValue();
    UpdateStorageMax();
    // Set after the stores and caps are in place, since TryGetOrder and Online use this flag to
    // tell whether they may rely on them.
    m_bIsInitValue = true;
    UpdateTitleRedDots();
    RefreshWorkshopBadge();
}

// Menu entries are matched to recipes by index. Entries beyond the table's rows are switched off
// and kept for reuse, and UpdateMenu passes over them by their active state.
void FoodWorkshopPanel::InitMenu() {
    if (!workshopConfig) return;
    const std::vector<FoodData>& foods = workshopConfig->foods;
    screens::Grow(m_lstMenuItems, menuItem, menuItemTemplate, foods.size(), "FoodItem");
    for (std::size_t i = 0; i < m_lstMenuItems.size(); ++i) {
        FoodItem* item = m_lstMenuItems[i].get();
        if (!item) continue;
        if (i < foods.size()) {
            item->gameObject()->SetActive(true);
            item->InitValue(foods[i]);
        } else {
            item->gameObject()->SetActive(false);
        }
    }
}

// Asks the cheese order card for what the store lacks, capped at kMaxCheeseOrder. With 80 held of
// 100 it asks for 20, or for the cap if that is lower. A locked workshop, a full store or a card
// that cannot take an order skips this round.
void FoodWorkshopPanel::RequestResOrder() {
    if (!m_bIsUnlock || m_iStorageCheese >= m_iCurMaxCheese) return;
    OrderWorkshopCard* card = CheeseOrderCard();
    if (card && card->IsCanSetOrder())
        card->SetNewOrder(std::min(m_iCurMaxCheese - m_iStorageCheese, kMaxCheeseOrder));
}

// ---- showing ----

bool FoodWorkshopPanel::IsShow() const {
    return screens::Shows(panelRoot);
}

// The root must be visible before UpdateCurrencies, which does nothing while IsShow is false.
// Opening lands on the orders tab, whichever tab was shown last.
void FoodWorkshopPanel::ShowPanel() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    gameObject()->SetActive(true);
    Show(panelRoot, true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    UpdateTitleRedDots();
    UpdateCurrencies();
    OnClickOrder();
    // Created on the first opening and kept after closing, so reopening does not stack timers; the
    // callback idles while the panel is hidden. It picks up a stage or manager change that no
    // event reported to the marks.
    if (!m_cBadgeTimer) {
        eng::Ref<FoodWorkshopPanel> self(this);
        m_cBadgeTimer = Timer::DelayTimer(
            this, 1.0f,
            [self] {
                FoodWorkshopPanel* panel = self.get();
                if (panel && panel->IsShow()) panel->UpdateTitleRedDots();
            },
            TimerMode::Loop);
    }
}

// Undoes what ShowPanel set: the pop-up flag and the camera lock. Skipping either would leave the
// game behaving as if the panel were still open.
void FoodWorkshopPanel::ClosePanel() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    Show(panelRoot, false);
    UpdateTitleRedDots();
    RefreshWorkshopBadge();
}

void FoodWorkshopPanel::SetUnlockStatus(bool isUnlock) {
    // Without a table there is nothing to cook: the workshop stays shut.
    m_bIsUnlock = isUnlock && workshopConfig.has_value();
    Show(btnShow, m_bIsUnlock);
}

// Tab 1 is orders, 2 the menu and 3 the managers. The button of the open tab is hidden, so the
// player sees just the two ways to leave it.
void FoodWorkshopPanel::UpdateTitleStatus(int tag) {
    m_iShownTab = tag;
    SetText(txtTitle, tag == 1 ? "Workshop Orders" : tag == 2 ? "Menu" : "Workshop Managers");
    Show(btnOrder, tag != 1);
    Show(btnMenu, tag != 2);
    Show(btnManager, tag != 3);
    Show(srrOrderStatus, tag == 1);
    Show(srrMenuStatus, tag == 2);
    Show(srrManagerStatus, tag == 3);
}

void FoodWorkshopPanel::OnClickOrder() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(1);
}

void FoodWorkshopPanel::OnClickMenu() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(2);
}

void FoodWorkshopPanel::OnClickManager() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    UpdateTitleStatus(3);
    if (DirectorCard* cells = directorCard.get()) cells->UpdateMsg();
}

// Leads from the capacity button to the managers tab and opens the card of the first id in the
// directors list, so the row order in the table decides which manager appears.
void FoodWorkshopPanel::ShowCapacityManager() {
    UpdateTitleStatus(3);
    if (!workshopConfig || workshopConfig->directors.lstDirector.empty()) return;
    if (DirectorPanel* managers = DirectorPanel::Instance())
        managers->OpenCardPanel(workshopConfig->directors.lstDirector.front());
}

// Skipped while the panel is hidden, which spares the text work on each resource change; ShowPanel
// calls it to catch up.
void FoodWorkshopPanel::UpdateCurrencies() {
    MainMgr* main = MainMgr::Instance();
    if (!main || !IsShow()) return;
    SetText(txtMoney, MathUtilLite::FormatNum(main->Money()));
    SetText(txtDiamond, MathUtilLite::FormatNum(main->Diamond()));
    SetText(txtAch, std::to_string(eng::TruncToInt64(main->Achievement())));
}

// ---- badges ----

bool FoodWorkshopPanel::IsAnyBadge() const {
    return Shows(orderRedDot) || Shows(menuRedDot) || Shows(managerRedDot);
}

// The orders mark means a finished order waits to be claimed, the menu mark a newly opened recipe,
// and the managers mark at least one manager that can be upgraded.
void FoodWorkshopPanel::UpdateTitleRedDots() {
    const FoodOrderCard* card = foodOrderCard.get();
    Show(orderRedDot, card && card->IsClaim());
    bool fresh = false;
    for (const eng::Ref<FoodItem>& item : m_lstMenuItems)
        if (item && item->IsNewUnlock()) fresh = true;
    Show(menuRedDot, fresh);
    bool upgradable = false;
    if (const DirectorMgr* directors = DirectorMgr::Instance(); directors && workshopConfig)
        for (int id : workshopConfig->directors.lstDirector)
            if (directors->IsCanUpgrade(id)) upgradable = true;
    Show(managerRedDot, upgradable);
}

void FoodWorkshopPanel::UpdateMenu() {
    for (const eng::Ref<FoodItem>& item : m_lstMenuItems)
        if (FoodItem* entry = item.get(); entry && entry->gameObject()->activeSelf()) entry->UpdateStatus();
    UpdateTitleRedDots();
    RefreshWorkshopBadge();
}

// ---- stores ----

int FoodWorkshopPanel::AtStorageIndex(const std::vector<int>& table) const {
    if (table.empty()) return 0;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(m_iCurStorageIndex, 0, last))];
}

int FoodWorkshopPanel::GetCheeseMaxStorage() const {
    return workshopConfig ? AtStorageIndex(workshopConfig->maxCheese) : 0;
}
int FoodWorkshopPanel::GetSideDishesMaxStorage() const {
    return workshopConfig ? AtStorageIndex(workshopConfig->maxSideDishes) : 0;
}
int FoodWorkshopPanel::GetSeasoningMaxStorage() const {
    return workshopConfig ? AtStorageIndex(workshopConfig->maxSeasoning) : 0;
}
// Free-room threshold for the current storage level, compared in TryGetOrder with the space left
// and not with the amount held.
int FoodWorkshopPanel::GetSideDisheMaxLimit() const {
    return workshopConfig ? AtStorageIndex(workshopConfig->switchResMaxSideDish) : 0;
}
int FoodWorkshopPanel::GetSeasoningMaxLimit() const {
    return workshopConfig ? AtStorageIndex(workshopConfig->switchResMaxSeasoning) : 0;
}

// Caches the caps for the storage manager's level. AddRes, RequestResOrder and TryGetOrder read
// the cached values, so this must run after each level change. The stores are not cut here if they
// exceed a cap.
void FoodWorkshopPanel::UpdateStorageMax() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    m_iCurStorageIndex = directors ? directors->GetDiretorLevel(kStorageManager) : 0;
    m_iCurMaxCheese = GetCheeseMaxStorage();
    m_iCurMaxSideDishes = GetSideDishesMaxStorage();
    m_iCurMaxSeasoning = GetSeasoningMaxStorage();
    UpdateStorage();
    if (DirectorCard* cells = directorCard.get()) cells->UpdateMsg();
    UpdateTitleRedDots();
}

int FoodWorkshopPanel::StoreOf(WorkshopRes type) const {
    switch (type) {
        case WorkshopRes::Cheese:
            return m_iStorageCheese;
        case WorkshopRes::SideDishes:
            return m_iStorageSideDishes;
        case WorkshopRes::Seasoning:
            return m_iStorageSeasoning;
        default:
            return 0;
    }
}

int FoodWorkshopPanel::CapOf(WorkshopRes type) const {
    switch (type) {
        case WorkshopRes::Cheese:
            return m_iCurMaxCheese;
        case WorkshopRes::SideDishes:
            return m_iCurMaxSideDishes;
        case WorkshopRes::Seasoning:
            return m_iCurMaxSeasoning;
        default:
            return 0;
    }
}

void FoodWorkshopPanel::SetStore(WorkshopRes type, int value) {
    if (type == WorkshopRes::Cheese) m_iStorageCheese = value;
    if (type == WorkshopRes::SideDishes) m_iStorageSideDishes = value;
    if (type == WorkshopRes::Seasoning) m_iStorageSeasoning = value;
}

// Adds to a store and saves, holding the result between 0 and the cap; the surplus is lost. With
// 90 held, a cap of 100 and 20 added, the store ends at 100. Kinds other than the three
// ingredients are logged and ignored.
void FoodWorkshopPanel::AddRes(WorkshopRes type, int amount) {
    eng::Log::Info("workshop add res " + eng::EnumName(type) + "_" + std::to_string(amount));
    if (type != WorkshopRes::Cheese && type != WorkshopRes::SideDishes && type != WorkshopRes::Seasoning)
        return;
    // Summed in 64 bits so a huge amount cannot overflow int before the clamp.
    const std::int64_t sum = std::int64_t{StoreOf(type)} + amount;
    SetStore(type, static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(0, CapOf(type)))));
    UpdateStorage();
}

// Takes the whole amount or nothing: on false the store is unchanged. A caller that needs several
// ingredients has to check them together first, since an earlier successful take is not given back
// here.
bool FoodWorkshopPanel::TryUseRes(WorkshopRes type, int amount) {
    if (type != WorkshopRes::Cheese && type != WorkshopRes::SideDishes && type != WorkshopRes::Seasoning)
        return false;
    if (StoreOf(type) < amount) return false;
    SetStore(type, StoreOf(type) - amount);
    UpdateStorage();
    return true;
}

// The common end of every store change: saves the three amounts, redraws them as held/cap, then
// updates the card's ingredient lines. The card is left out until its own setup is finished.
void FoodWorkshopPanel::UpdateStorage() {
    DataMgr::SetInt(kCheeseKey, m_iStorageCheese);
    DataMgr::SetInt(kSideDishesKey, m_iStorageSideDishes);
    DataMgr::SetInt(kSeasoningKey, m_iStorageSeasoning);
    const auto shown = [](int store, int cap) { return std::to_string(store) + "/" + std::to_string(cap); };
    SetText(txtCheese, shown(m_iStorageCheese, m_iCurMaxCheese));
    SetText(txtSideDishes, shown(m_iStorageSideDishes, m_iCurMaxSideDishes));
    SetText(txtSeasoning, shown(m_iStorageSeasoning, m_iCurMaxSeasoning));
    if (FoodOrderCard* card = foodOrderCard.get(); card && card->isInitValue) card->UpdateResShow();
}

// ---- ingredient rewards ----

bool FoodWorkshopPanel::TryGetOrder(bool isSuperOrder, WorkshopRes& res, int& amount) {
    res = WorkshopRes::None;
    amount = 0;
    if (!m_bIsUnlock || !m_bIsInitValue || !workshopConfig) return false;
    const int side = std::max(0, m_iCurMaxSideDishes - m_iStorageSideDishes);
    const int season = std::max(0, m_iCurMaxSeasoning - m_iStorageSeasoning);
    WorkshopRes kind = WorkshopRes::SideDishes;
    // A full store rules its kind out. With room in both, the pick starts as an even random
    // choice, which the limits below may override.
    if (season == 0) {
        if (side == 0) return false;
    } else {
        kind = eng::Random::Range(-1.0f, 1.0f) > 0.0f ? WorkshopRes::Seasoning : WorkshopRes::SideDishes;
        if (side == 0) {
            kind = WorkshopRes::Seasoning;
        } else if (m_bIsRequestLimit) {
            if (side < season && side > GetSideDisheMaxLimit())
                kind = WorkshopRes::SideDishes;
            else if (season > GetSeasoningMaxLimit())
                kind = WorkshopRes::Seasoning;
        }
    }
    const FoodWorkshopConfig& config = *workshopConfig;
    const int drawn = isSuperOrder ? eng::Random::Range(config.superMinRes, config.superMaxRes)
                                   : eng::Random::Range(config.normalMinRes, config.normalMaxRes);
    // Forces variety by swapping the kind now and then. With switchOtherResCount at 3, the fourth
    // call to get this far swaps and restarts the count at 0. The count is saved below, so it
    // carries over a restart.
    if (++m_iSelecteOrderCount > config.switchOtherResCount) {
        kind = kind == WorkshopRes::SideDishes ? WorkshopRes::Seasoning : WorkshopRes::SideDishes;
        m_iSelecteOrderCount = 0;
    }
    // Limited by the room of the final kind, after any swap, so a reward never overfills its
    // store. A draw of 40 with room for 15 gives 15.
    amount = std::clamp(drawn, 0, kind == WorkshopRes::SideDishes ? side : season);
    res = kind;
    DataMgr::SetInt(kOrderCountKey, m_iSelecteOrderCount);
    return amount > 0;
}

// ---- the food offer and recipes ----

std::vector<int> FoodWorkshopPanel::GetRandomOrders(int count) {
    std::vector<int> drawn;
    if (!workshopConfig || count <= 0) return drawn;
    FoodWorkshopConfig& config = *workshopConfig;
    std::vector<int> candidates;
    std::set<int> recipes;
    for (const FoodOrder& row : config.foodOrders) {
        std::string tips;
        // This check also latches recipes open as their conditions are met, so drawing an offer
        // can change the menu's state too.
        if (IsFoodUnlock(row.foodId, tips)) {
            candidates.push_back(row.id);
            recipes.insert(row.foodId);
        }
    }
    // Counts distinct recipes, not order rows: five orders for one dish still leave the limit rule
    // in TryGetOrder off.
    m_bIsRequestLimit = recipes.size() > 1;
    std::vector<int> customers;
    const HandBookPanel* book = HandBookPanel::Instance();
    // A customer without a relation is free to appear; one with a relation must be unlocked in the
    // hand book, unless there is no hand book to ask.
    for (const FoodCustomer& row : config.foodCustomers)
        if (row.relationId <= 0 || !book || book->CheckwhetherUnlock(row.relationId))
            customers.push_back(row.id);
    // A thin table still fills the offer (below): worth a warning, not an error.
    if (static_cast<int>(candidates.size()) < count)
        eng::Log::Warning(kFewOrders + std::to_string(candidates.size()));
    if (static_cast<int>(customers.size()) < count)
        eng::Log::Warning(kFewCustomers + std::to_string(customers.size()));

    // Removes the drawn id from the list, which is what prevents repeats. The list must not be
    // empty, and the draw relies on Range leaving out its upper bound.
    const auto take = [](std::vector<int>& from) {
        const int at = eng::Random::Range(0, static_cast<int>(from.size()));
        const int id = from[static_cast<std::size_t>(at)];
        from.erase(from.begin() + at);
        return id;
    };
    const auto only = [&config](int id) {
        return std::find(config.orderOnly.begin(), config.orderOnly.end(), id) != config.orderOnly.end();
    };
    while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
        const int id = take(candidates);
        drawn.push_back(id);
        // Orders listed in orderOnly exclude each other: once one is drawn, the rest of that group
        // leave the candidates, so this pass offers at most one of them.
        if (only(id)) std::erase_if(candidates, only);
        if (FoodOrder* row = config.GetOrder(id); row && !customers.empty())
            row->customerId = take(customers);
    }
    if (static_cast<int>(drawn.size()) < count && !config.foodOrders.empty()) {
        eng::Log::Warning(kPureRandom + std::to_string(drawn.size()));
        // Draws from the whole table, so locked or repeated orders can appear. With three wanted
        // and two drawn above, this adds one. A repeated row has a single customerId, so the later
        // customer replaces the earlier.
        while (static_cast<int>(drawn.size()) < count) {
            const int at = eng::Random::Range(0, static_cast<int>(config.foodOrders.size()));
            FoodOrder& row = config.foodOrders[static_cast<std::size_t>(at)];
            drawn.push_back(row.id);
            // Customer 1 is the fallback only where it exists; otherwise the row keeps its own.
            if (!customers.empty())
                row.customerId = take(customers);
            else if (config.GetCustomer(1))
                row.customerId = 1;
        }
    }
    return drawn;
}

// Tests a recipe's condition and remembers success in the row, so a recipe once open stays open
// even if the star count drops later. The tips text is filled when the condition is known but
// unmet; an unknown recipe or missing condition row returns false with empty tips.
bool FoodWorkshopPanel::IsFoodUnlock(int foodId, std::string& tips) {
    tips.clear();
    FoodData* food = GetFood(foodId);
    if (!food) return false;
    if (food->unlockLimit == 0 || food->isUnlock) {
        food->isUnlock = true;
        return true;
    }
    // A recipe was found, so workshopConfig holds a table and needs no test of its own.
    const FoodUnlockLimit* limit = workshopConfig->GetUnlockLimit(food->unlockLimit);
    if (!limit) return false;
    // An unrecognised limitType leaves this at 0, so such a recipe opens only if its limitValue is
    // 0 or less.
    int value = 0;
    if (limit->limitType == "Star") {
        if (MainMgr* main = MainMgr::Instance()) value = main->Star();
    } else if (limit->limitType == "FoodOrder") {
        value = DataMgr::GetInt(SaveTags::FoodOrderCompleteTag(), 0);
    }
    if (value >= limit->limitValue) {
        food->isUnlock = true;
        return true;
    }
    // For a limit of 10 and a value of 3 this gives "10 [3/10]", which then fills the placeholder
    // in the translated condition text.
    const std::string progress =
        CompositeFormat("{0} [{1}/{2}]", limit->limitValue, std::max(value, 0), limit->limitValue);
    tips = CompositeFormat(LanguageManager::Text(limit->limitDec), progress);
    return false;
}

// The pointer leads into the loaded table: changes through it are seen by every user of the row,
// and it must not be kept across LoadData, which discards the rows. The order and customer lookups
// work the same way.
FoodData* FoodWorkshopPanel::GetFood(int id) const {
    return workshopConfig ? workshopConfig->GetFood(id) : nullptr;
}

FoodOrder* FoodWorkshopPanel::GetOrder(int id) const {
    return workshopConfig ? workshopConfig->GetOrder(id) : nullptr;
}

FoodCustomer* FoodWorkshopPanel::GetCustomer(int id) const {
    return workshopConfig ? workshopConfig->GetCustomer(id) : nullptr;
}

float FoodWorkshopPanel::GetOrderTimeRatio() const {
    return std::clamp(1.0f - Buff(kTimeManager), 0.1f, 1.0f);
}

// Same rule for ingredient needs: at least a tenth of the base need always remains.
float FoodWorkshopPanel::GetOrderMaterialRatio() const {
    return std::clamp(1.0f - Buff(kMaterialManager), 0.1f, 1.0f);
}

const eng::Sprite* FoodWorkshopPanel::GetFoodIcon(const std::string& name) {
    return GameSprites::Get(name);
}

const eng::Sprite* FoodWorkshopPanel::GetCustomerIcon(const std::string& name) {
    return GameSprites::Get("customer_Body_" + name);
}

// Uses the customer currently written in the order's row, which GetRandomOrders replaces on a
// draw. A missing order or customer gives null.
const eng::Sprite* FoodWorkshopPanel::GetHeadCustomerIconByOrderId(int orderId) const {
    const FoodOrder* order = GetOrder(orderId);
    const FoodCustomer* customer = order ? GetCustomer(order->customerId) : nullptr;
    return customer ? GameSprites::Get("customer_Head_" + customer->icon) : nullptr;
}

// ---- offline and the card ----

void FoodWorkshopPanel::Online(float offlineSeconds) {
    if (!(offlineSeconds > 0.0f)) return;
    FoodOrderCard* card = foodOrderCard.get();
    if (!card) return;
    if (m_bIsInitValue && card->isInitValue) {
        card->Online(offlineSeconds);
        return;
    }
    eng::Ref<FoodWorkshopPanel> self(this);
    Timer::DelayTimer(this, 1.0f, [self, offlineSeconds] {
        if (FoodWorkshopPanel* panel = self.get()) panel->Online(offlineSeconds);
    });
}

void FoodWorkshopPanel::InitOrder() {
    if (FoodOrderCard* card = foodOrderCard.get()) card->InitValue();
}
