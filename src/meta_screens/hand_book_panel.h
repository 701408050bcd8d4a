#pragma once
// The handbook: three collections (customers, cheeses, humorous cheeses) shown as three tabs. Every station
// reports its progress through TestConditions; a reached condition makes customers' visitor looks and
// cheeses' drops collectable, and the first visitor of a look or the first tap on a dropped cheese makes the
// entry owned ("HandBook_" + icon, shared by both worlds). Each tab has a ladder of handbook missions,
// counted in owned entries, claimed once, plainly or doubled.
//
// Reading an owned entry's description for the first time pays 3 diamonds (its view's "Tag" preference).

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "economy/mission_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/config/world_tables.h"
#include "framework/logic/logic_types.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"
#include "meta_screens/hand_book_items.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace eng

class HandBookCtrl;

class HandBookPanel : public SingletonMono<HandBookPanel>, public IEventListener {
public:
    static constexpr int kTabs = 3;
    static constexpr int kFirstReadDiamonds = 3;
    static constexpr int kInitFrames = 4;
    static inline const std::string ResPath = "UI/handbook/";
    static inline const std::string modelsResPath = "Model/";
    // Entry types: preference keys of the owned counts and the tab order.
    static inline const std::array<std::string, kTabs> kTypes = {"Customer", "Cheese", "CheeseHumorous"};
    // View names, followed by the row id.
    static inline const std::array<std::string, kTabs> kViewNames = {"Customer_", "Cheese_",
                                                                     "CheeseHumerous_"};

    // ---- screen references ----
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Button> showBtn;
    eng::Ref<eng::Button> closeBtn;
    // The grids' contents, one per tab (cheese rows of three).
    std::array<eng::Ref<eng::Transform>, kTabs> parents;
    eng::Template handbookItem_Customer;
    eng::Template handbookItem_Cheese;
    eng::Template cheeseGroup;
    eng::Ref<HandBookCtrl> handbookCtrl;
    eng::Ref<eng::Text> tipText;
    // Per tab: the ladder's scroll view, bar fill, first and last marker points and marker template.
    std::array<eng::Ref<eng::ScrollRect>, kTabs> scrollRect;
    std::array<eng::Ref<eng::Image>, kTabs> progress;
    std::array<eng::Ref<eng::Transform>, kTabs> start;
    std::array<eng::Ref<eng::Transform>, kTabs> end;
    std::array<eng::Template, kTabs> rewardTip;
    // Per tab: the ladder's content, the markers' parent.
    std::array<eng::Ref<eng::Transform>, kTabs> ladder;
    eng::Ref<eng::Button> getRewardBtn;
    eng::Ref<eng::GameObject> getRewardBtnTip;
    eng::Ref<eng::Button> doubleRewardBtn;
    eng::Ref<eng::Text> getText;
    // The description panel.
    eng::Ref<eng::GameObject> explainPanel;
    eng::Ref<eng::Text> infoName;
    eng::Ref<eng::Text> infoExplain;
    eng::Ref<eng::Button> closeBtn_Explain;
    eng::Ref<eng::Text> getRewardTip;
    // Markers of the tabs: an unread owned description, else a claimable milestone.
    std::array<eng::Ref<eng::GameObject>, kTabs> tabTips;
    eng::Template tipItem;
    eng::Ref<eng::Transform> tipParent;
    // The visitor section, shown when the tasting room opens.
    eng::Ref<eng::GameObject> customerObj;

    // ---- state ----
    std::array<std::vector<int>, kTabs> GetItems;
    std::array<std::vector<int>, kTabs> NotGetItems;
    std::array<int, kTabs> dataCount{};
    std::array<bool, kTabs> isCanGetReward{};
    int maxRewardCount = 0;
    int getRewardCount = 0;
    int unlockNumber = 0;
    // Looks unlocked before the tasting room opened.
    std::vector<eng::Template> NewAdd;
    std::array<std::vector<eng::Ref<HandBookItem>>, kTabs> handbookItems;
    std::array<std::vector<eng::Ref<HandBookRewardTip>>, kTabs> rewardTipList;
    std::deque<eng::Ref<TipItem>> showTips;
    bool isShowStatus = false;
    int infoType = 0;
    int StarCount = -1;
    int garbageCleaningNumber = 0;
    int money_GroundNumber = 0;
    int clickDiamondCount = kFirstReadDiamonds;
    // The lists and ladders exist (four frames after the start).
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    // ---- conditions and ownership ----
    void TestConditions(std::string_view unlocktype, int unlocklevel, int param);
    bool NewUnlock(std::string_view type, int id);
    bool IsOwned(int tab, int id) const;
    bool CheckwhetherUnlock(int customerId) const;
    int GetCheeseID(std::string_view name) const;
    int GetCheeseHumorousID(std::string_view name) const;
    void NewVisitorAppear(eng::GameObject* visitor, std::string_view modelName);
    // Queued while "Collction" is not 1; afterwards the queue, then the look, go to the spawner.
    void AddNewVisitorModel(const eng::Template& model = {});
    void InitVisitorModel(const std::vector<int>& customerIds);
    void CheckGarbageCleaning();
    void CheckMoney_Ground();
    // Rebuilds the owned lists from the "HandBook_" flags.
    void initGet();
    // Owned entries of the three tabs.
    int OwnedCount() const;
    static int TabOf(std::string_view type);
    static const std::vector<Collectionmsg>* Table(int tab);
    static const Collectionmsg* Row(int tab, int id);

    // ---- milestones ----
    void UpdateProgress(int tab);
    // The first claimable milestone of the shown tab, with that multiple; false when none.
    bool Claim(int multiple);
    void GetRewardBtnOnClick() { Claim(1); }
    void DoubleRewardBtnOnClick();
    // A milestone of any tab can be claimed.
    bool HasClaimable() const;
    // The tab holds an owned entry whose description was never read.
    bool HasUnread(int tab) const;
    void UpdateRedDot();

    // ---- the screen ----
    void ShowBtnOnClick();
    void ShowPanel();
    void CloseBtnOnClick();
    void ChangePanelShow(int tab);
    void UpdateBtnStatus(bool claimable, int tab);
    // Opens the description of the view; the first reading pays.
    void ShowInformation(HandBookItem* item);
    void CloseExplain();
    void showTip(int tab, int id);
    void showfirsttip();
    void RemoveTip();
    void activeTip(bool show);
    // Opens the tab of the tip and scrolls to its entry.
    void OpenTip(TipItem* tip);
    void UpdateViewHight(int tab, int id);
    int ShownTab() const;

private:
    void Init();
    void InitLadder(int tab);
    void InitList();
    void ShowRewardTip(float value);
    void SetStar(int star);
    ListenerId m_reportsId = 0;
};
