#include "meta_screens/leaderboard_panel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "framework/config/config_json_read.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "meta_screens/limited_activity_mgr.h"
#include "meta_screens/ui_rank_widgets.h"
#include "screens/widget_shows.h"

ENG_JSON_DEFINE(PlayerRankMsg, id, name, icon, frame, rank, score)
ENG_JSON_DEFINE(RankSaves, ranks)

namespace {

constexpr const char* kLoading = "LeaderboardLoading";

// A stored list is used only when it reads and ends with the player, as every list this screen writes does.
std::optional<std::vector<PlayerRankMsg>> StoredEntries() {
    const std::string text = DataMgr::GetString(SaveTags::LeaderboardSaveTag);
    if (text.empty()) return std::nullopt;
    std::optional<RankSaves> read = eng::Json::Read<RankSaves>(text, SaveTags::LeaderboardSaveTag);
    if (!read || read->ranks.empty() || read->ranks.back().id != LeaderboardPanel::kPlayerId) {
        eng::Log::Error("LeaderboardPanel: \"" + SaveTags::LeaderboardSaveTag +
                        "\" holds no list that ends with the player; the players are made anew (" + text +
                        ")");
        return std::nullopt;
    }
    return std::move(read->ranks);
}

template <typename T>
void Bind(const eng::Ref<eng::Button>& ref, T* owner, void (T::*action)()) {
    eng::Button* button = ref.get();
    if (!button) return;
    const eng::Ref<T> self(owner);
    button->onClick.AddListener([self, action] {
        if (T* live = self.get()) (live->*action)();
    });
}

}  // namespace

void LeaderboardPanel::Awake() {
    MainMgr::MoneyEarned.Add(this, [this](float money) { AddPlayerScore(money); });
}

void LeaderboardPanel::Start() {
    InitValue();
}

void LeaderboardPanel::InitValue() {
    LoadLeaderboardMsg();
    if (!spriteIcons)
        spriteIcons = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, kAtlas, false);
    InitLeaderboard();
    InitRewardboard();
    Bind(btnShow, this, &LeaderboardPanel::ShowLeaderboard);
    Bind(btnClose, this, &LeaderboardPanel::CloseLeaderboard);
    Bind(btnGoRewards, this, &LeaderboardPanel::ShowRewardPanel);
    Bind(btnCloseReward, this, &LeaderboardPanel::CloseRewardPanel);
}

void LeaderboardPanel::LoadLeaderboardMsg() {
    config = DataMgr::ReadObject<LeaderboardCofing>(kConfigPath);
    lstPlayerMsgs.clear();
    mainPlayerMsg = nullptr;
    if (!config) {
        eng::Log::Error("排行榜数据加载失败！！");
        return;
    }
    config->Init();
    if (std::optional<std::vector<PlayerRankMsg>> stored = StoredEntries()) {
        lstPlayerMsgs = std::move(*stored);
    } else {
        CreateEntries();
        SaveEntries();
    }
    mainPlayerMsg = &lstPlayerMsgs.back();
    mainPlayerMsg->score = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
}

void LeaderboardPanel::CreateEntries() {
    // The players draw from a generator of their own, seeded by the save's first start: making them shifts
    // none of the stations' draws, so a seeded run plays alike with or without this screen.
    const std::string first = eng::PlayerPrefs::GetString(G::FIRST_LOGIN_TIME);
    std::int64_t packed = 0;
    std::from_chars(first.data(), first.data() + first.size(), packed);
    eng::Rng rng(static_cast<std::int32_t>(packed ^ (packed >> 32)));
    for (const PlayerMsg& row : config->playerMsgs) {
        PlayerRankMsg entry;
        entry.id = row.id;
        entry.name = rng.NextDouble() < 0.3 ? "Player " + std::to_string(rng.Next(1000, 900000))
                                            : MathUtilLite::GenerateSurname(rng);
        entry.icon = "head" + std::to_string(rng.Next(1, headIconCount + 1));
        entry.frame = "frame_" + std::to_string(rng.Next(1, frameBgCount + 1));
        lstPlayerMsgs.push_back(std::move(entry));
    }
    PlayerRankMsg player;
    player.id = kPlayerId;
    player.name = "Player " + std::to_string(rng.Next(30000, 100000));
    player.icon = "player" + std::to_string(rng.Next(1, playerIconCount + 1));
    player.frame = "frame_" + std::to_string(rng.Next(1, frameBgCount + 1));
    lstPlayerMsgs.push_back(std::move(player));
}

