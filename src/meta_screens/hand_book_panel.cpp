/*
 * Drives a collection screen with three tabs, each with a table, a grid of entries and a ladder of
 * milestones. Counters and stars arrive at TestConditions, which passes the models of matching
 * rows on to the visitor spawner or the cheese controller. NewUnlock is the separate step that
 * records an entry as owned, queues its tip, refreshes its view and reports mission progress.
 * Ownership lives in the preferences; GetItems and NotGetItems are copies rebuilt by initGet.
 * Start wires the buttons, while Init builds ladders and grids some frames later, so unlocks must
 * also work before any view exists.
 */
#include "meta_screens/hand_book_panel.h"

#include <algorithm>
#include <cmath>

#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/routine/routine.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/game_event_key.h"
#include "framework/handbook_reports.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/red_dot.h"
#include "head_factory/visitors/shengcheng.h"
#include "meta_screens/cheese_ctrl.h"
#include "meta_screens/hand_book_ctrl.h"
#include "meta_screens/milestone_ladder.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

constexpr float kMarkerSpacing = 126.0f;
// Indexed by tab, so the order must match kTypes and the cases of Table and Row.
constexpr std::array<MCType, HandBookPanel::kTabs> kCollectionKinds = {
    MCType::CompletedCollection_Customer, MCType::CompletedCollection_Cheese,
    MCType::CompletedCollection_CheeseHumorous};

CheeseCtrl* Cheeses() {
    GameSceneManager* scene = GameSceneManager::Instance();
    return scene ? scene->cheeseCtrl.get() : nullptr;
}

std::vector<Mission>* Milestones(int tab) {
    MissionMgr* missions = MissionMgr::Instance();
    return missions ? missions->GetHandBookMission(tab) : nullptr;
}

// An absent key counts as closed. While closed, AddNewVisitorModel keeps its models in NewAdd
// instead of spawning them.
bool TastingOpen() {
    return eng::PlayerPrefs::GetInt("Collction", 0) == 1;
}

// Takes the panel as a Ref by value, so a panel destroyed during the waited frame is noticed and
// the model is dropped.
eng::Routine HandOverNextFrame(eng::Ref<HandBookPanel> panel, eng::Template model) {
    co_await eng::NextFrame();
    if (HandBookPanel* p = panel.get()) p->AddNewVisitorModel(model);
}

eng::Routine InitAfter(eng::Ref<HandBookPanel> panel, int frames, void (HandBookPanel::*init)()) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    if (HandBookPanel* p = panel.get()) (p->*init)();
}

}  // namespace

// ---- tables ----

int HandBookPanel::TabOf(std::string_view type) {
    for (int tab = 0; tab < kTabs; ++tab)
        if (kTypes[static_cast<std::size_t>(tab)] == type) return tab;
    // Table and Row answer null for -1, so NewUnlock turns down an unknown type without a check of
    // its own.
    return -1;
}

const std::vector<Collectionmsg>* HandBookPanel::Table(int tab) {
    const GameData* root = DataMgr::gd();
    if (!root) return nullptr;
    switch (tab) {
        case 0:
            return &root->collectionCustomer;
        case 1:
            return &root->collectionCheese;
        case 2:
            return &root->collectionCheeseHumorous;
        default:
            return nullptr;
    }
}

const Collectionmsg* HandBookPanel::Row(int tab, int id) {
    const GameData* root = DataMgr::gd();
    if (!root) return nullptr;
    switch (tab) {
        case 0:
            return root->collectionCustomerDict.Find(id);
        case 1:
            return root->collectionCheeseDict.Find(id);
        case 2:
            return root->collectionCheeseHumorousDict.Find(id);
        default:
            return nullptr;
    }
}

namespace {

// Rows 1 to N of the tab in id order; a missing id is logged and skipped.
template <typename F>
void EachRow(int tab, F&& visit) {
    // Ids are expected to run from 1 to the table's size. With three rows numbered 1, 2 and 4, it
    // visits 1 and 2, logs 3 as missing and does not reach 4.
    const std::vector<Collectionmsg>* table = HandBookPanel::Table(tab);
    if (!table) return;
    const int n = static_cast<int>(table->size());
    for (int id = 1; id <= n; ++id) {
        const Collectionmsg* row = HandBookPanel::Row(tab, id);
        if (!row) {
            eng::Log::Format(eng::LogLevel::Error, "HandBook {}: no row {}",
                             HandBookPanel::kTypes[static_cast<std::size_t>(tab)], id);
            continue;
        }
        visit(id, *row);
    }
}

}  // namespace

