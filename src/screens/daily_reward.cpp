/*
 * Counts the days on which the player comes back and pays the rewards not yet collected. The event
 * runs Check, which advances the day and has FillTiles build the tiles and the two parallel lists
 * of offered rewards and their ids, then Show, which opens the panel if something is left. A
 * button starts CollectRoutine on copies of those lists. Progress lives in the player prefs: the
 * date of the last advance, the day reached, the day collected and a paid mark per reward id.
 */
#include "screens/daily_reward.h"

#include <optional>

#include "economy/main_mgr.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "screens/icons.h"
#include "screens/reward_pay.h"

namespace {

template <typename T>
T* Part(eng::Transform* tile, std::string_view path) {
    // Null both when the path does not exist and when the object there lacks the component; Init
    // checks each result.
    eng::Transform* found = tile->Find(path);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The stored date of the last day advance; none when missing or unreadable (another culture's text, garbage).
std::optional<eng::DateTime> StoredDate() {
    if (!eng::PlayerPrefs::HasKey(G::FIRST_LOGIN_TIME_NEW)) return std::nullopt;
    const std::string text = eng::PlayerPrefs::GetString(G::FIRST_LOGIN_TIME_NEW, "");
    std::optional<eng::DateTime> date = eng::DateTime::TryParse(text);
    if (!date && !text.empty())
        eng::Log::Format(eng::LogLevel::Warning,
                         "DailyReward: \"{}\" is no date; the day count starts afresh", text);
    return date;
}

void StampToday() {
    eng::PlayerPrefs::SetString(G::FIRST_LOGIN_TIME_NEW, eng::DateTime::Now().ToString());
}

const std::vector<GameDailyReward>* Rows() {
    const GameData* root = DataMgr::gd();
    if (!root || !root->gameSceneData) return nullptr;
    return &root->gameSceneData->OriginData.gameDailyRewards;
}

eng::GameObject* Root(const eng::Component* owner) {
    // The first child is the visible panel. It is switched instead of the owner, whose coroutine
    // must keep running.
    const eng::Transform* self = owner->transform();
    return self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
}

}  // namespace

// ---- a tile ----

void DailyRewardItem::Init(int day, ResourcesType type, int number, bool collected, bool collectable) {
    eng::Transform* tile = transform();
    Bg = Part<eng::Image>(tile, "Day1/Bg");
    DayText = Part<eng::Text>(tile, "Day1/DayText");
    NumberText = Part<eng::Text>(tile, "Day1/Number");
    if (eng::Transform* mask = tile->Find("GetMask")) GetMask = mask->gameObject();
    icons = GetComponentInChildren<Icons>(true);

    if (eng::GameObject* mask = GetMask.get()) mask->SetActive(collected);
    // The highlight is for a day that can be taken now: reached, but not collected.
    if (!collected && collectable)
        if (eng::Image* bg = Bg.get()) bg->SetSprite(rewardsprite);
    if (eng::Text* text = DayText.get()) text->SetText("Day " + std::to_string(day));
    if (eng::Text* text = NumberText.get()) text->SetText(number < 2 ? "" : std::to_string(number));
    if (Icons* switcher = icons.get()) switcher->ShowIcon(type);
}

// ---- the panel ----

void DailyReward::Awake() {
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        logic->AttachListener(GameEventKey::ShowDailyReward, this);
    // The two close buttons pay as well, at the single rate, so closing the panel does not forfeit
    // a reward.
    for (const eng::Ref<eng::Button>* once : {&NormalBtn, &CloseBtn1, &CloseBtn2})
        if (eng::Button* button = once->get()) button->onClick.AddListener([this] { Collect(1); });
    if (eng::Button* button = DoubleBtn.get())
        button->onClick.AddListener([this] {
            MainMgr* main = MainMgr::Instance();
            if (!main) return;
            // The ad can end after this panel is destroyed; the Ref then yields null and nothing
            // is collected.
            eng::Ref<DailyReward> self(this);
            main->PlayRewardAd(
                "每日奖励双倍",
                [self] {
                    if (DailyReward* panel = self.get()) panel->Collect(2);
                },
                true);
        });
}

void DailyReward::Start() {
    if (!StoredDate()) {
        StampToday();
        CanShow = false;
    }
}

void DailyReward::OnDestroy() {
    if (LogicNodeMgr::IsInitialized())
        LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowDailyReward, this);
}

bool DailyReward::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    if (key == GameEventKey::ShowDailyReward) CheckAndShow();
    return true;
}

void DailyReward::CheckAndShow() {
    Check();
    Show();
}

// Advances the day count by at most one and decides whether there is something to offer. Without a
// readable stored date it stamps today and offers nothing this time.
void DailyReward::Check() {
    CanShow = false;
    const std::optional<eng::DateTime> stored = StoredDate();
    if (!stored) {
        StampToday();
        IsInit = true;
        return;
    }
    // Compares calendar dates, not elapsed hours: from 23:50 to 00:10 the next day counts as 1. A
    // clock set back gives 0 or less and advances nothing.
    const int days = (eng::DateTime::Now().Date() - stored->Date()).Days();
    int reached = eng::PlayerPrefs::GetInt(G::DAILY_REWARD_DAY, 1);
    const int collected = eng::PlayerPrefs::GetInt(G::DAILY_NEED_REWARD_DAY, 0);
    if (reached < kLastCountedDay || collected < kLastCountedDay) {
        if (days >= 1) {
            // A longer absence still adds one day: with day 2 reached, coming back after five days
            // gives day 3.
            ++reached;
            eng::PlayerPrefs::SetInt(G::DAILY_REWARD_DAY, reached);
            StampToday();
        }
        const MainMgr* main = MainMgr::Instance();
        const bool tutorial = main && main->IsHasGuide();
        // A running tutorial only postpones the offer. The day was already counted above, so its
        // reward is still there at a later check.
        if (!tutorial && collected < reached) {
            CanShow = true;
            // With day 3 reached and day 1 collected, two rewards are waiting, those of days 2 and
            // 3.
            NowCanShowReward = reached - collected;
            AllCanGetRewardDay = reached;
            FillTiles(collected, reached);
        }
    }
    IsInit = true;
}

