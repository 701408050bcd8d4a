#pragma once
// Position, rotation and scale in a parent chain. Y up, left-handed; Euler angles in degrees, applied Z, then
// X, then Y, and read back in [0, 360). World values are cached and recomputed after a change up the chain.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, exact while no rotated ancestor is scaled unevenly.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only (no scale).
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;

    // Turns forward towards the target with up as close to worldUp as possible; a target at the position
    // leaves the rotation as it was.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up);

    Transform* parent() const { return parent_; }
    // keepWorld: the world position, rotation and scale stay and the local ones change; otherwise the local
    // ones stay. The object moves to its new parent's scene. Refused (logged) when the parent is this
    // transform or one of its descendants.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    std::size_t childCount() const { return children_.size(); }
    // Null (logged) when out of range.
    Transform* GetChild(std::size_t index) const;
    // A direct child by name, or a path of names "a/b/c"; inactive children included.
    Transform* Find(std::string_view path) const;

    // Among the parent's children (or the scene's root objects).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A rect transform (the interface's); asked on hot paths, so kept as a flag.
    bool isRect() const { return isRect_; }

protected:
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class World;
    friend class Scene;

    void MarkDirty();
    void Recompute() const;

    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Matrix4x4 localToWorld_;
    // The inverse, made on first use after a recompute: children placed by world position ask for the
    // parent's every time, and most parents stay where they are.
    mutable bool inverseStale_ = true;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace eng
