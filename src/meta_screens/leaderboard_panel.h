#pragma once
// The event's leaderboard screen: the player against simulated players, made once per save store with their
// names, heads and frames, whose scores follow their curves over the minutes the period has run. The
// player's score is the money earned while a leaderboard screen exists in the scene (the wallet tells it);
// opening the screen ranks every entry into the score areas. The reward page shows a card per reward row.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/routine/routine.h"
#include "framework/config/config_json.h"
#include "framework/config/leaderboard_cofing.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class CanvasGroup;
class ScrollRect;
class Sprite;
class SpriteAtlas;
class Text;
class Transform;
}  // namespace eng

class UIRankItem;
class UIRankRewards;
class UIRankTips;

// One entry of the list: a simulated player (its configuration id) or the player (kPlayerId).
struct PlayerRankMsg {
    int id = 0;
    std::string name;
    std::string icon;
    std::string frame;
    // The rank last shown.
    int rank = 0;
    float score = 0.0f;
};
ENG_JSON_DECLARE(PlayerRankMsg);

struct RankSaves {
    std::vector<PlayerRankMsg> ranks;
};
ENG_JSON_DECLARE(RankSaves);

class LeaderboardPanel : public SingletonMono<LeaderboardPanel> {
public:
    static constexpr int kPlayerId = 99999;
    static inline const std::string kConfigPath = "GameData/leaderboardCofing";
    static inline const std::string kAtlas = "LeaderboardIcon";
    static constexpr int headIconCount = 6;
    static constexpr int playerIconCount = 2;
    static constexpr int frameBgCount = 4;
    // Seconds of the loading mask before the list is ranked, and after it.
    static constexpr float kRankDelay = 2.0f;
    static constexpr float kShowDelay = 1.0f;

    std::optional<LeaderboardCofing> config;
    // The simulated players in configuration order, the player last. Rows point into it: it is filled
    // once, before the rows.
    std::vector<PlayerRankMsg> lstPlayerMsgs;
    PlayerRankMsg* mainPlayerMsg = nullptr;
    int m_iCacheMinutes = 0;
    std::shared_ptr<const eng::SpriteAtlas> spriteIcons;

    std::deque<eng::Ref<UIRankTips>> waitTips;
    std::deque<eng::Ref<UIRankItem>> waitItems;
    std::vector<eng::Ref<UIRankTips>> lstRankTips;
    std::vector<eng::Ref<UIRankItem>> lstRankItems;
    std::vector<eng::Ref<UIRankRewards>> lstRankRewards;
    // The player's bar under the list and on the reward page; the player's row in the list.
    eng::Ref<UIRankItem> mainItemBar;
    eng::Ref<UIRankItem> rewardItemBar;
    eng::Ref<UIRankItem> mainItem;

    eng::Ref<eng::Button> btnShow;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnGoRewards;
    eng::Ref<eng::Button> btnCloseReward;
    eng::Ref<eng::GameObject> rankObj;
    eng::Ref<eng::GameObject> rewardsObj;
    eng::Ref<eng::GameObject> loadingMask;
    eng::Ref<eng::Text> txtTitleTips;
    // Templates of a header, a row and a reward card, and where their copies go.
    eng::Template rankTips;
    eng::Template rankItem;
    eng::Template rewardCard;
    eng::Ref<eng::Transform> rewardParent;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::CanvasGroup> canvasGroup;

    // Listens from its first activation, so a screen that never woke cannot overwrite the stored score.
    void Awake() override;
    void Start() override;

    void InitValue();
    // The list's headers and rows from the configuration and the entries; the reward page's cards.
    void InitLeaderboard();
    void InitRewardboard();
    // The stored score plus the money, stored at once.
    void AddPlayerScore(float money);
    void ShowLeaderboard();
    void CloseLeaderboard();
    void ShowRewardPanel();
    void CloseRewardPanel();
    // Ranks the entries at the cached minutes into the areas.
    void UpdateRankMsg();
    // Into the first area that takes the row; a row that finds none keeps its former place.
    void UpdateItemRank(UIRankItem* row);
    // The player's bars show its stored score and its last rank.
    void UpdatePlayerBars();
    bool IsShow() const;
    bool IsLoading() const;

private:
    void LoadLeaderboardMsg();
    void CreateEntries();
    void SaveEntries() const;
    const eng::Sprite* Sprite(const std::string& name) const;
    eng::Routine Loading();
};
