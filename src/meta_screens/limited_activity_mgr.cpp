/*
 * Keeps the event's running money total and derives from it which milestones are reached. Init
 * copies the milestones from the configuration, restores the stored states and lets Walk correct
 * them against the total; Ready runs it when needed. From then on each MoneyEarned call adds to
 * the total, stores it, walks the ladder again and refreshes the HUD. IdList gives the ladder's
 * order, while RewardDic and RewardNeedSumOfMoney hold state and threshold by id, so the three
 * must stay in step. The remaining functions read, write and compute the period's start and end
 * times.
 */
#include "meta_screens/limited_activity_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "engine/core/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "framework/logic/time_stamp.h"
#include "framework/save/data_mgr.h"
#include "meta_screens/event_figures.h"
#include "meta_screens/limited_activity_panel.h"
#include "meta_screens/limited_activity_scence_ui.h"

namespace {

using eng::PlayerPrefs;

// Writes "id:state" pairs joined by "|", in ladder order, which is the form Init reads back: ids 1
// and 2 with states 2 and 0 give "1:2|2:0". An id without an entry is written as state 0.
std::string StatesText(const std::vector<int>& ids, const std::map<int, ResGetDataToReward>& rewards) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += "|";
        auto it = rewards.find(id);
        const int state = it == rewards.end() ? 0 : static_cast<int>(it->second.getRewardType);
        text += std::to_string(id) + ":" + std::to_string(state);
    }
    return text;
}

// %n reports how many characters were consumed, and the whole text must be used up: "12" gives 12,
// while "12x" consumes 2 of 3 characters and gives none.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%d%n", &value, &used) != 1 || used != static_cast<int>(text.size()))
        return std::nullopt;
    return value;
}

}  // namespace

void LimitedActivityMgr::Awake() {
    eng::KeepAcrossLoads(gameObject());
    // This handler captures the raw pointer, so OnDestroy has to remove it. The figure below holds
    // a Ref instead and falls back to 0 once the manager is gone.
    MainMgr::MoneyEarned.Add(this, [this](float money) { UpdateSumOfMoney(money); });
    FigureBoard::Current().Add(event_figures::kEvent, this, [self = eng::Ref<LimitedActivityMgr>(this)] {
        return FigureValue(double{self ? self->SumOfMoney : 0.0f});
    });
}

void LimitedActivityMgr::OnDestroy() {
    MainMgr::MoneyEarned.RemoveOwner(this);
}

LimitedActivityMgr* LimitedActivityMgr::Ready() {
    // Asked before Instance(), which may create the manager. A manager whose Init failed is
    // initialised again on each call, so the event can still open once the event row is available.
    const bool existed = IsInitialized();
    LimitedActivityMgr* mgr = Instance();
    if (mgr && (!existed || !mgr->IsInit)) mgr->Init();
    return mgr;
}

const LimitedActivityReward* LimitedActivityMgr::EventRow() {
    const GameData* root = DataMgr::gd();
    if (!root) return nullptr;
    return root->LimitedActivityRewardDic.Find(kEventWorld);
}

const ActivityTime* LimitedActivityMgr::TimeConfig() {
    const GameData* root = DataMgr::gd();
    return root ? &root->activityTimeConfig : nullptr;
}

