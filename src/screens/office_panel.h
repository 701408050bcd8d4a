#pragma once
// The office panel. For now it carries what the upgrade screen reads: the unlock cards, in configuration
// order, and the hook that builds them. The cards, the office rows and the badges come with the panel.

#include <vector>

#include "engine/core/ref.h"
#include "screens/table_view.h"
#include "screens/ui_unlock_item.h"

class OfficePanel : public TableView {
public:
    std::vector<eng::Ref<UIUnlockItem>> unlockItems;

    void Init() {}
};
