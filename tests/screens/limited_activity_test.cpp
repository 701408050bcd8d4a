// The limited-time event as the world scenes build it: its schedule on the harness's clock, the milestone
// ladder, the collection (each reward once, also across a kill), the New Factory's display sending the player
// home, and the task list of the event world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "autoplay/auto_player.h"
#include "economy/chest_ctrl.h"
#include "economy/mission_data.h"
#include "economy/mission_mgr.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/selectable.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_scence_ui.h"
#include "meta_screens/limited_activity_task.h"
#include "world_screen_fixture.h"

namespace {

using eng::DateTime;
using eng::PlayerPrefs;
using Mgr = LimitedActivityMgr;

class ScopedZone {
public:
    explicit ScopedZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

ResGetData Reward(ResourcesType type, int value, int card = -1) {
    ResGetData r;
    r.resType = type;
    r.res = eng::EnumName(type);
    r.value = value;
    r.CardId = card;
    return r;
}

// Loads a world scene as a returning player past the tutorials; the test's event tables (the times below and,
// when given, these milestones) and `before` take effect ahead of the scene's first frame.
void LoadEventWorld(eng::testing::Harness& h, const char* scene, const std::vector<LARewardData>& milestones,
                    const std::function<void()>& before = {}) {
    PlayerPrefs::SetInt("baocun", 1);
    PlayerPrefs::SetInt("NoviceGuide", 1);
    scenes::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    GameData* tables = DataMgr::gd();
    ASSERT_NE(tables, nullptr);
    ActivityTime& time = tables->activityTimeConfig;
    time = {};
    time.Open_PlaySec = 600;
    time.day = 1;
    time.time = "20:00";
    time.runtime = 72;
    time.spacetime = 96;
    if (!milestones.empty())
        if (LimitedActivityReward* row = tables->LimitedActivityRewardDic.Find(101))
            row->lARewardDatas = milestones;
    if (before) before();
    if (Mgr::IsInitialized()) Mgr::Instance()->Init();
    h.Step();
    ASSERT_NE(MainMgr::Instance(), nullptr);
}

class LimitedActivity : public screens_test::WorldScreenTest {
protected:
    void SetUp() override { h.clock().Set(DateTime(2024, 5, 1, 12, 0, 0, eng::DateTimeKind::Local)); }
    void TearDown() override {
        if (Mgr::IsInitialized()) eng::Destroy(Mgr::Instance()->gameObject());
        h.Step();
    }
    // The tables' event row with these milestones.
    void Milestones(std::vector<LARewardData> rows) { pending_ = std::move(rows); }
    // The world with the test's event tables, in place before the event's objects start.
    void LoadWorld(const char* scene) {
        LoadEventWorld(h, scene, pending_, [this] {
            SkipNewFactoryGuide();
            if (beforeFirstFrame_) beforeFirstFrame_();
        });
        main = MainMgr::Instance();
    }
    void LoadHome() { LoadWorld(scenes::kPlayScene01); }
    LimitedActivityPanel* Panel() {
        LimitedActivityPanel* panel = Mgr::Instance()->limitedActivityPanel.get();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    static void StoreStart(const DateTime& start) {
        PlayerPrefs::SetString(G::ACTIVITY_START_TIME, Mgr::TimeText(start));
    }
    DateTime Now() { return Mgr::Now(); }
    std::vector<LARewardData> pending_;
    // Runs after the tables are patched, before the scene's first frame.
    std::function<void()> beforeFirstFrame_;
};

// ---- the schedule ----

TEST_F(LimitedActivity, FirstPeriodOpensAfterPlayTimeAndStartsLater) {
    PlayerPrefs::SetFloat(G::ACTIVITY_FRISTWAITTIME, 597.0f);
    LoadHome();
    LimitedActivityPanel* panel = Panel();
    EXPECT_EQ(panel->NowStatus, LimitedActivityStatus::Error);
    EXPECT_TRUE(Mgr::Instance()->NoTime);
    const DateTime opened = Now();
    h.StepSeconds(4.0);
    ASSERT_EQ(panel->NowStatus, LimitedActivityStatus::Wait);
    // AfterMissiontime defaults to 18 hours.
    EXPECT_NEAR(static_cast<double>(Mgr::Seconds(panel->startTime) - Mgr::Seconds(opened)), 18 * 3600.0, 5.0);
    EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_ISOPEN, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME), Mgr::TimeText(panel->startTime));
}

TEST_F(LimitedActivity, EventsOpenTheFirstPeriodOrSwitchToClockTimes) {
    LoadHome();
    LimitedActivityPanel* panel = Panel();
    LogicNodeMgr::Instance()->SendEventNow(GameEventKey::UpdateLimitedActivityTime, {});
    EXPECT_EQ(panel->NowStatus, LimitedActivityStatus::Wait);
    // A stored start is kept by a second opening and by the switch to clock times.
    const std::string stored = PlayerPrefs::GetString(G::ACTIVITY_START_TIME);
    LogicNodeMgr::Instance()->SendEventNow(GameEventKey::InitLimitedActivityTime, {});
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME), stored);

    PlayerPrefs::SetString(G::ACTIVITY_START_TIME, "");
    panel->HaveStartTime = false;
    LogicNodeMgr::Instance()->SendEventNow(GameEventKey::InitLimitedActivityTime, {});
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME), "2024-05-02 20:00:00");
}

