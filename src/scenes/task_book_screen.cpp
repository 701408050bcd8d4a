/*
 * Builds two pop-ups of the Head Factory, each a card with a corner close button, and the display
 * buttons that open them. The rows, the page turn and the double offer of the task book call into
 * the renwujiemian component on its root; the cells of the managers view pass their number to
 * jingliUISJ. Both builders register their root with the hub's router if it has one. parts.hub and
 * parts.world.canvas must be set before either is called.
 */
#include "scenes/task_book_screen.h"

#include <string>

#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/jingli_uisj.h"
#include "head_factory_screens/renwujiemian.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/head_factory_scene.h"
#include "scenes/managers_screen.h"
#include "scenes/ui_build.h"
#include "screens/director_puw.h"

namespace scenes {

namespace {

const eng::Color kRowColour(0.93f, 0.86f, 0.62f, 1.0f);

// A pop-up of that size with a close button in the card's corner.
guanbi* PopUpWithCard(const char* name, const HeadFactoryParts& parts, eng::Vector2 size,
                      eng::GameObject** card) {
    // This call fills in `*card`, so it has to come before the close button, which is placed on
    // the card.
    guanbi* popUp = HeadFactoryPopUp(name, parts, size, card);
    eng::Button* close =
        ButtonBox("BtnClose", (*card)->transform(), {size.x / 2.0f - 40.0f, size.y / 2.0f - 40.0f},
                  {64.0f, 64.0f}, "Img_ButtonClose", "X", 32);
    eng::BindClick(close, popUp, &guanbi::guanbi1);
    return popUp;
}

renwu* TaskRow(eng::Transform* parent, int index, float y, renwujiemian* book) {
    // `index` counts from 1 and must not pass 3, since it picks the handlers from the two tables
    // of three below.
    const std::string name = "Row" + std::to_string(index);
    eng::GameObject* go = Box(name.c_str(), parent, {0.0f, y}, {600.0f, 150.0f});
    Picture(go, "Img_ShopTile", kRowColour);
    auto* row = go->AddComponent<renwu>();
    eng::Transform* t = go->transform();
    row->renwu1 =
        Ink(Label("renwu1", t, {-60.0f, 40.0f}, {460.0f, 44.0f}, "", 24, eng::TextAnchor::MiddleLeft));
    row->jindu = BarSlider("jindu", t, {-90.0f, -10.0f}, {380.0f, 26.0f});
    row->jindu01 = Ink(Label("jindu01", t, {-150.0f, -45.0f}, {160.0f, 36.0f}, "0", 22));
    Ink(Label("Slash", t, {-80.0f, -45.0f}, {20.0f, 36.0f}, "/", 22));
    row->jindu02 = Ink(Label("jindu02", t, {-20.0f, -45.0f}, {120.0f, 36.0f}, "", 22));
    row->qian = Bold(Ink(Label("qian", t, {200.0f, 40.0f}, {160.0f, 40.0f}, "", 26)));
    // The claim lies under the go button: it can be reached only once the task is done.
    eng::Button* claim =
        ButtonBox("wancheng", t, {200.0f, -20.0f}, {170.0f, 70.0f}, "Img_ButtonGreen", "Claim", 28);
    row->wancheng = claim->gameObject();
    // Both buttons have the same place and size. This one is added later, so it is drawn on top
    // and takes the tap while it is active.
    eng::Button* go2 = ButtonBox("GO", t, {200.0f, -20.0f}, {170.0f, 70.0f}, "Img_ButtonBlue", "Go", 28);
    row->GO = go2->gameObject();
    // Each row has its own claim and jump method, picked by index - 1: row 2 gets wancheng2 and
    // tiaozhuan2. Raising kRows means extending both tables as well.
    void (renwujiemian::*claims[])() = {&renwujiemian::wancheng1, &renwujiemian::wancheng2,
                                        &renwujiemian::wancheng3};
    void (renwujiemian::*jumps[])() = {&renwujiemian::tiaozhuan1, &renwujiemian::tiaozhuan2,
                                       &renwujiemian::tiaozhuan3};
    eng::BindClick(claim, book, claims[index - 1]);
    eng::BindClick(go2, book, jumps[index - 1]);
    return row;
}

}  // namespace

void BuildTaskBook(HeadFactoryParts& parts) {
    eng::Transform* canvas = parts.world.canvas->transform();
    eng::GameObject* card = nullptr;
    guanbi* popUp = PopUpWithCard("TaskBook", parts, {660.0f, 900.0f}, &card);
    eng::GameObject* root = popUp->gameObject();
    auto* book = root->AddComponent<renwujiemian>();
    book->sj = parts.hub;
    shuju* hub = parts.hub.get();
    // Without a router the book is still built, but sx, cr and cc stay unset and nobody is told of
    // its root.
    if (shexian* router = hub->shexian.get()) {
        book->sx = router;
        book->cr = router->cr;
        book->cc = router->came;
        router->renwu = root;
    }
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 400.0f}, {560.0f, 60.0f}, "Task book", 40)));

    eng::GameObject* pages = Box("UI1", c, {0.0f, 60.0f}, {640.0f, 560.0f});
    book->UI1 = pages;
    // Row numbers start at 1, array slots at 0. The heights come out as 170, 0 and -170, so the
    // 150 high rows leave gaps of 20 inside the 560 high page.
    for (int i = 1; i <= renwujiemian::kRows; ++i)
        book->renwu[static_cast<std::size_t>(i - 1)] =
            TaskRow(pages->transform(), i, 350.0f - 170.0f * static_cast<float>(i) - 10.0f, book);

    eng::GameObject* bottom = Box("UI2", c, {0.0f, -320.0f}, {640.0f, 220.0f});
    // Field names differ by case alone: UI1 and UI2 are the upper and lower areas, ui1 and ui2 the
    // two states of the lower one.
    book->UI2 = bottom;
    eng::GameObject* pending = Box("ui2", bottom->transform(), {}, {600.0f, 200.0f});
    book->ui2 = pending;
    Ink(Label("Hint", pending->transform(), {}, {600.0f, 60.0f}, "Claim all three tasks to turn the page",
              24));
    // Lies exactly over the hint and starts hidden; the two are meant as alternatives, not to be
    // shown together.
    eng::GameObject* complete = Hidden(Box("ui1", bottom->transform(), {}, {600.0f, 200.0f}));
    book->ui1 = complete;
    eng::Button* turn = ButtonBox("BtnDiamonds", complete->transform(), {-150.0f, 0.0f}, {250.0f, 90.0f},
                                  "Img_ButtonGreen", "10 diamonds", 28);
    eng::BindClick(turn, book, &renwujiemian::zuanshi);
    eng::Button* twice = ButtonBox("BtnDouble", complete->transform(), {150.0f, 0.0f}, {250.0f, 90.0f},
                                   "Img_ButtonBlue", "", 0);
    RewardButtonVariants(twice, popUp, "20 diamonds");
    // The double offer: both tens, then the turn.
    eng::Ref<renwujiemian> self(book);
    twice->onClick.AddListener([self] {
        MainMgr* main = MainMgr::Instance();
        if (!main || !self) return;
        main->PlayRewardAd(
            "任务双倍",
            [self] {
                // The reward may come well after the tap, so the book is looked up again here. The
                // order matters: the turn comes with zuanshi, after the extra ten of zuanshi2.
                if (renwujiemian* b = self.get()) {
                    b->zuanshi2();
                    b->zuanshi();
                }
            },
            true);
    });
    // Centred on the same point as the rows' page, whose place it takes.
    book->manji =
        Hidden(Bold(Ink(Label("manji", c, {0.0f, 60.0f}, {600.0f, 80.0f}, "Every task is done!", 36)))
                   ->gameObject());

    eng::Button* open = ButtonBox("BtnTaskBook", canvas, {-290.0f, -210.0f}, {150.0f, 90.0f},
                                  "Img_ButtonBlue", "Task book", 28);
    eng::Ref<guanbi> shown(popUp);
    open->onClick.AddListener([shown] {
        if (guanbi* p = shown.get()) p->ShowPlaneBig();
    });
    UnderUpgradeScreen(open, canvas);
    // A child of the open button, so the mark can be seen while the book itself is closed.
    eng::GameObject* badge = Hidden(Box("renwuwc", open->transform(), {60.0f, 45.0f}, {36.0f, 36.0f}));
    Picture(badge, "Img_Badge");
    book->renwuwc = badge;
    book->dingdanDK = nullptr;
}

