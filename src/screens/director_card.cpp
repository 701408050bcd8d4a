/*
 * Fills one group card from a configuration row and later refreshes its cells. InitCard sets the
 * icon and title, stretches the card to fit its grid, then creates the cells and gives each its
 * manager id. UpdateMsg takes no ids: it relies on the id a cell keeps in m_iIDTag, so InitCard
 * has to come first.
 */
#include "screens/director_card.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "framework/config/director_tables.h"
#include "framework/config/res_mgr.h"
#include "framework/ui_services/expand_grid_layout_group.h"
#include "screens/ui_manager_item.h"
#include "screens/widget_shows.h"

void DirectorCard::InitCard(const DirectorUIConfig& config) {
    if (m_bIsInit) {
        eng::Log::Error(kRepeatedInit);
        return;
    }
    if (eng::Image* icon = imgIcon.get()) {
        auto atlas = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, kIconAtlas, false);
        icon->SetSprite(atlas ? atlas->GetSprite(config.icon) : nullptr);
    }
    if (eng::Text* title = txtTitle.get()) title->SetText(config.title);
    const std::vector<int>& ids = config.lstDirector;
    if (ids.empty()) {
        screens::Show(itemPrefab, false);
        return;
    }
    // Set only after the empty check, so a card that got a row without managers can still be
    // filled by a later call.
    m_bIsInit = true;

    if (GameCore::ExpandGridLayoutGroup* grid = layoutGroup.get()) {
        // A layout without a column count counts as one column.
        const int columns = std::max(1, grid->constraintCount());
        // Rounds up to whole rows. The card's own height already holds the first row, so only the
        // others are added: 7 managers in 3 columns give (7 + 2) / 3 = 3 rows, and the card grows
        // by two cell heights plus two spacings.
        const int count = static_cast<int>(ids.size());
        const int rows = (count + columns - 1) / columns;
        if (auto* rect = eng::AsRect(transform())) {
            eng::Vector2 size = rect->sizeDelta();
            size.y += static_cast<float>(rows - 1) * (grid->cellSize().y + grid->spacing().y);
            rect->SetSizeDelta(size);
        }
    }

    m_lstItems.clear();
    screens::Show(itemPrefab, true);
    screens::Grow(m_lstItems, itemPrefab, itemTemplate, ids.size(), "ManagerItem");
    for (std::size_t i = 1; i < m_lstItems.size(); ++i)
        if (UIManagerItem* cell = m_lstItems[i].get()) cell->UpdateCardStatus(ids[i]);
    if (UIManagerItem* first = itemPrefab.get()) first->UpdateCardStatus(ids.front());
}

void DirectorCard::UpdateMsg() {
    for (const eng::Ref<UIManagerItem>& entry : m_lstItems)
        if (UIManagerItem* cell = entry.get()) cell->UpdateCardStatus(cell->m_iIDTag);
}