struct StatusCase {
    const char* name;
    double startFromNow;  // hours
    bool collected;
    LimitedActivityStatus status;
    // Hours from now to the resulting start.
    double newStartFromNow;
};

class ScheduleStatus : public LimitedActivity, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ScheduleStatus, FollowsTheClock) {
    const StatusCase& c = GetParam();
    const DateTime start = Now().AddHours(c.startFromNow);
    StoreStart(start);
    if (c.collected) PlayerPrefs::SetInt(G::ACTIVITY_REWARD_TIME + Mgr::TimeText(start), 1);
    Milestones({{1, 100.0f, Reward(ResourcesType::Coin, 5)}});
    PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, 200.0f);
    LoadHome();
    LimitedActivityPanel* panel = Panel();
    EXPECT_EQ(panel->NowStatus, c.status) << c.name;
    EXPECT_NEAR(static_cast<double>(Mgr::Seconds(panel->startTime) - Mgr::Seconds(Now())) / 3600.0,
                c.newStartFromNow, 0.01)
        << c.name;
}

// runtime 72 h, spacetime 96 h: a period every 168 h.
INSTANTIATE_TEST_SUITE_P(
    Periods, ScheduleStatus,
    ::testing::Values(StatusCase{"waiting", 5.0, false, LimitedActivityStatus::Wait, 5.0},
                      StatusCase{"running", -1.0, false, LimitedActivityStatus::Running, -1.0},
                      StatusCase{"ended", -80.0, false, LimitedActivityStatus::NoGetReward, -80.0},
                      StatusCase{"collected: the next after spacetime", -80.0, true,
                                 LimitedActivityStatus::Wait, -80.0 + 168.0},
                      StatusCase{"long away: the first whose end is ahead", -600.0, true,
                                 LimitedActivityStatus::Wait, -600.0 + 4 * 168.0}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(LimitedActivity, NoPeriodWithinAHundredIsAnError) {
    const DateTime start = Now().AddHours(-168.0 * 120);
    StoreStart(start);
    PlayerPrefs::SetInt(G::ACTIVITY_REWARD_TIME + Mgr::TimeText(start), 1);
    LoadHome();
    EXPECT_EQ(Panel()->NowStatus, LimitedActivityStatus::Error);
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME, "x"), "");
}

TEST_F(LimitedActivity, AnUnreadableClockTimeCountsAsMidnight) {
    LoadHome();
    Tables().activityTimeConfig.time = "eight";
    EXPECT_EQ(Mgr::TimeText(Mgr::TimeModeStart()), "2024-05-02 00:00:00");
    Tables().activityTimeConfig.time.clear();
    EXPECT_EQ(Mgr::TimeText(Mgr::TimeModeStart()), "2024-05-02 00:00:00");
}

// ---- milestones ----

