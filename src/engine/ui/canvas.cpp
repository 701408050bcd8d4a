/*
 * Fits screen-space root canvases to the device screen, derives their scale factor from the screen
 * size, and combines canvas groups up the parent chain. A scaler setter that accepts its value
 * ends in Apply, which pushes a factor into the canvas on the same object; the canvas stores it
 * and resizes itself in DriveToScreen. DriveToScreen in turn asks an enabled scaler to apply
 * first, so the two classes call each other. Canvases register with UISystem while enabled, and
 * TouchStructure tells its walks that order or grouping has changed.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/platform/device.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Guards values that are later divided by, such as the scale factor and the reference resolution:
// zero, negatives, infinities and NaN all fail.
bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

// ---- Canvas
// -------------------------------------------------------------------------------------------------

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// The interface's per-frame walks read the root canvases' order and kind (UISystem): a change is a change
// of the tree's structure for them.
void Canvas::SetRenderMode(RenderMode mode) {
    if (renderMode_ != mode) TouchStructure();
    renderMode_ = mode;
    // After a switch to WorldSpace this returns early, so the rectangle keeps its last size and
    // place until something else moves it.
    DriveToScreen();
}

// The recursion goes one level at most: rootCanvas() returns the outermost enabled canvas, which
// passes the first test and answers with its own order.
int Canvas::sortingOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    Canvas* root = rootCanvas();
    return root && root != this ? root->sortingOrder() : sortingOrder_;
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    TouchStructure();
}

void Canvas::SetOverrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    overrideSorting_ = value;
    TouchStructure();
}

// An unusable factor leaves the old one in force. On a screen-space root canvas with an enabled
// scaler, DriveToScreen lets the scaler put its own factor back: setting 3 where the scaler
// computes 2 ends at 2.
void Canvas::SetScaleFactor(float factor) {
    if (!Usable(factor)) return;
    scaleFactor_ = factor;
    DriveToScreen();
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (Usable(value)) referencePixelsPerUnit_ = value;
}

// The walk starts at the parent and passes over disabled canvases, so disabling an outer canvas
// can turn an inner one into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        const RectTransform* rt = AsRect(t);
        if (rt && rt->parts().canvas && rt->parts().canvas->isActiveAndEnabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // There is no stop at the first match: each enabled canvas found higher up replaces the last,
    // so the topmost wins.
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        const RectTransform* rt = AsRect(t);
        if (rt && rt->parts().canvas && rt->parts().canvas->isActiveAndEnabled()) root = rt->parts().canvas;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return AsRect(transform());
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Find()) {
        // Canvases are sized before layout runs, so that layout works from their current
        // rectangles.
        for (Canvas* canvas : ui->RootCanvases()) canvas->DriveToScreen();
        ui->PerformLayout();
    }
}

void Canvas::OnEnable() {
    UISystem::Get().Register(this);
    DriveToScreen();
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->Unregister(this);
}

void Canvas::DriveToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isScreenSpace() || !isActiveAndEnabled() || !isRootCanvas()) return;
    // The scaler must run before scaleFactor_ is read below, or the size would use the factor of
    // an earlier screen size.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
    float w = static_cast<float>(Device::ScreenWidth());
    float h = static_cast<float>(Device::ScreenHeight());
    float s = scaleFactor_;
    // A 1920x1080 screen with factor 2 gives a 960x540 rectangle; the local scale of 2 brings it
    // back to screen pixels, centred at (960, 540).
    Vector2 size(w / s, h / s);
    if (!Vector2::Exact(rt->anchorMin(), Vector2())) rt->SetAnchorMin(Vector2());
    if (!Vector2::Exact(rt->anchorMax(), Vector2())) rt->SetAnchorMax(Vector2());
    if (!Vector2::Exact(rt->pivot(), Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    // Each property is written only if it differs, so a canvas that already fits is left untouched
    // on the per-frame calls.
    if (!Vector2::Exact(rt->sizeDelta(), size)) rt->SetSizeDelta(size);
    Vector3 scale(s, s, s);
    if (!Vector3::Exact(rt->localScale(), scale)) rt->SetLocalScale(scale);
    Vector3 center(w * 0.5f, h * 0.5f, 0.0f);
    if (!Vector3::Exact(rt->position(), center)) rt->SetPosition(center);
    if (!(rt->rotation() == Quaternion::identity)) rt->SetRotation(Quaternion::identity);
}

// ---- CanvasScaler
// -------------------------------------------------------------------------------------------

void CanvasScaler::SetScaleFactor(float factor) {
    if (!Usable(factor)) return;
    scaleFactor_ = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Both axes are checked before either is stored, so a bad one cannot leave a half-changed
    // resolution.
    if (!Usable(resolution.x) || !Usable(resolution.y)) return;
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (!std::isfinite(match)) return;
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    if (!Usable(value)) return;
    referencePixelsPerUnit_ = value;
    Apply();
}

// For a 1600x600 screen and an 800x600 reference the ratios are 2 and 1: match 0 gives 2, match 1
// gives 1, Expand gives 1 and Shrink gives 2.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode_ != ScaleMode::ScaleWithScreenSize) return scaleFactor_;
    if (!Usable(screen.x) || !Usable(screen.y)) return 1.0f;
    float logWidth = std::log2(screen.x / referenceResolution_.x);
    float logHeight = std::log2(screen.y / referenceResolution_.y);
    float factor = 1.0f;
    switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending the logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at
            // match 0.5 give 1, where a plain average would give 1.25.
            factor = std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
            break;
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes;
            // Shrink's larger ratio keeps it no larger.
            factor = std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
            break;
    }
    return Usable(factor) ? factor : 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    float factor = ComputeScaleFactor(
        {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())});
    // SetScaleFactor can lead back here through DriveToScreen; this comparison ends the recursion,
    // because the factor is stored before that second call.
    if (canvas->scaleFactor() != factor) canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

// ---- CanvasGroup
// --------------------------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) return;
    alpha_ = Mathf::Clamp01(alpha);
}

// Whether the buttons below may be pressed is polled by the interface's walk (UISystem::FrameEnd).
void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    TouchStructure();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    TouchStructure();
}

// The walk includes the object's own group. Two nested groups at 0.5 give 0.25, and a null rect
// gives 1.
float GroupAlpha(const RectTransform* rect) {
    float alpha = 1.0f;
    for (const Transform* t = rect; t; t = t->parent()) {
        const RectTransform* rt = AsRect(t);
        if (!rt) continue;
        const CanvasGroup* group = rt->parts().canvasGroup;
        if (!group || !group->isActiveAndEnabled()) continue;
        alpha *= group->alpha();
        // The break follows the multiplication, so a group that ignores its parents still
        // contributes its own alpha.
        if (group->ignoreParentGroups()) break;
    }
    return alpha;
}

bool GroupsAllowInteraction(const RectTransform* rect) {
    for (const Transform* t = rect; t; t = t->parent()) {
        const RectTransform* rt = AsRect(t);
        if (!rt) continue;
        const CanvasGroup* group = rt->parts().canvasGroup;
        if (!group || !group->isActiveAndEnabled()) continue;
        // Tested before ignoreParentGroups, so a group that is not interactable blocks its subtree
        // even when it ignores the groups above.
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) break;
    }
    return true;
}

}  // namespace eng
