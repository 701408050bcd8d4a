/*
 * Keeps the event's schedule and draws its button and pop-up from one status: waiting, running,
 * reward to collect, or error. Start loads or creates the stored start time and launches two
 * routines: one ticks each second and moves the status on, the other types the host's lines while
 * the pop-up shows. GetNowStatus derives the status from the clock and the stored start, and
 * UpdatePlane then redraws the cards, so the two are called in that order. A collection writes its
 * grants to PlayerPrefs as text, pays them one by one and only then lets the schedule advance.
 * PlayerPrefs is the shared state that lets all this survive a restart.
 */
#include "meta_screens/limited_activity_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "economy/chest_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "meta_screens/leaderboard_rewards.h"
#include "meta_screens/limited_activity_mgr.h"
#include "screens/director_panel.h"
#include "screens/widget_shows.h"

namespace {

using eng::PlayerPrefs;
using screens::SetText;
using screens::Show;

// Bounds the walk in GetNowStatus from the stored period to the current one. If 100 steps don't
// reach the present, the stored start is dropped and the status becomes Error.
constexpr int kSearchLimit = 100;
constexpr const char* kTick = "LimitedActivityTick";
constexpr const char* kTalk = "LimitedActivityTalk";

// A missing MainMgr counts as no guide, so it holds back neither the button nor the first opening.
bool GuideRuns() {
    const MainMgr* main = MainMgr::Instance();
    return main && main->IsHasGuide();
}

// The start's text is part of the key, so each period has its own flag, where 1 means collected.
// Reader and writer must pass the same startTime, so the flag has to be written before startTime
// moves on.
std::string RewardTimeKey(const eng::DateTime& start) {
    return G::ACTIVITY_REWARD_TIME + LimitedActivityMgr::TimeText(start);
}

// These types are merged per card id in UpdatePlane, while other rewards are merged per resource
// type.
bool IsCard(ResourcesType type) {
    return type == ResourcesType::RareCard || type == ResourcesType::EpicCard;
}

// One grant of a collection: a card, one chest, or an amount of a currency.
struct Grant {
    // A ResourcesType held as a number, since grants are saved as text.
    int type = 0;
    int value = 0;
    // Stays -1 for anything that is not a card.
    int card = -1;
};

// Turns merged rewards into single grants, in the order of the keys. Keys above 100 are cards and
// the rest are resources, the same split UpdatePlane uses. A chest reward of 3 becomes three
// entries, while 500 of a currency stays one entry of 500.
std::vector<Grant> Grants(const std::map<int, ResGetData>& rewards, const std::vector<int>& keys) {
    std::vector<Grant> grants;
    for (int key : keys) {
        auto it = rewards.find(key);
        // A key without a reward is passed over, so the result can be shorter than the key list.
        if (it == rewards.end()) continue;
        const ResGetData& reward = it->second;
        const int type = static_cast<int>(reward.resType);
        if (key > 100) {
            // A merged card still grants one card.
            grants.push_back({type, 1, reward.CardId});
        } else if (ChestCtrl::ChestOfReward(reward.resType) != ChestType::None) {
            // One entry per chest lets an interrupted collection resume between two chests. A
            // value of 0 or less adds nothing.
            for (int i = 0; i < reward.value; ++i) grants.push_back({type, 1, -1});
        } else {
            grants.push_back({type, reward.value, -1});
        }
    }
    return grants;
}

// Writes "type,value,card" with ";" between entries: 500 of type 2 followed by one chest of type 7
// gives "2,500,-1;7,1,-1". ParseGrants reads this form back, possibly in a later session, so the
// two must change together.
std::string GrantsText(const std::vector<Grant>& grants) {
    std::string text;
    for (const Grant& g : grants) {
        if (!text.empty()) text += ";";
        text += fmt::format("{},{},{}", g.type, g.value, g.card);
    }
    return text;
}

// Reads back what GrantsText wrote. The same text gives the same list each time, even when an
// entry is skipped, and the saved count of grants done relies on that because it is an index into
// this list.
std::vector<Grant> ParseGrants(const std::string& text) {
    std::vector<Grant> grants;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(';', from);
        // The last entry has no ";" behind it, so it runs to the end of the text, and from then
        // lands past the end and stops the loop.
        if (end == std::string::npos) end = text.size();
        Grant g;
        if (std::sscanf(text.substr(from, end - from).c_str(), "%d,%d,%d", &g.type, &g.value, &g.card) == 3)
            grants.push_back(g);
        else
            eng::Log::Error("LimitedActivityPanel: an unreadable saved grant is skipped");
        from = end + 1;
    }
    return grants;
}