void DailyReward::FillTiles(int collected, int reached) {
    resGetDatas.clear();
    lstRewardId.clear();
    const std::vector<GameDailyReward>* rows = Rows();
    // Inactive tiles are included, so one hidden earlier for lack of a row can come back.
    const std::vector<DailyRewardItem*> tiles = GetComponentsInChildren<DailyRewardItem>(true);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!rows || i >= rows->size()) {
            // A tile without its day row has nothing to give.
            eng::Log::Format(eng::LogLevel::Error, "DailyReward: tile {} has no row in gameDailyRewards",
                             i + 1);
            tiles[i]->gameObject()->SetActive(false);
            continue;
        }
        const GameDailyReward& row = (*rows)[i];
        const int index = static_cast<int>(i);
        tiles[i]->gameObject()->SetActive(true);
        tiles[i]->Init(index + 1, row.rewards.resType, row.rewards.value, index < collected, index < reached);
        // Indexes start at 0, so with 1 collected and 3 reached the tiles 1 and 2 qualify, which
        // are days 2 and 3. A reward whose id is already marked as paid is left out.
        if (index >= collected && index < reached &&
            eng::PlayerPrefs::GetInt(m_strSaveTag + std::to_string(row.id), 0) != 1) {
            resGetDatas.push_back(row.rewards);
            lstRewardId.push_back(row.id);
        }
    }
    // Possible although collected is below reached, when the waiting rewards carry their paid
    // marks but the collected day was not yet written.
    if (resGetDatas.empty()) CanShow = false;
}

void DailyReward::Show() {
    MainMgr* main = MainMgr::Instance();
    if (!CanShow) {
        // With nothing to show the start-up step ends here; otherwise CollectRoutine sets the flag
        // after paying.
        if (main) main->IsOverAwake = true;
        return;
    }
    // One unpaid id is enough to open the panel, so the loop returns at the first.
    for (int id : lstRewardId) {
        if (eng::PlayerPrefs::GetInt(m_strSaveTag + std::to_string(id), 0) == 1) continue;
        if (main) main->CameraCtrl(false);
        if (eng::GameObject* root = Root(this)) root->SetActive(true);
        transform()->SetAsLastSibling();
        return;
    }
}

// ---- collecting ----

void DailyReward::Collect(int multiple) {
    // Only the shown panel pays, once at a time.
    const eng::GameObject* root = Root(this);
    if (m_bCollecting || !root || !root->activeSelf()) return;
    // Stays set until the routine has closed the panel, because the panel remains active, and its
    // buttons with it, while rewards are paid.
    m_bCollecting = true;
    // A copy: another ShowDailyReward while this runs refills the offered lists.
    StartCoroutine(CollectRoutine(resGetDatas, lstRewardId, AllCanGetRewardDay, multiple));
}

void DailyReward::Grant(const ResGetData& reward, int multiple) {
    const float amount = static_cast<float>(multiple) * static_cast<float>(reward.value);
    // PayCurrency reports whether it handled the type; what it does not pay goes to the chests,
    // with the same multiple. A value of 50 doubled gives 100 either way.
    if (!screens::PayCurrency(reward.resType, amount))
        screens::OpenRewardChests(reward.resType, multiple * reward.value, this);
}

// Takes its lists by value, so they live in the coroutine and outlast each suspension.
eng::Routine DailyReward::CollectRoutine(std::vector<ResGetData> rewards, std::vector<int> ids, int days,
                                         int multiple) {
    for (std::size_t i = 0; i < rewards.size() && i < ids.size(); ++i) {
        while (WaitOpenChest) co_await eng::NextFrame();
        const std::string key = m_strSaveTag + std::to_string(ids[i]);
        // Skips what was already paid. If the run stops between days 2 and 3, day 2 has its mark
        // and the next run pays day 3 alone.
        if (eng::PlayerPrefs::GetInt(key, 0) == 1) continue;
        Grant(rewards[i], multiple);
        eng::PlayerPrefs::SetInt(key, 1);
        // The reward and its mark reach the device together.
        if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
    }
    // The collected day moves up after the loop; written earlier, an interrupted run would lose
    // the rewards not yet paid.
    m_bIsClaim = true;
    // The days of the rewards walked; a day reached meanwhile stays to be collected.
    eng::PlayerPrefs::SetInt(G::DAILY_NEED_REWARD_DAY, days);
    if (eng::GameObject* root = Root(this)) root->SetActive(false);
    m_bCollecting = false;
    if (MainMgr* main = MainMgr::Instance()) {
        // Ends the start-up step and gives the camera back, undoing the lock from Show; the last
        // save covers the collected day.
        main->IsOverAwake = true;
        main->CameraCtrl(true);
        main->SaveNow();
    }
}