// ---- lifecycle ----

void HandBookPanel::Awake() {
    eng::Ref<HandBookPanel> self(this);
    // The id is kept because OnDestroy needs it to remove this listener.
    m_reportsId =
        HandBookReports::Conditions.Add(this, [self](const std::string& type, int level, int param) {
            if (HandBookPanel* panel = self.get()) panel->TestConditions(type, level, param);
        });
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::ShowHandBookPanel, this);
        logic->AttachListener(GameEventKey::UpdateHandBookPanel, this);
    }
}

void HandBookPanel::Start() {
    eng::Ref<HandBookPanel> self(this);
    eng::BindClick(showBtn, this, &HandBookPanel::ShowBtnOnClick);
    eng::BindClick(closeBtn, this, &HandBookPanel::CloseBtnOnClick);
    eng::BindClick(getRewardBtn, this, &HandBookPanel::GetRewardBtnOnClick);
    eng::BindClick(doubleRewardBtn, this, &HandBookPanel::DoubleRewardBtnOnClick);
    eng::BindClick(closeBtn_Explain, this, &HandBookPanel::CloseExplain);
    if (HandBookCtrl* ctrl = handbookCtrl.get())
        ctrl->OnTabSelect = [self](int tab) {
            if (HandBookPanel* panel = self.get()) panel->ChangePanelShow(tab);
        };
    if (MainMgr* main = MainMgr::Instance())
        main->AttachResChangeCallback(ResourcesType::Star, this, [self] {
            MainMgr* scene = MainMgr::Instance();
            if (HandBookPanel* panel = self.get(); panel && scene) panel->SetStar(scene->Star());
        });
    garbageCleaningNumber = DataMgr::GetInt("StainCleaning", 0);
    // Fills the owned lists right away, so IsOwned and OwnedCount give real answers during the
    // frames before Init.
    initGet();
    StartCoroutine(InitAfter(self, kInitFrames, &HandBookPanel::Init));
}

void HandBookPanel::OnDestroy() {
    HandBookReports::Conditions.Remove(m_reportsId);
    // At shutdown the logic manager may be gone before this panel, and then there is nothing to
    // detach from.
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    logic->DetachListener(GameEventKey::ShowHandBookPanel, this);
    logic->DetachListener(GameEventKey::UpdateHandBookPanel, this);
}

bool HandBookPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    if (key == GameEventKey::ShowHandBookPanel) ShowPanel();
    if (key == GameEventKey::UpdateHandBookPanel) UpdateProgress(ShownTab());
    return true;
}

void HandBookPanel::Update() {
    // Polled each frame because a tip held back by a pop-up gets no signal when that pop-up
    // closes; it starts on the first frame that finds the flag clear.
    showfirsttip();
}

void HandBookPanel::Init() {
    // The markers and the row counts must exist before the UpdateProgress calls below, which set
    // the marks and print the counts.
    for (int tab = 0; tab < kTabs; ++tab) InitLadder(tab);
    for (int tab = 0; tab < kTabs; ++tab) {
        const std::vector<Collectionmsg>* table = Table(tab);
        dataCount[static_cast<std::size_t>(tab)] = table ? static_cast<int>(table->size()) : 0;
    }
    if (RedDotMgr* dots = RedDotMgr::Instance()) {
        eng::Ref<HandBookPanel> self(this);
        // The dot is on while a milestone of some tab can be claimed or an owned entry has an
        // unread description.
        dots->AddRedDotCallBack(RedDotTag::HandBookRedDot, [self] {
            const HandBookPanel* panel = self.get();
            if (!panel) return false;
            if (panel->HasClaimable()) return true;
            for (int tab = 0; tab < kTabs; ++tab)
                if (panel->HasUnread(tab)) return true;
            return false;
        });
    }
    Show(customerObj, TastingOpen());
    // Read again so that InitVisitorModel starts from the ownership saved by now, not from the
    // state at Start.
    initGet();
    InitVisitorModel(GetItems[0]);
    money_GroundNumber = DataMgr::GetInt("Money_Ground", 0);
    garbageCleaningNumber = DataMgr::GetInt("StainCleaning", 0);
    // Replays the saved counters, so a customer whose condition was met in an earlier session but
    // who was not yet recorded as owned is handed over again.
    TestConditions("StainCleaning", garbageCleaningNumber, 0);
    TestConditions("Money_Ground", money_GroundNumber, 0);
    if (MainMgr* main = MainMgr::Instance()) SetStar(main->Star());
    InitList();
    // Set after InitList, because CheckwhetherUnlock answers from the customer views built there.
    isInit = true;
    for (int tab = 0; tab < kTabs; ++tab) UpdateProgress(tab);
    UpdateRedDot();
    showfirsttip();
}