// Grants one entry; every grant reaches the device with the count of grants done.
void GrantOne(const Grant& g) {
    MainMgr* main = MainMgr::Instance();
    const auto type = static_cast<ResourcesType>(g.type);
    AudioMgr* audio = AudioMgr::Instance();
    if (IsCard(type)) {
        if (DirectorMgr* directors = DirectorMgr::Instance()) directors->AddDirectorCards(g.card, 1, "");
    } else if (const ChestType chest = ChestCtrl::ChestOfReward(type); chest != ChestType::None) {
        ChestCtrl::Instance()->OpenChest(static_cast<int>(chest), {});
    } else if (type == ResourcesType::Money || type == ResourcesType::Coin ||
               type == ResourcesType::Diamond || type == ResourcesType::Ticket) {
        if (main) main->AddRescoure(static_cast<float>(g.value), type, "event");
        // The sound depends on the currency. A ticket is added without one.
        if (audio && type == ResourcesType::Money) audio->Money();
        if (audio && type == ResourcesType::Coin) audio->Coin();
        if (audio && type == ResourcesType::Diamond) audio->Diamond();
    }
    if (main) main->SaveNow();
}

// Runs step before the first wait and ends as soon as step returns false. step is taken by value,
// so the coroutine keeps its own copy across the waits.
eng::Routine Every(float seconds, std::function<bool()> step) {
    while (step()) co_await eng::WaitSeconds(seconds);
}

}  // namespace

// ---- the button ----

void LimitedActivityBtn::InitValue(std::function<void()> onClick, const std::string& tips) {
    // The listener is added to those already there, so a second call for the same button would run
    // the click action twice.
    if (eng::Button* button = btnActivity.get()) button->onClick.AddListener(std::move(onClick));
    SetText(txtTips, tips);
}

// Exactly one of the two looks is shown. The same text goes to both labels: a countdown, or "Get
// Rewards" once the period is over, which also counts as active.
void LimitedActivityBtn::UpdateStatus(bool isActivity, const std::string& text) {
    Show(activityOpen, isActivity);
    Show(activityNoOpen, !isActivity);
    SetText(txtDuration, text);
    SetText(txtTips, text);
}

// ---- a card ----

void LimitedActivityItem::ShowItem(ResourcesType resourcesType, LimitedActivityStatus activityStatus,
                                   int number, int index, int cardId, LimitedActivityGetRewardType type) {
    // ShowItem runs again at each redraw, so the flag keeps the click from being hooked up more
    // than once. The handler looks the card up through a Ref at click time, in case it is gone by
    // then.
    if (!m_bIsInit) {
        m_bIsInit = true;
        eng::Ref<LimitedActivityItem> self(this);
        if (eng::Button* button = m_cMsgBtn.get())
            button->onClick.AddListener([self] {
                if (LimitedActivityItem* item = self.get()) item->MsgBtnOnClick();
            });
    }
    gameObject()->SetActive(true);
    // Shown by default and hidden again below, so the frame remains only on the milestone cards of
    // a running event.
    Show(frame, true);
    // Switched off first because the same card object is reused. The last step turns it on again
    // if this reward is a card.
    if (eng::Button* button = m_cMsgBtn.get()) button->SetInteractable(false);
    m_iCacheCardID = cardId;
    shownType = resourcesType;
    shownNumber = number;
    shownState = type;
    // The waiting and error states keep this sprite, as their branch doesn't choose another.
    const eng::Sprite* sprite = LockSprite;
    switch (activityStatus) {
        case LimitedActivityStatus::NoGetReward:
            sprite = CurrentSprite;
            SetText(TitleText, "Reward");
            SetText(RewardNumber, std::to_string(number));
            Show(GetImage, false);
            Show(frame, false);
            break;
        case LimitedActivityStatus::Running:
            sprite = type == LimitedActivityGetRewardType::Get       ? GetSprite
                     : type == LimitedActivityGetRewardType::Current ? CurrentSprite
                                                                     : LockSprite;
            Show(GetImage, type == LimitedActivityGetRewardType::Get);
            SetText(TitleText, "Milestone " + std::to_string(index));
            SetText(RewardNumber, std::to_string(number));
            break;
        default:
            SetText(TitleText, "Reward");
            // The amount is left blank on screen before the event runs, though shownNumber still
            // holds it.
            SetText(RewardNumber, "");
            Show(GetImage, false);
            Show(frame, false);
            break;
    }
    // A sprite that isn't set leaves the previous background in place.
    if (eng::Image* bg = background.get(); bg && sprite) bg->SetSprite(sprite);
    if (eng::Transform* icons = IconParent.get()) {
        // Picks the child whose name equals the enum name. A positive card id overrides that, so a
        // RareCard with id 12 also shows the "EpicCard" icon.
        const std::string shown = cardId > 0 ? "EpicCard" : std::string(eng::EnumName(resourcesType));
        for (std::size_t i = 0; i < icons->childCount(); ++i)
            if (eng::Transform* child = icons->GetChild(i))
                child->gameObject()->SetActive(child->gameObject()->name() == shown);
    }
    if (cardId > 0)
        if (eng::Button* button = m_cMsgBtn.get()) button->SetInteractable(true);
}

