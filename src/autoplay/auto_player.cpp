#include "autoplay/auto_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "autoplay/auto_player_figures.h"
#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_query.h"
#include "framework/config/area_tables.h"
#include "framework/config/director_tables.h"
#include "framework/config/game_data.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/head_factory_areas.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/milk_car.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/order_panel.h"
#include "publisher/offers/ad_button.h"
#include "publisher/offers/ads_ctrl.h"
#include "publisher/offers/ads_items.h"
#include "screens/batch_task_item.h"
#include "screens/director_panel.h"
#include "screens/director_puw.h"
#include "screens/office_panel.h"
#include "screens/task_item.h"
#include "screens/tasks_panel.h"
#include "screens/ui_building_item.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace {

// The pop-up buttons a player presses when they wait for him, by the pop-up's root and the button's
// name below it; the first of a pop-up's buttons that shows wins (the doubled reward is free: the game
// grants reward offers at once).
struct RewardButton {
    const char* root;
    const char* button;
};
constexpr std::array<RewardButton, 13> kRewardButtons{{
    {"Canvas/ChestPanel", "BtnClose"},
    {"Canvas/ChestPanel", "BtnSkip"},
    {"Canvas/ChestPanel", "BtnNext"},
    {"Canvas/StarRewardPlane", "Box/DoubleBtn"},
    {"Canvas/StarRewardPlane", "Box/GetBtn"},
    {"Canvas/HeadFactoryOffline", "Card/BtnCollect"},
    {"Canvas/LoginDays", "Card/BtnClaim"},
    {"Canvas/OfflinePlane", "Root/BgUnder/AdsBtn"},
    {"Canvas/OfflinePlane", "Root/BgUnder/CloseBtn1"},
    {"Canvas/DailyReward", "DoubleBtn"},
    {"Canvas/DailyReward", "NormalBtn"},
    {"Canvas/CreateDiamondPlane", "Plane/Box/GetBtn"},
    // The rating prompt after a star: a patient player rates later.
    {"Canvas/UserReviewPanel", "btnNextTime"},
}};

