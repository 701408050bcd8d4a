#pragma once
// The handbook's tab bar. For now it carries what its tab buttons need: the buttons, one page per tab, the
// selection and its listener.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "screens/table_buttom.h"

class HandBookCtrl : public BaseBehavior {
public:
    std::vector<eng::Ref<TableButtom_HandCtrl>> tableButtoms;
    std::vector<eng::Ref<eng::GameObject>> tabPages;
    std::function<void(int)> OnTabSelect;
    int index = -1;

    // Hands each button the bar and its position, then selects the first active button.
    void Start() override {
        for (std::size_t i = 0; i < tableButtoms.size(); ++i) {
            if (TableButtom_HandCtrl* button = tableButtoms[i].get()) {
                button->tabView = this;
                button->tabIndex = static_cast<int>(i);
            }
        }
        for (std::size_t i = 0; i < tableButtoms.size(); ++i) {
            TableButtom_HandCtrl* button = tableButtoms[i].get();
            if (button && button->gameObject()->activeInHierarchy()) {
                SelectTab(static_cast<int>(i));
                break;
            }
        }
    }

    // Each active button is selected when its index is the tab, and its page shows only then.
    void SelectTab(int tab) {
        for (std::size_t i = 0; i < tableButtoms.size(); ++i) {
            TableButtom_HandCtrl* button = tableButtoms[i].get();
            if (!button || !button->gameObject()->activeInHierarchy()) continue;
            const bool selected = static_cast<int>(i) == tab;
            button->Select(selected);
            if (i < tabPages.size())
                if (eng::GameObject* page = tabPages[i].get()) page->SetActive(selected);
        }
        index = tab;
        if (OnTabSelect) OnTabSelect(tab);
    }
};
