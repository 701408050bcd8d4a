/*
 * Numbers the tab buttons, waits for the end of the frame and makes the first selection; from then
 * on the buttons' clicks arrive at SelectTab, which updates buttons, pages, listener and
 * background in that order.
 */
#include "screens/table_view.h"

#include "economy/main_mgr.h"
#include "head_factory_screens/yindao.h"
#include "screens/table_buttom.h"

void TableView::Start() {
    StartCoroutine(StartRoutine());
}

eng::Routine TableView::StartRoutine() {
    for (std::size_t i = 0; i < tableButtoms.size(); ++i) {
        if (TableButtom* button = tableButtoms[i].get()) {
            button->tabView = this;
            button->tabIndex = static_cast<int>(i);
        }
    }
    // The wait leaves the rest of the frame for other objects to set OnTabSelect before the first
    // selection.
    co_await eng::WaitEndOfFrame();
    const MainMgr* main = MainMgr::Instance();
    // A scene without the tutorial has nothing to finish.
    yindao* tutorial = yindao::Instance();
    const bool tutorialRuns = tutorial && !tutorial->isFinishNewHand();
    SelectTab(main && main->worldID == 1 && tutorialRuns ? 1 : 0);
}

void TableView::SelectTab(int tab) {
    if (tab != index) {
        for (std::size_t i = 0; i < tableButtoms.size(); ++i)
            if (TableButtom* button = tableButtoms[i].get()) button->Select(static_cast<int>(i) == tab);
        for (std::size_t i = 0; i < tabPages.size(); ++i)
            if (eng::GameObject* page = tabPages[i].get()) page->SetActive(static_cast<int>(i) == tab);
        if (OnTabSelect) OnTabSelect(tab);
        // Stored after the listener has run, so inside OnTabSelect index still names the tab being
        // left.
        index = tab;
    }
    if (eng::Transform* bg = tableBg.get())
        bg->SetLocalScale(tab != 0 ? eng::Vector3(-1.0f, 1.0f, 1.0f) : eng::Vector3(1.0f, 1.0f, 1.0f));
}