TEST_F(LimitedActivity, MilestonesReachedByTheMoneySum) {
    Milestones({{1, 100.0f, Reward(ResourcesType::Coin, 50)},
                {2, 500.0f, Reward(ResourcesType::Coin, 70)},
                {3, 1000.0f, Reward(ResourcesType::Diamond, 5)}});
    StoreStart(Now().AddHours(-1.0));
    LoadHome();
    Mgr* mgr = Mgr::Instance();
    // Gains outside the event world count nothing.
    main->AddRescoure(600.0f, ResourcesType::Money);
    EXPECT_EQ(mgr->SumOfMoney, 0.0f);
    main->worldID = 101;
    mgr->UpdateSumOfMoney(600.0f);
    main->worldID = 1;
    EXPECT_EQ(mgr->RewardDic[1].getRewardType, LimitedActivityGetRewardType::Get);
    EXPECT_EQ(mgr->RewardDic[2].getRewardType, LimitedActivityGetRewardType::Get);
    EXPECT_EQ(mgr->RewardDic[3].getRewardType, LimitedActivityGetRewardType::Current);
    EXPECT_EQ(mgr->NowRewardId, 2);
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_REWARD_STATUS), "1:1|2:1|3:2");
    std::map<int, ResGetData> rewards;
    std::vector<int> keys;
    mgr->GetAllRewardList(rewards, keys);
    ASSERT_EQ(keys, std::vector<int>{static_cast<int>(ResourcesType::Coin)});
    EXPECT_EQ(rewards[keys[0]].value, 120);
}

TEST_F(LimitedActivity, AMissingEventRowLeavesTheEventClosed) {
    Milestones({});
    LoadHome();
    Tables().LimitedActivityRewardDic.Find(101)->lARewardDatas.clear();
    Mgr::Instance()->Init();
    EXPECT_FALSE(Mgr::Instance()->IsInit);
    LogicNodeMgr::Instance()->SendEventNow(GameEventKey::UpdateLimitedActivityTime, {});
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME, ""), "");
}

// ---- collection ----

class Collection : public LimitedActivity {
protected:
    void Ended() {
        Milestones({{1, 100.0f, Reward(ResourcesType::RareChest, 3)},
                    {2, 200.0f, Reward(ResourcesType::Diamond, 40)}});
        start_ = Now().AddHours(-80.0);
        StoreStart(start_);
        PlayerPrefs::SetInt(G::ACTIVITY_ISOPEN, 1);
        PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, 300.0f);
        PlayerPrefs::SetInt(G::LA_TASK_NUMBER, 4);
        PlayerPrefs::SetString(SaveTags::Money(101), "5000");
        LoadHome();
        ASSERT_EQ(Panel()->NowStatus, LimitedActivityStatus::NoGetReward);
    }
    int ChestsQueued() const { return static_cast<int>(ChestCtrl::Instance()->m_queueOpenChests.size()); }
    DateTime start_;
};

TEST_F(Collection, GrantsEachRewardOnceThenMovesTheSchedule) {
    Ended();
    const float diamonds = main->GetRescoures(1e30f, ResourcesType::Diamond, false);
    Panel()->GetItBtnOnClick();
    EXPECT_EQ(ChestsQueued(), 3);
    EXPECT_EQ(main->GetRescoures(1e30f, ResourcesType::Diamond, false) - diamonds, 40.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_REWARD_TIME + Mgr::TimeText(start_), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_SECOND, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_FIRST, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME), "2024-05-02 20:00:00");
    EXPECT_FALSE(PlayerPrefs::HasKey(G::LA_TASK_NUMBER));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveTags::Money(101)));
    EXPECT_EQ(Mgr::Instance()->SumOfMoney, 0.0f);
    EXPECT_EQ(Panel()->NowStatus, LimitedActivityStatus::Wait);
    // A second tap finds nothing to collect.
    Panel()->GetItBtnOnClick();
    EXPECT_EQ(ChestsQueued(), 3);
}

TEST_F(Collection, AKillMidwayResumesWithoutGrantingTwice) {
    Ended();
    // The game stops after the first chest: its grant and the count of grants done went out together.
    PlayerPrefs::SetString(G::ACTIVITY_COLLECT_LIST, "9,1,-1;9,1,-1;9,1,-1;3,40,-1");
    PlayerPrefs::SetInt(G::ACTIVITY_COLLECT_NEXT, 1);
    const float diamonds = main->GetRescoures(1e30f, ResourcesType::Diamond, false);
    Panel()->GetItBtnOnClick();
    EXPECT_EQ(ChestsQueued(), 2);
    EXPECT_EQ(main->GetRescoures(1e30f, ResourcesType::Diamond, false) - diamonds, 40.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(G::ACTIVITY_COLLECT_LIST));
    EXPECT_EQ(Panel()->NowStatus, LimitedActivityStatus::Wait);
}

// ---- the collection killed at every save ----