// The first object called `name` below `root` (at any depth), or null.
eng::GameObject* FindBelow(eng::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (eng::Transform* direct = root->transform()->Find(name)) return direct->gameObject();
    for (eng::Transform* t : root->GetComponentsInChildren<eng::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

eng::GameObject* ButtonObject(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.get();
    return b ? b->gameObject() : nullptr;
}

bool Ready(eng::GameObject* widget) {
    return widget && widget->activeInHierarchy() && eng::ui_query::IsInteractable(widget) &&
           eng::ui_query::IsHittable(widget);
}

bool Shows(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* go = object.get();
    return go && go->activeInHierarchy();
}

bool OfficeShows() {
    const UpgradePanel* panel = UpgradePanel::Instance();
    return panel && Shows(panel->panelOffice);
}

bool BuildingShows() {
    UpgradePanel* panel = UpgradePanel::Instance();
    return panel && panel->IsShow();
}

// Waits until the screen a tap should open shows, at most a few seconds: a tap that opened nothing (the game
// refused it, or something covered the button) must not stop the player for good.
eng::WaitUntil UntilOpen(bool (*open)()) {
    const float until = eng::Time::time() + 3.0f;
    return eng::WaitUntil([open, until] { return open() || eng::Time::time() >= until; });
}

}  // namespace

AutoPlayer* AutoPlayer::Create() {
    eng::GameObject* go = eng::GameObject::Create("AutoPlayer");
    eng::KeepAcrossLoads(go);
    return go->AddComponent<AutoPlayer>();
}

void AutoPlayer::Awake() {
    FigureBoard& board = FigureBoard::Current();
    const auto count = [&](const FigureEntry& entry, std::int64_t Tally::*field) {
        board.Add(entry, this, [this, field] { return FigureValue(tally_.*field); });
    };
    count(auto_player_figures::kRewards, &Tally::rewards);
    count(auto_player_figures::kUnlocks, &Tally::unlocks);
    count(auto_player_figures::kUnitLevels, &Tally::unitLevels);
    count(auto_player_figures::kBuildingLevels, &Tally::buildingLevels);
    count(auto_player_figures::kManagers, &Tally::managers);
    count(auto_player_figures::kRefused, &Tally::refused);
    count(auto_player_figures::kTutorialSteps, &Tally::tutorialSteps);
    count(auto_player_figures::kOrders, &Tally::orders);
    count(auto_player_figures::kWakeUps, &Tally::wakeUps);
    count(auto_player_figures::kOffers, &Tally::offers);
    count(auto_player_figures::kWorkshop, &Tally::workshop);
    count(auto_player_figures::kEvents, &Tally::events);
    board.Add(auto_player_figures::kLast, this,
              [this] { return FigureValue(last_.empty() ? std::string("-") : last_); });
}

eng::Ref<eng::GameObject> AutoPlayer::Widget(const eng::Ref<eng::Button>& button) {
    return eng::Ref<eng::GameObject>(ButtonObject(button));
}

void AutoPlayer::Start() {
    StartCoroutine(Play());
}

void AutoPlayer::Refused(std::string what) {
    ++tally_.refused;
    last_ = "refused " + std::move(what);
    if (onAction) onAction(last_);
}

bool AutoPlayer::InReach(eng::GameObject* widget) {
    return Ready(widget);
}

void AutoPlayer::Did(std::int64_t& counter, std::string what) {
    ++counter;
    last_ = std::move(what);
    if (onAction) onAction(last_);
}

// ---- the loop ----

eng::Routine AutoPlayer::Play() {
    while (true) {
        co_await eng::WaitSeconds(kThinkSeconds);
        MainMgr* main = MainMgr::Instance();
        if (!main) continue;
        NoteWorld(main->worldID);
        // The New Factory's guide holds every pop-up (and hides the display's buttons) until its bubbles
        // are read; a bubble still typing is waited for.
        if (NewFactoryGuideRuns()) {
            if (eng::GameObject* next = NewFactoryGuideContinue()) {
                co_await Tap(eng::Ref<eng::GameObject>(next));
                if (tapped_) Did(tally_.tutorialSteps, "New Factory guide");
            }
            continue;
        }
        if ((!shuju::instance && !InNewFactory()) || !UpgradePanel::Instance()) {
            if (ShownOffer())
                co_await TakeOffer();
            else if (LeaderboardWaits())
                co_await FollowLeaderboard();
            continue;
        }
        HandOverWithoutTutorial();
        // While the first tutorial runs the player only follows it: continue whenever it shows and its
        // bubble is written.
        if (yindao* tutorial = yindao::Instance();
            tutorial && tutorial->isActiveAndEnabled() && tutorial->baocun1 == 0 && main->worldID == 1) {
            eng::GameObject* next = tutorial->UI.get();
            if (next && next->activeInHierarchy() && TrendsText::TrendsTextFinish) {
                const eng::Ref<yindao> followed = tutorial;
                co_await Tap(next);
                if (const yindao* after = followed.get(); tapped_ && after)
                    Did(tally_.tutorialSteps, "tutorial step " + std::to_string(after->cishu));
            }
            continue;
        }
        if (GuideWaits()) {
            co_await FollowGuide();
            continue;
        }

        if (WaitingReward()) {
            co_await TakeRewards();
            continue;
        }
        if (HandbookScreenOpen()) {
            co_await CloseHandbookScreens();
            continue;
        }
        if (LeaderboardWaits()) {
            co_await FollowLeaderboard();
            continue;
        }
        // A screen left open (by the player or the game) is closed before anything else.
        if (UpgradePanel* panel = UpgradePanel::Instance(); panel->IsShow() || Shows(panel->panelOffice)) {
            co_await CloseUpgradeScreen();
            continue;
        }
        // A reward that pops up over the task panel leaves it open once taken.
        if (TasksPanel* tasks = TasksPanel::Instance(); tasks && Shows(tasks->panelRoot)) {
            co_await Tap(ButtonObject(tasks->closeBtn));
            if (!tapped_) Refused("close: task panel covered");
            co_await eng::WaitSeconds(0.4f);
            continue;
        }
        if (OrderPanel* orders = OrderPanel::Instance(); orders && orders->IsShow()) {
            co_await Tap(ButtonObject(orders->btnClose));
            if (!tapped_) Refused("close: order screen covered");
            co_await eng::WaitSeconds(0.4f);
            continue;
        }
        if (ShownOffer()) {
            co_await TakeOffer();
            continue;
        }
        if (TasksPanel::Instance() && MissionMgr::Instance()->IsHasReward()) {
            co_await ClaimTasks();
            continue;
        }
        if (LazyMilkTruck()) {
            co_await WakeMilkTrucks();
            continue;
        }
        if (LazyNewFactoryTruck()) {
            co_await WakeNewFactoryTrucks();
            continue;
        }
        if (HandbookWaits()) {
            co_await FollowHandbook();
            continue;
        }
        if (EventWaits()) {
            co_await FollowEvent();
            continue;
        }
        if (HomeWaits()) {
            co_await GoHome();
            continue;
        }
        // An order the screen would not take is tried again a while later, so the rest of the play goes on.
        const bool selectedOrder = eng::Time::time() >= orderRestUntil_ && OrderWaits();
        if (selectedOrder || (eng::Time::time() >= fixedOrderRestUntil_ && FixedOrderWaits())) {
            const std::int64_t refused = tally_.refused;
            if (selectedOrder)
                co_await ServeOrders();
            else
                co_await ServeFixedOrder();
            if (tally_.refused > refused)
                (selectedOrder ? orderRestUntil_ : fixedOrderRestUntil_) =
                    eng::Time::time() + kOrderRestSeconds;
            continue;
        }
        if (WorkshopWaits()) {
            co_await FollowWorkshop();
            continue;
        }
        const Choice choice = NextPurchase();
        switch (choice.kind) {
            case Choice::Kind::Unlock:
                co_await Unlock(choice);
                continue;
            case Choice::Kind::Unit:
            case Choice::Kind::Building:
                if (choice.area == BAreaType::Office)
                    co_await BuyInOffice(choice);
                else
                    co_await BuyInBuilding(choice);
                continue;
            default:
                break;
        }
        if (const int manager = NextManager(); manager > 0) co_await HireManager(manager);
    }
}

eng::Routine AutoPlayer::Tap(eng::Ref<eng::GameObject> widget) {
    tapped_ = false;
    eng::GameObject* go = widget.get();
    if (!Ready(go)) co_return;
    const eng::Vector2 at = eng::ui_query::ScreenCenter(go);
    eng::InputState& input = eng::Input::Current();
    input.SetMousePosition(at);
    input.PressMouseButton(0);
    co_await eng::NextFrame();
    input.SetMousePosition(at);
    input.ReleaseMouseButton(0);
    co_await eng::NextFrame();
    tapped_ = true;
}

void AutoPlayer::HandOverWithoutTutorial() {
    MainMgr* main = MainMgr::Instance();
    // A scene with the first tutorial plays it (see Play), and the game writes its end.
    if (!main || main->worldID != 1 || yindao::IsFinished() || yindao::Instance()) return;
    // Without it, a fresh first world gets what the tutorial would leave behind.
    BUpgradeCtrl* upgrades = BUpgradeCtrl::Instance();
    MainMgr::LedgerSource source("tutorial");
    // Its forced first upgrades and payments: a cow (10), the feeding robot's show (10), a milk truck (50),
    // and 50 at the hand-over; each paid with what it bought.
    const auto raise = [&](BAreaType area, int building, int unit, float price) {
        upgrades->UpdateSelecteBuilding(area, building);
        main->PayFor(price, ResourcesType::Money, "", [&] { return upgrades->UpgradeUnit(unit); });
    };
    const auto pay = [&](float price) { main->PayFor(price, ResourcesType::Money, "", [] { return true; }); };
    raise(BAreaType::Dairy, 11, kTutorialCow, 10.0f);
    pay(10.0f);
    raise(BAreaType::Office, UpgradePanel::kOfficeBuildingId, kTutorialMilkTruck, 50.0f);
    pay(50.0f);
    upgrades->ClearCache();
    eng::PlayerPrefs::SetInt(yindao::kFinishedKey, 1);
    main->SaveNow();
    Did(tally_.handovers, "handed the factory over");
}

// ---- rewards ----

eng::GameObject* AutoPlayer::WaitingReward() const {
    for (const RewardButton& entry : kRewardButtons) {
        eng::GameObject* root = eng::ui_query::Find(entry.root);
        if (!root || !root->activeInHierarchy()) continue;
        eng::GameObject* button = FindBelow(root, entry.button);
        if (Ready(button)) return button;
    }
    return nullptr;
}

eng::Routine AutoPlayer::TakeRewards() {
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* button = WaitingReward();
        if (!button) co_return;
        const std::string name = button->name();
        co_await Tap(eng::Ref<eng::GameObject>(button));
        if (!tapped_) co_return;
        Did(tally_.rewards, "reward " + name);
        co_await eng::WaitSeconds(0.5f);
    }
}

