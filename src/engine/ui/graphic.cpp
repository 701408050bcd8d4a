/*
 * Holds the colour state shared by drawn UI elements and reports their layout changes. The drawn
 * colour is a product worked out on request: own colour, fade tint, material colour, then group
 * alpha. Fades need no per-frame update, since they store endpoints and a start time and the tint
 * is computed from the clock when asked for.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (std::isnan(color.r) || std::isnan(color.g) || std::isnan(color.b) || std::isnan(color.a)) return;
    color_ = color;
}

// A NaN in any component keeps the old padding. A negative side extends the hit area, so the rect
// is told whenever the padding changes.
void Graphic::SetRaycastPadding(Vector4 padding) {
    if (std::isnan(padding.x) || std::isnan(padding.y) || std::isnan(padding.z) || std::isnan(padding.w))
        return;
    raycastPadding_ = padding;
    if (RectTransform* rt = rectTransform())
        rt->SetHitAreaGrows(padding.x < 0 || padding.y < 0 || padding.z < 0 || padding.w < 0);
}

RectTransform* Graphic::rectTransform() const {
    return AsRect(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

Color Graphic::TintAt(double now, double unscaledNow) const {
    // Zero duration means a finished fade; testing it first also avoids dividing by zero.
    if (!(fade_.duration > 0.0f)) return fade_.to;
    double elapsed = (fade_.unscaled ? unscaledNow : now) - fade_.start;
    float t = Mathf::Clamp01(static_cast<float>(elapsed / fade_.duration));
    return Color::Lerp(fade_.from, fade_.to, t);
}

Color Graphic::tint() const {
    const Engine* engine = Engine::Current();
    double now = engine ? engine->time().time : 0.0;
    double unscaled = engine ? engine->time().unscaledTime : 0.0;
    return TintAt(now, unscaled);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Sampled before fade_ is overwritten, so an interrupted fade continues without a jump: alpha
    // going 1 to 0 over 2 s, cut at 0.5 s, restarts from 0.75.
    Color current = tint();
    if (!useAlpha) target.a = current.a;
    const Engine* engine = Engine::Current();
    fade_.from = current;
    fade_.to = target;
    fade_.unscaled = ignoreTimeScale;
    fade_.start = engine ? (ignoreTimeScale ? engine->time().unscaledTime : engine->time().time) : 0.0;
    fade_.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starting from the current tint freezes any running colour fade at its present RGB.
    Color target = tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Color Graphic::drawColor() const {
    Color c = color_ * tint();
    // A material's main colour tints what it draws, as the scene's shapes take theirs.
    if (material_) c = c * material_->color();
    c.a *= GroupAlpha(rectTransform());
    return c;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    // The parent is marked, not this rect, because the siblings' arrangement may change.
    if (RectTransform* rt = rectTransform())
        if (RectTransform* parent = AsRect(rt->parent())) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

}  // namespace eng
