// The functions of MathUtilLite that work on scene objects.
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "framework/math_util_lite.h"

void MathUtilLite::SetChildIndexInParent(eng::Transform* parent, eng::Transform* child, int index) {
    if (!parent || !child) {
        eng::Log::Error("MathUtilLite.SetChildIndexInParent: missing parent or child");
        return;
    }
    // Reparenting comes first, because the child count and sibling index used below belong to the
    // new parent.
    child->SetParent(parent);
    // Out-of-range indices are pulled in: negative ones mean first, and those at or past the child
    // count mean last.
    if (index < 0) index = 0;
    if (index < static_cast<int>(parent->childCount())) {
        child->SetSiblingIndex(index);
    } else {
        child->SetAsLastSibling();
    }
}

namespace {

// Shared null check of the functions below. It logs the name of the caller, which then returns a
// zero or false result, so a zero alone does not prove success.
bool Present(const void* object, const char* function) {
    if (object) return true;
    eng::Log::Error(std::string("MathUtilLite.") + function + ": no camera or animator");
    return false;
}

}  // namespace

eng::Vector2 MathUtilLite::ProjectToScreen(const eng::Camera* camera, eng::Vector3 world) {
    if (!Present(camera, "ProjectToScreen")) return {};
    const eng::Vector3 screen = camera->WorldToScreenPoint(world);
    // The depth in screen.z is dropped; ScreenToWorld needs it supplied again as its depth
    // argument.
    return {screen.x, screen.y};
}

eng::Vector3 MathUtilLite::ScreenToWorld(const eng::Camera* camera, eng::Vector2 screen, float depth) {
    if (!Present(camera, "ScreenToWorld")) return {};
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

eng::Vector3 MathUtilLite::ViewToScreen(const eng::Camera* camera, eng::Vector3 viewport) {
    if (!Present(camera, "ViewToScreen")) return {};
    return camera->ViewportToScreenPoint(viewport);
}

eng::Vector3 MathUtilLite::WorldToView(const eng::Camera* camera, eng::Vector3 world) {
    if (!Present(camera, "WorldToView")) return {};
    return camera->WorldToViewportPoint(world);
}

bool MathUtilLite::IsInView(const eng::Camera* camera, eng::Vector3 world, float up, float down, float left,
                            float right) {
    if (!Present(camera, "IsInView")) return false;
    const eng::Vector3 v = camera->WorldToViewportPoint(world);
    // The four margins shrink the accepted area in viewport fractions: up 0.1 requires y below
    // 0.9. Points exactly on a border are outside, and v.z plays no part.
    return down < v.y && v.y < 1.0f - up && left < v.x && v.x < 1.0f - right;
}

float MathUtilLite::GetCurAnimationDuration(const eng::Animator* animator) {
    if (!Present(animator, "GetCurAnimationDuration")) return 0.0f;
    // Reads layer 0 only, as does GetCurAnimationResidue.
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

float MathUtilLite::GetCurAnimationResidue(const eng::Animator* animator) {
    if (!Present(animator, "GetCurAnimationResidue")) return 0.0f;
    const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Time left is the unplayed share of the length: 2 at normalizedTime 0.25 leaves 1.5. Past 1
    // the result is negative.
    return info.length * (1.0f - info.normalizedTime);
}