TaskItemBase* AutoPlayer::ClaimableTask() {
    TasksPanel* panel = TasksPanel::Instance();
    if (!panel) return nullptr;
    const auto waiting = [](const eng::Ref<TaskItemBase>& entry) {
        const TaskItemBase* row = entry.get();
        return row && row->gameObject()->activeInHierarchy() &&
               row->CurState() == MissionState::HasFinishedButNoGetRewards;
    };
    for (const eng::Ref<TaskItemBase>& entry : panel->normalTaskList)
        if (waiting(entry)) return entry.get();
    // The batch row shows its state by its armed claim button alone.
    TaskItemBase* batch = panel->batchTaskItem.get();
    return batch && batch->gameObject()->activeInHierarchy() && batch->m_iBtnStatus ? batch : nullptr;
}

eng::Routine AutoPlayer::ClaimTasks() {
    TasksPanel* panel = TasksPanel::Instance();
    co_await Tap(ButtonObject(panel->openBtn));
    if (!tapped_) {
        Refused("tasks: the open button is covered");
        co_return;
    }
    co_await eng::WaitSeconds(0.6f);
    // One claim after the other: the batch row's claim swaps in the next batch, which may be done already.
    for (int claims = 0; claims < 8; ++claims) {
        if (!(panel = TasksPanel::Instance())) co_return;
        // A reward of the last claim (a chest) pops up over the panel: it is taken first.
        if (WaitingReward()) co_return;
        TaskItemBase* row = ClaimableTask();
        if (!row) break;
        eng::GameObject* button = nullptr;
        if (auto* mission = dynamic_cast<TaskItem*>(row))
            button = ButtonObject(mission->getRewardsBtn);
        else if (auto* batch = dynamic_cast<BatchTaskItem*>(row))
            button = ButtonObject(batch->getRewardsBtn);
        const int id = row->m_iTaskID;
        if (!ScrollIntoReach(panel->taskScroll.get(), button)) {
            Refused("task row out of reach " + std::to_string(id));
            break;
        }
        const eng::Ref<TaskItemBase> claimed = row;
        co_await Tap(button);
        co_await eng::NextFrame();
        const TaskItemBase* after = claimed.get();
        if (after && after == ClaimableTask() && after->m_iTaskID == id) {
            Refused("task " + std::to_string(id));
            break;
        }
        Did(tally_.rewards, "task " + std::to_string(id));
        co_await eng::WaitSeconds(1.5f);
    }
    if ((panel = TasksPanel::Instance())) co_await Tap(ButtonObject(panel->closeBtn));
    co_await eng::WaitSeconds(0.4f);
}

