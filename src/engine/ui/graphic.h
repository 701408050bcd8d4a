#pragma once
// Graphic: anything of the interface that is drawn and can catch the pointer (Image, Text).

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace eng {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    virtual void SetColor(Color color);
    // Hit by pointer events (when also active, enabled and inside every mask above).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Extra margin around the rectangle for hits: left, bottom, right, top (positive shrinks).
    Vector4 raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Vector4 padding);

    // Shared material the front end draws with; null is the default material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // The tint that colour transitions apply on top of color(), as it is at this moment (fades included).
    Color tint() const;
    // Fades the tint towards the colour (alpha too when useAlpha) over duration seconds of unscaled time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The colour drawn: color() times the tint, the material's main colour and the alpha of the canvas
    // groups above.
    Color drawColor() const;

    // Resizes the rectangle to the graphic's natural size (a sprite's size, for example).
    virtual void SetNativeSize() {}
    // Marks the layout around this graphic for the next layout pass (its preferred size changed).
    void SetLayoutDirty();
    void SetAllDirty() { SetLayoutDirty(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;

private:
    struct Fade {
        Color from{1, 1, 1, 1};
        Color to{1, 1, 1, 1};
        double start = 0.0;
        float duration = 0.0f;
        bool unscaled = true;
    };
    Color TintAt(double now, double unscaledNow) const;

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    Vector4 raycastPadding_;
    std::shared_ptr<Material> material_;
    Fade fade_;
};

class MaskableGraphic : public Graphic {
public:
    // Clipped by the masks above it.
    bool maskable() const { return maskable_; }
    void SetMaskable(bool value) { maskable_ = value; }

protected:
    MaskableGraphic() = default;

private:
    bool maskable_ = true;
};

}  // namespace eng
