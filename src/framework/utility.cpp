/*
 * Places children in the scene tree, searches it by name and rotates vectors. The SetChild
 * overloads that take a GameObject turn it into its transform, or into null when it is missing,
 * and leave the check and the log to the Transform version.
 */
#include "framework/utility.h"

#include "engine/math/quaternion.h"

void Utility::SetChild(eng::Transform* parent, eng::Transform* child, int index) {
    if (!parent || !child) {
        eng::Log::Error("Utility.SetChild: missing parent or child");
        return;
    }
    // Counted before the move: for a child from elsewhere, 3 children and index 9 give 3, the new
    // last place.
    int count = static_cast<int>(parent->childCount());
    if (index > count) index = count;
    if (index < 0) index = 0;
    child->SetParent(parent);
    child->SetSiblingIndex(index);
}

void Utility::SetChild(eng::GameObject* parent, eng::GameObject* child, int index) {
    SetChild(parent ? parent->transform() : nullptr, child ? child->transform() : nullptr, index);
}

void Utility::SetChild(eng::Transform* parent, eng::GameObject* child, int index) {
    SetChild(parent, child ? child->transform() : nullptr, index);
}

void Utility::SetChild(eng::GameObject* parent, eng::Transform* child, int index) {
    SetChild(parent ? parent->transform() : nullptr, child, index);
}

eng::Transform* Utility::FindTarget(eng::Transform* parent, std::string_view name, bool frontToback) {
    if (!parent) return nullptr;
    if (eng::Transform* direct = parent->Find(name)) return direct;
    size_t count = parent->childCount();
    for (size_t i = 0; i < count; ++i) {
        // Last to first, 3 children are visited as 2, 1, 0; with none the loop does not run, so
        // the unsigned subtraction cannot wrap.
        eng::Transform* child = parent->GetChild(frontToback ? i : count - 1 - i);
        if (eng::Transform* found = FindTarget(child, name, frontToback)) return found;
    }
    return nullptr;
}

eng::Vector3 Utility::Rotate(eng::Vector3 v, eng::Vector3 axis, float degrees) {
    return eng::Quaternion::AngleAxis(degrees, axis) * v;
}
