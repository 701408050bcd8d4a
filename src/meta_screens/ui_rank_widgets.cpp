/*
 * Draws the ranked list's headers and rows and the reward cards. A header gets its area through
 * UpdateValue first, because AddRankItem numbers and hides rows by that area's start rank and row
 * count. Header and row refer to each other: AddRankItem has the row leave its former header
 * through UpdateArea, then lists and places it, and Renumber passes the new ranks down to the
 * rows. Reward cards take their title from two neighbouring rows of the board and fill their items
 * through FillRewardItems.
 */
#include "meta_screens/ui_rank_widgets.h"

#include <algorithm>
#include <climits>

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "framework/math_util_lite.h"
#include "meta_screens/leaderboard_panel.h"
#include "screens/icons.h"
#include "screens/widget_shows.h"

namespace {

constexpr int kMedals = 3;

}  // namespace

// ---- the area header ----

void UIRankTips::UpdateValue(const RankArea& area) {
    // Kept as a copy because Renumber needs the start rank later. Rows already listed are not
    // renumbered here; the next add or remove does that.
    config = area;
    screens::SetText(txtIntegral, MathUtilLite::FormatNum(area.startScore));
    screens::Show(require, area.endRank > 0);
    const std::string from = "Rank " + std::to_string(area.startRank);
    screens::SetText(txtRankTips,
                     area.endRank <= 0 ? from + " ⁓" : from + " - " + std::to_string(area.endRank));
    // An end above the start would give no rows, one below it a negative count: both hold none.
    m_iShowCount = area.endRank < 0 ? INT_MAX : std::max(0, area.endRank - area.startRank + 1);
}

void UIRankTips::AddRankItem(UIRankItem* item) {
    if (!item) return;
    // Has to come before the row is listed here: it takes the row out of its former header, which
    // closes the gap in its own ranks.
    item->UpdateArea(this);
    // A row added twice is listed once.
    const eng::Ref<UIRankItem> ref(item);
    if (std::find(lstItem.begin(), lstItem.end(), ref) == lstItem.end()) lstItem.push_back(ref);
    const auto at = std::find(lstItem.begin(), lstItem.end(), ref);
    // The row's place in the list is also the number of rows between it and the header, provided
    // those rows directly follow the header.
    const int before = static_cast<int>(at - lstItem.begin());
    eng::Transform* row = item->transform();
    // With the header at 5 and three rows before this one, a row coming from below goes to 9. One
    // coming from index 2 goes to 8, as the header has by then moved to 4.
    const int header = transform()->GetSiblingIndex();
    // Taking a row out from above the header moves the header up by one.
    const int target = row->GetSiblingIndex() < header ? header + before : header + before + 1;
    // Sibling indices compare only under one parent, so a row elsewhere is listed and numbered but
    // not moved.
    if (row->parent() == transform()->parent()) row->SetSiblingIndex(target);
    Renumber();
}

void UIRankTips::RemoveRankItem(UIRankItem* item) {
    const eng::Ref<UIRankItem> ref(item);
    lstItem.erase(std::remove(lstItem.begin(), lstItem.end(), ref), lstItem.end());
    Renumber();
}

// Ranks follow from list order alone: with a start rank of 4, the third row gets 6. A row past
// showMaxRank or past the area's count is hidden but stays listed, and an empty reference still
// uses up its rank.
void UIRankTips::Renumber() {
    for (std::size_t p = 0; p < lstItem.size(); ++p) {
        UIRankItem* row = lstItem[p].get();
        if (!row) continue;
        const int rank = config.startRank + static_cast<int>(p);
        row->UpdateShowRank(rank);
        row->gameObject()->SetActive(rank <= showMaxRank && static_cast<int>(p) < m_iShowCount);
    }
}

// ---- the row ----

void UIRankItem::InitValue(const eng::Sprite* icon, const eng::Sprite* headBg) {
    if (eng::Image* head = imgHeadIcon.get()) head->SetSprite(icon);
    // Without a frame sprite the present frame stays, whereas the head icon is replaced even by
    // null.
    if (eng::Image* frame = imgHeadBg.get(); frame && headBg) frame->SetSprite(headBg);
}

