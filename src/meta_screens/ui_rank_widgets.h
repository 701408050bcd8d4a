#pragma once
// The leaderboard's small widgets: the area header and the row of the ranked list (both rank widgets), the
// reward card of the reward page and its reward item.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"
#include "framework/config/leaderboard_cofing.h"

namespace eng {
class Image;
class Sprite;
class SpriteAtlas;
class Text;
}  // namespace eng

class Icons;
struct PlayerRankMsg;
class UIRankItem;

enum class UIRankType { RankTips = 0, RankItem = 1 };

class UIRankBase : public BaseBehavior {
public:
    virtual UIRankType GetUIType() const { return UIRankType::RankItem; }
};

// An area header: the rows of one score area follow it in the list, in rank order.
class UIRankTips : public UIRankBase {
public:
    eng::Ref<eng::Text> txtRankTips;
    eng::Ref<eng::Text> txtIntegral;
    // Shown for an area with an end rank.
    eng::Ref<eng::GameObject> require;
    RankArea config;
    std::vector<eng::Ref<UIRankItem>> lstItem;
    // Rows the area holds.
    int m_iShowCount = 0;
    // Rows ranked past it stay hidden (the configuration's showMaxRank, set by the screen).
    int showMaxRank = 0;

    UIRankType GetUIType() const override { return UIRankType::RankTips; }
    void UpdateValue(const RankArea& area);
    void ClearItems() { lstItem.clear(); }
    bool IsFullItem() const { return static_cast<int>(lstItem.size()) >= m_iShowCount; }
    // Moves the row from its former header to the end of this one, right after this one's rows in the list,
    // and numbers the header's rows anew.
    void AddRankItem(UIRankItem* item);
    void RemoveRankItem(UIRankItem* item);

private:
    void Renumber();
};

// One ranked entry: medal or rank, head, frame, name and score.
class UIRankItem : public UIRankBase {
public:
    eng::Ref<eng::Image> imgTag;
    eng::Ref<eng::Image> imgHeadBg;
    eng::Ref<eng::Image> imgHeadIcon;
    // The large rank of the first three, the small one of the others.
    eng::Ref<eng::Text> txtRank1;
    eng::Ref<eng::Text> txtRank2;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Text> txtIntegral;
    // The entry shown; owned by the screen, which keeps its entries for as long as its rows.
    PlayerRankMsg* msg = nullptr;
    eng::Ref<UIRankTips> rankTips;
    int m_iShowRank = 0;
    // The medals "no1" to "no3".
    std::shared_ptr<const eng::SpriteAtlas> atlas;

    UIRankType GetUIType() const override { return UIRankType::RankItem; }
    // The head icon, and the frame when given.
    void InitValue(const eng::Sprite* icon, const eng::Sprite* headBg);
    void UpdateValue(PlayerRankMsg* entry);
    void UpdateShowRank(int rank);
    // Leaves the former header for this one (staying when it is the same).
    void UpdateArea(UIRankTips* tips);
};

// One reward item of a card or of the reward window: the reward's icon and "x" and its amount.
class UIRankRewardItem : public BaseBehavior {
public:
    eng::Ref<Icons> icons;
    eng::Ref<eng::Text> txtItemCount;

    void SetValue(const ResGetData& reward);
};

// A reward card of the reward page: its ranks and the rewards of its row.
class UIRankRewards : public BaseBehavior {
public:
    eng::Ref<eng::Text> txtRankTips;
    // The first item; the others are copies of the item template beside it.
    eng::Ref<UIRankRewardItem> rewardItem;
    eng::Template rewardItemCopy;
    eng::Ref<eng::Text> txtNoRewardTips;
    std::vector<eng::Ref<UIRankRewardItem>> lstItems;

    void InitValue(const RankReward& row, const LeaderboardCofing& board);
    // "Rank 1", "Rank 2 - 3", "Rank 11 ⁓": the ranks from just below the previous row (id - 1) to this one.
    static std::string GetTips(const RankReward& row, const LeaderboardCofing& board);
};

// Rows or cards for the rewards: the first item, then copies; surplus items hidden.
void FillRewardItems(std::vector<eng::Ref<UIRankRewardItem>>& items, const eng::Ref<UIRankRewardItem>& first,
                     const eng::Template& copy, const std::vector<ResGetData>& rewards);