void LimitedActivityItem::MsgBtnOnClick() {
    if (m_iCacheCardID <= 0) return;
    if (DirectorPanel* panel = eng::FindObjectOfType<DirectorPanel>(true))
        panel->OpenCardPanel(m_iCacheCardID);
}

// ---- the panel ----

void LimitedActivityPanel::Start() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Ready();
    if (mgr) {
        mgr->SUI = {};
        mgr->limitedActivityPanel = eng::Ref<LimitedActivityPanel>(this);
    }
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::UpdateLimitedActivityTime, this);
        logic->AttachListener(GameEventKey::InitLimitedActivityTime, this);
    }
    eng::Ref<LimitedActivityPanel> self(this);
    // The bind helper borrows self, but each click handler copies it, since the handlers outlive
    // Start.
    const auto bind = [&self](const eng::Ref<eng::Button>& ref, void (LimitedActivityPanel::*action)()) {
        if (eng::Button* button = ref.get())
            button->onClick.AddListener([self, action] {
                if (LimitedActivityPanel* panel = self.get()) (panel->*action)();
            });
    };
    bind(btnClose, &LimitedActivityPanel::CloseBtnOnClick);
    bind(btnEnter, &LimitedActivityPanel::EnterBtnOnClick);
    bind(btnGetIt, &LimitedActivityPanel::GetItBtnOnClick);
    if (LimitedActivityBtn* button = activityButton.get())
        button->InitValue(
            [self] {
                if (LimitedActivityPanel* panel = self.get()) panel->ActivityBtnOnClick();
            },
            "");
    if (const LimitedActivityReward* row = LimitedActivityMgr::EventRow())
        SetText(txtTitle, row->LimitedActivityTitle);
    // The guide is pending until the stored flag becomes 1, which happens when the player opens
    // the pop-up during a run or enters the event.
    IsGuide = PlayerPrefs::GetInt(G::ACTIVITY_GUIDE, 0) == 0;
    NowGuidShow = true;
    GuideIndex = 0;
    // Runs while started_ is still false, so its UpdatePlane draws the cards but not the countdown
    // or the button's look. The first tick that gets as far as DrawStatus adds those.
    InitValue();
    started_ = true;
    StartCoroutine(kTick, Every(1.0f, [self] {
                       LimitedActivityPanel* panel = self.get();
                       if (!panel) return false;
                       panel->Tick();
                       return true;
                   }));
    // The panel comes in as a parameter and not as a capture: a parameter is copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement and before the routine resumes.
    StartCoroutine(kTalk, [](eng::Ref<LimitedActivityPanel> panel) -> eng::Routine {
        while (panel) {
            // The host talks while the screen shows; a closed screen draws no lines from the shared
            // generator.
            if (!panel->IsShow()) {
                co_await eng::WaitSeconds(0.5f);
                continue;
            }
            const std::string line = panel->NextTalkLine();
            // n is a length in bytes, so each step shows a longer prefix of the line. The panel is
            // tested on each step because it may be destroyed during a wait.
            for (std::size_t n = 1; n <= line.size() && panel; ++n) {
                // Whole UTF-8 characters only.
                if (n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) continue;
                SetText(panel->txtTalk, line.substr(0, n));
                co_await eng::WaitSeconds(kTypeSeconds);
            }
            co_await eng::WaitSeconds(kLinePause);
        }
    }(self));
    if (LeaderboardRewards* board = leaderboardRewards.get(); board && board->IsHasRewards())
        board->UpdateStatus();
}

void LimitedActivityPanel::OnDestroy() {
    // Asked first so that a teardown after the manager has gone leaves it alone.
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    logic->DetachListener(GameEventKey::UpdateLimitedActivityTime, this);
    logic->DetachListener(GameEventKey::InitLimitedActivityTime, this);
}