// ---- choosing ----

std::vector<AutoPlayer::SceneBuilding> AutoPlayer::SceneBuildings() {
    std::vector<SceneBuilding> out;
    MainMgr* main = MainMgr::Instance();
    if (!main) return out;
    for (const auto& [type, ref] : main->dicBuildingAreas) {
        BAreaBase* area = ref.get();
        const BuildingArea* table = area ? area->Data() : nullptr;
        if (!table) continue;
        // The press is one station for every press line of its table, and so is the brine building for
        // both pools.
        const auto* press = dynamic_cast<ProcessingArea*>(area);
        const auto* brine = dynamic_cast<SoakingArea*>(area);
        const bool shared = (press && press->processing) || (brine && brine->soaking);
        for (const BuildingModle& row : table->buildingModles) {
            const bool placed = shared || std::any_of(area->lstBuildings.begin(), area->lstBuildings.end(),
                                                      [&row](const eng::Ref<BuildingBase>& b) {
                                                          return b && b->buildingID == row.id;
                                                      });
            if (placed) out.push_back({type, row.id});
        }
    }
    return out;
}

bool AutoPlayer::Locked(BAreaType area, int building) {
    // What the upgrade screen goes by: a building with an unlock card is locked until the card was bought;
    // one without a card is open from the start. A tasting room still being built opens no upgrade screen: a
    // tap there only shows its countdown, which stays up and blocks every later screen.
    if (area == BAreaType::Tasting && pinchang::IsConstructing()) return true;
    UpgradePanel* panel = UpgradePanel::Instance();
    OfficePanel* office = panel ? panel->officePanel.get() : nullptr;
    if (!office) return false;
    for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
        if (const UIUnlockItem* card = entry.get(); card && card->buildId == building)
            return !UIUnlockItem::IsBought(area, building);
    return false;
}

