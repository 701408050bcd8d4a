/*
 * Moves a scroll view's content by one step per physics tick and keeps it endless by passing
 * children from one end to the other and pulling the position back by one item and its gap.
 * InitValue has to come first: it finds the view, the layouts and the item size that ScrollStep
 * measures with, and leaves scrolling off until StartAutoScroll. ScrollStep and StopTest then
 * share scrollDistance: the step adds to it and takes back any overshoot, and the test ends the
 * run once the target is reached.
 */
#include "screens/auto_scroll.h"

#include "engine/core/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {

// The position moved `amount` back against the scroll direction.
eng::Vector2 AgainstScroll(ScrollDir dir, eng::Vector2 p, float amount) {
    // BottomToTop raises y, so going back lowers it: y 10 with amount 3 becomes 7, while
    // TopToBottom gives 13.
    switch (dir) {
        case ScrollDir::BottomToTop:
            p.y -= amount;
            break;
        case ScrollDir::TopToBottom:
            p.y += amount;
            break;
        case ScrollDir::LeftToRight:
            p.x -= amount;
            break;
        case ScrollDir::RightToLeft:
            p.x += amount;
            break;
    }
    return p;
}

}  // namespace

void AutoScroll::SetIsScroll(bool value) {
    scroll = value;
    if (eng::ScrollRect* view = scrollrect.get()) view->SetEnabled(!value);
}

void AutoScroll::InitValue() {
    // Runs before the lookup below, so with no view held yet it only clears the flag.
    SetIsScroll(false);
    scrollrect = GetComponent<eng::ScrollRect>();
    scrolltran = scrollrect ? eng::AsRect(scrollrect->transform()) : nullptr;
    eng::RectTransform* content = scrollrect ? scrollrect->content() : nullptr;
    LayoutGroup = content ? content->GetComponent<eng::HorizontalOrVerticalLayoutGroup>() : nullptr;
    GridGroup = content ? content->GetComponent<eng::GridLayoutGroup>() : nullptr;
    et = gameObject()->GetOrAddComponent<eng::EventTrigger>();

    // A grid has two gaps, and the one along the scroll axis counts: y for the vertical
    // directions, x for the others.
    const bool vertical = AutoScrollDir == ScrollDir::BottomToTop || AutoScrollDir == ScrollDir::TopToBottom;
    if (eng::HorizontalOrVerticalLayoutGroup* row = LayoutGroup.get())
        Space = row->spacing();
    else if (eng::GridLayoutGroup* grid = GridGroup.get())
        Space = vertical ? grid->spacing().y : grid->spacing().x;
    else
        Space = 0.0f;

    eng::Vector2 itemSize;
    // A row or column has no cell size of its own, so its first child stands for them all.
    if (LayoutGroup && content->childCount() > 0) {
        if (eng::RectTransform* first = eng::AsRect(content->GetChild(0))) itemSize = first->rect().size();
    } else if (eng::GridLayoutGroup* grid = GridGroup.get()) {
        itemSize = grid->cellSize();
    }
    // A row or column without children and without a grid has no item size: 0, and nothing recycles early.
    ItemWidth = itemSize.x;
    ItemHeight = itemSize.y;

    eng::Ref<AutoScroll> self = this;
    AddETEvent(et.get(), eng::EventTriggerType::PointerEnter, [self](eng::PointerEventData& e) {
        if (AutoScroll* s = self.get()) s->OnPointerIn(e);
    });
    AddETEvent(et.get(), eng::EventTriggerType::PointerExit, [self](eng::PointerEventData& e) {
        if (AutoScroll* s = self.get()) s->OnPointerOut(e);
    });
}

// Arms the stop without starting any motion; StartAutoScroll is still needed.
void AutoScroll::SetScrollDistance(float distance, float stepLength) {
    targetDistance = distance;
    step = stepLength;
    isAutoStopScroll = true;
}

void AutoScroll::SetStartScroll(float distance) {
    if (eng::ScrollRect* view = scrollrect.get()) view->SetEnabled(false);
    startDistance = distance;
    eng::RectTransform* content = scrollrect ? scrollrect->content() : nullptr;
    if (!content) return;
    content->SetAnchoredPosition(AgainstScroll(AutoScrollDir, content->anchoredPosition(), distance));
}

