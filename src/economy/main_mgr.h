#pragma once
// The per-scene controller of both worlds: the world id, the wallet, the star rating and income, the registry
// of areas, the effect pools, the camera permissions and the queue of deferred pop-ups.
//
// When it wakes it loads the world's save store and configuration, reads the wallet and the star and sets up
// the diamond generator; at start it builds the pools, grants the start money on a world's first visit,
// starts the 10 s save, the music and the pop-up routine; when it ends it saves and drops the configuration.
// The worlds are told apart by `data`: set in the Head Factory, empty in the New Factory.
//
// Money and what it buys reach the device together. The wallet is written to the preference store at every
// change, the save store (levels, flags) in memory; a change that pairs with a payment or a grant must be
// followed by SaveNow, which writes the save store and flushes both in one transaction. PayFor does the whole
// purchase in one line:
//
//   if (main->PayFor(cost, ResourcesType::Money, "upgrade", [&] { return ctrl->UpgradeUnit(id); })) ...
//   main->AddRescoure(reward, ResourcesType::Diamond, "chest"); flags...; main->SaveNow();

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/wallet_ledger.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/game_enums.h"
#include "framework/logic/logic_types.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

namespace eng {
class AudioClip;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace eng

class BAreaBase;
class PackedCheeses;
class ResourcesTips;
class Timer;
class Toast;
class shuangbei;
class shuju;

class MainMgr : public SingletonMono<MainMgr>, public IEventListener {
public:
    static constexpr float kSaveInterval = 10.0f;
    static constexpr float kPopUpInterval = 1.1f;

    // ---- fields, in the order the scene knows them ----
    // 1 Head Factory, 101 New Factory. Every save key of one world ends with it.
    int worldID = 1;
    eng::Ref<eng::Transform> uiRoot;
    // The Head Factory data hub; taken from shuju::instance at wake; empty in the New Factory.
    eng::Ref<shuju> data;
    eng::Ref<eng::GameObject> taskGuide;
    eng::Ref<ResourcesTips> resourcesTips;
    // The scene's toast; every short message goes through ToastManager onto it.
    eng::Ref<Toast> toast;
    // Turns the percentage values of the upgrade tables into multipliers.
    float zoomCount = 0.01f;
    // Head Factory: extra income and offline seconds of the shop's income and offline managers.
    float Add_Director_Multiple = 0.0f;
    float Offline_Add_Limit_Second = 0.0f;
    bool IsOpenCreateDiamondDirector = true;
    float CreateDiamondTime = 0.0f;
    // The generator's pop-up event was raised and not yet answered.
    bool CreateDiamondIsShow = false;
    eng::Ref<eng::Transform> resourceBoardParent;
    eng::Ref<eng::Transform> resourceBoard;
    eng::Ref<eng::ParticleSystem> moneyFx;
    eng::Ref<eng::ParticleSystem> diamondFx;
    eng::Ref<eng::ParticleSystem> coinFx;
    eng::Ref<eng::ParticleSystem> ticketFx;
    eng::Ref<eng::ParticleSystem> milkFx;
    eng::Ref<eng::ParticleSystem> sideDishesFx;
    eng::Ref<eng::ParticleSystem> seasoningFx;
    // Camera permissions: drag, tap and zoom. CameraCtrl switches all three.
    bool CameraDragCtrl = true;
    bool CameraClickCtrl = true;
    bool CameraScaleCtrl = true;
    // Set by the A/B switches: stations multiply their pay by processIncomeRatio; nothing reads the other.
    float processIncomeRatio = 1.0f;
    float adsMoneyRewardRatio = 1.0f;
    eng::Vector3 clickStartPosition;
    // Told the offline seconds when the app returns.
    OwnedEvent<float> OnlineEvent;
    // Called on every touch-down.
    OwnedEvent<> anyOnClickEvent;
    // Told each gain of money after the missions: the event's sum and the leaderboard listen from above the
    // economy. Kept across scenes, as its listeners may be.
    static inline OwnedEvent<float> MoneyEarned;
    // The scene's areas; the first of a type wins.
    std::map<BAreaType, eng::Ref<BAreaBase>> dicBuildingAreas;
    std::map<ResourcesType, OwnedEvent<>> dicResChangeCallback;
    eng::Ref<eng::Transform> m_cCacheClickItem;
    bool m_GuideLimit = false;
    // Raised by the daily reward once its start-up pop-up is done or not needed; the generator waits for it.
    bool IsOverAwake = false;
    bool GMNoAds = false;
    bool m_bIsNoStarLimit = false;
    bool m_bIsHapticsOn = true;
    eng::Ref<shuangbei> doubleAds;
    // Listeners of the speed-boost offer.
    OwnedEvent<bool> speedbuffAct;
    // Deferred pop-ups, run by the pop-up routine while the screen is free (see EnqueueCloseUIAction).
    struct CloseUIAction {
        eng::Ref<eng::Object> owner;
        bool bound = false;
        std::function<void()> action;
    };
    std::deque<CloseUIAction> closeUIActions;
    float m_fMoney = 0.0f;
    float m_fDiamond = 0.0f;
    float m_fCoin = 0.0f;
    float m_fTicket = 0.0f;
    float m_fElectricity = 0.0f;
    float m_fAchievement = 0.0f;
    int m_iStar = 0;
    float m_iSumOfUpgradeValue = 0.0f;
    eng::Ref<PackedCheeses> m_cStorageCheese;

