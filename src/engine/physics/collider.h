#pragma once
// Collider components: a box, sphere or capsule on an object, placed by the object's transform and on the
// object's layer. They take part in raycasts, overlap queries and trigger contacts while they are enabled and
// their object is active.
//
//   auto* zone = go->AddComponent<eng::BoxCollider>();
//   zone->SetSize({4, 2, 4});
//   zone->SetIsTrigger(true);            // behaviours of both objects get OnTriggerEnter/Stay/Exit
//
// A collider follows its transform at every fixed step (only those that moved are updated) and at once when
// its own centre, size, radius, height or direction changes. A query made between fixed steps sees the
// colliders as they were at the last step, or at the last Physics::SyncTransforms().

#include <cstddef>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shapes.h"

namespace eng {

class PhysicsSystem;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The shape in world space from the transform as it is now.
    virtual Shape WorldShape() const = 0;
    // The world-space box around WorldShape().
    Bounds bounds() const { return ShapeBounds(WorldShape()); }

    // The id in the physics world while the collider is known to it, else kNoCollider.
    ColliderId colliderId() const { return id_; }

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    // Centre, size and the like changed: the world shape follows at once.
    void ShapeChanged();

private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    ColliderId id_ = kNoCollider;
    std::size_t slot_ = 0;  // place in the system's collider list
    bool isTrigger_ = false;
    // What the physics world last got from this collider.
    Matrix4x4 syncedMatrix_;
    int syncedLayer_ = -1;
};

class BoxCollider final : public Collider {
public:
    // In the object's local space; the world box is scaled by the transform.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    Shape WorldShape() const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Scaled by the largest axis of the transform's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Shape WorldShape() const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float height);
    // The local axis the capsule lies along: 0 x, 1 y, 2 z. Other values are refused (logged).
    int direction() const { return direction_; }
    void SetDirection(int direction);

    Shape WorldShape() const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
