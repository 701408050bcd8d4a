#pragma once
// Tab buttons: TableButtom of the tab view, TableButtom_HandCtrl of the handbook's own tab bar.

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

class HandBookCtrl;
class TableView;

class TableButtom : public BaseBehavior {
public:
    const eng::Sprite* activeImg = nullptr;
    // Taken from tabIcon when the button starts.
    const eng::Sprite* normalImg = nullptr;
    eng::Ref<TableView> tabView;
    int tabIndex = 0;
    // The highlight: the button's own image, enabled while selected.
    eng::Ref<eng::Image> tabImg;
    eng::Ref<eng::Image> tabIcon;
    eng::Ref<eng::Text> tabText;

    void Start() override;
    // Highlight, label colour of the world and icon sprite.
    void Select(bool selected);

private:
    // The highlight and the normal icon, taken at start or at the first selection when the bar selects
    // before the button has started (its page hidden at the time).
    void TakeImages();
    bool m_bImagesTaken = false;
};

class TableButtom_HandCtrl : public BaseBehavior {
public:
    const eng::Sprite* activeImg = nullptr;
    const eng::Sprite* normalImg = nullptr;
    eng::Ref<HandBookCtrl> tabView;
    int tabIndex = 0;
    eng::Ref<eng::Image> tabImg;

    // The image is taken on waking rather than at start: the bar selects its first tab in its own start,
    // which may run before the button's.
    void Awake() override;
    void Start() override;
    // The active or normal sprite, at its native size.
    void Select(bool selected);
};