void UIRankItem::UpdateValue(PlayerRankMsg* entry) {
    msg = entry;
    // A null entry detaches the row but leaves the last name and score on it.
    if (!entry) return;
    screens::SetText(txtName, entry->name);
    screens::SetText(txtIntegral, MathUtilLite::FormatNum(entry->score));
}

void UIRankItem::UpdateShowRank(int rank) {
    m_iShowRank = rank;
    // Writes the rank back into the screen's own entry, so the entry changes along with the row.
    if (msg) msg->rank = rank;
    const bool medal = rank < kMedals + 1;
    screens::Show(imgTag, medal);
    screens::Show(txtRank1, medal);
    screens::Show(txtRank2, !medal);
    screens::SetText(txtRank1, std::to_string(rank));
    screens::SetText(txtRank2, std::to_string(rank));
    // Ranks 1 to 3 look up "no1" to "no3"; when the atlas lacks the name, the tag keeps its
    // present sprite.
    if (!medal || !atlas) return;
    if (const eng::Sprite* sprite = atlas->GetSprite("no" + std::to_string(rank)))
        if (eng::Image* tag = imgTag.get()) tag->SetSprite(sprite);
}

void UIRankItem::UpdateArea(UIRankTips* tips) {
    UIRankTips* former = rankTips.get();
    if (former == tips) return;
    // The former header must drop the row before the reference changes, or both headers would list
    // it. Null as the new header simply detaches the row.
    if (former) former->RemoveRankItem(this);
    rankTips = eng::Ref<UIRankTips>(tips);
}

// ---- rewards ----

void UIRankRewardItem::SetValue(const ResGetData& reward) {
    if (Icons* set = icons.get()) set->ShowIcon(reward.resType);
    screens::SetText(txtItemCount, "x" + MathUtilLite::FormatNum(reward.value));
}

void FillRewardItems(std::vector<eng::Ref<UIRankRewardItem>>& items, const eng::Ref<UIRankRewardItem>& first,
                     const eng::Template& copy, const std::vector<ResGetData>& rewards) {
    screens::Grow(items, first, copy, rewards.size(), "RewardItem");
    // Walks the items, not the rewards, so items left from a longer earlier list are switched off.
    for (std::size_t i = 0; i < items.size(); ++i) {
        UIRankRewardItem* item = items[i].get();
        if (!item) continue;
        const bool used = i < rewards.size();
        item->gameObject()->SetActive(used);
        if (used) item->SetValue(rewards[i]);
    }
}

// The range starts one past the previous row's rank: after a row of rank 1, a row of rank 3 reads
// "Rank 2 - 3" and a row of rank 2 just "Rank 2".
std::string UIRankRewards::GetTips(const RankReward& row, const LeaderboardCofing& board) {
    const RankReward* previous = board.GetRankRewardMsg(row.id - 1);
    if (!previous) return "Rank " + std::to_string(row.rank);
    const int from = previous->rank + 1;
    // Tested before the single-rank case, which a rank of 0 would also meet and then read "Rank
    // 0".
    if (row.rank <= 0) return "Rank " + std::to_string(from) + " ⁓";
    if (row.rank <= from) return "Rank " + std::to_string(row.rank);
    return "Rank " + std::to_string(from) + " - " + std::to_string(row.rank);
}

void UIRankRewards::InitValue(const RankReward& row, const LeaderboardCofing& board) {
    const std::string title = GetTips(row, board);
    screens::SetText(txtRankTips, title);
    FillRewardItems(lstItems, rewardItem, rewardItemCopy, row.rewards);
    screens::Show(txtNoRewardTips, row.rewards.empty());
    if (row.rewards.empty())
        screens::SetText(txtNoRewardTips,
                         "<Color=#AD7134>" + title + "</Color>\nThere is no reward for this rank");
}
