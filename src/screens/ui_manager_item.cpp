/*
 * Fills a manager cell from DirectorMgr's current values and sends its taps to the detail pop-up.
 * UpdateCardStatus is the full refresh: it stores the id and draws the portrait through UpdateMsg,
 * works out badges and masks from the level, the cards held and the cards needed, and ends in
 * UpdateMaxLv. Nothing here subscribes to changes, so the cell keeps its last picture until
 * UpdateCardStatus runs again. A tap opens whichever id was stored last, so the cell has to be
 * filled first.
 */
#include "screens/ui_manager_item.h"

#include <algorithm>
#include <string>

#include "economy/director_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/config/director_tables.h"
#include "screens/director_panel.h"
#include "screens/director_portrait.h"
#include "screens/director_puw.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

}  // namespace

void UIManagerItem::Start() {
    eng::Ref<UIManagerItem> self(this);
    for (const eng::Ref<eng::Button>* button : {&btnCard, &btnUnlock, &btnUnlockBg})
        if (eng::Button* live = button->get())
            live->onClick.AddListener([self] {
                if (UIManagerItem* owner = self.get()) owner->ManagerBtnOnClick();
            });
}

void UIManagerItem::UpdateMsg(int curLv, int idTag) {
    m_iIDTag = idTag;
    screens::ShowPortrait(*this, idTag, curLv == 0);
}

void UIManagerItem::UpdateCardStatus(int idTag) {
    DirectorMgr* directors = DirectorMgr::Instance();
    if (!directors) return;
    const int level = directors->GetDiretorLevel(idTag);
    const int cards = directors->GetDiretorCardCount(idTag);
    const int need = directors->GetDirectorCardNeedCount(idTag);
    UpdateMsg(level, idTag);
    const DirectorData* data = m_cCardData;
    const bool hireable = data && directors->IsActiveDirector(*data);
    SetText(txtLv, "lv." + std::to_string(level));

    // Level 0 with 10/10 cards can be hired; the same cards at level 1 count for the upgrade badge
    // below instead.
    const bool canHire = level == 0 && cards >= need;
    Show(unlokcTips, canHire);
    Show(unlockTips_Red, canHire);

    SetText(txtProgress, std::to_string(cards) + "/" + std::to_string(need));
    // A need of 0 (nothing left to collect) is a full bar.
    const float fill = need > 0 ? static_cast<float>(cards) / static_cast<float>(need) : 1.0f;
    if (eng::Image* bar = imgProgress.get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    if (!hireable && data) SetText(txtNeedTips, directors->GetLockTips(*data));

    // One collected card is enough to lift this mask, even while the manager is not yet hireable.
    Show(cardMask, level == 0 && cards == 0 && !hireable);
    Show(unlockMask, level == 0 && hireable);

    // A manager not hired yet shows what hiring brings: the level-1 buff.
    const DirectorUpgradeData* row = data ? data->GetUpgradeData(std::max(level, 1)) : nullptr;
    SetText(txtCenterBuff, DirectorPUW::BuffText(row));
    if (eng::Image* icon = buffIcon.get())
        icon->SetSprite(row ? directors->GetBuffIconSprite(row->GetEffectIconName(0)) : nullptr);

    const int top = data ? data->GetMaxLv() : 0;
    // At level 3 of 5 with 12/10 cards the badge shows; at level 5 it stays off whatever the
    // cards, and the max mark replaces the progress bar.
    Show(upgradeTips, level > 0 && cards >= need && level < top);
    UpdateMaxLv(level >= top);
}

void UIManagerItem::UpdateMaxLv(bool max) {
    Show(progress, !max);
    Show(maxLv, max);
}

void UIManagerItem::ManagerBtnOnClick() {
    if (DirectorPanel* panel = DirectorPanel::Instance()) panel->OpenCardPanel(m_iIDTag);
}

void UIManagerItem::AutoBtnOnClick() {
    DirectorPUW::FlipMilkCarAuto();
}