void LimitedActivityMgr::Init() {
    IdList.clear();
    RewardDic.clear();
    RewardNeedSumOfMoney.clear();
    milestones_.clear();
    NowRewardId = 0;
    IsInit = false;
    // With 0.0f as the first argument, std::max turns a stored NaN into 0 as well as a negative
    // total.
    SumOfMoney = std::max(0.0f, PlayerPrefs::GetFloat(G::ACTIVITY_SUM_OF_MONEY, 0.0f));
    const LimitedActivityReward* row = EventRow();
    if (!row || row->lARewardDatas.empty()) {
        eng::Log::Error(
            "LimitedActivityMgr: no event row of world 101 with milestones; the event stays closed");
        return;
    }
    // A copy, so the card replaced below changes this manager's ladder and not the shared
    // configuration. The replacement must precede the filling of RewardDic, which copies the
    // rewards, and the storing of ACTIVITY_CARD.
    milestones_ = row->lARewardDatas;
    if (PlayerPrefs::GetInt(G::ACTIVITY_FIRST, 1) == 0) {
        if (row->directorCards.empty())
            eng::Log::Error(
                "LimitedActivityMgr: the event row has no manager cards; the last milestone keeps its own");
        else
            milestones_.back().rewards.CardId = row->directorCards[static_cast<std::size_t>(
                eng::Random::Range(0, static_cast<int>(row->directorCards.size())))];
    }
    const std::string states = PlayerPrefs::GetString(G::ACTIVITY_REWARD_STATUS, "");
    if (!states.empty()) {
        std::size_t from = 0;
        // For "1:2|2:0" the first bar is at 3 and from becomes 4; the second search finds no bar,
        // so the piece ends at 7 and from becomes 8, which ends the loop. Malformed pieces are
        // skipped and the others still count.
        while (from <= states.size()) {
            std::size_t bar = states.find('|', from);
            if (bar == std::string::npos) bar = states.size();
            const std::string piece = states.substr(from, bar - from);
            from = bar + 1;
            const std::size_t colon = piece.find(':');
            if (colon == std::string::npos) continue;
            const std::optional<int> id = Number(piece.substr(0, colon));
            const std::optional<int> state = Number(piece.substr(colon + 1));
            // The number is cast to the state enum below, so values outside 0 to 2 are dropped
            // here.
            if (!id || !state || *state < 0 || *state > 2) continue;
            auto found = std::find_if(milestones_.begin(), milestones_.end(),
                                      [&](const LARewardData& m) { return m.id == *id; });
            // Ids the configuration no longer has are dropped, and of a repeated id the first
            // piece wins. This ensures that each id in IdList has a milestone and a threshold.
            if (found == milestones_.end() || RewardDic.count(*id)) continue;
            IdList.push_back(*id);
            RewardDic[*id] = {found->rewards, static_cast<LimitedActivityGetRewardType>(*state)};
        }
    }
    if (IdList.empty())
        for (const LARewardData& m : milestones_) {
            IdList.push_back(m.id);
            RewardDic[m.id] = {m.rewards, LimitedActivityGetRewardType::Lock};
        }
    // Thresholds come from the configuration and not from the stored text, so GetNowIndex below
    // judges the restored states by the current values.
    for (const LARewardData& m : milestones_) RewardNeedSumOfMoney[m.id] = m.SumOfMoney;
    PlayerPrefs::SetInt(G::ACTIVITY_CARD, milestones_.back().rewards.CardId);
    IsInit = true;
    GetNowIndex();
}

// Marks reached milestones Get and the first unreached one Current, returns the latter's index and
// leaves later entries untouched, so thresholds must rise along IdList. With thresholds 100, 500
// and 1000, a total of 600 gives Get, Get, Current and index 2.
void LimitedActivityMgr::Walk(int& index) {
    index = 0;
    for (std::size_t i = 0; i < IdList.size(); ++i) {
        const int id = IdList[i];
        ResGetDataToReward& entry = RewardDic[id];
        if (SumOfMoney >= RewardNeedSumOfMoney[id]) {
            entry.getRewardType = LimitedActivityGetRewardType::Get;
            // With the whole ladder reached the index stays on the last milestone: a total of 1200
            // in the example also gives 2, but with its state Get.
            if (i + 1 == IdList.size()) {
                index = static_cast<int>(i);
                return;
            }
            continue;
        }
        entry.getRewardType = LimitedActivityGetRewardType::Current;
        index = static_cast<int>(i);
        return;
    }
}

void LimitedActivityMgr::GetNowIndex() {
    Walk(NowRewardId);
}

void LimitedActivityMgr::UpdateSumOfMoney(float money) {
    MainMgr* main = MainMgr::Instance();
    // Money from other worlds does not count. A NaN would make the std::max below return 0 and
    // wipe the total.
    if (!main || main->worldID != kEventWorld || std::isnan(money)) return;
    SumOfMoney = std::max(0.0f, SumOfMoney + money);
    PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, SumOfMoney);
    UpdateNowSumOfMoneyRewardShow();
}

void LimitedActivityMgr::UpdateNowSumOfMoneyRewardShow() {
    int index = 0;
    Walk(index);
    // States are stored just when the index moves. Reaching the last milestone keeps the index,
    // but nothing is lost, because Init walks the ladder again from the stored total.
    if (index != NowRewardId) {
        eng::Log::Info("LimitedActivityMgr: milestone index " + std::to_string(index));
        NowRewardId = index;
        SaveRewardStr();
    }
    if (LimitedActivityScenceUI* hud = SUI.get()) hud->UpdateUI();
}

void LimitedActivityMgr::SaveRewardStr() {
    PlayerPrefs::SetString(G::ACTIVITY_REWARD_STATUS, StatesText(IdList, RewardDic));
}

void LimitedActivityMgr::ClearAllSaveDate() {
    NowRewardId = 0;
    SumOfMoney = 0.0f;
    PlayerPrefs::SetFloat(G::ACTIVITY_SUM_OF_MONEY, 0.0f);
    PlayerPrefs::SetString(G::ACTIVITY_REWARD_STATUS, "");
    // The task list's count is a plain preference the world wipe does not reach.
    PlayerPrefs::DeleteKey(G::LA_TASK_NUMBER);
    // Rebuilds the ladder from milestones_ with each entry locked; the thresholds stay valid
    // because the milestones are the same. The first entry becomes Current at the next Walk.
    IdList.clear();
    RewardDic.clear();
    for (const LARewardData& m : milestones_) {
        IdList.push_back(m.id);
        RewardDic[m.id] = {m.rewards, LimitedActivityGetRewardType::Lock};
    }
    // The wipe's save carries every change above in one write; the missions' own save follows.
    if (MainMgr* main = MainMgr::Instance()) main->ClearSceneSave(kEventWorld);
    MissionMgr::ClearMission(kEventWorld);
}