void HandBookPanel::SetStar(int star) {
    // A repeated report of the same count is dropped, so the tables are searched only when the
    // count changes.
    if (star == StarCount) return;
    StarCount = star;
    const MainMgr* main = MainMgr::Instance();
    // The condition's name depends on whether the main manager has its data, so a row written for
    // one name does not react to the other.
    TestConditions(main && main->data ? "Star" : "Star_ACT", star, 0);
}

// ---- conditions ----

void HandBookPanel::TestConditions(std::string_view unlocktype, int unlocklevel, int param) {
    // An empty type would otherwise equal the empty UnlockType of rows that have no condition.
    if (unlocktype.empty()) return;
    eng::Ref<HandBookPanel> self(this);
    EachRow(0, [&](int id, const Collectionmsg& row) {
        // Level and param are minimums: a row with UnlockLevel 5 passes at 5 or 9 but not at 4. A
        // row with a positive Param cannot pass in the calls that give 0.
        if (row.UnlockType != unlocktype || row.UnlockLevel > unlocklevel || row.Param > param) return;
        const eng::Template model = eng::Templates::Find(modelsResPath + row.model);
        // Passing the test does not make the customer owned. That happens in NewVisitorAppear, so
        // until then a later test can hand over the same model again.
        if (!model || IsOwned(0, id)) return;
        // An active panel hands the model over one frame later through a coroutine; an inactive
        // one does it directly.
        if (gameObject()->activeInHierarchy())
            StartCoroutine(HandOverNextFrame(self, model));
        else
            AddNewVisitorModel(model);
    });
    CheeseCtrl* cheeses = Cheeses();
    // Customers are already handled at this point, so a scene without a cheese controller still
    // gets its visitors.
    if (!cheeses) return;
    EachRow(1, [&](int, const Collectionmsg& row) {
        // A cheese without an unlock type is offered on every test, whatever was reported. Param
        // plays no part for this table, unlike the one below.
        if ((row.UnlockType == unlocktype && row.UnlockLevel <= unlocklevel) || row.UnlockType.empty())
            cheeses->GetShowCheese(row.model);
    });
    EachRow(2, [&](int, const Collectionmsg& row) {
        if (row.UnlockType == unlocktype && row.UnlockLevel <= unlocklevel && row.Param <= param)
            cheeses->GetShowCheeseHumerous(row.model);
    });
}

// Rebuilds both lists from the preferences, so a caller must write its "HandBook_" key first. The
// key uses the icon, which means that rows sharing an icon are owned together.
void HandBookPanel::initGet() {
    for (int tab = 0; tab < kTabs; ++tab) {
        std::vector<int>& owned = GetItems[static_cast<std::size_t>(tab)];
        std::vector<int>& others = NotGetItems[static_cast<std::size_t>(tab)];
        owned.clear();
        others.clear();
        EachRow(tab, [&](int id, const Collectionmsg& row) {
            (eng::PlayerPrefs::GetInt("HandBook_" + row.icon, 0) == 1 ? owned : others).push_back(id);
        });
    }
}

