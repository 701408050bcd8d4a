/*
 * Holds each transform's local pose and derives its world pose on demand. Setters store local
 * values and mark the subtree dirty; world getters call Recompute, which updates the ancestors
 * first and caches the result, while the inverse matrix is rebuilt only when asked for. Even const
 * getters therefore write to the caches. SetParent and the sibling functions edit the ordered
 * child lists, or the scene's root list for an object without a parent.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/same_bits.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, which would otherwise spread into the
// matrices and local scales built from the result.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

template <typename T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    const int from = static_cast<int>(it - list.begin());
    // Out-of-range indexes go to the nearest end: in a list of three, 9 becomes 2 and -1 becomes
    // 0. The item was found, so the list is not empty and the upper bound is at least 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Game code puts the same child last every frame: only a real move changes the tree.
    if (from == to) return;
    list.erase(it);
    // The index is the final place, counted after the removal: moving A to 2 in {A, B, C, D}
    // leaves {B, C, D}, then gives {B, C, A, D}.
    list.insert(list.begin() + to, item);
    TouchStructure();
}

}  // namespace

Transform::~Transform() = default;

void Transform::MarkDirty() {
    // A dirty transform's descendants are all dirty already (a clean one needs clean ancestors).
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->Recompute();
        localToWorld_ = Matrix4x4::MultiplyAffine(parent_->localToWorld_, local);
        // Normalizing at each level keeps rounding errors from building up down a deep chain.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        // A product per axis that ignores rotation, so for a rotated child under an unevenly
        // scaled parent it only approximates what the matrix does.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    // Cleared only after the parent has been brought up to date. This keeps the rule that a clean
    // transform has clean ancestors, on which the early return in MarkDirty depends.
    dirty_ = false;
    inverseStale_ = true;
}

// Setting a value it already has, to the bit, leaves the cached world values of the whole subtree valid:
// game code sets the same pose every frame.
void Transform::SetLocalPosition(Vector3 position) {
    if (SameBits(localPosition_, position)) return;
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalized before the comparison because the stored value is normalized too; a raw input
    // could differ from it on every call.
    const Quaternion normalized = rotation.normalized();
    if (SameBits(localRotation_, normalized)) return;
    localRotation_ = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (SameBits(localScale_, scale)) return;
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::position() const {
    Recompute();
    return localToWorld_.GetPosition();
}

void Transform::SetPosition(Vector3 position) {
    // Local values are relative to the parent: under an unrotated, unscaled parent at (10, 0, 0),
    // world (12, 0, 0) is stored as (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // Recompute builds world as parent * local, so local is inverse(parent) * world; the order of
    // the factors matters.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    Recompute();
    return worldScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    Recompute();
    if (!inverseStale_) return worldToLocal_;
    inverseStale_ = false;
    // The determinant shrinks with the product of the three scales, so a tiny uniform scale lands
    // in the other branch as well: 0.00005 gives about 1.25e-13. Its axes are not zero, so they
    // are still divided out there.
    if (std::fabs(localToWorld_.determinant()) > 1e-12f) {
        worldToLocal_ = localToWorld_.inverse();
    } else {
        // A zero scale somewhere up the chain: undo what can be undone and map the flattened axes to 0.
        Matrix4x4 inverseRotation = Matrix4x4::Rotate(Quaternion::Inverse(worldRotation_));
        Matrix4x4 inverseScale = Matrix4x4::Scale(SafeDivide(Vector3::one, worldScale_));
        // Reads right to left: remove the position, then the rotation, then the scale, the reverse
        // of how TRS applies them.
        worldToLocal_ = inverseScale * inverseRotation * Matrix4x4::Translate(-localToWorld_.GetPosition());
    }
    return worldToLocal_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Uses the rotation alone, so position and scale have no effect and the length is kept.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // Closer than about 0.000001 units there is no usable direction, and the rotation stays as it
    // is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// With keepWorld the local values are recalculated so the object stays where it is in the world;
// without it they are kept and the object moves with its new parent.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject* object = gameObject();
    if (!object || parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Format(LogLevel::Error, "'{}' cannot be put under itself or one of its children",
                    object->name());
        return;
    }
    if (!object->alive() || (parent && (!parent->gameObject() || !parent->gameObject()->alive()))) {
        Log::Format(LogLevel::Warning, "'{}' was not moved: an object being destroyed keeps its place",
                    object->name());
        return;
    }
    Vector3 worldPosition{}, worldScale{};
    Quaternion worldRotation;
    // Must be read before parent_ changes, because Recompute follows parent_.
    if (keepWorld) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    // An object is listed either among its parent's children or among the scene's roots. It leaves
    // one list and joins the end of the other, so it becomes the last sibling.
    Scene* scene = object->scene();
    if (parent_)
        std::erase(parent_->children_, this);
    else if (scene)
        std::erase(scene->roots_, object);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else if (scene)
        scene->roots_.push_back(object);
    if (keepWorld) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized();
            // World scale 6 under a parent of scale 2 gives 3; an axis on which the parent's scale
            // is 0 gives 0, and the old world scale is lost there.
            localScale_ = SafeDivide(worldScale, parent->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // The fields above were written directly, past the setters that do this. It is needed without
    // keepWorld too, since the same local values now mean another world pose.
    MarkDirty();
    // Scene membership and activity follow the new parent (Awake/OnEnable/OnDisable as needed).
    if (Engine* engine = Engine::Current()) engine->world().OnParentChanged(object);
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        Log::Format(LogLevel::Error, "'{}' has no child {} (it has {})", name(), index, children_.size());
        return nullptr;
    }
    return children_[index];
}

// Goes down one level per path part and takes the first child with that name, active or not. It
// doesn't backtrack: with two children "a" where only the second has a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (true) {
        std::size_t slash = path.find('/');
        // On the last part slash is npos, and substr then takes all that is left.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    GameObject* object = gameObject();
    if (!object || !object->scene()) return 0;
    const auto& roots = object->scene()->roots_;
    auto it = std::find(roots.begin(), roots.end(), object);
    // A root that is not in the list reads as 0, the same as the first one.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveWithin(parent_->children_, this, index);
    } else if (GameObject* object = gameObject(); object && object->scene()) {
        MoveWithin(object->scene()->roots_, object, index);
    }
}

void Transform::SetAsLastSibling() {
    std::size_t count =
        parent_ ? parent_->children_.size()
                : (gameObject() && gameObject()->scene() ? gameObject()->scene()->roots_.size() : 1);
    // With neither a parent nor a scene the count is 1, so this passes 0 and SetSiblingIndex finds
    // no list to change.
    SetSiblingIndex(static_cast<int>(count) - 1);
}

}  // namespace eng
