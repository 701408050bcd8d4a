/*
 * Ties tab buttons to the view that owns them. A click only passes the button's index on to the
 * view's SelectTab; nothing on the button changes until its Select is called. The view therefore
 * has to set tabView and tabIndex before a click can do anything.
 */
#include "screens/table_buttom.h"

#include "economy/main_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta_screens/hand_book_ctrl.h"
#include "screens/table_view.h"

void TableButtom::TakeImages() {
    if (m_bImagesTaken) return;
    // The normal icon must be read before Select first puts activeImg into the same override; a
    // later read would take the active sprite for the normal one.
    m_bImagesTaken = true;
    tabImg = GetComponent<eng::Image>();
    if (eng::Image* icon = tabIcon.get()) normalImg = icon->overrideSprite();
}

void TableButtom::Start() {
    TakeImages();
    if (eng::Button* button = GetComponent<eng::Button>()) {
        eng::Ref<TableButtom> self = this;
        button->onClick.AddListener([self] {
            TableButtom* tab = self.get();
            if (!tab) return;
            if (TableView* view = tab->tabView.get()) view->SelectTab(tab->tabIndex);
        });
    }
}

void TableButtom::Select(bool selected) {
    TakeImages();
    if (eng::Image* highlight = tabImg.get()) highlight->SetEnabled(selected);
    if (eng::Text* label = tabText.get()) {
        const MainMgr* main = MainMgr::Instance();
        // Worlds other than 1 and 101, and a missing MainMgr (world 0), leave the label's colour
        // as it is.
        const int world = main ? main->worldID : 0;
        if (world == 1)
            label->SetColor(selected ? eng::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                     : eng::Color(197 / 255.0f, 197 / 255.0f, 197 / 255.0f, 1.0f));
        else if (world == 101)
            label->SetColor(selected ? eng::Color(117 / 255.0f, 32 / 255.0f, 7 / 255.0f, 1.0f)
                                     : eng::Color(1.0f, 1.0f, 1.0f, 0.4f));
    }
    if (eng::Image* icon = tabIcon.get()) icon->SetOverrideSprite(selected ? activeImg : normalImg);
}

void TableButtom_HandCtrl::Awake() {
    tabImg = GetComponent<eng::Image>();
    // Select writes only the override sprite, so the image's own sprite remains the normal one.
    if (eng::Image* image = tabImg.get()) normalImg = image->sprite();
}

void TableButtom_HandCtrl::Start() {
    if (eng::Button* button = GetComponent<eng::Button>()) {
        eng::Ref<TableButtom_HandCtrl> self = this;
        button->onClick.AddListener([self] {
            TableButtom_HandCtrl* tab = self.get();
            if (!tab) return;
            if (HandBookCtrl* bar = tab->tabView.get()) bar->SelectTab(tab->tabIndex);
        });
    }
}

void TableButtom_HandCtrl::Select(bool selected) {
    eng::Image* image = tabImg.get();
    if (!image) return;
    image->SetOverrideSprite(selected ? activeImg : normalImg);
    // The size follows the sprite just set, so this has to come after the swap.
    image->SetNativeSize();
}