bool HandBookPanel::IsOwned(int tab, int id) const {
    if (tab < 0 || tab >= kTabs) return false;
    const std::vector<int>& owned = GetItems[static_cast<std::size_t>(tab)];
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

int HandBookPanel::OwnedCount() const {
    int count = 0;
    for (const std::vector<int>& owned : GetItems) count += static_cast<int>(owned.size());
    return count;
}

bool HandBookPanel::NewUnlock(std::string_view type, int id) {
    const int tab = TabOf(type);
    const std::vector<Collectionmsg>* table = Table(tab);
    const Collectionmsg* row = Row(tab, id);
    if (!table || !row) return false;
    const std::string key(type);
    const int count = eng::PlayerPrefs::GetInt(key, 0);
    // The saved count also caps the unlocks: in a table of 10 rows a count of 9 may still rise to
    // 10, and after that each further entry is refused.
    if (IsOwned(tab, id) || count >= static_cast<int>(table->size())) return false;
    eng::PlayerPrefs::SetInt(key, count + 1);
    showTip(tab, id);
    HandBookItem* view = nullptr;
    for (const eng::Ref<HandBookItem>& item : handbookItems[static_cast<std::size_t>(tab)])
        if (item && item->m_TagID == id) view = item.get();
    // Get saves the ownership and has the lists rebuilt.
    if (view) {
        view->Get();
    } else {
        // Without a view, as before InitList, the preference is written here instead; UpdateView
        // finds it when the view is made later.
        eng::PlayerPrefs::SetInt("HandBook_" + row->icon, 1);
        initGet();
    }
    UpdateRedDot();
    // Comes after the lists were rebuilt on either path, so the reported size includes the new
    // entry.
    if (MissionMgr* missions = MissionMgr::Instance())
        missions->UpdateMissionProgress(kCollectionKinds[static_cast<std::size_t>(tab)],
                                        static_cast<float>(GetItems[static_cast<std::size_t>(tab)].size()));
    return true;
}

bool HandBookPanel::CheckwhetherUnlock(int customerId) const {
    // Before Init there are no views to ask, so even an owned customer is reported as locked.
    if (!isInit) return false;
    for (const eng::Ref<HandBookItem>& item : handbookItems[0])
        if (item && item->m_TagID == customerId) return item->isUnlock;
    return false;
}

int HandBookPanel::GetCheeseID(std::string_view name) const {
    // Ids start at 1, so 0 means not found. When two rows share the name, the higher id is
    // returned.
    int found = 0;
    EachRow(1, [&](int id, const Collectionmsg& row) {
        if (row.Name == name) found = id;
    });
    return found;
}

int HandBookPanel::GetCheeseHumorousID(std::string_view name) const {
    int found = 0;
    EachRow(2, [&](int id, const Collectionmsg& row) {
        if (row.Name == name) found = id;
    });
    return found;
}

void HandBookPanel::NewVisitorAppear(eng::GameObject* visitor, std::string_view modelName) {
    (void)visitor;
    int found = 0;
    EachRow(0, [&](int id, const Collectionmsg& row) {
        // Here the first match is kept: if rows 3 and 8 use the same model, its appearance unlocks
        // 3.
        if (!found && row.model == modelName) found = id;
    });
    if (found) NewUnlock("Customer", found);
}

void HandBookPanel::AddNewVisitorModel(const eng::Template& model) {
    if (!TastingOpen()) {
        // Kept in order of arrival until a later call finds the tasting open.
        if (model) NewAdd.push_back(model);
        return;
    }
    shengcheng* spawner = shengcheng::Instance();
    if (!spawner) return;
    // The held models go first, in their order, and then the new one. A call with an empty model
    // just empties the queue.
    for (const eng::Template& queued : NewAdd) spawner->AddNewVisitorModel(queued);
    NewAdd.clear();
    if (model) spawner->AddNewVisitorModel(model);
}

void HandBookPanel::InitVisitorModel(const std::vector<int>& customerIds) {
    std::vector<eng::Template> looks;
    for (int id : customerIds) {
        const Collectionmsg* row = Row(0, id);
        if (!row) continue;
        eng::Template model = eng::Templates::Find(modelsResPath + row->model);
        // Customers can share a model; comparing paths makes each look enter the list once. Owned
        // customers with models A, B and A give A and B.
        const bool known = std::any_of(looks.begin(), looks.end(), [&](const eng::Template& look) {
            return look.path() == model.path();
        });
        if (model && !known) looks.push_back(model);
    }
    if (!TastingOpen()) return;
    if (shengcheng* spawner = shengcheng::Instance()) spawner->InitVisitor(looks);
}

void HandBookPanel::CheckGarbageCleaning() {
    // Counts on from the value loaded in Start, so it must not be called before Start has run.
    ++garbageCleaningNumber;
    DataMgr::SetInt("StainCleaning", garbageCleaningNumber);
    TestConditions("StainCleaning", garbageCleaningNumber, 0);
}

void HandBookPanel::CheckMoney_Ground() {
    // Counts on from the saved value rather than the member, so it also works before Init has
    // loaded the member.
    money_GroundNumber = DataMgr::GetInt("Money_Ground", 0) + 1;
    DataMgr::SetInt("Money_Ground", money_GroundNumber);
    TestConditions("Money_Ground", money_GroundNumber, 0);
}

// ---- milestones ----

void HandBookPanel::InitLadder(int tab) {
    const std::size_t t = static_cast<std::size_t>(tab);
    std::vector<Mission>* missions = Milestones(tab);
    const int n = missions ? static_cast<int>(missions->size()) : 0;
    if (eng::Image* fill = progress[t].get()) {
        // The bar and its background grow with the number of milestones: 5 of them give a width of
        // 5 x 126 = 630.
        if (auto* rect = fill->gameObject()->GetComponent<eng::RectTransform>())
            rect->SetSizeDelta({static_cast<float>(n) * kMarkerSpacing, 20.0f});
        if (eng::Transform* bg = fill->transform()->parent())
            if (auto* rect = bg->gameObject()->GetComponent<eng::RectTransform>())
                rect->SetSizeDelta({static_cast<float>(n) * kMarkerSpacing, 20.0f});
    }
    // Forgets the old markers without destroying their objects, so a second call would add a
    // second set to the ladder.
    rewardTipList[t].clear();
    int claimed = 0;
    eng::Transform* parent = ladder[t].get();
    const eng::Transform* s = start[t].get();
    const eng::Transform* e = end[t].get();
    for (int i = 1; i <= n && parent && rewardTip[t]; ++i) {
        const Mission& mission = (*missions)[static_cast<std::size_t>(i - 1)];
        eng::GameObject* go = eng::Instantiate(rewardTip[t], parent);
        HandBookRewardTip* marker = go ? go->GetComponent<HandBookRewardTip>() : nullptr;
        if (!marker) continue;
        if (s && e) {
            // With 4 milestones the markers sit at 1/4, 1/2, 3/4 and the very end of the track;
            // none sits at its start.
            const float k = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
            go->transform()->SetLocalPosition(s->localPosition() +
                                              (e->localPosition() - s->localPosition()) * k);
        }
        marker->InitValue(mission.id, mission.conditionValue, mission.m_rewardType, mission.rewardValue,
                          mission.rewardId);
        marker->Show();
        // UpdateProgress pairs markers with missions by position, so this list has to stay in
        // mission order.
        rewardTipList[t].emplace_back(marker);
        if (mission.m_missionState == MissionState::HasGotRewards) ++claimed;
    }
    // These two counters are shared by the tabs and hold the values of the ladder built last;
    // Claim therefore counts its own tab again from the markers.
    getRewardCount = claimed;
    maxRewardCount = n;
    if (eng::ScrollRect* scroll = scrollRect[t].get())
        scroll->SetHorizontalNormalizedPosition(milestone_ladder::ScrollX(claimed, n));
}

void HandBookPanel::UpdateProgress(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    const std::size_t t = static_cast<std::size_t>(tab);
    // Cleared first and set again below if a finished, unclaimed milestone remains. For the states
    // claimed, finished, open, open the flag ends true and finished is 2, which BarFill gets
    // together with the last mission's progress.
    isCanGetReward[t] = false;
    std::vector<Mission>* missions = Milestones(tab);
    int finished = 0;
    if (missions) {
        for (std::size_t i = 0; i < missions->size(); ++i) {
            const Mission& mission = (*missions)[i];
            HandBookRewardTip* marker = i < rewardTipList[t].size() ? rewardTipList[t][i].get() : nullptr;
            if (mission.m_missionState == MissionState::HasGotRewards) {
                if (marker) marker->FinishiGetReward();
                ++finished;
            } else if (mission.m_missionState == MissionState::HasFinishedButNoGetRewards) {
                if (marker) marker->FinishNotGetReward();
                isCanGetReward[t] = true;
                ++finished;
            } else if (marker) {
                marker->Show();
            }
        }
        const float p = missions->empty() ? 0.0f : missions->back().progressValue;
        if (eng::Image* fill = progress[t].get())
            fill->SetFillAmount(milestone_ladder::BarFill(*missions, finished, p));
    }
    // The text and buttons below are shared by the tabs, so a tab that is not shown updates its
    // markers, bar and flag and stops here.
    if (tab != ShownTab()) return;
    unlockNumber = static_cast<int>(GetItems[t].size());
    // With 7 owned entries out of 20 rows this reads "7/20".
    SetText(tipText, std::to_string(unlockNumber) + "/" + std::to_string(dataCount[t]));
    UpdateBtnStatus(isCanGetReward[t], tab);
}

bool HandBookPanel::Claim(int multiple) {
    const int tab = ShownTab();
    if (tab < 0 || !isCanGetReward[static_cast<std::size_t>(tab)]) return false;
    HandBookRewardTip* marker = nullptr;
    // One press claims one milestone, the first claimable one in ladder order; the others stay
    // claimable for the next press.
    for (const eng::Ref<HandBookRewardTip>& tip : rewardTipList[static_cast<std::size_t>(tab)])
        if (tip && tip->isCanGetReward) {
            marker = tip.get();
            break;
        }
    if (!marker) return false;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    MissionMgr* missions = MissionMgr::Instance();
    const bool paid = missions && missions->GetMissionRewards(marker->missionId, multiple);
    ++getRewardCount;
    // Reads the mission states again, so it has to follow GetMissionRewards; it is what turns the
    // marker to claimed and sets the buttons for the next milestone.
    UpdateProgress(tab);
    // The ladder scrolls by the claims of its own tab.
    int claimed = 0;
    for (const eng::Ref<HandBookRewardTip>& tip : rewardTipList[static_cast<std::size_t>(tab)])
        if (tip && tip->isHasGotReward) ++claimed;
    if (eng::ScrollRect* scroll = scrollRect[static_cast<std::size_t>(tab)].get()) {
        const float target = milestone_ladder::ScrollX(
            claimed, static_cast<int>(rewardTipList[static_cast<std::size_t>(tab)].size()));
        // The tween runs on after this method returns, so it holds the scroll view by Ref and does
        // nothing once that is gone.
        eng::Ref<eng::ScrollRect> ref(scroll);
        eng::DOTween::To(
            std::function<float()>([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; }),
            std::function<void(float)>([ref](float x) {
                if (ref) ref->SetHorizontalNormalizedPosition(x);
            }),
            target, 0.3f)
            .SetEase(eng::Ease::Linear)
            .SetLink(this);
    }
    UpdateRedDot();
    return paid;
}

void HandBookPanel::DoubleRewardBtnOnClick() {
    Claim(2);
}

bool HandBookPanel::HasClaimable() const {
    // Covers hidden tabs too, as UpdateProgress sets the flag before it checks which tab is shown.
    return std::any_of(isCanGetReward.begin(), isCanGetReward.end(), [](bool b) { return b; });
}

bool HandBookPanel::HasUnread(int tab) const {
    if (tab < 0 || tab >= kTabs) return false;
    for (const eng::Ref<HandBookItem>& item : handbookItems[static_cast<std::size_t>(tab)])
        if (item && item->IsUnread()) return true;
    return false;
}

void HandBookPanel::UpdateRedDot() {
    // The tab markers are set directly; the overall dot is only told to ask its callback from Init
    // again.
    for (int tab = 0; tab < kTabs; ++tab)
        Show(tabTips[static_cast<std::size_t>(tab)],
             HasUnread(tab) || isCanGetReward[static_cast<std::size_t>(tab)]);
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::HandBookRedDot);
}

