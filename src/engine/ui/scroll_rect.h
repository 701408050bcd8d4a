/*
 * Declares a scrolling view that keeps its settings, its current motion and a snapshot of the last
 * reported state side by side. Input handlers and setters change the content's position or the
 * velocity, and LateUpdate settles the motion and reports changes once per frame. The setters for
 * plain settings only store their value, which takes effect the next time the content is moved or
 * measured. Both bounds are caches that const methods may refresh.
 */
#pragma once
// ScrollRect: a content rectangle dragged and scrolled inside a viewport, with inertia and elastic or clamped
// edges, and optional scrollbars.

#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    // Unrestricted content is never corrected. Elastic content may pass an edge and is eased back,
    // while Clamped content is put back on the edge in the same step.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UIEvent<Vector2>;

    // Raised with normalizedPosition() whenever the content or the view moved or resized.
    ScrollRectEvent onValueChanged;

    RectTransform* content() const { return content_.get(); }
    // Neither the velocity nor the boxes are reset here; new content is measured at the next
    // bounds update and takes over any motion still running.
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible area (this object's rectangle when none is set).
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    // Switching an axis off stops drag, wheel and inertia on it. The normalized position setters,
    // and so a scrollbar, still move it.
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    // Smoothing time in seconds of the elastic return; a larger value returns more slowly. Used
    // only with MovementType::Elastic.
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Share of the velocity kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    // Multiplies the wheel delta to give the distance moved in anchored position units.
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    Vector2 velocity() const { return velocity_; }
    // In anchored position units per second, applied from the next LateUpdate. With inertia off it
    // is dropped there, except on an axis that is being eased back to its edge.
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = Vector2(); }

    // 0 at the left/bottom end of the content, 1 at the right/top end (pending layout is run first).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Axis 0 is x and axis 1 is y, in all the methods that take one.
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateBounds() const;
    Bounds GetBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void EnsureLayoutHasRebuilt() const;
    float NormalizedOnAxis(int axis) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    // 0 stands for no listener added; OnEnable and OnDisable depend on that meaning.
    ListenerId horizontalListener_ = 0;
    ListenerId verticalListener_ = 0;

    Vector2 velocity_;
    bool dragging_ = false;
    // Set by the wheel and cleared at the end of LateUpdate, so it lasts for one frame's elastic
    // step.
    bool scrolling_ = false;
    // Both start points belong together and have meaning only while dragging_ is true.
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    // Both boxes are in the local space of viewRect(); they are mutable because reading the
    // normalized position measures them again.
    mutable Bounds viewBounds_;
    mutable Bounds contentBounds_;
    // State at the last report, meaningful only when hasPrevData_ is set. prevPosition_ is also
    // the base for the drag velocity.
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrevData_ = false;
};

}  // namespace eng