AutoPlayer::Choice AutoPlayer::NextPurchase() const {
    MainMgr* main = MainMgr::Instance();
    if (!main) return {};
    const std::vector<SceneBuilding> buildings = SceneBuildings();

    // A building level whenever its star, coins, electricity and points allow; it costs no money. The
    // office's own screen has no building row, so no player can level it up there.
    for (const auto& [type, id] : buildings) {
        if (type == BAreaType::Office || Locked(type, id)) continue;
        if (std::optional<BuildingViewMsg> view = BUpgradeCtrl::Instance()->GetBuildingViewMsg(type, id);
            view && !view->isMaxLv && view->progress >= 1.0f && main->Star() >= view->lockStar &&
            main->Coin() >= static_cast<float>(view->coinCost) &&
            main->Electricity() >= static_cast<float>(view->electricCost) &&
            main->Achievement() >= static_cast<float>(view->achievementCost))
            return Choice{Choice::Kind::Building, type, id, 0, 0.0f};
    }

    // Money goes to one target at a time, the cheapest, and the player saves for it; an unlock looks
    // kUnlockEagerness times cheaper than its price, as the pacing model of the tables plays.
    Choice best;
    float bestWeight = std::numeric_limits<float>::infinity();
    const auto consider = [&](const Choice& choice, float weight) {
        if (weight < bestWeight) {
            bestWeight = weight;
            best = choice;
        }
    };
    if (UpgradePanel* panel = UpgradePanel::Instance())
        if (OfficePanel* office = panel->officePanel.get())
            for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems) {
                const UIUnlockItem* card = entry.get();
                if (!card || !card->canUnlock || card->hasUnlock ||
                    UIUnlockItem::IsBought(card->baType, card->buildId))
                    continue;
                // A card of a building the scene does not have buys nothing a player could see.
                if (std::none_of(buildings.begin(), buildings.end(), [card](const SceneBuilding& b) {
                        return b.area == card->baType && b.id == card->buildId;
                    }))
                    continue;
                consider(Choice{Choice::Kind::Unlock, card->baType, card->buildId, 0, card->needMoney},
                         card->needMoney / kUnlockEagerness);
            }
    for (const auto& [type, id] : buildings)
        if (!Locked(type, id))
            if (const Choice unit = CheapestUnit(type, id); unit.kind != Choice::Kind::None)
                consider(unit, unit.cost);
    if (best.kind == Choice::Kind::None || !(best.cost <= main->Money())) return {};
    return best;
}

AutoPlayer::Choice AutoPlayer::CheapestUnit(BAreaType area, int building) const {
    Choice best;
    std::optional<std::vector<UnitViewMsg>> units = BUpgradeCtrl::Instance()->GetUnitViewMsgs(area, building);
    if (!units) return best;
    for (const UnitViewMsg& unit : *units) {
        if (unit.curLv >= unit.maxLv || !unit.canUpgrade || !std::isfinite(unit.upgradeCost)) continue;
        if (best.kind == Choice::Kind::None || unit.upgradeCost < best.cost)
            best = Choice{Choice::Kind::Unit, area, building, unit.id, unit.upgradeCost};
    }
    return best;
}

int AutoPlayer::NextManager() const {
    DirectorMgr* managers = DirectorMgr::Instance();
    if (!managers || !DirectorPanel::Instance()) return 0;
    for (const auto& [building, ids] : managers->dicBuildingLstId)
        for (int id : ids)
            if (const DirectorData* row = managers->GetDirectorData(id);
                row && managers->IsActiveDirector(*row) && managers->IsCanUpgrade(id))
                return id;
    return 0;
}

// ---- acting ----

bool AutoPlayer::ScrollIntoReach(eng::ScrollRect* list, eng::GameObject* widget) {
    if (Ready(widget)) return true;
    if (!list) return false;
    // A player drags the list down a little at a time until the button is in reach.
    for (int step = 0; step <= 20; ++step) {
        list->SetVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 20.0f);
        if (Ready(widget)) return true;
    }
    return false;
}

eng::Routine AutoPlayer::CloseUpgradeScreen() {
    UpgradePanel* panel = UpgradePanel::Instance();
    if (!panel) co_return;
    if (Shows(panel->panelOffice)) {
        if (OfficePanel* office = panel->officePanel.get()) co_await Tap(ButtonObject(office->close_Btn));
    } else {
        // The unlock card has its own close button; the normal screen its own.
        eng::GameObject* unlockClose = ButtonObject(panel->btnUnlockClose);
        if (Ready(unlockClose))
            co_await Tap(unlockClose);
        else
            co_await Tap(ButtonObject(panel->btnClose));
    }
    // Something the player does not know covers the screen: the ledger shows it.
    if (!tapped_) Refused("close: screen covered");
    co_await eng::WaitSeconds(0.4f);
}

eng::Routine AutoPlayer::OpenOffice(const char* tab, float settle) {
    officeOpen_ = false;
    UpgradePanel* panel = UpgradePanel::Instance();
    OfficePanel* office = panel ? panel->officePanel.get() : nullptr;
    if (!office) co_return;
    co_await Tap(ButtonObject(office->showOffice));
    co_await UntilOpen(OfficeShows);
    if (!OfficeShows()) {
        Refused("the office did not open");
        co_return;
    }
    co_await eng::WaitSeconds(0.3f);
    if (!(panel = UpgradePanel::Instance())) co_return;
    if (eng::GameObject* root = panel->panelOffice.get())
        if (eng::Transform* page = root->transform()->Find(tab)) co_await Tap(page->gameObject());
    if (settle > 0.0f)
        co_await eng::WaitSeconds(settle);
    else
        co_await eng::NextFrame();
    officeOpen_ = true;
}