// ---- the screen ----

int HandBookPanel::ShownTab() const {
    const HandBookCtrl* ctrl = handbookCtrl.get();
    // Falls back to tab 0 while the bar is missing or has nothing selected, so the result can
    // index the per-tab arrays.
    return ctrl && ctrl->index >= 0 && ctrl->index < kTabs ? ctrl->index : 0;
}

void HandBookPanel::ShowBtnOnClick() {
    Show(showBtn, false);
    ShowPanel();
}

void HandBookPanel::ShowPanel() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    PanelStatus::SetIsPopUpShow(true);
    Show(root, true);
    isShowStatus = true;
    HandBookCtrl* ctrl = handbookCtrl.get();
    // The index is -1 until the bar has selected a tab. Otherwise selecting the same tab again
    // refreshes its buttons and page and comes back through OnTabSelect to ChangePanelShow.
    if (ctrl && ctrl->index >= 0) {
        UpdateProgress(ctrl->index);
        ctrl->SelectTab(ctrl->index);
    }
}

void HandBookPanel::CloseBtnOnClick() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    Show(showBtn, true);
    Show(root, false);
    PanelStatus::SetIsPopUpShow(false);
    isShowStatus = false;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
}

void HandBookPanel::ChangePanelShow(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    const std::size_t t = static_cast<std::size_t>(tab);
    unlockNumber = eng::PlayerPrefs::GetInt(kTypes[t], 0);
    for (int other = 0; other < kTabs; ++other)
        Show(scrollRect[static_cast<std::size_t>(other)], other == tab);
    infoType = tab;
    // The bar stores its index before it calls OnTabSelect, so ShownTab already names this tab and
    // the shared text and buttons are updated as well.
    UpdateProgress(tab);
}