void LeaderboardPanel::SaveEntries() const {
    if (lstPlayerMsgs.empty()) return;
    DataMgr::SetString(SaveTags::LeaderboardSaveTag, eng::Json::Write(RankSaves{lstPlayerMsgs}));
}

const eng::Sprite* LeaderboardPanel::Sprite(const std::string& name) const {
    return spriteIcons ? spriteIcons->GetSprite(name) : nullptr;
}

void LeaderboardPanel::InitLeaderboard() {
    // Widgets of an earlier fill wait hidden for this one, belonging to nothing.
    for (eng::Ref<UIRankTips>& tips : lstRankTips)
        if (tips) {
            tips->gameObject()->SetActive(false);
            tips->ClearItems();
            waitTips.push_back(tips);
        }
    for (eng::Ref<UIRankItem>& row : lstRankItems)
        if (row) {
            row->gameObject()->SetActive(false);
            row->msg = nullptr;
            row->rankTips = {};
            waitItems.push_back(row);
        }
    lstRankTips.clear();
    lstRankItems.clear();
    mainItem = {};
    if (!config) return;
    eng::ScrollRect* scroll = scrollRect.get();
    eng::Transform* content = scroll && scroll->content() ? scroll->content() : nullptr;
    const auto take = [content](auto& pool, const eng::Template& copy, auto* none) {
        using Widget = std::remove_pointer_t<decltype(none)>;
        while (!pool.empty()) {
            eng::Ref<Widget> ref = pool.front();
            pool.pop_front();
            if (ref) return ref.get();
        }
        eng::GameObject* made = copy ? eng::Instantiate(copy, content) : nullptr;
        return made ? made->template GetComponent<Widget>() : static_cast<Widget*>(nullptr);
    };
    for (const RankArea& area : config->rankAreas) {
        UIRankTips* tips = take(waitTips, rankTips, static_cast<UIRankTips*>(nullptr));
        if (!tips) {
            eng::Log::Error("LeaderboardPanel: no area header template");
            break;
        }
        tips->gameObject()->SetActive(true);
        tips->showMaxRank = config->showMaxRank;
        tips->ClearItems();
        tips->UpdateValue(area);
        lstRankTips.emplace_back(tips);
    }
    for (PlayerRankMsg& entry : lstPlayerMsgs) {
        UIRankItem* row = take(waitItems, rankItem, static_cast<UIRankItem*>(nullptr));
        if (!row) {
            eng::Log::Error("LeaderboardPanel: no row template");
            break;
        }
        row->gameObject()->SetActive(true);
        row->atlas = spriteIcons;
        row->InitValue(Sprite(entry.icon), Sprite(entry.frame));
        row->UpdateValue(&entry);
        lstRankItems.emplace_back(row);
    }
    if (!lstRankItems.empty()) mainItem = lstRankItems.back();
    if (mainPlayerMsg)
        for (UIRankItem* bar : {mainItemBar.get(), rewardItemBar.get()})
            if (bar) {
                bar->atlas = spriteIcons;
                bar->InitValue(Sprite(mainPlayerMsg->icon), nullptr);
            }
    UpdatePlayerBars();
}

void LeaderboardPanel::InitRewardboard() {
    if (!config) return;
    eng::Transform* parent = rewardParent.get();
    while (lstRankRewards.size() < config->rankRewards.size()) {
        eng::GameObject* made = rewardCard && parent ? eng::Instantiate(rewardCard, parent) : nullptr;
        UIRankRewards* card = made ? made->GetComponent<UIRankRewards>() : nullptr;
        if (!card) {
            eng::Log::Error("LeaderboardPanel: no reward card template");
            break;
        }
        lstRankRewards.emplace_back(card);
    }
    for (std::size_t i = 0; i < lstRankRewards.size(); ++i) {
        UIRankRewards* card = lstRankRewards[i].get();
        if (!card) continue;
        const bool used = i < config->rankRewards.size();
        card->gameObject()->SetActive(used);
        if (used) card->InitValue(config->rankRewards[i], *config);
    }
    // The title names the last rank that is rewarded, which the second-to-last row holds; with fewer rows
    // there is none to name.
    const std::size_t rows = config->rankRewards.size();
    screens::Show(txtTitleTips, rows >= 2);
    if (rows >= 2)
        screens::SetText(
            txtTitleTips,
            "Place in the top " + std::to_string(config->rankRewards[rows - 2].rank) + " for a reward!");
}

