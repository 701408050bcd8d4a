#pragma once
// A looping auto-scroller for a scroll view whose content is a row, column or grid of equal items: each
// physics step moves the content a step; an item that leaves at one end is moved to the other, so the
// content never runs out. With a target distance it stops there by itself.

#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "framework/base_behavior.h"
#include "framework/dairy_enum.h"

namespace eng {
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace eng

#define DAIRY_SCROLL_DIR(X, E) \
    X(E, BottomToTop, 1)       \
    X(E, TopToBottom, 2)       \
    X(E, LeftToRight, 3)       \
    X(E, RightToLeft, 4)
DAIRY_ENUM(ScrollDir, int32_t, DAIRY_SCROLL_DIR);

class AutoScroll : public BaseBehavior {
public:
    ScrollDir AutoScrollDir = ScrollDir::BottomToTop;
    float step = 0.01f;
    bool scroll = true;
    bool isAutoStopScroll = false;
    float scrollDistance = 0.0f;
    float targetDistance = 0.0f;
    float startDistance = 0.0f;
    std::function<void()> switchEvent;
    std::function<void()> autoStopEvent;
    eng::Ref<eng::ScrollRect> scrollrect;
    eng::Ref<eng::RectTransform> scrolltran;
    eng::Ref<eng::HorizontalOrVerticalLayoutGroup> LayoutGroup;
    eng::Ref<eng::GridLayoutGroup> GridGroup;
    float Space = 0.0f;
    float ItemWidth = 0.0f;
    float ItemHeight = 0.0f;
    eng::Ref<eng::EventTrigger> et;

    void Start() override { InitValue(); }
    void FixedUpdate() override;

    // Takes the scroll view, its layouts, spacing and item size from the objects; stops scrolling.
    void InitValue();
    // Scrolls `distance` more in steps of `step`, then stops by itself.
    void SetScrollDistance(float distance, float step);
    // Offsets the content against the scroll direction by `distance`.
    void SetStartScroll(float distance);
    void StartAutoScroll() { SetIsScroll(true); }
    // While scrolling the scroll view's own dragging is off.
    bool isScroll() const { return scroll; }
    void SetIsScroll(bool value);
    void RecordValue() { scrollDistance += step; }
    void UpdateStep() {}
    void AddETEvent(eng::EventTrigger* trigger, eng::EventTriggerType type,
                    std::function<void(eng::PointerEventData&)> handler);
    void OnPointerIn(eng::PointerEventData& eventData) { (void)eventData; }
    void OnPointerOut(eng::PointerEventData& eventData) { (void)eventData; }

private:
    void ScrollStep();
    void StopTest();
    // Moves `count` children from the front to the end, or from the end to the front.
    void Recycle(bool firstToEnd);
};