bool LimitedActivityPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    // Switches to time mode, where a missing start is made up from TimeModeStart instead of
    // waiting for the first opening. A schedule that already has a start is left as it is.
    if (key == GameEventKey::InitLimitedActivityTime) {
        IsTimeMode = true;
        if (!HaveStartTime) {
            InitSchedule();
            UpdatePlane();
        }
    }
    // Has no effect once a start is stored, so a repeated event doesn't move the schedule.
    if (key == GameEventKey::UpdateLimitedActivityTime) IsTimeToOpenActivity();
    return true;
}

void LimitedActivityPanel::InitValue() {
    // The test run begins now and lasts m_fMaxDuration hours. Nothing is read from or written to
    // the stored schedule here, and Tick doesn't end this run.
    if (TestMode) {
        NowStatus = LimitedActivityStatus::Running;
        startTime = LimitedActivityMgr::Now();
        endTime = startTime.AddHours(m_fMaxDuration);
        ShowTipsTime = endTime;
        HaveStartTime = true;
    } else {
        InitSchedule();
    }
    UpdatePlane();
}

void LimitedActivityPanel::InitSchedule() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Ready();
    IsOpened = PlayerPrefs::GetInt(G::ACTIVITY_ISOPEN, 0) == 1;
    // Seconds counted towards the first opening, carried over from earlier sessions.
    OpenTime = PlayerPrefs::GetFloat(G::ACTIVITY_FRISTWAITTIME, 0.0f);
    std::optional<eng::DateTime> start = LimitedActivityMgr::StoredStart();
    // A stored start wins over a computed one. The new start is saved before the manager is
    // checked below, so it is kept for the next load even when this call ends in Error.
    if (IsTimeMode && !start) {
        start = LimitedActivityMgr::TimeModeStart();
        const std::string text = LimitedActivityMgr::TimeText(*start);
        PlayerPrefs::SetString(G::ACTIVITY_START_TIME, text);
        eng::Log::Info("下次开始时间:" + text);
    }
    // Without a start or a ready manager there is no period to judge. Error keeps the button
    // hidden, and the tick returns early while HaveStartTime is false.
    if (!start || !mgr || !mgr->IsInit) {
        HaveStartTime = false;
        if (mgr) mgr->NoTime = true;
        NowStatus = LimitedActivityStatus::Error;
        SetButtonShown(false);
        return;
    }
    HaveStartTime = true;
    mgr->NoTime = false;
    startTime = *start;
    // The end is not stored but worked out from the start, so both have to be set together
    // wherever the start changes.
    endTime = LimitedActivityMgr::EndOf(startTime);
    GetNowStatus();
    if (IsTimeMode) SetButtonShown(false);
}

// Compares in whole seconds, with the start inside the period and the end outside it. The first
// pass judges the stored period. If that is over and collected, the search moves to a later one
// and the second pass judges that. Expects startTime and endTime to be set already.
void LimitedActivityPanel::GetNowStatus() {
    const ActivityTime* config = LimitedActivityMgr::TimeConfig();
    for (int pass = 0; pass < 2; ++pass) {
        const std::int64_t now = LimitedActivityMgr::Seconds(LimitedActivityMgr::Now());
        if (LimitedActivityMgr::Seconds(startTime) > now) {
            NowStatus = LimitedActivityStatus::Wait;
            ShowTipsTime = startTime;
            // UIShowTime is in seconds: with 600, the button may appear ten minutes before the
            // start. Without a config this equals the start itself.
            ShowBtnTime = startTime.AddSeconds(-(config ? config->UIShowTime : 0));
            return;
        }
        if (LimitedActivityMgr::Seconds(endTime) > now) {
            NowStatus = LimitedActivityStatus::Running;
            ShowTipsTime = endTime;
            return;
        }
        // An uncollected period holds the schedule here, however long ago it ended. The pass test
        // stops a second search: the one below accepts a period ending exactly now, which is not
        // running any more.
        if (PlayerPrefs::GetInt(RewardTimeKey(startTime), 0) != 1 || pass == 1) {
            NowStatus = LimitedActivityStatus::NoGetReward;
            return;
        }
        const int space = config ? config->spacetime : 0;
        eng::DateTime previousEnd = endTime;
        bool found = false;
        for (int i = 0; i < kSearchLimit; ++i) {
            // The gap in hours runs from one end to the next start, and the test below covers gap
            // and period together. With 48-hour periods and a gap of 24, a period ending at hour
            // 48 is followed by one from 72 to 120. Hour 60 and hour 80 both select it, and the
            // second pass then gives Wait for 60 and Running for 80.
            const eng::DateTime next = previousEnd.AddHours(space);
            const eng::DateTime nextEnd = LimitedActivityMgr::EndOf(next);
            if (LimitedActivityMgr::Seconds(previousEnd) <= now &&
                LimitedActivityMgr::Seconds(nextEnd) >= now) {
                startTime = next;
                endTime = nextEnd;
                PlayerPrefs::SetString(G::ACTIVITY_START_TIME, LimitedActivityMgr::TimeText(next));
                found = true;
                break;
            }
            previousEnd = nextEnd;
        }
        // Clearing the stored start matters because IsTimeToOpenActivity refuses to act while one
        // exists.
        if (!found) {
            eng::Log::Error("获取不到相应的活动开启时间");
            NowStatus = LimitedActivityStatus::Error;
            PlayerPrefs::SetString(G::ACTIVITY_START_TIME, "");
            HaveStartTime = false;
            return;
        }
    }
}