// Each start of the game is a new engine over a copy of a data folder, as a fresh process after a kill finds
// it. During the collection every write to the device is preceded by a copy of the folder as the write finds
// it: the game killed right after the write before.
class KilledCollection : public ::testing::Test {
protected:
    static constexpr int kChests = 3;
    static constexpr float kDiamonds = 40.0f;
    static constexpr float kTickets = 5.0f;

    struct KillPoint {
        std::filesystem::path folder;
        // Chests whose contents had been granted by then.
        int chestsOpened = 0;
    };

    ~KilledCollection() override {
        Stop();
        for (const std::filesystem::path& folder : kept_) std::filesystem::remove_all(folder);
    }

    // The period collected here: ended, its three milestones reached.
    void FirstStart() {
        Start({});
        start_ = Mgr::Now().AddHours(-80.0);
        PlayerPrefs::SetString(G::ACTIVITY_START_TIME, Mgr::TimeText(start_));
        PlayerPrefs::SetInt(G::ACTIVITY_ISOPEN, 1);
        PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, 300.0f);
        PlayerPrefs::SetInt(G::LA_TASK_NUMBER, 4);
        PlayerPrefs::SetString(SaveTags::Money(101), "5000");
        Load();
        diamonds_ = Held(ResourcesType::Diamond);
        tickets_ = Held(ResourcesType::Ticket);
    }
    // The game started again from what the folder holds.
    void Start(const std::optional<std::filesystem::path>& from) {
        Stop();
        game_.emplace();
        game_->clock().Set(kNow);
        if (!from) return;
        PlayerPrefs::Close();
        std::filesystem::copy(
            *from, game_->dataFolder(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        PlayerPrefs::Open(game_->dataFolder() / PlayerPrefs::kFileName);
        Load();
    }
    void Load() {
        LoadEventWorld(*game_, scenes::kPlayScene01,
                       {{1, 100.0f, Reward(ResourcesType::Diamond, static_cast<int>(kDiamonds))},
                        {2, 150.0f, Reward(ResourcesType::RareChest, kChests)},
                        {3, 200.0f, Reward(ResourcesType::Ticket, static_cast<int>(kTickets))}});
    }
    void Stop() {
        if (!game_) return;
        // Whatever the game writes as it ends goes into its own folder, which goes with it.
        game_.reset();
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
    }
    // The collect tap, with a kill point before each write it makes and one after the last.
    std::vector<KillPoint> CollectRecordingKillPoints() {
        MainMgr::Instance()->SaveNow();
        recording_ = this;
        PlayerPrefs::SetBeforeSave(&BeforeWrite);
        Panel()->GetItBtnOnClick();
        PlayerPrefs::SetBeforeSave(&DataMgr::WriteBeforeFlush);
        recording_ = nullptr;
        Record();
        return std::move(points_);
    }
    // Taps collect; the chests it opened.
    int Collect() {
        Panel()->GetItBtnOnClick();
        return static_cast<int>(ChestCtrl::Instance()->m_queueOpenChests.size());
    }
    // A copy of the data folder as it is now, beside it; removed with the test.
    std::filesystem::path Keep(const std::string& suffix) {
        std::filesystem::path copy = game_->dataFolder();
        copy += suffix;
        std::filesystem::remove_all(copy);
        std::filesystem::copy(game_->dataFolder(), copy, std::filesystem::copy_options::recursive);
        kept_.push_back(copy);
        return copy;
    }
    LimitedActivityPanel* Panel() { return Mgr::Instance()->limitedActivityPanel.get(); }
    float Held(ResourcesType type) { return MainMgr::Instance()->GetRescoures(1e30f, type, false); }

    static inline const DateTime kNow{2024, 5, 1, 12, 0, 0, eng::DateTimeKind::Local};
    std::optional<eng::testing::Harness> game_;
    DateTime start_;
    float diamonds_ = 0.0f;
    float tickets_ = 0.0f;
    std::vector<std::filesystem::path> kept_;

private:
    static void BeforeWrite() {
        DataMgr::WriteBeforeFlush();
        if (recording_) recording_->Record();
    }
    void Record() {
        KillPoint point;
        point.folder = Keep("-kill" + std::to_string(points_.size()));
        // A chest joins the queue of views once its contents have been written.
        point.chestsOpened = static_cast<int>(ChestCtrl::Instance()->m_queueOpenChests.size());
        points_.push_back(point);
    }
    static inline KilledCollection* recording_ = nullptr;
    std::vector<KillPoint> points_;
};

TEST_F(KilledCollection, AKillAfterAnyWriteGrantsEachRewardExactlyOnceAndEndsWithTheFlagsSet) {
    FirstStart();
    ASSERT_EQ(Panel()->NowStatus, LimitedActivityStatus::NoGetReward);
    const std::vector<KillPoint> points = CollectRecordingKillPoints();
    // The uninterrupted collection: the reference.
    ASSERT_EQ(points.back().chestsOpened, kChests);
    EXPECT_EQ(Held(ResourcesType::Diamond) - diamonds_, kDiamonds);
    EXPECT_EQ(Held(ResourcesType::Ticket) - tickets_, kTickets);
    const std::string nextStart = PlayerPrefs::GetString(G::ACTIVITY_START_TIME);
    ASSERT_EQ(nextStart, "2024-05-02 20:00:00");

    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE("killed after write " + std::to_string(k));
        Start(points[k].folder);
        const int chests = Collect();
        EXPECT_EQ(points[k].chestsOpened + chests, kChests);
        EXPECT_EQ(Held(ResourcesType::Diamond) - diamonds_, kDiamonds);
        EXPECT_EQ(Held(ResourcesType::Ticket) - tickets_, kTickets);
        EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_REWARD_TIME + Mgr::TimeText(start_), 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_SECOND, 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_FIRST, 1), 0);
        EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME), nextStart);
        EXPECT_FALSE(PlayerPrefs::HasKey(G::ACTIVITY_COLLECT_LIST));
        EXPECT_FALSE(PlayerPrefs::HasKey(G::ACTIVITY_COLLECT_NEXT));
        EXPECT_FALSE(PlayerPrefs::HasKey(G::LA_TASK_NUMBER));
        EXPECT_FALSE(PlayerPrefs::HasKey(SaveTags::Money(101)));
        EXPECT_EQ(PlayerPrefs::GetFloat(G::ACTIVITY_SUM_OF_MONEY, -1.0f), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetString(MissionMgr::SaveKey(101), "x"), "");
        EXPECT_EQ(Panel()->NowStatus, LimitedActivityStatus::Wait);
    }
}