void HandBookPanel::UpdateBtnStatus(bool claimable, int tab) {
    // Stores the state it is given as well as showing it, so the red dot refreshed below agrees
    // with the buttons.
    if (tab >= 0 && tab < kTabs) isCanGetReward[static_cast<std::size_t>(tab)] = claimable;
    Show(getText, !claimable);
    if (eng::Button* button = getRewardBtn.get()) button->SetInteractable(claimable);
    Show(getRewardBtnTip, claimable);
    Show(doubleRewardBtn, claimable);
    if (RedDotMgr* dots = RedDotMgr::Instance()) dots->UpdateRedDot(RedDotTag::HandBookRedDot);
}

void HandBookPanel::ShowInformation(HandBookItem* item) {
    // An entry without a description opens nothing, pays nothing and is not marked as read.
    if (!item || !item->HasExplain()) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    Show(explainPanel, true);
    SetText(infoName, item->unlockname);
    SetText(infoExplain, LanguageManager::Text(item->Explain));
    // The diamonds are paid for the first reading only. This test must stay before MarkRead, which
    // sets and saves hasBeenWatch.
    if (item->lightObj && !item->hasBeenWatch) {
        ShowRewardTip(static_cast<float>(clickDiamondCount));
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Diamond();
        if (MainMgr* main = MainMgr::Instance()) {
            MainMgr::LedgerSource source("handbook");
            main->AddRescoure(static_cast<float>(clickDiamondCount), ResourcesType::Diamond);
        }
    }
    if (item->lightObj) item->MarkRead();
    // Reading may have cleared the tab's last unread entry, so its marker and the overall dot are
    // worked out again.
    UpdateRedDot();
}