void BuildHeadFactoryManagersView(HeadFactoryParts& parts) {
    eng::Transform* canvas = parts.world.canvas->transform();
    eng::GameObject* card = nullptr;
    guanbi* popUp = PopUpWithCard("HeadFactoryManagers", parts, {660.0f, 900.0f}, &card);
    eng::GameObject* root = popUp->gameObject();
    auto* view = root->AddComponent<jingliUISJ>();
    // Replaces the whole list, which makes this root entry 0.
    if (shexian* router = parts.hub->shexian.get()) router->shezhi = {root};
    eng::Transform* c = card->transform();
    Bold(Ink(Label("Title", c, {0.0f, 400.0f}, {560.0f, 60.0f}, "Area managers", 40)));
    eng::GameObject* list = Box("List", c, {0.0f, -20.0f}, {620.0f, 760.0f});
    view->scrollContentTrans = list->transform();
    // One detail pop-up shared by the thirteen managers (it shows the one opened).
    DirectorPUW* detail = BuildDirectorPUW(root->transform());
    detail->gameObject()->SetActive(false);
    // Bound once, outside the loop: the managers share this pop-up, and binding it per manager
    // would run shengji thirteen times for one tap.
    if (eng::Button* upgrade = detail->btnUpgrade.get()) eng::BindClick(upgrade, view, &jingliUISJ::shengji);
    for (int i = 1; i <= jingliUISJ::kManagers; ++i) {
        const int column = (i - 1) % 3;
        const int line = (i - 1) / 3;
        const std::string name = "Manager" + std::to_string(i);
        eng::Button* cell = ButtonBox(
            name.c_str(), list->transform(),
            {-200.0f + 200.0f * static_cast<float>(column), 320.0f - 150.0f * static_cast<float>(line)},
            {180.0f, 130.0f}, "Img_ButtonBlue", ("Manager " + std::to_string(i)).c_str(), 28);
        eng::Ref<jingliUISJ> self(view);
        // The number is captured by value, so each cell keeps its own after the loop has moved on.
        cell->onClick.AddListener([self, i] {
            if (jingliUISJ* v = self.get()) v->OpenCardPanel(i);
        });
        // Unlike the task rows, these arrays are indexed by the manager's number itself. Slot 0
        // isn't filled, and the arrays need kManagers + 1 entries.
        view->jingli[static_cast<std::size_t>(i)] = detail;
        view->jingli2[static_cast<std::size_t>(i)] = detail;
    }
    eng::Button* open =
        ButtonBox("BtnStaff", canvas, {-290.0f, -330.0f}, {150.0f, 90.0f}, "Img_ButtonBlue", "Staff", 30);
    eng::Ref<shexian> router(parts.hub->shexian);
    // This button goes through the router rather than straight to the pop-up, and does nothing
    // when there is no router.
    open->onClick.AddListener([router] {
        if (shexian* r = router.get()) r->jingli();
    });
    UnderUpgradeScreen(open, canvas);
}

}  // namespace scenes