eng::Routine AutoPlayer::Unlock(Choice choice) {
    co_await OpenOffice("body/tabs/TabFacilities", 0.0f);
    UpgradePanel* panel = UpgradePanel::Instance();
    OfficePanel* office = panel ? panel->officePanel.get() : nullptr;
    if (!officeOpen_ || !office) co_return;

    UIUnlockItem* card = nullptr;
    for (const eng::Ref<UIUnlockItem>& entry : office->unlockItems)
        if (entry && entry->buildId == choice.building && entry->baType == choice.area) card = entry.get();
    eng::GameObject* button = card ? ButtonObject(card->btnUnlock) : nullptr;
    if (card && ScrollIntoReach(panel->Facilities_ScrollView.get(), button)) {
        co_await Tap(button);
        co_await eng::NextFrame();
        if (UIUnlockItem::IsBought(choice.area, choice.building))
            Did(tally_.unlocks, "unlock " + std::to_string(choice.building));
        else
            Refused("unlock " + std::to_string(choice.building));
    } else {
        Refused("unlock card out of reach " + std::to_string(choice.building));
    }
    co_await eng::WaitSeconds(0.5f);
    co_await CloseUpgradeScreen();
}

eng::Routine AutoPlayer::BuyInBuilding(Choice choice) {
    BUpgradeCtrl::Instance()->OnClickBuilding(choice.area, choice.building);
    co_await UntilOpen(BuildingShows);
    if (!BuildingShows()) {
        Refused("building " + std::to_string(choice.building) + " did not open");
        co_return;
    }
    co_await eng::WaitSeconds(0.3f);
    UpgradePanel* panel = UpgradePanel::Instance();
    if (panel && panel->IsShow() && choice.kind == Choice::Kind::Building) {
        UIBuildingItem* row = panel->buildingItem.get();
        const int before = BUpgradeCtrl::GetBulidingLevel(choice.area, choice.building);
        co_await Tap(row ? ButtonObject(row->btnUpgrade) : nullptr);
        co_await eng::NextFrame();
        if (BUpgradeCtrl::GetBulidingLevel(choice.area, choice.building) > before) {
            Did(tally_.buildingLevels,
                "building " + std::to_string(choice.building) + " lv " + std::to_string(before + 1));
            // The screen slides away for the level-up show and comes back.
            co_await eng::WaitSeconds(2.5f);
        } else {
            Refused("building " + std::to_string(choice.building));
        }
    } else if (panel && panel->IsShow()) {
        co_await BuyUnitRows(choice, false);
    }
    co_await CloseUpgradeScreen();
}

eng::Routine AutoPlayer::BuyInOffice(Choice choice) {
    co_await OpenOffice("body/tabs/TabTv", 0.2f);
    if (!officeOpen_) co_return;
    if (choice.kind == Choice::Kind::Unit) co_await BuyUnitRows(choice, true);
    co_await CloseUpgradeScreen();
}

eng::Routine AutoPlayer::BuyUnitRows(Choice choice, bool office) {
    // Level after level while the cheapest thing to buy stays on this screen (one building's rows, or the
    // office's fleet rows).
    for (int bought = 0, looks = 0; bought < 50; ++bought) {
        UpgradePanel* panel = UpgradePanel::Instance();
        if (!panel || (!office && !panel->IsShow())) break;
        UIUnitItem* row = nullptr;
        for (const eng::Ref<UIUnitItem>& entry : office ? panel->lstOfficeItems : panel->lstUnitItems)
            if (entry && entry->gameObject()->activeInHierarchy() && entry->UnitDataID() == choice.unit)
                row = entry.get();
        eng::GameObject* button = row ? ButtonObject(row->btnUpgrade) : nullptr;
        eng::ScrollRect* list = office ? panel->Tv_ScrollView.get() : panel->unitItemsArea.get();
        if (!row || !ScrollIntoReach(list, button)) {
            // Just after a building level the screen lays its rows out anew: look once more a moment later.
            if (looks++ == 0) {
                --bought;
                co_await eng::WaitSeconds(0.5f);
                continue;
            }
            Refused("unit row out of reach " + std::to_string(choice.unit));
            break;
        }
        looks = 0;
        const int before = BUpgradeCtrl::GetUnitLevel(choice.area, choice.unit);
        co_await Tap(button);
        co_await eng::NextFrame();
        const int after = BUpgradeCtrl::GetUnitLevel(choice.area, choice.unit);
        if (after <= before) {
            Refused("unit " + std::to_string(choice.unit));
            break;
        }
        Did(tally_.unitLevels, "unit " + std::to_string(choice.unit) + " lv " + std::to_string(after));
        const Choice next = NextPurchase();
        if (next.kind != Choice::Kind::Unit || next.area != choice.area ||
            (!office && next.building != choice.building))
            break;
        choice = next;
    }
}

