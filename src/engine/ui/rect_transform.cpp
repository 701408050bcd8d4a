/*
 * Derives an anchored rectangle's size and position from its parent chain on each query, and turns
 * writes to anchors, pivot, size or position into a new local position. Setters that alter the
 * shape meet in ChangeGeometry, which reads the anchored positions before the fields change,
 * writes them back afterwards and then reports size changes to the UI system. The order matters
 * because an anchored position is computed from the local position and those same fields. Hit
 * tests map screen points into local space first, and a cache keeps the object's interface
 * components at hand.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Anchors that differ on either axis make the size depend on the parent's; the comparison is
// exact, with no tolerance.
bool Stretches(const RectTransform* rt) {
    return rt->anchorMin().x != rt->anchorMax().x || rt->anchorMin().y != rt->anchorMax().y;
}

struct Saved {
    RectTransform* rect;
    Vector2 anchored;
};

// Children keep their anchored positions when their parent's rectangle changes; children that stretch change
// size with it, so their own children are kept too.
void Snapshot(const RectTransform* parent, std::vector<Saved>& out) {
    // Recursion stops at a child with fixed anchors: its size and pivot stay the same, so nothing
    // below it moves relative to it.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        RectTransform* child = AsRect(parent->GetChild(i));
        if (!child) continue;
        out.push_back({child, child->anchoredPosition()});
        if (Stretches(child)) Snapshot(child, out);
    }
}

}  // namespace

RectTransform::~RectTransform() = default;

// Recurses through rect() up to the first parent that is not a rect transform, so each call costs
// the depth of the chain.
Vector2 RectTransform::parentSize() const {
    const RectTransform* p = AsRect(parent());
    return p ? p->rect().size() : Vector2();
}

Rect RectTransform::rect() const {
    return RectFor(parentSize());
}

// The pivot picks the point between the two anchors. Under a parent 200 wide with pivot 0.5,
// anchors 0 and 1 with pivot 0.5 give -100 + 200 * 0.5 = 0. Without a rect parent the reference is
// zero, and the anchored position equals the local x and y.
Vector2 RectTransform::AnchorReferenceFor(const RectTransform* p, Rect pr) const {
    if (!p) return {};
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.position() + Vector2::Scale(pr.size(), anchor);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = AsRect(parent());
    return p ? AnchorReferenceFor(p, p->rect()) : Vector2();
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

// Keeps local z and skips the write when nothing changes. Finite input is the caller's duty here;
// the public setters check it.
void RectTransform::SetAnchoredPositionRaw(Vector2 value, Vector2 reference) {
    Vector3 local = localPosition();
    Vector3 wanted(reference.x + value.x, reference.y + value.y, local.z);
    if (!Vector3::Exact(local, wanted)) SetLocalPosition(wanted);
}

void RectTransform::SetAnchoredPositionRaw(Vector2 value) {
    SetAnchoredPositionRaw(value, AnchorReference());
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (!Finite(value)) return;
    SetAnchoredPositionRaw(value);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    if (!Finite(Vector2(value.x, value.y)) || !std::isfinite(value.z)) return;
    Vector2 reference = AnchorReference();
    SetLocalPosition({reference.x + value.x, reference.y + value.y, value.z});
}

// Runs one change of anchors, pivot or size. A callable taking a Vector2& may also move the
// rectangle through it; with any other, the anchored position stays as it was. The fields must be
// changed inside the callable, since the old state is read before it runs.
template <typename F>
void RectTransform::ChangeGeometry(F&& mutate) {
    // The parent's rectangle does not change with ours: measure it once.
    const RectTransform* p = AsRect(parent());
    Rect pr = p ? p->rect() : Rect();
    Vector2 ps = pr.size();
    Vector2 before = RectFor(ps).size();
    Vector3 local = localPosition();
    Vector2 anchored = Vector2(local.x, local.y) - AnchorReferenceFor(p, pr);
    std::vector<Saved> saved;
    if (childCount() > 0) Snapshot(this, saved);
    if constexpr (std::is_invocable_v<F, Vector2&>)
        mutate(anchored);  // the change places the rectangle itself
    else
        mutate();
    // The reference is computed again because the new anchors or pivot may have moved it, though
    // the parent's rectangle is the same.
    SetAnchoredPositionRaw(anchored, AnchorReferenceFor(p, pr));
    for (const Saved& s : saved) s.rect->SetAnchoredPositionRaw(s.anchored);
    // Notifications wait until every position is restored. Stretching descendants are reported
    // too, as their size follows this one, but a pure move reports nothing.
    if (!Vector2::Exact(before, RectFor(ps).size())) {
        NotifyDimensionsChanged();
        for (const Saved& s : saved)
            if (Stretches(s.rect)) s.rect->NotifyDimensionsChanged();
    }
}

// Anchors, size and position change in a single ChangeGeometry call, so descendants are saved and
// restored once. The other axis keeps its size delta and anchored value, now counted from the
// top-left anchor.
void RectTransform::PlaceFromTopLeft(int axis, float pos, float size, float scaleFactor) {
    if (!std::isfinite(pos) || !std::isfinite(size) || !std::isfinite(scaleFactor)) return;
    ChangeGeometry([&](Vector2& anchored) {
        anchorMin_ = Vector2(0.0f, 1.0f);
        anchorMax_ = Vector2(0.0f, 1.0f);
        if (axis == 0) {
            if (size >= 0.0f) sizeDelta_.x = size;
            // With pos 10, width 100, pivot 0.5 and scale 1, the pivot lands at 10 + 50 = 60.
            anchored.x = pos + sizeDelta_.x * pivot_.x * scaleFactor;
        } else {
            if (size >= 0.0f) sizeDelta_.y = size;
            // Local y grows upwards, so distances from the top are negative: pos 10, height 40 and
            // pivot 0.5 give -10 - 20 = -30.
            anchored.y = -pos - sizeDelta_.y * (1.0f - pivot_.y) * scaleFactor;
        }
    });
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (!Finite(value) || Vector2::Exact(value, anchorMin_)) return;
    ChangeGeometry([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (!Finite(value) || Vector2::Exact(value, anchorMax_)) return;
    ChangeGeometry([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    if (!Finite(value) || Vector2::Exact(value, pivot_)) return;
    ChangeGeometry([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (!Finite(value) || Vector2::Exact(value, sizeDelta_)) return;
    ChangeGeometry([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the lower-left corner and leaves offsetMax in place. With pivot 0.5, width delta 100 and
// anchored x 0, raising the left offset from -50 to -30 gives delta 80 and anchored x 10, so the
// right offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    if (!Finite(value)) return;
    Vector2 offset = value - offsetMin();
    Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

// The mirror case: the lower-left corner stays, so the size grows by the offset and the pivot
// moves by its share of it.
void RectTransform::SetOffsetMax(Vector2 value) {
    if (!Finite(value)) return;
    Vector2 offset = value - offsetMax();
    Vector2 anchored = anchoredPosition() + Vector2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    int i = static_cast<int>(axis);
    Vector2 ps = parentSize();
    Vector2 delta = sizeDelta_;
    // Removes the part the anchors already supply: a parent 400 wide with anchors 0 and 1 needs a
    // delta of -100 for a width of 300.
    if (i == 0)
        delta.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) return;
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    // Both anchors meet on the chosen edge, which makes the delta on that axis the full size. The
    // other axis is copied through unchanged.
    Vector2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_;
    (vertical ? aMin.y : aMin.x) = anchor;
    (vertical ? aMax.y : aMax.x) = anchor;
    (vertical ? delta.y : delta.x) = size;
    SetAnchorMin(aMin);
    SetAnchorMax(aMax);
    SetSizeDelta(delta);
    // Only the chosen axis is overwritten. For the right edge, inset 10, size 100 and pivot 0.5
    // give -10 - 50 = -60; for the left edge, 60.
    Vector2 anchored = anchoredPosition();
    float p = vertical ? pivot_.y : pivot_.x;
    (vertical ? anchored.y : anchored.x) = end ? -inset - size * (1.0f - p) : inset + size * p;
    SetAnchoredPosition(anchored);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    std::array<Vector3, 4> c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<std::size_t>(i)];
}

// The root canvas decides the mapping: world space needs a camera ray, which may fail, while other
// modes, and objects under no canvas, map the point directly.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode() == RenderMode::WorldSpace) {
        Ray ray;
        if (!UISystem::Get().ScreenRay(*root, screenPoint, ray)) return false;
        return UISystem::WorldRayToLocal(localToWorldMatrix(), ray, localPoint);
    }
    return UISystem::ScreenToLocal(localToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // A point that cannot be mapped counts as outside.
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::NotifyDimensionsChanged() {
    if (UISystem* ui = UISystem::Find()) ui->OnDimensionsChanged(this);
}

// The count starts at the largest size_t value, so the first call on an object fills the cache.
// The returned reference is to that cache, and a later refresh replaces its contents.
const RectTransform::Parts& RectTransform::parts() const {
    GameObject* go = gameObject();
    if (!go) return parts_;
    std::size_t count = go->componentCount();
    Component* last = count > 0 ? go->componentAt(count - 1) : nullptr;
    // Any component added goes last and any destroyed one leaves its handle absent, so the count and the last
    // component together tell when the cached parts may be stale.
    if (count != partsCount_ || partsLast_.get() != last) RefreshParts();
    return parts_;
}

// Needs a game object, which parts() checks beforehand. Single pointers keep the first live match
// in component order, whereas the lists collect every match.
void RectTransform::RefreshParts() const {
    GameObject* go = gameObject();
    parts_ = Parts{};
    std::size_t count = go->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = go->componentAt(i);
        if (!c || !c->alive()) continue;
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(c);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(c);
        if (!parts_.canvasGroup) parts_.canvasGroup = dynamic_cast<CanvasGroup*>(c);
        if (!parts_.mask) parts_.mask = dynamic_cast<Mask*>(c);
        if (!parts_.rectMask) parts_.rectMask = dynamic_cast<RectMask2D*>(c);
        if (!parts_.selectable) parts_.selectable = dynamic_cast<Selectable*>(c);
        if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(c);
        if (!parts_.raycaster) parts_.raycaster = dynamic_cast<GraphicRaycaster*>(c);
        if (!parts_.layoutGroupBase) parts_.layoutGroupBase = dynamic_cast<LayoutGroup*>(c);
        if (!parts_.layoutGroup) {
            parts_.layoutGroup = dynamic_cast<ILayoutGroup*>(c);
            // Taken from the same component as layoutGroup, so the pair always describes one
            // object.
            if (parts_.layoutGroup) parts_.layoutGroupBehaviour = dynamic_cast<Behaviour*>(c);
        }
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.layoutElements.emplace_back(e, behaviour);
        if (auto* g = dynamic_cast<ILayoutIgnorer*>(c)) parts_.layoutIgnorers.emplace_back(g, behaviour);
        if (auto* l = dynamic_cast<ILayoutController*>(c)) {
            parts_.layoutControllers.emplace_back(l, behaviour);
            // Pushed together with layoutControllers, so the same index refers to the same
            // controller in both.
            parts_.selfControllers.push_back(dynamic_cast<ILayoutSelfController*>(c) != nullptr);
        }
    }
    // Records the state parts() compares against; without it every call would rebuild the cache.
    partsCount_ = count;
    partsLast_ = count > 0 ? Ref<Component>(go->componentAt(count - 1)) : Ref<Component>();
}

}  // namespace eng
