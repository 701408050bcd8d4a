#pragma once
// A row of tab buttons over a stack of pages: selecting a tab highlights its button, shows its page, hides
// the others and tells the listener. The office panel derives from it.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/base_behavior.h"

class TableButtom;

class TableView : public BaseBehavior {
public:
    // The tab bar's background, mirrored for every tab but the first.
    eng::Ref<eng::Transform> tableBg;
    std::vector<eng::Ref<TableButtom>> tableButtoms;
    // One per button, in the same order.
    std::vector<eng::Ref<eng::GameObject>> tabPages;
    std::function<void(int)> OnTabSelect;
    // The selected tab; -1 until the first selection, which therefore always applies.
    int index = -1;

    // Hands every button its view and index, then at the end of the frame selects tab 1 in the Head Factory
    // while its first tutorial runs, tab 0 otherwise.
    void Start() override;
    // Selecting the tab already selected only re-mirrors the background.
    virtual void SelectTab(int tab);

private:
    eng::Routine StartRoutine();
};
