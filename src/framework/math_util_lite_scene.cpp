// The functions of MathUtilLite that work on scene objects.
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "framework/math_util_lite.h"

void MathUtilLite::SetChildIndexInParent(eng::Transform* parent, eng::Transform* child, int index) {
    if (!parent || !child) {
        eng::Log::Error("MathUtilLite.SetChildIndexInParent: missing parent or child");
        return;
    }
    child->SetParent(parent);
    if (index < 0) index = 0;
    if (index < static_cast<int>(parent->childCount())) {
        child->SetSiblingIndex(index);
    } else {
        child->SetAsLastSibling();
    }
}