// Sets the very first start, AfterMissiontime hours from now, and marks the event as opened. It is
// reached from the play-time count in Tick and from an event, and whichever comes first wins
// because a stored start ends the call.
void LimitedActivityPanel::IsTimeToOpenActivity() {
    if (!PlayerPrefs::GetString(G::ACTIVITY_START_TIME, "").empty()) return;
    LimitedActivityMgr* mgr = LimitedActivityMgr::Ready();
    const ActivityTime* config = LimitedActivityMgr::TimeConfig();
    // Leaves before anything is changed, so IsOpened stays false and the next tick can try again.
    if (!mgr || !mgr->IsInit || !config) return;
    HaveStartTime = true;
    IsOpened = true;
    PlayerPrefs::SetInt(G::ACTIVITY_ISOPEN, 1);
    // Whole seconds, as the stored text reads back.
    startTime = LimitedActivityMgr::Now().AddHours(config->AfterMissiontime);
    startTime = LimitedActivityMgr::ParseTime(LimitedActivityMgr::TimeText(startTime)).value_or(startTime);
    endTime = LimitedActivityMgr::EndOf(startTime);
    PlayerPrefs::SetString(G::ACTIVITY_START_TIME, LimitedActivityMgr::TimeText(startTime));
    mgr->NoTime = false;
    GetNowStatus();
    UpdatePlane();
    if (PlayerPrefs::GetInt(G::ACTIVITY_GUIDE, 0) == 0) IsGuide = true;
}

void LimitedActivityPanel::Tick() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    // Until the first opening, each tick counts as one second of play and is stored at once.
    if (!IsOpened && !TestMode) {
        OpenTime += 1.0f;
        PlayerPrefs::SetFloat(G::ACTIVITY_FRISTWAITTIME, OpenTime);
        const ActivityTime* config = LimitedActivityMgr::TimeConfig();
        // The count goes on while a guide runs, so when the time has been reached meanwhile, the
        // event opens on the first tick after the guide ends.
        if (config && OpenTime >= static_cast<float>(config->Open_PlaySec) && !GuideRuns())
            IsTimeToOpenActivity();
    }
    if (!HaveStartTime && NowStatus != LimitedActivityStatus::Running) {
        SetButtonShown(false);
        return;
    }
    const std::int64_t now = LimitedActivityMgr::Seconds(LimitedActivityMgr::Now());
    switch (NowStatus) {
        case LimitedActivityStatus::Wait:
            // Shared through the manager. The comparison is strict, so the button is still hidden
            // in the very second of ShowBtnTime.
            if (mgr) mgr->CanShowUI = now > LimitedActivityMgr::Seconds(ShowBtnTime);
            SetButtonShown(mgr && mgr->CanShowUI && !GuideRuns());
            if (now >= LimitedActivityMgr::Seconds(startTime)) {
                GetNowStatus();
                UpdatePlane();
            }
            break;
        case LimitedActivityStatus::Running:
            if (mgr) mgr->CanShowUI = true;
            SetButtonShown(!GuideRuns());
            // A clock set back before the start ends the run just as reaching the end does.
            if (!TestMode && (now < LimitedActivityMgr::Seconds(startTime) ||
                              now >= LimitedActivityMgr::Seconds(endTime))) {
                NowStatus = LimitedActivityStatus::NoGetReward;
                PlayerPrefs::SetInt(RewardTimeKey(startTime), 0);
                // If no milestone was reached, this call also marks the period as collected and
                // moves to the next one, so the status may change again before DrawStatus below.
                UpdatePlane();
            }
            break;
        case LimitedActivityStatus::NoGetReward:
            if (mgr) mgr->CanShowUI = true;
            SetButtonShown(!GuideRuns());
            break;
        case LimitedActivityStatus::Error:
            SetButtonShown(false);
            break;
    }
    DrawStatus();
}