// ---- the task list ----

// The New Factory during a period, its current batch holding five missions (the tables' batches hold three;
// the fourth and fifth are the next batch's first two).
class TaskList : public LimitedActivity {
protected:
    static constexpr int kMission[] = {20001, 20002, 20003, 20004, 20005};
    static constexpr MCType kCondition[] = {MCType::UpgradeDairyEquipment, MCType::UpgradeProcessingEquipment,
                                            MCType::UpgradePressingEquipment, MCType::UpgradeRipeningIncome,
                                            MCType::UpgradeStorageSpeed};
    static constexpr int kRefreshFrames = 4;

    void SetUp() override {
        LimitedActivity::SetUp();
        StoreStart(Now().AddHours(-1.0));
        beforeFirstFrame_ = [this] {
            BatchMission* batch = MissionMgr::Instance()->GetBatchMission();
            ASSERT_NE(batch, nullptr);
            batch->missionIds.assign(std::begin(kMission), std::end(kMission));
            if (states_) states_();
        };
    }
    void Enter() {
        LoadWorld(scenes::kPlayScene101);
        list = eng::FindObjectOfType<LimitedActivityTaskMgr>(true);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->IsInit);
    }
    // The shown missions by their place in the batch (1 to 5).
    std::vector<int> Shown() const {
        std::vector<int> places;
        for (int id : list->ShownIds())
            places.push_back(static_cast<int>(std::find(std::begin(kMission), std::end(kMission), id) -
                                              std::begin(kMission)) +
                             1);
        return places;
    }
    LimitedActivityTaskItem* Card(int place) const {
        for (std::size_t i = 0; i < list->TaskIdList.size(); ++i)
            if (list->TaskIdList[i] == kMission[place - 1]) return list->normalTaskList[i].get();
        return nullptr;
    }
    // The mission at that place meets its target; the list refreshes a frame after the mission service's
    // event, which goes out with the next frame.
    void Finish(int place) {
        MissionMgr::Instance()->UpdateMissionProgress(kCondition[place - 1], 10.0f);
        h.Step(kRefreshFrames);
    }
    // Taps the card's claim button as the player does; the list replaces the card a frame later.
    void Claim(int place) {
        LimitedActivityTaskItem* card = Card(place);
        ASSERT_NE(card, nullptr) << place;
        EXPECT_TRUE(card->m_iBtnStatus) << place;
        EXPECT_TRUE(ui.Tap(card->button->gameObject())) << place;
        h.Step(kRefreshFrames);
    }
    MissionState State(int place) const {
        return MissionMgr::Instance()->GetMission(kMission[place - 1])->m_missionState;
    }
    float Coins() { return main->GetRescoures(1e30f, ResourcesType::Coin, false); }

    LimitedActivityTaskMgr* list = nullptr;
    std::function<void()> states_;
};

