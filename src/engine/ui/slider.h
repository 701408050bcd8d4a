/*
 * Declares two pointer-driven controls that hold a number and show it by placing rectangles.
 * Public setters and pointer handlers both end in a private Set, which stores the number,
 * refreshes the visuals and raises onValueChanged if asked to. They differ in what they keep:
 * Slider has settable bounds and an optional fill, while Scrollbar works in 0 to 1 and adds a
 * handle size and steps.
 */
#pragma once
// Slider and Scrollbar.

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // The first two run along axis 0 and the last two along axis 1; RightToLeft and TopToBottom
    // count as reversed.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = UIEvent<float>;

    // Raised with the new value after it is stored and drawn, and not when the clamped result
    // equals the old value.
    SliderEvent onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // Clamped to [minValue, maxValue] (rounded, ties to even, with whole numbers); NaN is refused.
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    // Clamps, stores and redraws like SetValue but leaves listeners alone, which suits code that
    // mirrors outside state into the slider.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at minValue, 1 at maxValue (0 when the two are equal).
    float normalizedValue() const;
    // Maps a fraction back onto the bounds and notifies; NaN is ignored.
    void SetNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    // The rectangle stretched from the start to the value, and the knob placed at the value.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reverse() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    // Written by Set alone, after clamping and rounding, so value() can return it as stored.
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    // Where the knob was grabbed, in its own local space. It is zero after a press that missed the
    // knob.
    Vector2 offset_;
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using ScrollEvent = UIEvent<float>;

    // Raised when the snapped value changes, so movement within one step is silent.
    ScrollEvent onValueChanged;

    // Clamped to [0, 1]; with numberOfSteps above 1, snapped to the steps.
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The handle's share of the track, [0, 1].
    float size() const { return size_; }
    // Moves the handle's edges but leaves the value as it is and raises no event; NaN is ignored.
    void SetSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reverse() const;

    // The raw position before snapping. Read it through value() unless the unsnapped amount is
    // wanted, as paging does.
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handleRect_;
    // The grab point measured from the handle's centre, whereas Slider measures from the local
    // origin. Zero puts the centre under the pointer.
    Vector2 offset_;
};

}  // namespace eng