// Refreshes only texts and looks, not the cards, so it is cheap enough for each tick. In the Error
// state the texts keep their last content.
void LimitedActivityPanel::DrawStatus() {
    LimitedActivityBtn* button = activityButton.get();
    const bool running = NowStatus == LimitedActivityStatus::Running;
    m_bIsOpenActivity = running;
    if (NowStatus == LimitedActivityStatus::Wait || running) {
        const std::string text = Countdown(ShowTipsTime);
        Show(txtTimeDuration, true);
        SetText(txtTimeDuration, text);
        SetText(txtStatus, running ? "Ends in:" : "Start in:");
        if (button) button->UpdateStatus(running, text);
    } else if (NowStatus == LimitedActivityStatus::NoGetReward) {
        Show(txtTimeDuration, false);
        if (button) button->UpdateStatus(true, "Get Rewards");
    }
    // NowGuidShow is flipped by NextTalkLine, which makes the hand come and go.
    ShowGuideHand(running && IsGuide && NowGuidShow);
}

void LimitedActivityPanel::SetButtonShown(bool shown) {
    if (LimitedActivityBtn* button = activityButton.get()) button->gameObject()->SetActive(shown);
}

void LimitedActivityPanel::ShowGuideHand(bool show) {
    if (LimitedActivityBtn* button = activityButton.get()) Show(button->Guide, show);
}

bool LimitedActivityPanel::IsShowAcitvity() const {
    const LimitedActivityBtn* button = activityButton.get();
    return button && button->gameObject()->activeSelf();
}

bool LimitedActivityPanel::IsShow() const {
    return screens::Shows(panelRoot);
}

std::string LimitedActivityPanel::Countdown(const eng::DateTime& to) {
    std::int64_t left =
        LimitedActivityMgr::Seconds(to) - LimitedActivityMgr::Seconds(LimitedActivityMgr::Now());
    // A passed time gives 00:00:00. Otherwise 3725 seconds split into 3725 / 3600 = 1, 62 % 60 = 2
    // and 3725 % 60 = 5, shown as 01:02:05. Hours are not wrapped into days, so 100 hours read
    // 100:00:00.
    left = std::max<std::int64_t>(0, left);
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

// Opening the pop-up during a run completes the guide for good. Opening it while waiting does not,
// so the hand can still appear once the event starts.
void LimitedActivityPanel::ActivityBtnOnClick() {
    if (NowStatus == LimitedActivityStatus::Error) return;
    if (NowStatus == LimitedActivityStatus::Running && PlayerPrefs::GetInt(G::ACTIVITY_GUIDE, 0) == 0) {
        PlayerPrefs::SetInt(G::ACTIVITY_GUIDE, 1);
        IsGuide = false;
        ShowGuideHand(false);
    }
    Show(panelRoot, true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
}

void LimitedActivityPanel::EnterBtnOnClick() {
    if (NowStatus != LimitedActivityStatus::Running) return;
    // Covers a pop-up that was opened before the start and stayed open, where the click on the
    // button did not complete the guide.
    if (PlayerPrefs::GetInt(G::ACTIVITY_GUIDE, 0) == 0) PlayerPrefs::SetInt(G::ACTIVITY_GUIDE, 1);
    if (MainMgr* main = MainMgr::Instance()) main->JumpOtherWorld(Scenes::PLAY_SCENE_101);
}

void LimitedActivityPanel::CloseBtnOnClick() {
    HidePanel();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
}

void LimitedActivityPanel::HidePanel() {
    Show(panelRoot, false);
}

// Indexes 0 to 8 use their own card and everything from 9 on shares Item10, as does an index
// beyond the wired cards. With 12 milestones Item10 is filled three times and ends up showing the
// twelfth. The result can be null, so callers test it.
LimitedActivityItem* LimitedActivityPanel::Card(std::size_t index) const {
    if (index < RewardParent.size() && index < 9) return RewardParent[index].get();
    return Item10.get();
}

void LimitedActivityPanel::UpdatePlane() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    // All cards are hidden first and ShowItem turns on those in use, so a shorter list leaves no
    // old cards behind.
    for (const eng::Ref<LimitedActivityItem>& card : RewardParent)
        if (LimitedActivityItem* item = card.get()) item->gameObject()->SetActive(false);
    if (LimitedActivityItem* item = Item10.get()) item->gameObject()->SetActive(false);
    if (!mgr) return;
    switch (NowStatus) {
        case LimitedActivityStatus::Running:
            for (std::size_t i = 0; i < mgr->IdList.size(); ++i) {
                const ResGetDataToReward& entry = mgr->RewardDic[mgr->IdList[i]];
                if (LimitedActivityItem* card = Card(i))
                    card->ShowItem(entry.reward.resType, NowStatus, entry.reward.value,
                                   static_cast<int>(i) + 1, entry.reward.CardId, entry.getRewardType);
            }
            Show(btnEnter, true);
            Show(btnGetIt, false);
            break;
        case LimitedActivityStatus::Wait: {
            std::map<int, ResGetData> merged;
            std::vector<int> keys;
            for (int id : mgr->IdList) {
                const ResGetData& reward = mgr->RewardDic[id].reward;
                const int key =
                    IsCard(reward.resType) ? reward.CardId + 100 : static_cast<int>(reward.resType);
                // Before the start, equal rewards are summed into one card: 50 and 70 of the same
                // currency show as 120. Card ids are shifted by 100 to keep them apart from
                // resource types, so card 7 gets key 107. keys remembers the order of first
                // appearance, which the map would lose by sorting.
                auto [slot, added] = merged.try_emplace(key, reward);
                if (added)
                    keys.push_back(key);
                else
                    slot->second.value += reward.value;
            }
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const ResGetData& reward = merged[keys[i]];
                if (LimitedActivityItem* card = Card(i))
                    card->ShowItem(reward.resType, NowStatus, reward.value, static_cast<int>(i) + 1,
                                   keys[i] > 100 ? reward.CardId : -1, LimitedActivityGetRewardType::Lock);
            }
            Show(btnEnter, false);
            Show(btnGetIt, false);
            break;
        }
        case LimitedActivityStatus::NoGetReward: {
            if (IsOpenGetReward) return;
            mgr->GetAllRewardList(RewardDicSave, typelistSave);
            // A saved list means a collection was interrupted, so the button must be offered even
            // if no rewards are reported now.
            if (typelistSave.empty() && PlayerPrefs::GetString(G::ACTIVITY_COLLECT_LIST, "").empty()) {
                // Nothing reached: the period counts as collected and the next one follows at once.
                PlayerPrefs::SetInt(RewardTimeKey(startTime), 1);
                GetNowStatus();
                // Redraws only if the status moved on, which keeps this function from calling
                // itself again for an unchanged status.
                if (NowStatus != LimitedActivityStatus::NoGetReward) UpdatePlane();
                return;
            }
            for (std::size_t i = 0; i < typelistSave.size(); ++i) {
                const ResGetData& reward = RewardDicSave[typelistSave[i]];
                if (LimitedActivityItem* card = Card(i))
                    card->ShowItem(reward.resType, NowStatus, reward.value, static_cast<int>(i) + 1,
                                   typelistSave[i] > 100 ? reward.CardId : -1,
                                   LimitedActivityGetRewardType::Lock);
            }
            Show(btnGetIt, true);
            Show(btnEnter, false);
            break;
        }
        case LimitedActivityStatus::Error:
            break;
    }
    // Held back until Start has finished its setup.
    if (started_) DrawStatus();
}

