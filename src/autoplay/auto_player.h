#pragma once
// A patient player for headless runs and end-to-end tests (a test tool, not part of the game). It looks at
// the screen about once a second and does one thing: it takes a reward or closes a pop-up that waits for
// it, claims the rewards of finished tasks, buys a building level its star and resources allow, spends money
// on one target at a time (the cheapest unit level or unlock card, an unlock weighted as worth saving for)
// once it can pay it, or hires (levels up) a manager whose cards and coins it holds. It wakes milk trucks
// that fell lazy (the display's idle-truck button, then a tap on the truck), takes the cheese notes that
// drop, claims the handbook's and the town hall's milestones and reads new handbook entries, and it serves
// the customer orders of the order screen: it picks the offered order that needs the fewest boxes, accepts
// it, and claims it once the trucks have filled it, and it taps the display's timed offers as they come up
// and accepts them in their pop-ups; it collects the leaderboard's rank reward when its window shows. In the
// New Factory it plays the same way, looks at the leaderboard now and then, wakes the lazy milk trucks and
// keeps the fixed order running on auto. Once it can pay the
// food workshop it buys it, skips its construction with the free offer, accepts the workshop's cheese orders
// and cooks food orders through the workshop screen (free skips for the cooking time). While the event runs
// it travels to the New Factory with the event screen's button, and it collects the event's rewards there
// once the period is over.
//
// It acts as a player does: it presses and releases the mouse on the real buttons of the screens, a frame
// apart, and only where a tap on that spot would reach the button. To open a building's screen it makes
// the call a tap on the building makes (BUpgradeCtrl::OnClickBuilding), since the scene's buildings may
// lie off screen. What it decides from, it reads from the game's own objects (the upgrade controller's view
// models, the unlock cards, the manager table), so a fault it runs into is the game's. In a fresh first
// world it first follows the first tutorial, tapping on as each bubble is written, and then the novice
// guide (and, a day later, its lesson of the lazy milk truck) by tapping where it points; a scene without the
// tutorial gets what the tutorial leaves behind (its forced first upgrades and payments, then the finished
// flag) before the player starts.
//
// Its decisions go into the ledger as the figures "autoplay.<what>" (counts since the run began) and
// "autoplay.last" (the last thing it did); "autoplay.refused" counts taps after which nothing happened.
//
//   AutoPlayer::Create();   // once; the player lives across scene loads and plays whatever world is on

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class ScrollRect;
}  // namespace eng
class MunicipalPanel;
class TaskItemBase;

class AutoPlayer : public BaseBehavior {
public:
    // Seconds between two looks at the screen.
    static constexpr float kThinkSeconds = 1.0f;
    // How many times cheaper than its price an unlock card looks: the player saves for the next building
    // (the weight the balancing tables' pacing model gives it).
    static constexpr float kUnlockEagerness = 4.0f;
    // Simulated seconds before an order tap that did nothing is tried again.
    static constexpr float kOrderRestSeconds = 60.0f;
    // The units the first tutorial raises one level: the first farm's cows and the milk trucks.
    static constexpr int kTutorialCow = 110101;
    static constexpr int kTutorialMilkTruck = 810201;

    // The player on an object of its own, kept across scene loads.
    static AutoPlayer* Create();

    struct SceneBuilding {
        BAreaType area = BAreaType::Default;
        int id = 0;
    };
    // The buildings of the scene's area tables that the scene has a station for, in table order (read
    // without touching the stations).
    static std::vector<SceneBuilding> SceneBuildings();

    struct Tally {
        std::int64_t rewards = 0;
        std::int64_t unlocks = 0;
        std::int64_t unitLevels = 0;
        std::int64_t buildingLevels = 0;
        std::int64_t managers = 0;
        std::int64_t refused = 0;
        std::int64_t handovers = 0;
        std::int64_t tutorialSteps = 0;
        std::int64_t orders = 0;
        std::int64_t wakeUps = 0;
        std::int64_t offers = 0;
        std::int64_t workshop = 0;
        std::int64_t events = 0;
    };
    const Tally& tally() const { return tally_; }
    const std::string& last() const { return last_; }
    // Called with each thing done (as "autoplay.last" reads), for tests that follow the player.
    std::function<void(const std::string&)> onAction;
    // During an event period: how long a visit to the New Factory lasts, and the stay at home after one.
    float visitSeconds = 2.0f * 3600.0f;

    void Awake() override;
    void Start() override;

private:
    // What is worth doing now, read from the game's objects.
    struct Choice {
        enum class Kind { None, Unlock, Unit, Building, Manager } kind = Kind::None;
        BAreaType area = BAreaType::Default;
        int building = 0;
        int unit = 0;
        float cost = 0.0f;
    };

    eng::Routine Play();
    // The button's object, for Tap; empty without the button.
    static eng::Ref<eng::GameObject> Widget(const eng::Ref<eng::Button>& button);
    // One press and release on the widget's centre, a frame apart; false (nothing pressed) when a tap there
    // would not reach it.
    eng::Routine Tap(eng::Ref<eng::GameObject> widget);
    eng::Routine TakeRewards();
    // Opens the task panel, claims every reward that waits in it and closes it.
    eng::Routine ClaimTasks();
    // Opens the office on the tab below its panel and lets it settle `settle` seconds (0: a frame);
    // officeOpen_ says whether it opened.
    eng::Routine OpenOffice(const char* tab, float settle);
    eng::Routine Unlock(Choice choice);
    eng::Routine BuyInBuilding(Choice choice);
    eng::Routine BuyInOffice(Choice choice);
    // Buys the choice's unit level on the open screen, and the next while the cheapest stays on it.
    eng::Routine BuyUnitRows(Choice choice, bool office);
    eng::Routine HireManager(int id);
    eng::Routine CloseUpgradeScreen();
    // Taps the idle-truck button of the display, then the lazy truck it shows.
    eng::Routine WakeMilkTrucks();
    // Taps the display's order button; orderScreenOpen_ says whether the screen opened.
    eng::Routine OpenOrderScreen();
    eng::Routine CloseOrderScreen();
    // Opens the order screen, accepts an offer or claims the filled order, and closes it.
    eng::Routine ServeOrders();
    // Taps a timed offer's button on the display and accepts it in its pop-up.
    eng::Routine TakeOffer();