TEST_F(TaskList, ABatchOfFiveShowsThreeAndAClaimedCardMakesRoomForTheNext) {
    Enter();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 3);
    LimitedActivityTaskItem* second = Card(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->m_iBtnStatus) << "not met yet";

    Finish(2);
    const float coins = Coins();
    Claim(2);
    // The mission's reward once: a second tap on the same card, now filled with mission 4, pays nothing.
    EXPECT_EQ(Coins() - coins, 2.0f);
    EXPECT_EQ(State(2), MissionState::HasGotRewards);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 4);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->m_iTaskID, kMission[3]);
    EXPECT_FALSE(second->m_iBtnStatus);
    ui.Tap(second->button->gameObject());
    second->GetRewardOnClick();
    h.Step(kRefreshFrames);
    EXPECT_EQ(Coins() - coins, 2.0f);

    // After a restart the claimed mission stays away and the same three come back.
    LoadWorld(scenes::kPlayScene101);
    list = eng::FindObjectOfType<LimitedActivityTaskMgr>(true);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 4);
}

TEST_F(TaskList, ARefreshThatReplacesACardLeavesEveryCardOnItsOwnMission) {
    Enter();
    // One refresh finds the middle mission rewarded (a claim sends two refreshes, the second of which would
    // hide a card left on the wrong mission).
    MissionMgr::Instance()->ModifyMissionState(kMission[1], MissionState::HasGotRewards);
    list->UpdateTask();
    ASSERT_EQ(Shown(), (std::vector<int>{1, 3, 4}));
    for (std::size_t i = 0; i < list->TaskIdList.size(); ++i)
        EXPECT_EQ(list->normalTaskList[i]->m_iTaskID, list->TaskIdList[i]) << i;
}

TEST_F(TaskList, AMissionMetBeforeTheStartShowsClaimable) {
    states_ = [] { MissionMgr::Instance()->UpdateMissionProgress(kCondition[0], 10.0f); };
    Enter();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Card(1)->m_iBtnStatus);
    EXPECT_EQ(Card(1)->shownFill, 1.0f);
    EXPECT_FALSE(Card(2)->m_iBtnStatus);
}

TEST_F(TaskList, TheLastCardsOfTheBatchHideAndTheCountFollows) {
    // Missions 1 and 2 claimed, 3 to 5 taken.
    PlayerPrefs::SetInt(G::LA_TASK_NUMBER, 5);
    states_ = [] {
        for (int place : {1, 2})
            MissionMgr::Instance()->ModifyMissionState(kMission[place - 1], MissionState::HasGotRewards);
    };
    Enter();
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5}));
    Finish(3);
    Claim(3);
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5}));
    EXPECT_EQ(list->TaskIdList.back(), -1);
    EXPECT_FALSE(list->normalTaskList.back()->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 4);
}

TEST_F(TaskList, AfterTheCollectionTheNextPeriodStartsAtTheFirstMission) {
    Enter();
    Finish(1);
    Claim(1);
    Finish(2);
    Claim(2);
    ASSERT_EQ(Shown(), (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 5);

    // Home after the end, with a milestone reached, and the collection.
    Milestones({{1, 100.0f, Reward(ResourcesType::Coin, 5)}});
    PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, 200.0f);
    h.clock().Set(Now().AddHours(72.0));
    LoadHome();
    ASSERT_EQ(Panel()->NowStatus, LimitedActivityStatus::NoGetReward);
    Panel()->GetItBtnOnClick();
    ASSERT_EQ(PlayerPrefs::GetInt(G::ACTIVITY_FIRST, 1), 0);

    // The next period: the batch's first missions again, none of them claimed.
    StoreStart(Now().AddHours(-1.0));
    Enter();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PlayerPrefs::GetInt(G::LA_TASK_NUMBER, -1), 3);
    EXPECT_NE(State(1), MissionState::HasGotRewards);
    Finish(1);
    Claim(1);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
}