void LimitedActivityMgr::GetAllRewardList(std::map<int, ResGetData>& rewards, std::vector<int>& keys) const {
    rewards.clear();
    keys.clear();
    for (int id : IdList) {
        auto it = RewardDic.find(id);
        if (it == RewardDic.end() || it->second.getRewardType != LimitedActivityGetRewardType::Get) continue;
        const ResGetData& reward = it->second.reward;
        const bool card =
            reward.resType == ResourcesType::RareCard || reward.resType == ResourcesType::EpicCard;
        // The offset keeps card 3 (key 103) apart from the resource type numbered 3. Rewards
        // sharing a key add up their values, and the other fields stay those of the first one.
        const int key = card ? reward.CardId + 100 : static_cast<int>(reward.resType);
        auto [slot, added] = rewards.try_emplace(key, reward);
        if (added)
            keys.push_back(key);
        else
            slot->second.value += reward.value;
    }
}

int LimitedActivityMgr::GetLimitTime() {
    const std::optional<eng::DateTime> start = StoredStart();
    if (!start) return 0;
    const std::int64_t now = Seconds(Now());
    const std::int64_t from = Seconds(*start);
    if (now < from) return 0;
    // Time after the period's end is not counted. The division rounds up, so 60 seconds give 1
    // minute and 61 give 2.
    const std::int64_t to = std::min(now, Seconds(EndOf(*start)));
    return static_cast<int>((to - from + 59) / 60);
}

bool LimitedActivityMgr::IsActivate(int mapId) const {
    const LimitedActivityPanel* panel = limitedActivityPanel.get();
    return panel && panel->IsShowAcitvity() && mapId == kEventWorld;
}

// Compares with the card that Init stored from the last milestone.
bool LimitedActivityMgr::IsDirectors(int cardId) const {
    return cardId == PlayerPrefs::GetInt(G::ACTIVITY_CARD, 0);
}

// ---- period times ----

eng::DateTime LimitedActivityMgr::Now() {
    return eng::Clock::NowLocal();
}

std::int64_t LimitedActivityMgr::Seconds(const eng::DateTime& time) {
    return TimeStamp::GetTimeStamp(time);
}

std::string LimitedActivityMgr::TimeText(const eng::DateTime& time) {
    return time.ToString(kTimeFormat);
}

std::optional<eng::DateTime> LimitedActivityMgr::ParseTime(const std::string& text) {
    if (std::optional<eng::DateTime> exact = eng::DateTime::TryParseExact(text, kTimeFormat)) return exact;
    // The developer panel writes the culture's text.
    return eng::DateTime::TryParse(text);
}

std::optional<eng::DateTime> LimitedActivityMgr::StoredStart() {
    const std::string text = PlayerPrefs::GetString(G::ACTIVITY_START_TIME, "");
    if (text.empty()) return std::nullopt;
    std::optional<eng::DateTime> start = ParseTime(text);
    if (!start)
        eng::Log::Error("LimitedActivityMgr: the stored event start \"" + text + "\" is not a date-time");
    return start;
}

// Builds the start from today's midnight: with day 1 and time "18:30", a call on 5 March at 20:00
// gives 6 March 18:30. With day 0 the result can already lie in the past.
eng::DateTime LimitedActivityMgr::TimeModeStart() {
    const ActivityTime* config = TimeConfig();
    int hours = 0;
    int minutes = 0;
    const std::string clock = config ? config->time : std::string();
    int used = 0;
    // %n does not add to the returned count, hence 2. The length check refuses trailing text such
    // as "18:30:00".
    if (std::sscanf(clock.c_str(), "%d:%d%n", &hours, &minutes, &used) != 2 ||
        used != static_cast<int>(clock.size()) || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        eng::Log::Error("LimitedActivityMgr: the event's clock time \"" + clock +
                        "\" is unreadable; 00:00 is used");
        // sscanf may have filled one or both values already, as "25:10" does, so they are cleared
        // again.
        hours = 0;
        minutes = 0;
    }
    const eng::DateTime day = Now().Date().AddDays(config ? config->day : 0);
    return day.AddHours(hours).AddMinutes(minutes);
}

// The runtime is in hours. Without a configuration the end equals the start, and GetLimitTime then
// gives 0.
eng::DateTime LimitedActivityMgr::EndOf(const eng::DateTime& start) {
    const ActivityTime* config = TimeConfig();
    return start.AddHours(config ? config->runtime : 0);
}