    // The novice guide runs, or one of its lessons shows or is about to.
    static bool GuideWaits();
    // The New Factory's guide runs: its bubbles show, typing or written, until the last is read.
    static bool NewFactoryGuideRuns();
    // The New Factory guide's continue button, once its bubble is written; null otherwise.
    static eng::GameObject* NewFactoryGuideContinue();
    // One thing the guide asks for: its button where it points, the order it asks to accept, the task
    // panel it opened.
    eng::Routine FollowGuide();

    // A cheese note lies in the scene, or a handbook or town-hall milestone waits to be claimed, or an
    // owned handbook entry was never read (and the player is not resting from a refused try).
    bool HandbookWaits() const;
    // The scene's town-hall screen, kept once found: a search of every object each time the player looks
    // was most of a fast run's time.
    MunicipalPanel* TownHall() const;
    // The town hall, when a milestone waits and its button takes a tap (the guide's steps hide or cover
    // the HUD's buttons); null otherwise.
    MunicipalPanel* ClaimableTownHall() const;
    // One of them: taps the note, or claims and reads through the screens.
    eng::Routine FollowHandbook();
    // A button a tap can reach now: shown, interactable and not covered.
    static bool InReach(eng::GameObject* widget);
    // The town hall or the handbook is still open (a reward that popped up took the visit's closing tap).
    bool HandbookScreenOpen() const;
    eng::Routine CloseHandbookScreens();

    // The food workshop can be bought, its construction skipped, its cheese order accepted, or its food order
    // accepted, cooked, skipped or claimed (and the player is not resting from a refused try).
    bool WorkshopWaits() const;
    // One of them, through the office, the order screen or the workshop screen.
    eng::Routine FollowWorkshop();
    eng::Routine AcceptCheeseOrder();
    eng::Routine CookFoodOrders();

    // The event runs (the player travels to the New Factory) or waits to be collected. A period lasts days,
    // so the player shares it between the worlds: after a visit to the New Factory it stays at home as long
    // before it travels again.
    bool EventWaits() const;
    eng::Routine FollowEvent();
    // The visit to the New Factory has lasted its time: the display's home button takes the player back.
    bool HomeWaits() const;
    eng::Routine GoHome();
    // Notes the world the player is in and since when.
    void NoteWorld(int worldId);

    // The leaderboard's reward window shows, or the New Factory's leaderboard is due for a look.
    bool LeaderboardWaits() const;
    // Collects the reward in the window, or opens the leaderboard, its reward page, and closes it.
    eng::Routine FollowLeaderboard();

    // A Head Factory milk truck waits for a tap.
    static bool LazyMilkTruck();
    static bool InNewFactory();
    // A New Factory milk truck waits for a tap.
    static bool LazyNewFactoryTruck();
    // The display's wake-up button, then the tap on a lazy truck.
    eng::Routine WakeNewFactoryTrucks();
    // The fixed order is off auto, or waits to be accepted or claimed.
    static bool FixedOrderWaits();
    // Opens the order screen, puts the fixed order on auto, accepts or claims it, and closes the screen.
    eng::Routine ServeFixedOrder();
    // The selected order waits to be accepted or claimed.
    static bool OrderWaits();
    // The button of a ready timed offer that a tap reaches, or null.
    static eng::GameObject* ShownOffer();

    // A row of the open task panel whose reward waits, or null.
    static TaskItemBase* ClaimableTask();
    // A pop-up button waiting for the player, or null.
    eng::GameObject* WaitingReward() const;
    Choice NextPurchase() const;
    static bool Locked(BAreaType area, int building);
    int NextManager() const;
    // The cheapest level of the building's units that may be bought (whatever the wallet), or Kind::None.
    Choice CheapestUnit(BAreaType area, int building) const;
    // Scrolls the list from its top down until the widget can be tapped; false when it never can.
    static bool ScrollIntoReach(eng::ScrollRect* list, eng::GameObject* widget);
    // The first world is handed over before the first tutorial exists.
    void HandOverWithoutTutorial();
    void Did(std::int64_t& counter, std::string what);
    // A tap after which nothing happened; "autoplay.last" says which.
    void Refused(std::string what);

    Tally tally_;
    std::string last_;
    bool tapped_ = false;
    bool officeOpen_ = false;
    bool orderScreenOpen_ = false;
    bool done_ = false;
    // A handbook habit refused is tried again only from then on (simulated seconds).
    float handbookRestUntil_ = 0.0f;
    mutable eng::Ref<MunicipalPanel> townHall_;
    // Unread handbook entries (by object name) that the open page showed beyond the player's reach.
    std::set<std::string> handbookOutOfReach_;
    float workshopRestUntil_ = 0.0f;
    float eventRestUntil_ = 0.0f;
    int worldId_ = 0;
    float worldSince_ = 0.0f;
    bool backFromNewFactory_ = false;
    float orderRestUntil_ = 0.0f;
    float fixedOrderRestUntil_ = 0.0f;
    // The next look at the leaderboard (simulated seconds).
    float leaderboardNextLook_ = 0.0f;
};