void LimitedActivityPanel::GetItBtnOnClick() {
    // Blocks a second click from starting another collection inside the first.
    if (IsOpenGetReward) return;
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    if (!mgr) return;
    if (NowStatus == LimitedActivityStatus::NoGetReward) {
        Collect();
        return;
    }
    mgr->ClearAllSaveDate();
    GetNowStatus();
    UpdatePlane();
    HidePanel();
}

void LimitedActivityPanel::Collect() {
    IsOpenGetReward = true;
    // A collection cut short resumes from its saved list; a new one saves its list first.
    std::string listText = PlayerPrefs::GetString(G::ACTIVITY_COLLECT_LIST, "");
    if (listText.empty()) {
        listText = GrantsText(Grants(RewardDicSave, typelistSave));
        // A lone ";" stands for a list without grants, because an empty text would read as no
        // collection under way. ParseGrants gets no entry from it.
        PlayerPrefs::SetString(G::ACTIVITY_COLLECT_LIST, listText.empty() ? ";" : listText);
        // A new list needs its count back at 0, as a leftover count would skip its first grants.
        PlayerPrefs::SetInt(G::ACTIVITY_COLLECT_NEXT, 0);
        if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
    }
    // New and resumed collections both work from the saved text, so they follow the same path.
    const std::vector<Grant> grants = ParseGrants(listText);
    WaitOpenChest = false;
    // Continues at the first grant not yet counted: with 5 grants and a count of 2, indexes 2, 3
    // and 4 remain. A count at or past the end goes straight to FinishCollection, and a negative
    // one is treated as 0.
    for (int next = std::max(0, PlayerPrefs::GetInt(G::ACTIVITY_COLLECT_NEXT, 0));
         next < static_cast<int>(grants.size()); ++next) {
        const Grant& grant = grants[static_cast<std::size_t>(next)];
        // Counted before the grant, so that the grant's own save carries it.
        PlayerPrefs::SetInt(G::ACTIVITY_COLLECT_NEXT, next + 1);
        if (ChestCtrl::ChestOfReward(static_cast<ResourcesType>(grant.type)) != ChestType::None)
            WaitOpenChest = true;
        GrantOne(grant);
    }
    FinishCollection();
}

