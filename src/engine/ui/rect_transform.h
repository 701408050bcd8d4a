#pragma once
// The transform of interface objects: a rectangle placed by anchors in its parent's rectangle.
//
// Make interface objects with GameObject::CreateWith<RectTransform>(name, parent). The anchored position is
// the pivot's offset from the anchor reference point, so it reads back whatever moved the object (a tween of
// the local position, a world move): the local position stays the one truth the transform chain uses. When a
// rectangle changes size, pivot or anchors, its children keep their anchored positions.

#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class GraphicRaycaster;
class LayoutGroup;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class LayoutElement;
class Mask;
class RectMask2D;
class Selectable;

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { isRect_ = true; }
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local space, relative to the pivot.
    Rect rect() const;
    // The same for a known parent size (tree walks pass it down instead of asking each parent again).
    Rect RectFor(Vector2 parentSize) const {
        float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        return {-pivot_.x * w, -pivot_.y * h, w, h};
    }
    // The size of the parent's rectangle (zero when the parent is not a rect transform).
    Vector2 parentSize() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // True when the screen point (in pixels) lies inside the rectangle (edges included). Interface in screen
    // space is in pixels already; world-space canvases are projected by the canvas's camera.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point in this rectangle's local space; false when it cannot be mapped.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    // The interface components on this object, found once and refreshed when its components change.
    struct Parts {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        Selectable* selectable = nullptr;
        LayoutElement* layoutElement = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        LayoutGroup* layoutGroupBase = nullptr;
        // Each with the behaviour it is (null for a component that is no behaviour).
        std::vector<std::pair<ILayoutElement*, Behaviour*>> layoutElements;
        std::vector<std::pair<ILayoutController*, Behaviour*>> layoutControllers;
        std::vector<bool> selfControllers;  // per layout controller: it sizes its own rectangle
        std::vector<std::pair<ILayoutIgnorer*, Behaviour*>> layoutIgnorers;
        ILayoutGroup* layoutGroup = nullptr;
        Behaviour* layoutGroupBehaviour = nullptr;
    };
    const Parts& parts() const;

    // For layout groups: both anchors at the parent's top-left, then along one axis (0 = x, 1 = y) the size
    // (kept when negative) and the distance `pos` of the near edge from the parent's left or top edge.
    void PlaceFromTopLeft(int axis, float pos, float size, float scaleFactor);

    // The graphic on this object has a negative raycast padding (its hit area reaches past the rectangle).
    bool hitAreaGrows() const { return hitAreaGrows_; }
    void SetHitAreaGrows(bool grows) { hitAreaGrows_ = grows; }

    // Components that resize themselves call this (Text, Image, layout groups).
    void NotifyDimensionsChanged();

private:
    template <typename F>
    void ChangeGeometry(F&& mutate);
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceFor(const RectTransform* parent, Rect parentRect) const;
    void SetAnchoredPositionRaw(Vector2 value);
    void SetAnchoredPositionRaw(Vector2 value, Vector2 reference);
    void RefreshParts() const;

    // Hot fields of tree walks first, together.
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool hitAreaGrows_ = false;
    mutable std::size_t partsCount_ = static_cast<std::size_t>(-1);
    mutable Ref<Component> partsLast_;
    mutable Parts parts_;
};

// The rect transform of an object, or null when it has a plain transform.
inline RectTransform* AsRect(Transform* transform) {
    if (!transform || !transform->isRect()) return nullptr;
    return static_cast<RectTransform*>(transform);
}
inline const RectTransform* AsRect(const Transform* transform) {
    if (!transform || !transform->isRect()) return nullptr;
    return static_cast<const RectTransform*>(transform);
}

}  // namespace eng