void HandBookPanel::ShowRewardTip(float value) {
    eng::Text* text = getRewardTip.get();
    if (!text) return;
    text->SetText("+" + MathUtilLite::FormatNum(value));
    text->gameObject()->SetActive(true);
    // The text may be destroyed within the 1.6 s, so the timer holds a Ref and not the pointer.
    eng::Ref<eng::Text> ref(text);
    Timer::DelayTimer(this, 1.6f, [ref] { Show(ref, false); });
}

void HandBookPanel::CloseExplain() {
    Show(explainPanel, false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
}

// ---- tips ----

void HandBookPanel::showTip(int tab, int id) {
    eng::Transform* area = tipParent.get();
    if (!tipItem || !area) return;
    eng::GameObject* go = eng::Instantiate(tipItem, area);
    TipItem* tip = go ? go->GetComponent<TipItem>() : nullptr;
    if (!tip) return;
    // Hidden until its turn comes; showfirsttip takes an active tip for one that is already
    // running.
    go->SetActive(false);
    tip->UpdateView(tab, id);
    showTips.emplace_back(tip);
    showfirsttip();
}

void HandBookPanel::showfirsttip() {
    while (!showTips.empty() && !showTips.front()) showTips.pop_front();
    // Tips wait while a pop-up is open, and this panel counts as one because ShowPanel sets the
    // flag.
    if (showTips.empty() || PanelStatus::IsPopUpShow()) return;
    TipItem* tip = showTips.front().get();
    // Just the front tip plays. Update calls this each frame, so without the check the animation
    // would start again and again.
    if (tip->gameObject()->activeSelf() || tip->isPlaying) return;
    tip->gameObject()->SetActive(true);
    tip->Ani();
}

void HandBookPanel::RemoveTip() {
    // The caller is the tip that has just run out, and since only the front tip is played, the
    // front is the one to drop.
    if (!showTips.empty()) showTips.pop_front();
    showfirsttip();
}

void HandBookPanel::activeTip(bool show) {
    if (eng::Transform* area = tipParent.get()) area->gameObject()->SetActive(show);
    if (show) showfirsttip();
}

void HandBookPanel::OpenTip(TipItem* tip) {
    if (!tip) return;
    // Both values are copied before the tip is destroyed.
    const int tab = tip->btntype;
    const int id = tip->ID;
    // Taken out of the queue by identity here, because the tip's own routine stops without calling
    // RemoveTip once the tip is gone.
    std::erase_if(showTips, [tip](const eng::Ref<TipItem>& queued) { return queued.get() == tip; });
    eng::Destroy(tip->gameObject());
    if (tab < 0 || tab >= kTabs) return;
    ShowPanel();
    // ShowPanel has just selected the previous tab again, so the tip's tab is chosen after it, and
    // the grid is moved last.
    if (HandBookCtrl* ctrl = handbookCtrl.get()) ctrl->SelectTab(tab);
    UpdateViewHight(tab, id);
}

void HandBookPanel::UpdateViewHight(int tab, int id) {
    if (tab < 0 || tab >= kTabs) return;
    const std::size_t t = static_cast<std::size_t>(tab);
    // Has to be built exactly as InitList names the views. If nothing matches, position stays 0
    // and the grid goes to its top.
    const std::string name = kViewNames[t] + std::to_string(id);
    int position = 0;
    const std::vector<eng::Ref<HandBookItem>>& items = handbookItems[t];
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->gameObject()->name() == name) position = static_cast<int>(i);
    // Three entries share a row: position 7 is in row 2, which moves the grid by 700 for customers
    // and by 200 for the other tabs.
    const int row = position / 3;
    if (eng::Transform* grid = parents[t].get())
        grid->SetLocalPosition({0.0f, static_cast<float>(row) * (tab == 0 ? 350.0f : 100.0f), 0.0f});
}