void LimitedActivityPanel::FinishCollection() {
    LimitedActivityMgr* mgr = LimitedActivityMgr::Instance();
    // Its save goes alone: the period is still uncollected if the game stops here.
    MissionMgr::ClearMission(LimitedActivityMgr::kEventWorld);
    // Must come before startTime is replaced below, since the key is built from it. Otherwise the
    // flag would land on the next period.
    PlayerPrefs::SetInt(RewardTimeKey(startTime), 1);
    // A list left behind would be taken up by the next collection in place of that period's own
    // rewards.
    PlayerPrefs::DeleteKey(G::ACTIVITY_COLLECT_LIST);
    PlayerPrefs::DeleteKey(G::ACTIVITY_COLLECT_NEXT);
    // Only the first collection sets the next start directly, from TimeModeStart. Later ones keep
    // the old start, and GetNowStatus searches onward from it because the flag is now 1.
    if (PlayerPrefs::GetInt(G::ACTIVITY_SECOND, 0) == 0) {
        PlayerPrefs::SetInt(G::ACTIVITY_SECOND, 1);
        startTime = LimitedActivityMgr::TimeModeStart();
        endTime = LimitedActivityMgr::EndOf(startTime);
        const std::string text = LimitedActivityMgr::TimeText(startTime);
        PlayerPrefs::SetString(G::ACTIVITY_START_TIME, text);
        eng::Log::Info("下次开始时间：" + text);
    }
    PlayerPrefs::SetInt(G::ACTIVITY_FIRST, 0);
    // The flags above reach the device with the wipe of world 101, in one write.
    if (mgr) mgr->ClearAllSaveDate();
    GetNowStatus();
    // Cleared before the redraw, because UpdatePlane returns early in the NoGetReward state while
    // this is set.
    IsOpenGetReward = false;
    UpdatePlane();
    HidePanel();
    if (LeaderboardRewards* board = leaderboardRewards.get()) board->UpdateStatus();
}

// Besides choosing a line, each call during a run advances the guide hand's blink, so it should be
// called once per line shown.
std::string LimitedActivityPanel::NextTalkLine() {
    const LimitedActivityReward* row = LimitedActivityMgr::EventRow();
    static const std::vector<std::string> kNone;
    // The waiting lines are also the fallback when the list for the current status is empty.
    const std::vector<std::string>& waiting = row ? row->LimitedWaitTalkList : kNone;
    const std::vector<std::string>* list = &waiting;
    if (NowStatus == LimitedActivityStatus::Running) {
        if (IsGuide) {
            // The blink is measured in talk lines, not seconds: the hand is switched off at the
            // fifth line and on again after ten more. As lines are drawn only while the pop-up
            // shows, it stands still when that is closed.
            ++GuideIndex;
            if (NowGuidShow && GuideIndex >= 5) {
                NowGuidShow = false;
                GuideIndex = 0;
            } else if (!NowGuidShow && GuideIndex >= 10) {
                NowGuidShow = true;
                GuideIndex = 0;
            }
        }
        if (row && !row->LimitedRunningTalkList.empty()) list = &row->LimitedRunningTalkList;
    } else if (NowStatus == LimitedActivityStatus::NoGetReward) {
        if (row && !row->LimitedRewardTalkList.empty()) list = &row->LimitedRewardTalkList;
    }
    if (list->empty()) return kPlaceholderLine;
    // A single line has to repeat, and excluding the last one shown would leave nothing to pick
    // from.
    if (list->size() == 1) return list->front();
    const int count = static_cast<int>(list->size());
    int pick = 0;
    // talkIndex is not reset when the status switches to another list, so it may lie beyond a
    // shorter one. In that case, and for the first line, the whole list is open.
    if (talkIndex >= 0 && talkIndex < count) {
        // Any line but the last one shown.
        pick = eng::Random::Range(0, count - 1);
        if (pick >= talkIndex) ++pick;
    } else {
        pick = eng::Random::Range(0, count);
    }
    talkIndex = pick;
    return (*list)[static_cast<std::size_t>(pick)];
}
