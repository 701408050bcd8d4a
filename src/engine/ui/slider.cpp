/*
 * Turns pointer presses and drags into a number for two controls, and shows that number by moving
 * the anchors of the fill and handle rectangles. In both, input passes MayDrag, is measured in the
 * local space of a parent rectangle, becomes a fraction and reaches Set, which stores the value,
 * redraws and then notifies. A press has to come before a drag, because OnPointerDown records in
 * offset_ where the knob was grabbed and UpdateDrag subtracts it. Slider stores its value already
 * clamped and rounded, while Scrollbar stores the raw value and snaps it on reading.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace eng {

using ui_detail::AxisOf;
using ui_detail::AxisRef;

namespace {

// Where the pointer is inside a rectangle, from 0 at its start to 1 at its end along the axis.
bool PointerFraction(const RectTransform* rect, const PointerEventData& e, int axis, Vector2 offset,
                     float& out) {
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(e.position, local)) return false;
    Rect r = rect->rect();
    float size = AxisOf(r.size(), axis);
    // Written as a negation so that a NaN size is refused along with zero and negative ones,
    // before the division.
    if (!(size > 0.0f)) return false;
    // For a rectangle that starts at -100 and is 200 long, a pointer at 50 with an offset of 10
    // gives (40 + 100) / 200 = 0.7.
    out = Mathf::Clamp01((AxisOf(local - offset, axis) - AxisOf(r.position(), axis)) / size);
    return true;
}

}  // namespace

// ---- Slider
// -------------------------------------------------------------------------------------------------

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted first because nothing stops the minimum being set above the maximum;
    // bounds of 10 and 0 still clamp to 0..10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool sendCallback) {
    if (std::isnan(v)) return;
    float clamped = ClampValue(v);
    // An unchanged value still redraws, because its place between the bounds may have moved: with
    // a value of 5, raising the maximum from 10 to 20 shifts the knob from 0.5 to 0.25.
    if (value_ == clamped) {
        UpdateVisuals();
        return;
    }
    // The value is stored and drawn before listeners run, so a callback that reads the slider sees
    // the new state.
    value_ = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    // Pulls the current value into the new range and notifies if it had to move: a value of 2
    // becomes 5 when the minimum rises to 5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    // Rounding overwrites the stored value, so turning whole numbers off again does not bring the
    // fraction back.
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds leave no span to divide by, so the position is fixed at the start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the value through its fill amount and its anchors stay as they are.
        // Other fills are stretched by their anchors instead.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vector2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
            if (reverse()) {
                // Reversed fills grow from the far end: at n = 0.3 the anchors run from 0.7 to 1.
                // Just the component on the slider's axis is written, so the layout across it is
                // kept.
                AxisRef(aMin, a) = 1.0f - n;
                AxisRef(aMax, a) = 1.0f;
            } else {
                AxisRef(aMin, a) = 0.0f;
                AxisRef(aMax, a) = n;
            }
            fill->SetAnchorMin(aMin);
            fill->SetAnchorMax(aMax);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
        float at = reverse() ? 1.0f - n : n;
        // Both anchors meet at one point, so the knob keeps its own length and moves with the
        // value.
        AxisRef(aMin, a) = at;
        AxisRef(aMax, a) = at;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect_.get();
    RectTransform* fill = fillRect_.get();
    // Anchors are fractions of the parent, so the pointer is measured there too. The handle's
    // parent comes first, then the fill's; with neither, the drag does nothing.
    RectTransform* area = handle && AsRect(handle->parent()) ? AsRect(handle->parent())
                          : fill && AsRect(fill->parent())   ? AsRect(fill->parent())
                                                             : nullptr;
    float fraction = 0.0f;
    if (!PointerFraction(area, e, axis(), offset_, fraction)) return;
    // Goes through the value setter, so whole numbers make the knob jump: on a 0..10 range, 0.37
    // becomes 3.7, is stored as 4 and is drawn at 0.4.
    SetNormalizedValue(reverse() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Cleared first so that a grab point left by an earlier press cannot shift this one.
    offset_ = Vector2();
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(e.position) &&
        handle->ScreenPointToLocalPoint(e.position, local)) {
        offset_ = local;  // a press on the knob keeps it under the finger
    } else {
        // A press away from the knob moves the value to the pointer at once, and the zero offset
        // holds for the drag that follows.
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the current bounds and rounding without telling listeners.
    Set(value_, false);
    UpdateVisuals();
}

// ---- Scrollbar
// ----------------------------------------------------------------------------------------------

int Scrollbar::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Scrollbar::value() const {
    float v = Mathf::Clamp01(value_);
    // With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4) / 4 = 0.5.
    // Requiring more than one step also avoids dividing by zero.
    if (numberOfSteps_ > 1)
        v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool sendCallback) {
    if (std::isnan(v)) return;
    // Snapped values are compared, not raw ones, so a drag from 0.5 to 0.6 with 5 steps stores 0.6
    // but stays silent.
    float before = value();
    value_ = Mathf::Clamp01(v);
    UpdateVisuals();
    if (sendCallback && before != value()) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float size) {
    if (std::isnan(size)) return;
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    // Counts of 0 and 1 both leave the value continuous.
    numberOfSteps_ = std::clamp(steps, 0, 11);
    Set(value_, true);
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    int a = axis();
    // The handle can travel just the part of the track it does not cover: value 0.5 and size 0.2
    // give 0.4, hence anchors 0.4 and 0.6.
    float movement = value() * (1.0f - size_);
    Vector2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
    if (reverse()) {
        AxisRef(aMin, a) = 1.0f - movement - size_;
        AxisRef(aMax, a) = 1.0f - movement;
    } else {
        AxisRef(aMin, a) = movement;
        AxisRef(aMax, a) = movement + size_;
    }
    handle->SetAnchorMin(aMin);
    handle->SetAnchorMax(aMax);
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect_.get();
    RectTransform* area = handle ? AsRect(handle->parent()) : nullptr;
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(e.position, local)) return;
    Rect r = area->rect();
    int a = axis();
    float handleSize = AxisOf(r.size(), a) * size_;
    float travel = AxisOf(r.size(), a) - handleSize;
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (!(travel > 0.0f)) return;
    // The pointer holds the handle where it grabbed it (offset_ from the handle's centre).
    float handleStart = AxisOf(local - offset_, a) - AxisOf(r.position(), a) - handleSize * 0.5f;
    // On a track 200 long with size 0.2 the handle is 40 and the travel 160; a pointer 100 from
    // the start, held at the centre, gives 80 / 160 = 0.5.
    float fraction = Mathf::Clamp01(handleStart / travel);
    Set(reverse() ? 1.0f - fraction : fraction, true);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    offset_ = Vector2();
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(e.position) &&
        handle->ScreenPointToLocalPoint(e.position, local)) {
        offset_ = local - handle->rect().center();
        return;
    }
    // A press on the track moves one page towards the pointer.
    RectTransform* area = handle ? AsRect(handle->parent()) : nullptr;
    Vector2 areaLocal;
    if (!area || !handle || !area->ScreenPointToLocalPoint(e.position, areaLocal)) return;
    Vector2 handleLocal;
    if (!handle->ScreenPointToLocalPoint(e.position, handleLocal)) return;
    // The sign tells which side of the handle's centre was pressed, along the axis.
    float towards = AxisOf(handleLocal - handle->rect().center(), axis());
    // A handle of zero size would give a page of zero, so a tenth of the range is used.
    float step = size_ > 0.0f ? size_ : 0.1f;
    // Pressing on the positive side raises the value, unless the direction is reversed, where it
    // lowers it.
    float direction = (towards > 0.0f) != reverse() ? 1.0f : -1.0f;
    // Steps from the raw value so that small pages add up: with 3 steps and size 0.2, the first
    // press from 0 still reads 0, and the second reaches 0.4 and reads 0.5.
    Set(value_ + direction * step, true);
}

// Nothing to prepare here, since OnPointerDown has already recorded the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // The stored value needs no new clamp here, because value() clamps and snaps it when read.
    UpdateVisuals();
}

}  // namespace eng