// ---- the patient player's period ----

TEST_F(LimitedActivity, ThePatientPlayerEntersEarnsComesHomeAndCollectsOnce) {
    // Tickets, which nothing else in the run grants.
    Milestones({{1, 100.0f, Reward(ResourcesType::Ticket, 5)}, {2, 1e9f, Reward(ResourcesType::Coin, 7)}});
    const DateTime start = Now().AddSeconds(-1.0);
    StoreStart(start);
    PlayerPrefs::SetInt(G::ACTIVITY_ISOPEN, 1);
    // A New Factory whose guide was seen, which would hold its display.
    PlayerPrefs::SetString(DataMgr::DATA_INT + "101", R"({"keys":["st_novice_guide_101"],"values":[1]})");
    AutoPlayer* player = AutoPlayer::Create();
    std::vector<std::string> done;
    player->onAction = [&done](const std::string& what) { done.push_back(what); };
    LoadHome();
    const auto inWorld = [](int world) {
        return [world] { return MainMgr::Instance() && MainMgr::Instance()->worldID == world; };
    };
    ASSERT_TRUE(h.StepUntil(inWorld(101), 60 * 60));
    h.StepSeconds(30.0);
    EXPECT_GE(Mgr::Instance()->SumOfMoney, 100.0f);
    // The period ends while the player is there: home within a second and a half.
    h.clock().Set(Mgr::EndOf(start).AddSeconds(-0.5));
    ASSERT_TRUE(h.StepUntil(inWorld(1), 60 * 5));
    main = MainMgr::Instance();
    const float tickets = main->GetRescoures(1e30f, ResourcesType::Ticket, false);
    ASSERT_TRUE(h.StepUntil([&] { return PlayerPrefs::GetInt(G::ACTIVITY_FIRST, 1) == 0; }, 60 * 60));
    h.StepSeconds(5.0);
    EXPECT_EQ(main->GetRescoures(1e30f, ResourcesType::Ticket, false) - tickets, 5.0f);
    EXPECT_EQ(std::count(done.begin(), done.end(), "event: collected"), 1);
    EXPECT_EQ(std::count(done.begin(), done.end(), "event: to the New Factory"), 1);
    // World 101 starts afresh and the second period is set at `day` and `time`.
    EXPECT_EQ(Mgr::Instance()->SumOfMoney, 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveTags::Money(101)));
    EXPECT_EQ(PlayerPrefs::GetString(G::ACTIVITY_START_TIME),
              Mgr::TimeText(Mgr::EndOf(start).AddSeconds(-0.5).Date().AddDays(1).AddHours(20)));
    eng::Destroy(player->gameObject());
}

// ---- the New Factory's display ----

struct ZoneCase {
    const char* zone;
};
class Display : public LimitedActivity, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(Display, EnteringAfterTheEndSendsThePlayerHomeOnce) {
    ScopedZone zone(GetParam().zone);
    h.clock().Set(DateTime(2024, 5, 1, 12, 0, 0, eng::DateTimeKind::Local));
    StoreStart(Mgr::Now().AddHours(-72.0).AddSeconds(-1.0));
    LoadWorld(scenes::kPlayScene101);
    auto* hud = eng::FindObjectOfType<LimitedActivityScenceUI>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsGohome);
    EXPECT_TRUE(hud->taskMgr && !hud->taskMgr->IsInit);
}

TEST_P(Display, ThePeriodsLastSecondsCountInEveryZone) {
    ScopedZone zone(GetParam().zone);
    h.clock().Set(DateTime(2024, 5, 1, 12, 0, 0, eng::DateTimeKind::Local));
    // Ten seconds before the end: the display stays, then sends the player home once the end passes.
    StoreStart(Mgr::Now().AddHours(-72.0).AddSeconds(10.0));
    LoadWorld(scenes::kPlayScene101);
    auto* hud = eng::FindObjectOfType<LimitedActivityScenceUI>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->IsGohome);
    h.StepSeconds(5.0);
    EXPECT_FALSE(hud->IsGohome);
    h.StepSeconds(6.0);
    EXPECT_TRUE(hud->IsGohome);
}

INSTANTIATE_TEST_SUITE_P(Zones, Display,
                         ::testing::Values(ZoneCase{"UTC0"}, ZoneCase{"JST-9"}, ZoneCase{"EST5"}));

}  // namespace
