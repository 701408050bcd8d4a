/*
 * Moves a content rectangle inside a view by writing its anchored position. Drags, the wheel,
 * scrollbar listeners and the setters change that position straight away, while LateUpdate adds
 * inertia, the elastic return and the clamp. All of them work on viewBounds_ and contentBounds_,
 * two boxes in the view's local space that UpdateBounds measures, so it has to run before either
 * box is read. At the end of LateUpdate the boxes and the position are compared with the last
 * snapshot, and a difference updates the scrollbars and raises onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Turns an overshoot into the smaller distance the content is allowed past its edge. It grows more
// slowly the further the pull goes and stays below viewSize: with a view of 100, an overshoot of
// 100 gives (1 - 1/1.55) * 100, about 35.5. The sign of the overshoot is kept. The negated test
// also returns 0 for a NaN size.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

// Makes the content at least as large as the view, keeping its pivot where it is.
void AdjustBounds(const Bounds& view, Vector2 contentPivot, Vector3& contentSize, Vector3& contentPos) {
    Vector3 excess = view.size() - contentSize;
    if (excess.x > 0.0f) {
        // The centre moves so that the growth goes to the side away from the pivot. With pivot 0
        // and an excess of 40 the centre moves by +20 and the size grows by 40, so the left edge
        // stays where it was.
        contentPos.x -= excess.x * (contentPivot.x - 0.5f);
        contentSize.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        contentPos.y -= excess.y * (contentPivot.y - 0.5f);
        contentSize.y = view.size().y;
    }
}

bool Same(const Bounds& a, const Bounds& b) {
    return Vector3::Exact(a.center, b.center) && Vector3::Exact(a.extents, b.extents);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return AsRect(transform());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    // The old bar has to lose its listener before the reference is replaced, or it would keep
    // driving this view. Passing the bar that is already set is fine: its listener is removed and
    // added once more, which OnEnable relies on.
    if (Scrollbar* old = horizontalScrollbar_.get()) old->onValueChanged.RemoveListener(horizontalListener_);
    horizontalScrollbar_ = scrollbar;
    horizontalListener_ = 0;
    if (scrollbar)
        horizontalListener_ =
            scrollbar->onValueChanged.AddListener([this](float v) { SetNormalizedPositionOnAxis(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    if (Scrollbar* old = verticalScrollbar_.get()) old->onValueChanged.RemoveListener(verticalListener_);
    verticalScrollbar_ = scrollbar;
    verticalListener_ = 0;
    if (scrollbar)
        verticalListener_ =
            scrollbar->onValueChanged.AddListener([this](float v) { SetNormalizedPositionOnAxis(v, 1); });
}

// Runs pending layout so that sizes are current before they are measured. During a layout pass it
// does nothing, so a call made from inside that pass does not start another one.
void ScrollRect::EnsureLayoutHasRebuilt() const {
    UISystem* ui = UISystem::Find();
    if (ui && !ui->performingLayout()) Canvas::ForceUpdateCanvases();
}

// Brings the four content corners into view space and takes the box around them, so a content that
// is rotated or scaled relative to the view still gets an axis-aligned box. The search starts from
// the first corner, not from zero, since the view's origin may lie outside the content.
Bounds ScrollRect::GetBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = viewRect();
    if (!c || !view) return Bounds();
    std::array<Vector3, 4> corners = c->GetWorldCorners();
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector3 mn = toView.MultiplyPoint3x4(corners[0]);
    Vector3 mx = mn;
    for (std::size_t i = 1; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint3x4(corners[i]);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

// Const because the position getters need fresh boxes too; it writes only the mutable caches.
// Without content the content box is left at the default Bounds and is not padded to the view
// size.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    contentBounds_ = GetBounds();
    if (!c) return;
    Vector3 size = contentBounds_.size();
    Vector3 pos = contentBounds_.center;
    AdjustBounds(viewBounds_, c->pivot(), size, pos);
    contentBounds_.SetSize(size);
    contentBounds_.center = pos;
    // No virtual shift of clamped content here: content that shrank out of view is brought back by the offset
    // in LateUpdate, instead of staying out of sight.
}

// Returns the correction to add once the content has moved by delta, so that it covers the view
// again; a zero delta checks the current place. With a view of 0..100, content of 0..300 and
// delta.x of 20, the content would start at 20, so offset.x is -20. Padding in UpdateBounds makes
// the content at least as large as the view, so a gap can open on only one side of an axis. Gaps
// within 0.001 are ignored as rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
    Vector3 vMin = viewBounds_.min(), vMax = viewBounds_.max();
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = vMax.x - mx.x;
        float minOffset = vMin.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = vMax.y - mx.y;
        float minOffset = vMin.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever the caller worked out
    // for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!Vector2::Exact(position, current)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// The part of the content hidden before the view's low edge, divided by the whole hidden length. A
// view of 0..100 over content of -50..250 gives 50 / 200 = 0.25. During an overshoot the result
// goes below 0 or above 1.
float ScrollRect::NormalizedOnAxis(int axis) const {
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float contentSize = AxisOf(contentBounds_.size(), axis);
    float viewSize = AxisOf(viewBounds_.size(), axis);
    float viewMin = AxisOf(viewBounds_.min(), axis);
    float contentMin = AxisOf(contentBounds_.min(), axis);
    // Nothing is hidden here, and the division below would be by zero or nearly so; the answer is
    // one of the two ends instead.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(value)) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hiddenLength = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
    float contentBoundsMinPosition = AxisOf(viewBounds_.min(), axis) - value * hiddenLength;
    Vector2 anchored = c->anchoredPosition();
    float newPosition =
        AxisOf(anchored, axis) + contentBoundsMinPosition - AxisOf(contentBounds_.min(), axis);
    if (std::fabs(AxisOf(anchored, axis) - newPosition) > 0.01f) {
        AxisRef(anchored, axis) = newPosition;
        c->SetAnchoredPosition(anchored);
        // Left-over inertia would carry the content away from the place just set.
        AxisRef(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

// The handle size is the share of the content in view, and an overshoot makes it smaller: view
// 100, content 400 and offset 20 give 80 / 400 = 0.2 instead of 0.25.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        float size =
            contentBounds_.size().x > 0.0f
                ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x)
                : 1.0f;
        h->SetSize(size);
        // Set without notifying, or the bar's listener would call SetNormalizedPositionOnAxis and
        // could move the content and cancel its velocity.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        float size =
            contentBounds_.size().y > 0.0f
                ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y)
                : 1.0f;
        v->SetSize(size);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content_.get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing on moving content stops it, even if no drag follows.
    velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2();
    RectTransform* view = viewRect();
    // A pointer that cannot be mapped into the view starts no drag, so OnDrag never works from an
    // unset start point.
    if (!view || !view->ScreenPointToLocalPoint(e.position, pointerStartLocalCursor_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_)
        return;
    Vector2 local;
    RectTransform* view = viewRect();
    if (!view || !view->ScreenPointToLocalPoint(e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag rather than added up per event, so errors do not pile
    // up and returning the pointer returns the content.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on its edge; the elastic case below then gives back part of
    // the overshoot. Dragged 100 past the edge of a view 100 wide, it ends about 35.5 past it.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel up scrolls the content down into view, as on every desktop.
    delta.y *= -1.0f;
    // With a single free axis, the stronger of the two wheel directions drives it, so a sideways
    // wheel still scrolls a vertical list: (3, 1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only Clamped is corrected on the spot. Elastic content may pass its edge here and is pulled
    // back by LateUpdate.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps scrolling at its normal pace when game time is slowed or paused.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2());
    if (dt > 0.0f && !dragging_ &&
        (!Vector2::Exact(offset, Vector2()) || !Vector2::Exact(velocity_, Vector2()))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                float speed = AxisOf(velocity_, axis);
                // The return is three times softer in a frame with wheel input, so it does not
                // fight the wheel.
                float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                float current = AxisOf(c->anchoredPosition(), axis);
                // Eases towards the edge, which lies at current + offset. The speed comes from
                // velocity_ and goes back into it, so a fling runs into the return without a jump.
                AxisRef(position, axis) = Mathf::SmoothDamp(current, current + AxisOf(offset, axis), speed,
                                                            smoothTime, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                AxisRef(velocity_, axis) = speed;
            } else if (inertia_) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate:
                // two steps of 0.5 s at 0.135 multiply by about 0.367 each, which is 0.135
                // together.
                AxisRef(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(AxisOf(velocity_, axis)) < 1.0f) AxisRef(velocity_, axis) = 0.0f;
                AxisRef(position, axis) += AxisOf(velocity_, axis) * dt;
            } else {
                AxisRef(velocity_, axis) = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Clamping comes after both axes have moved, so inertia cannot end the frame past an
            // edge. It also returns content that a resize left outside, even at zero velocity.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Follows the drag speed gradually, so that the release carries on with a smoothed
        // velocity instead of that of one uneven frame. At dt 0.02 the new value weighs 0.2.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    if (!hasPrevData_ || !Same(viewBounds_, prevViewBounds_) || !Same(contentBounds_, prevContentBounds_) ||
        !Vector2::Exact(c->anchoredPosition(), prevPosition_)) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners have run, so a normalized position set from a listener is
        // already part of the snapshot.
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::OnEnable() {
    // An id of 0 means the bar has no listener from this view. The test keeps a bar that was
    // hooked up before enabling from being hooked again.
    if (Scrollbar* h = horizontalScrollbar_.get(); h && horizontalListener_ == 0) SetHorizontalScrollbar(h);
    if (Scrollbar* v = verticalScrollbar_.get(); v && verticalListener_ == 0) SetVerticalScrollbar(v);
    // Forces the next LateUpdate that has content to refresh the bars and raise onValueChanged,
    // even if nothing moved.
    hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
    // The bars may outlive this view; their listeners point at it. OnEnable adds them back.
    if (Scrollbar* h = horizontalScrollbar_.get()) h->onValueChanged.RemoveListener(horizontalListener_);
    if (Scrollbar* v = verticalScrollbar_.get()) v->onValueChanged.RemoveListener(verticalListener_);
    horizontalListener_ = verticalListener_ = 0;
    // A drag cut off by disabling must not resume later from old start points.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2();
}

}  // namespace eng
