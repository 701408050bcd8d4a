/*
 * Describes a sprite graphic that also takes part in layout: it stores how the sprite is to be
 * shown and answers size queries from the sprite. Every size and shape calculation goes through
 * activeSprite(), so an override changes layout as well as looks. Values are computed when asked
 * for, so nothing has to be refreshed before a query.
 */
#pragma once
// Image: a sprite (or a plain rectangle without one) in its rectangle; simple, sliced, tiled or filled.

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"

namespace eng {

class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins, as the int fillOrigin holds them, per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    // The numbering differs from Origin180: 1 is Right here but Left there, so an origin can't be
    // carried from one method to the other.
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite);
    // Shown instead of sprite() while set.
    const Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    // Null removes the override and brings sprite() back.
    void SetOverrideSprite(const Sprite* sprite);
    const Sprite* activeSprite() const { return overrideSprite(); }

    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    // Checked against the current fill method; a number that method doesn't have becomes 0.
    void SetFillOrigin(int origin);
    // Clamped to [0, 1]; NaN is refused.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // The part of the rectangle the sprite covers once preserveAspect is applied (local space).
    Rect drawnRect() const;

    void SetNativeSize() override;

    float minWidth() const override;
    float preferredWidth() const override;
    // Negative means no opinion, so another element on the same object can supply the flexible
    // size.
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }
    // Nothing to prepare, since the size getters read the sprite directly.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

private:
    // Plain pointers that the image doesn't delete; a sprite must stay alive for as long as it is
    // set here.
    const Sprite* sprite_ = nullptr;
    const Sprite* overrideSprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    // The setter keeps it at 0.01 or more. pixelsPerUnit() leaves it out, so changing it does not
    // affect layout sizes.
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace eng

ENG_ENUM_TABLE(eng::Image::Type, {eng::Image::Type::Simple, "Simple"}, {eng::Image::Type::Sliced, "Sliced"},
               {eng::Image::Type::Tiled, "Tiled"}, {eng::Image::Type::Filled, "Filled"});