// ---- the grid ----

void HandBookPanel::InitList() {
    for (int tab = 0; tab < kTabs; ++tab) {
        const std::size_t t = static_cast<std::size_t>(tab);
        handbookItems[t].clear();
        eng::Transform* grid = parents[t].get();
        const eng::Template& view = tab == 0 ? handbookItem_Customer : handbookItem_Cheese;
        if (!grid || !view) continue;
        EachRow(tab, [&](int id, const Collectionmsg& row) {
            eng::Transform* parent = grid;
            if (tab > 0) {
                // Cheeses sit in rows of three.
                eng::Transform* last =
                    grid->childCount() > 0 ? grid->GetChild(grid->childCount() - 1) : nullptr;
                // A new group is started when there is none or the last one holds three, so 7
                // cheeses fill groups of 3, 3 and 1.
                if ((!last || last->childCount() > 2) && cheeseGroup) {
                    eng::GameObject* group = eng::Instantiate(cheeseGroup, grid);
                    last = group ? group->transform() : nullptr;
                }
                if (last) parent = last;
            }
            eng::GameObject* go = eng::Instantiate(view, parent);
            HandBookItem* item = go ? go->GetComponent<HandBookItem>() : nullptr;
            if (!item) return;
            // Named before UpdateView, which builds the entry's read key from the name;
            // UpdateViewHight later finds the entry by it too.
            go->SetName(kViewNames[t] + std::to_string(id));
            item->UpdateView(id, row.icon, row.Name, row.UnlockType, std::to_string(row.UnlockLevel),
                             row.Order, row.Explain, tab == 0 ? 0 : 1, tab != 0);
            handbookItems[t].emplace_back(item);
        });
        // A stable sort keeps entries of equal Order in id order. The comparison needs no null
        // check, since only views that were found are added above.
        std::stable_sort(handbookItems[t].begin(), handbookItems[t].end(),
                         [](const eng::Ref<HandBookItem>& a, const eng::Ref<HandBookItem>& b) {
                             return a->order < b->order;
                         });
        // Customers are direct children of the grid, so their sibling index sets the visible
        // order. Cheeses normally sit inside groups of three, where an index over the whole list
        // would not fit.
        if (tab == 0)
            for (std::size_t rank = 0; rank < handbookItems[t].size(); ++rank)
                handbookItems[t][rank]->transform()->SetSiblingIndex(static_cast<int>(rank));
    }
}