void AutoScroll::AddETEvent(eng::EventTrigger* trigger, eng::EventTriggerType type,
                            std::function<void(eng::PointerEventData&)> handler) {
    if (trigger) trigger->AddListener(type, std::move(handler));
}

// The step comes before the test, so a run that reaches its target also stops in that tick.
void AutoScroll::FixedUpdate() {
    if (!scrollrect) return;
    if (scroll) ScrollStep();
    if (isAutoStopScroll) StopTest();
}

void AutoScroll::Recycle(bool firstToEnd) {
    eng::RectTransform* content = scrollrect->content();
    int count = 1;
    if (eng::GridLayoutGroup* grid = GridGroup.get(); grid && grid->constraintCount() > 1)
        count = grid->constraintCount();
    // Children move one at a time and keep their order: with three per line, A B C D E F becomes D
    // E F A B C in either direction. Moving fewer than a whole line would shift the remaining grid
    // cells out of their columns.
    for (int i = 0; i < count && content->childCount() > 0; ++i) {
        if (firstToEnd)
            content->GetChild(0)->SetAsLastSibling();
        else
            content->GetChild(content->childCount() - 1)->SetAsFirstSibling();
    }
    // Called once per line, after the children have moved but before ScrollStep writes the
    // corrected position.
    if (switchEvent) switchEvent();
}

void AutoScroll::ScrollStep() {
    eng::RectTransform* content = scrollrect->content();
    eng::RectTransform* view = scrolltran.get();
    if (!content || !view) return;
    const eng::Vector2 contentSize = content->rect().size();
    const eng::Vector2 viewSize = view->rect().size();
    const float s = Space;
    const float w = ItemWidth;
    const float h = ItemHeight;
    eng::Vector2 p = content->anchoredPosition();
    bool moved = false;
    switch (AutoScrollDir) {
        case ScrollDir::BottomToTop:
            // The content must exceed the view by more than one item and its gap, or moving a line
            // would open a hole: with view 300, item 100 and gap 10 it has to be longer than 410.
            if (contentSize.y > viewSize.y + h + s) {
                moved = true;
                p.y += step;
                if (p.y >= (contentSize.y - viewSize.y) * 0.5f) {
                    Recycle(true);
                    // Reordering shifts the laid-out items by one item and gap, and this cancels
                    // the jump: with item 100 and gap 10, y 150 becomes 40.
                    p.y -= h + s;
                }
            }
            break;
        case ScrollDir::TopToBottom:
            if (contentSize.y >= viewSize.y + h + s) {
                moved = true;
                p.y -= step;
                if (p.y <= 0.0f) {
                    Recycle(false);
                    p.y += h + s;
                }
            }
            break;
        case ScrollDir::LeftToRight:
            if (contentSize.x > viewSize.x + w + s) {
                moved = true;
                p.x += step;
                if (p.x >= (contentSize.x - viewSize.x) * -0.5f) {
                    Recycle(false);
                    p.x -= w + s;
                }
            }
            break;
        case ScrollDir::RightToLeft:
            if (contentSize.x > viewSize.x + w + s) {
                moved = true;
                p.x -= step;
                if (p.x <= (contentSize.x - viewSize.x) * -0.5f) {
                    Recycle(true);
                    p.x += w + s;
                }
            }
            break;
    }
    // Content too short to loop adds no distance, so a pending target stays pending.
    if (!moved) return;
    scrollDistance += step;
    // Only a scroller with a target lands on it; a free one just keeps going.
    if (isAutoStopScroll && scrollDistance >= targetDistance) {
        // From zero with step 4 and target 10, the third tick brings the total to 12, so the
        // position goes back by 2.
        p = AgainstScroll(AutoScrollDir, p, scrollDistance - targetDistance);
    }
    content->SetAnchoredPosition(p);
}

void AutoScroll::StopTest() {
    if (scrollDistance < targetDistance) return;
    // Both flags are cleared before the event, so a handler may start a new run without having it
    // undone here.
    SetIsScroll(false);
    isAutoStopScroll = false;
    if (autoStopEvent) autoStopEvent();
}