eng::Routine AutoPlayer::HireManager(int id) {
    DirectorMgr* managers = DirectorMgr::Instance();
    DirectorPanel* screen = DirectorPanel::Instance();
    if (!managers || !screen) co_return;
    const int before = managers->GetDiretorLevel(id);
    // What the manager button of a unit row does: the manager's card pop-up.
    managers->ShowDirectorPanel(id);
    co_await eng::WaitSeconds(0.5f);
    DirectorPUW* card = (screen = DirectorPanel::Instance()) ? screen->popUpCard.get() : nullptr;
    co_await Tap(card ? ButtonObject(card->btnUpgrade) : nullptr);
    co_await eng::NextFrame();
    if ((managers = DirectorMgr::Instance()) && managers->GetDiretorLevel(id) > before)
        Did(tally_.managers, "manager " + std::to_string(id) + " lv " + std::to_string(before + 1));
    else
        Refused("manager " + std::to_string(id));
    co_await eng::WaitSeconds(0.5f);
    if ((screen = DirectorPanel::Instance()))
        if (DirectorPUW* popUp = screen->popUpCard.get()) co_await Tap(ButtonObject(popUp->btnClose));
    co_await eng::WaitSeconds(0.3f);
}

// ---- lazy trucks ----

namespace {

// The tap target of the first lazy milk truck, or null.
MilkCar* LazyTruckTarget() {
    const shuju* hub = shuju::instance.get();
    const gongchangtong* tank = hub ? hub->gct.get() : nullptr;
    if (!tank) return nullptr;
    for (const eng::Ref<che>& entry : {tank->che1, tank->che2, tank->che3}) {
        const che* truck = entry.get();
        eng::GameObject* target = truck ? truck->MilkCollider.get() : nullptr;
        if (target && target->activeInHierarchy())
            if (auto* car = target->GetComponent<MilkCar>()) return car;
    }
    return nullptr;
}

}  // namespace

bool AutoPlayer::LazyMilkTruck() {
    return LazyTruckTarget() != nullptr;
}

eng::Routine AutoPlayer::WakeMilkTrucks() {
    // The display's button takes the camera to the truck; the tap on the truck then wakes them all (a
    // tap's target is what the scene's tap router hands the truck, as for the buildings).
    const shuju* hub = shuju::instance.get();
    if (eng::Button* button = hub ? hub->MilkIdleButton.get() : nullptr) {
        co_await Tap(button->gameObject());
        co_await eng::WaitSeconds(1.0f);
    }
    MilkCar* car = LazyTruckTarget();
    if (!car) co_return;
    car->IdleEnd();
    co_await eng::NextFrame();
    if (LazyMilkTruck())
        Refused("wake the milk trucks");
    else
        Did(tally_.wakeUps, "woke the milk trucks");
}

// ---- orders ----

namespace {

OrderSelectedCard* SelectedOrder() {
    OrderPanel* panel = OrderPanel::Instance();
    return panel ? panel->orderSelected.get() : nullptr;
}

// The offered slot whose order needs the fewest boxes (a chest order, accepted through its offer, too).
int EasiestSlot(const OrderSelectedCard& card) {
    GameData* root = DataMgr::gd();
    if (!root) return 0;
    int best = 0;
    int bestNeed = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < card.m_lstCurRandomOrders.size(); ++i)
        if (std::optional<OrderData> row = root->selectedOrder.GetOrder(card.m_lstCurRandomOrders[i]);
            row && row->orderNeed < bestNeed) {
            bestNeed = row->orderNeed;
            best = static_cast<int>(i);
        }
    return best;
}

bool OrderScreenShows() {
    const OrderPanel* panel = OrderPanel::Instance();
    return panel && panel->IsShow();
}

}  // namespace

bool AutoPlayer::OrderWaits() {
    const OrderSelectedCard* card = SelectedOrder();
    const OrderPanel* panel = OrderPanel::Instance();
    if (!card || !panel || !panel->IsUnlockOrder() || card->m_lstCurRandomOrders.empty()) return false;
    return card->IsCanClaim() || (!card->IsAccept() && !card->m_bIsCdStatus);
}