    // Every wallet change of the scene by channel.
    WalletLedger ledger;

    // ---- properties ----
    float Money() const { return m_fMoney; }
    void SetMoney(float value) { m_fMoney = value; }
    float Diamond() const { return m_fDiamond; }
    float Coin() const { return m_fCoin; }
    float Ticket() const { return m_fTicket; }
    float Electricity() const { return m_fElectricity; }
    float Achievement() const { return m_fAchievement; }
    bool IsGuideLimit() const { return m_GuideLimit; }
    void SetIsGuideLimit(bool value) { m_GuideLimit = value; }
    bool IsNoStarLimit() const { return m_bIsNoStarLimit; }
    void SetIsNoStarLimit(bool value) { m_bIsNoStarLimit = value; }
    bool IsHapticsOn() const { return m_bIsHapticsOn; }
    void SetIsHapticsOn(bool value) { m_bIsHapticsOn = value; }
    // True while the novice guide exists and runs.
    bool IsHasGuide() const;
    // The no-ads mode: every reward offer is free; this game's player always holds it.
    bool IsNoAd() const { return true; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The save store reaches the device when the app goes to the background and when it quits.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    // ---- saving ----
    // Writes the save store and flushes it with the wallet to the device in one transaction. Call it right
    // after every change that pairs with a payment or a grant.
    void SaveNow();
    // Pays `num` for what `buy` grants and saves both at once. `buy` runs only when the wallet covers the
    // price; the price is taken only when `buy` reports that it granted something. False when nothing was
    // bought.
    bool PayFor(float num, ResourcesType type, std::string_view channel, const std::function<bool()>& buy);

    // Names, for the ledger only, the wallet changes made while it lives that carry no channel: a station's
    // earnings, a row's upgrade. A channel also sends a statistics event on payments, so the many payments
    // the rules leave without one are filed under the innermost live source instead of "unnamed".
    //   MainMgr::LedgerSource source("press");
    //   hub->AddMoney(pay, "");
    class LedgerSource {
    public:
        explicit LedgerSource(std::string name);
        ~LedgerSource();
        LedgerSource(const LedgerSource&) = delete;
        LedgerSource& operator=(const LedgerSource&) = delete;
        // The innermost live source's name; empty when none lives.
        static std::string_view Current();

    private:
        std::string name_;
        LedgerSource* outer_;
    };

    // ---- wallet ----
    void InitRescoure();
    // An amount of 0 or less is ignored. The channel names the source (a station, a reward).
    void AddRescoure(float num, ResourcesType type, std::string_view channel = {});
    // The part of num the wallet covers; with isUse it is also taken out.
    float GetRescoures(float num, ResourcesType type, bool isUse);
    bool IsEnoughResouce(float num, ResourcesType type);
    // Pays num when the wallet holds enough; false (nothing changed) otherwise.
    bool UseRescoure(float num, ResourcesType type, std::string_view channel = {});
    // Money, coins, diamonds, tickets or electricity; -1 (logged) for anything else.
    float GetCurResources(ResourcesType type);
    void SetRes(ResourcesType type, float value);
    void SaveRes(std::string_view key, float value);
    // The listener lasts as long as its owner (null: as long as the scene).
    void AttachResChangeCallback(ResourcesType type, const eng::Object* owner, std::function<void()> action);
    void UpdateResChangeCallback(ResourcesType type);
    void UpdateUIMessage();
    // The "+N" label at a counter (New Factory only).
    void ShowUINumber(ResourcesType type, float value);
    // Generator units 710101 and 710201 at their levels: the first start's electricity.
    float GetMaxElectricity();
    // Entry `star` of a table indexed by the star rating: the last entry past its end, 0 for an empty table
    // (both logged with the table's name).
    static float PerStar(const std::vector<float>& table, int star, const char* name);
    // Deletes a world's wallet, offline stamp, star sum and save store.
    void ClearSceneSave(int world);

    // ---- diamond generator ----
    void AddOfflineCreaateDiamondTime(float seconds);
    int GetNowCreateDiamondNumber(int& periods);
    void GetCreateDiamond(int diamonds, int periods);

    // ---- deferred pop-ups ----
    // Queued for the next pass of the pop-up routine that finds the screen free; dropped when its owner
    // (when given) is gone by then.
    void EnqueueCloseUIAction(const eng::Object* owner, std::function<void()> action);

    // ---- star and income ----
    // With the developer flag and a star of 4 or less, reading it first lifts the star to 5 (not saved).
    int Star();
    void SetStar(int star) { m_iStar = star; }
    float SumOfUpgradeValue() const { return m_iSumOfUpgradeValue; }
    void InitStar();
    void AddSumOfUpgradeValue(float value, bool sendProgress);
    void UpdateStar(int star, bool save);
    void UpdateStarProgress();
    // The star icon's flight to the star bar; the star-progress event follows on its arrival.
    void UpdateAddStarSum(eng::Vector3 startPosition, float sum);
    // The factory's money per minute, summed over the stations on every call.
    float GetIncomeForAllInOneMinute();
    float GetVipCash();
    float GetCheeseValue(int count);
    // True while the double-income effect runs.
    bool doubleAdsEffect();
    // Station income: doubled while double income runs, added to the wallet, shown at the position.
    void AddSceneRescoure(eng::Vector3 position, ResourcesType type, float amount, std::string_view channel);
    void ShowX2Ani(eng::Vector3 position);

    // ---- camera ----
    // Switching on is refused while the novice guide runs; switching off always works.
    void CameraCtrl(bool enable);
    // The camera to a building's upgrade view with the permissions off; when the move ends (also when it is
    // stopped on the way) the unlock sound, the callback, and 0.2 s later the permissions again.
    void UpdateUpgradeCamera(BAreaType area, int buildingId, std::function<void()> callback);
    // The camera to the task guide of a mission condition; nothing when its area is not registered or shows
    // no guide for it. The permissions come back as above.
    void UpdateMissionCamera(MCType type);
    // Every registered area hides its task guide, when the condition's area is registered.
    void HideTaskGuides(MCType type);
    static BAreaType GetAreaTypeByMisstion(MCType type);
    void UpgradeShowOrHideUI(bool show);
    // The resource board under another parent (the office panel), and back home.
    void ChangeResourceBorad(eng::Transform* parent);
    void ReventResourceBorad();

    // ---- effects and the fly-in ----
    void PlayMoneyFx();
    void PlayDiamondFx();
    void PlayCoinFx();
    void PlayTicketFx();
    void PlayMilkFx();
    void PlaySideDishesFx();
    void PlaySeasoningFx();
    // A pooled level-up box (2 s) or unlock smoke (3 s) under the parent.
    static void ShowUpgradeBoxFx(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 localAngles,
                                 eng::Vector3 localScale);
    static void ShowUnlockSmokeFx(eng::Transform* parent, eng::Vector3 localPosition,
                                  eng::Vector3 localAngles, eng::Vector3 localScale);
    // Four smokes around p, `offset` apart along the world's forward and left axes.
    static void ShowUpgradeSmokeFx(eng::Transform* parent, eng::Vector3 localPosition,
                                   eng::Vector3 localAngles, eng::Vector3 localScale, float offset);
    // Adds the amount to the wallet at once and flies at most 20 icons (the count truncated) from the screen
    // position to the currency's counter as its display. The star only flies; the star bar hears on arrival.
    void AddFLyRescoure(float amount, float count, eng::Vector3 startPosition, ResourcesType type,
                        std::string_view channel = {});
    // Grants a reward: currencies reach the wallet at once and fly value / 10 icons (5 to 20) from the
    // screen's centre; chests open one after another (value rounded half to even); other types nothing.
    void GetRewards(ResourcesType type, float value, std::string_view channel = {});

    // ---- reward gate, guide, travel ----
    // Every reward offer passes here: the action runs at once (no advertisement, no ticket used).
    void PlayRewardAd(const std::string& placement, const std::function<void()>& action, bool useTicket);
    // Screens advance or ask the novice guide through a step index; false without a running guide.
    bool NoviceGuideNext(int index);
    // Travel to "PlayScene01" or "PlayScene101": the overlay, and 0.5 s later the load.
    void JumpOtherWorld(const std::string& sceneName);
    // The offline seconds since the app last ran; above 1 s they go to OnlineEvent, retried every 2 frames
    // until someone listens.
    void Online(float seconds);

    // ---- haptics ----
    void LightShake();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();
    void TriggerVibrate();

    // ---- lookups ----
    // The cheese boxes in storage (save store).
    int GetCheeseBoxCount() const;
    // The box store's capacity of the hub (Head Factory) or of the packing area's store (New Factory).
    int GetCheeseBoxMaxStorage();
    // The packed-cheese store of the registered packing area, remembered after the first read.
    PackedCheeses* CheeseBoxStorage();
    // Days since the first start's date, counting that day as 1 (at least 1).
    int GetCurDay() const;
    // True once the first start lies a calendar day back and its time of day has passed, or two days back.
    bool Is24HoursLater() const;
    void InitOriginBuildingData() {}
    // The registered area of that type, or null.
    BAreaBase* GetArea(BAreaType type) const;
    // The registered area of that type as T; null when none or of another class.
    template <typename T>
    T* GetBArea(BAreaType type) const {
        return dynamic_cast<T*>(GetArea(type));
    }

    // ---- touch and frame ----
    // Touch handlers (added to the touch input manager at start when it is already there).
    void OnTouchDown(eng::Vector3 position);
    void OnTouchMove(eng::Vector3 position);
    void OnTouchUp(eng::Vector3 position);
    // A press hides the guides' pointers and tells anyOnClickEvent; then the developer keys.
    void Update() override;

private:
    float* WalletField(ResourcesType type);
    std::string WalletKey(ResourcesType type) const;
    // The stored amount of a currency, `missing` when there is none. Whatever is not a finite number of 0 or
    // more (NaN, a negative amount, a text that is no number) loads as 0, its text kept aside (logged).
    float LoadWallet(ResourcesType type, float missing);
    // Stores a new amount; a value that is not finite is refused (logged) and false.
    bool WriteWallet(ResourcesType type, float value);
    // Takes the covered part out; records it under the channel.
    float TakeRescoure(float num, ResourcesType type, std::string_view channel);
    // Files a change in the ledger; a new channel becomes a figure of the run.
    void RecordChange(std::string_view channel, ResourcesType type, float amount);
    // The wallet, the star and the income as figures of the run (the status line and the ledger).
    void AddFigures();
    void DiamondGeneratorTick();
    void PlayBurst(eng::ParticleSystem* effect, const eng::AudioClip* clip);
    eng::Routine PopUpRoutine();
    void RunPopUpPass();
    // The tap on the object remembered at touch-down, by its tag.
    void DispatchTap(eng::GameObject* target, eng::Collider* collider);
    void DeveloperKeys();
    // The currency's counter on the screen.
    eng::Vector3 ResourcePosition(ResourcesType type);
    // The display of a fly-in: `count` icons from the start position to the counter; `arrived` at the end.
    eng::Routine FlyRoutine(int count, eng::Vector3 startPosition, ResourcesType type,
                            std::function<void()> arrived);

    std::shared_ptr<Timer> m_generatorTimer;
    std::shared_ptr<Timer> m_saveTimer;
    bool m_bListening = false;
};
