/*
 * Ties a collider component to the physics system and turns its local settings into a world-space
 * shape. Awake finds the system and registers, enabling and disabling are passed on, and OnDestroy
 * unregisters. The shape setters check their value, store it and go through ShapeChanged, which
 * asks the system to sync; WorldShape computes the shape afresh from the stored fields and the
 * transform at each call.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A collider setter's check: a non-finite value would poison the broad phase.
bool Accept(bool ok, const char* what, const Collider& collider) {
    if (!ok)
        Log::Format(LogLevel::Error, "{} of the collider on '{}' must be finite; ignored", what,
                    collider.name());
    // Handed back so that a setter can return at once and keep its old value.
    return ok;
}

}  // namespace

Collider::~Collider() {
    // OnDestroy clears system_, so this runs only for a collider that registered but was never
    // taken out that way.
    if (system_) system_->Forget(this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    // Without a system or an id the flag is only stored.
    if (system_ && id_ != kNoCollider) system_->world().SetTrigger(id_, isTrigger);
}

void Collider::ShapeChanged() {
    // On an inactive or unregistered collider the new value just stays in its field, where the
    // next WorldShape call reads it.
    if (system_ && id_ != kNoCollider && isActiveAndEnabled()) system_->Sync(this);
}

void Collider::Awake() {
    Engine* engine = Engine::Current();
    // With no engine system_ stays null, and the other hooks and setters then skip the physics
    // calls.
    if (!engine) return;
    system_ = &PhysicsSystem::Of(*engine);
    system_->Register(this);
}

void Collider::OnEnable() {
    if (system_) system_->SetEnabled(this, true);
}

void Collider::OnDisable() {
    if (system_) system_->SetEnabled(this, false);
}

void Collider::OnDestroy() {
    if (system_) system_->Unregister(this);
    // Cleared so that neither a later setter nor the destructor reaches the system again.
    system_ = nullptr;
}

// ---- box --------------------------------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 center) {
    if (!Accept(Finite(center), "The centre", *this)) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!Accept(Finite(size), "The size", *this)) return;
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    // Abs keeps the extents positive under mirroring or a negative size: size (1, 2, 1) at scale
    // (-2, 1, 3) gives (2, 2, 3).
    return BoxShape{t->TransformPoint(center_), Abs(Vector3::Scale(size_, t->lossyScale())), t->rotation()};
}

// ---- sphere -----------------------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 center) {
    if (!Accept(Finite(center), "The centre", *this)) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!Accept(std::isfinite(radius), "The radius", *this)) return;
    radius_ = radius;
    ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 scale = Abs(t->lossyScale());
    // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1, -3, 2)
    // becomes 1.5.
    float largest = std::max({scale.x, scale.y, scale.z});
    return SphereShape{t->TransformPoint(center_), std::fabs(radius_) * largest};
}

// ---- capsule ----------------------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!Accept(Finite(center), "The centre", *this)) return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!Accept(std::isfinite(radius), "The radius", *this)) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!Accept(std::isfinite(height), "The height", *this)) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // WorldShape relies on this range, as AxisOf reads any axis other than 0 and 1 as z.
    if (direction < 0 || direction > 2) {
        Log::Format(LogLevel::Error, "Capsule direction {} on '{}' is not 0, 1 or 2; ignored", direction,
                    name());
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Shape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 scale = Abs(t->lossyScale());
    float along = AxisOf(scale, direction_);
    // The modulo picks the two axes beside the capsule's own. For direction 1, height 2, radius
    // 0.5 and scale (1, 2, 3), the height becomes 2 * 2 = 4 and the radius 0.5 * max(3, 1) = 1.5.
    float across = std::max(AxisOf(scale, (direction_ + 1) % 3), AxisOf(scale, (direction_ + 2) % 3));
    return CapsuleShape::FromAxis(t->TransformPoint(center_), std::fabs(height_) * along,
                                  std::fabs(radius_) * across, direction_, t->rotation());
}

}  // namespace eng
