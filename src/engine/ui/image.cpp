/*
 * Keeps an Image's sprite and fill settings valid and derives its sizes from the active sprite.
 * Setters that can change a preferred size mark the layout, but only on a real change, while the
 * fill setters only store a checked value. The minimum, preferred and native sizes all divide
 * sprite pixels by pixelsPerUnit(), so they follow the canvas too.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Image::SetSprite(const Sprite* sprite) {
    if (sprite_ == sprite) return;
    sprite_ = sprite;
    SetLayoutDirty();
}

void Image::SetOverrideSprite(const Sprite* sprite) {
    if (overrideSprite_ == sprite) return;
    overrideSprite_ = sprite;
    SetLayoutDirty();
}

void Image::SetType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetLayoutDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    // An origin number names a different edge under each method, so the old one is dropped; set
    // the method before the origin.
    fillOrigin_ = 0;
}

void Image::SetFillOrigin(int origin) {
    int count = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical ? 2 : 4;
    // An origin of 3 is kept for a radial method but becomes 0 for Horizontal, which has two.
    fillOrigin_ = origin >= 0 && origin < count ? origin : 0;
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    if (std::isfinite(value)) pixelsPerUnitMultiplier_ = std::max(0.01f, value);
}

float Image::pixelsPerUnit() const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite at 200 on a canvas at 100 gives 2, so 64 pixels span 32 units.
    return spritePpu / reference;
}

Rect Image::drawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const Sprite* s = activeSprite();
    if (!preserveAspect_ || !s || s->size().x <= 0.0f || s->size().y <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    float spriteRatio = s->size().x / s->size().y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // A 2:1 sprite in a 100 by 100 rectangle becomes 50 high, and a pivot.y of 0.5 moves it up by
    // 25.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // Written as a negation so that NaN is turned away too.
    if (!(ppu > 0.0f)) return;
    // With both anchors at one point, the size delta is the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->size() / ppu);
}

float Image::minWidth() const {
    const Sprite* s = activeSprite();
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
    return (s->border().x + s->border().z) / pixelsPerUnit();
}

float Image::minHeight() const {
    const Sprite* s = activeSprite();
    if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
    return (s->border().y + s->border().w) / pixelsPerUnit();
}

float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return minWidth();
    return s->size().x / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return minHeight();
    return s->size().y / pixelsPerUnit();
}

}  // namespace eng