void LeaderboardPanel::AddPlayerScore(float money) {
    // The stored score is the one that counts: the entry's copy may be older than the last reward's reset.
    const float score = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f) + money;
    eng::PlayerPrefs::SetFloat(SaveTags::LeaderboardPlayerTag, score);
    if (mainPlayerMsg) mainPlayerMsg->score = score;
}

void LeaderboardPanel::UpdatePlayerBars() {
    if (!mainPlayerMsg) return;
    for (UIRankItem* bar : {mainItemBar.get(), rewardItemBar.get()}) {
        if (!bar) continue;
        // The bars show the entry without owning its rank.
        PlayerRankMsg shown = *mainPlayerMsg;
        bar->UpdateValue(&shown);
        bar->UpdateShowRank(mainPlayerMsg->rank);
        bar->msg = nullptr;
    }
}

void LeaderboardPanel::ShowLeaderboard() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    PanelStatus::SetIsPopUpShow(true);
    if (mainPlayerMsg)
        mainPlayerMsg->score = eng::PlayerPrefs::GetFloat(SaveTags::LeaderboardPlayerTag, 0.0f);
    UpdatePlayerBars();
    m_iCacheMinutes = LimitedActivityMgr::GetLimitTime();
    StopCoroutine(kLoading);
    StartCoroutine(kLoading, Loading());
}

eng::Routine LeaderboardPanel::Loading() {
    screens::Show(rankObj, true);
    screens::Show(loadingMask, true);
    if (eng::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(0.0f);
    co_await eng::WaitSeconds(kRankDelay);
    UpdateRankMsg();
    co_await eng::WaitSeconds(kShowDelay);
    screens::Show(loadingMask, false);
    if (eng::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1.0f);
    UpdatePlayerBars();
    SaveEntries();
}

void LeaderboardPanel::CloseLeaderboard() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    PanelStatus::SetIsPopUpShow(false);
    StopCoroutine(kLoading);
    screens::Show(rankObj, false);
    screens::Show(rewardsObj, false);
    screens::Show(loadingMask, false);
}

void LeaderboardPanel::ShowRewardPanel() {
    screens::Show(rankObj, false);
    screens::Show(rewardsObj, true);
    UpdatePlayerBars();
}

void LeaderboardPanel::CloseRewardPanel() {
    screens::Show(rewardsObj, false);
    screens::Show(rankObj, true);
}

bool LeaderboardPanel::IsShow() const {
    return screens::Shows(rankObj) || screens::Shows(rewardsObj);
}

bool LeaderboardPanel::IsLoading() const {
    return screens::Shows(loadingMask);
}

void LeaderboardPanel::UpdateRankMsg() {
    if (!config) return;
    std::vector<UIRankItem*> ordered;
    for (std::size_t i = 0; i < lstPlayerMsgs.size() && i < lstRankItems.size(); ++i) {
        PlayerRankMsg& entry = lstPlayerMsgs[i];
        if (entry.id != kPlayerId)
            if (const PlayerMsg* curve = config->GetPlayerMsg(entry.id))
                entry.score = curve->GetCurScore(m_iCacheMinutes);
        UIRankItem* row = lstRankItems[i].get();
        if (!row) continue;
        row->UpdateValue(&entry);
        // Before the first row that does not score higher: a later entry (the player last) leads a tie.
        const auto at = std::find_if(ordered.begin(), ordered.end(), [&entry](const UIRankItem* other) {
            return other->msg->score <= entry.score;
        });
        ordered.insert(at, row);
    }
    for (eng::Ref<UIRankTips>& tips : lstRankTips)
        if (tips) tips->ClearItems();
    for (UIRankItem* row : ordered) UpdateItemRank(row);
}

void LeaderboardPanel::UpdateItemRank(UIRankItem* row) {
    if (!row || !row->msg) return;
    for (eng::Ref<UIRankTips>& ref : lstRankTips) {
        UIRankTips* tips = ref.get();
        if (tips && tips->config.startScore <= row->msg->score && !tips->IsFullItem()) {
            tips->AddRankItem(row);
            return;
        }
    }
}