eng::Routine AutoPlayer::OpenOrderScreen() {
    orderScreenOpen_ = false;
    OrderPanel* panel = OrderPanel::Instance();
    OrderShowBtn* open = panel ? panel->orderShowBtn.get() : nullptr;
    co_await Tap(open ? open->gameObject() : nullptr);
    co_await UntilOpen(OrderScreenShows);
    if (!OrderScreenShows()) {
        Refused("the order screen did not open");
        co_return;
    }
    co_await eng::WaitSeconds(0.3f);
    orderScreenOpen_ = true;
}

eng::Routine AutoPlayer::CloseOrderScreen() {
    co_await eng::WaitSeconds(0.4f);
    // Accepting closes the screen by itself; a claim leaves it open.
    if (OrderPanel* panel = OrderPanel::Instance(); panel && panel->IsShow())
        co_await Tap(ButtonObject(panel->btnClose));
    co_await eng::WaitSeconds(0.4f);
}

eng::Routine AutoPlayer::ServeOrders() {
    co_await OpenOrderScreen();
    if (!orderScreenOpen_) co_return;
    OrderSelectedCard* card = SelectedOrder();
    if (!card) co_return;
    const eng::Ref<OrderSelectedCard> followed(card);
    if (card->IsCanClaim()) {
        const int id = card->Data() ? card->Data()->id : 0;
        co_await Tap(ButtonObject(card->btnClaim));
        co_await eng::NextFrame();
        if ((card = followed.get()) && !card->IsCanClaim())
            Did(tally_.orders, "order claimed " + std::to_string(id));
        else
            Refused("order claim " + std::to_string(id));
    } else {
        const int slot = EasiestSlot(*card);
        if (slot != card->m_iCurSelectedIndex && static_cast<std::size_t>(slot) < card->heads.size()) {
            OrderSelectedItem* head = card->heads[static_cast<std::size_t>(slot)].get();
            co_await Tap(head ? head->gameObject() : nullptr);
            co_await eng::NextFrame();
        }
        if (!(card = followed.get())) co_return;
        // A chest order is accepted through its offer button.
        eng::GameObject* accept = ButtonObject(card->btnAccept);
        if (!Ready(accept))
            if (AdButton* offer = card->btnAdAccept.get()) accept = offer->gameObject();
        const int id = card->Data() ? card->Data()->id : 0;
        co_await Tap(accept);
        co_await eng::NextFrame();
        if ((card = followed.get()) && card->IsAccept())
            Did(tally_.orders, "order accepted " + std::to_string(id));
        else
            Refused("order accept " + std::to_string(id));
    }
    co_await CloseOrderScreen();
}

// ---- timed offers ----

eng::GameObject* AutoPlayer::ShownOffer() {
    AdsCtrl* ctrl = AdsCtrl::Instance();
    if (!ctrl) return nullptr;
    for (const eng::Ref<AdsItems>& entry : ctrl->ShowItemList)
        if (AdsItems* offer = entry.get(); offer && offer->isReady && Ready(offer->Btn_Show.get()))
            return offer->Btn_Show.get();
    return nullptr;
}

eng::Routine AutoPlayer::TakeOffer() {
    AdsCtrl* ctrl = AdsCtrl::Instance();
    eng::GameObject* button = ShownOffer();
    if (!ctrl || !button) co_return;
    eng::Ref<AdsItems> offer;
    for (const eng::Ref<AdsItems>& entry : ctrl->ShowItemList)
        if (entry && entry->Btn_Show.get() == button) offer = entry;
    const std::string name = offer ? AdsCtrl::FigureName(offer->Ads_tag) : "?";
    co_await Tap(eng::Ref<eng::GameObject>(button));
    if (!tapped_) co_return;
    // The pop-up animates in; its accept button is tapped once it can be.
    const float until = eng::Time::time() + 3.0f;
    co_await eng::WaitUntil([offer, until] {
        const AdsItems* shown = offer.get();
        return !shown || (shown->isPanelShow && Ready(ButtonObject(shown->Btn_StartAds))) ||
               eng::Time::time() >= until;
    });
    AdsItems* shown = offer.get();
    if (!shown || !shown->isPanelShow) {
        Refused("offer " + name + ": no pop-up");
        co_return;
    }
    co_await eng::WaitSeconds(0.5f);
    if (!(shown = offer.get())) co_return;
    co_await Tap(ButtonObject(shown->Btn_StartAds));
    co_await eng::NextFrame();
    if (const AdsItems* after = offer.get(); tapped_ && after && !after->isReady)
        Did(tally_.offers, "offer " + name);
    else
        Refused("offer " + name);
}
