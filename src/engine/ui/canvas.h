#pragma once
// Canvases (the roots the interface is drawn and hit-tested from), their scaler, canvas groups and the
// graphic raycaster that makes a canvas's graphics reachable by pointer events.
//
// A screen-space canvas covers the screen: its rect transform is driven every frame to the screen size
// divided by its scale factor, so its world space is screen pixels. A world-space canvas is placed like any
// object (the machine tips over buildings) and is hit-tested through the camera ray that
// UISystem::SetScreenRay provides.

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/platform/enum_table.h"

namespace eng {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

    // Higher draws on top and receives pointer events first. A nested canvas has its own order only with
    // overrideSorting; otherwise it draws within its parent canvas in hierarchy order.
    int sortingOrder() const;
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    // Screen pixels per canvas unit (set by a CanvasScaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Runs the pending layout of every canvas at once (what the end of the frame would do).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

    // Applies the screen size to a screen-space root canvas's rectangle.
    void DriveToScreen();

private:
    friend class UISystem;  // reads a root canvas's own sorting order without walking up again

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) {
        uiScaleMode_ = mode;
        Apply();
    }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) {
        screenMatchMode_ = mode;
        Apply();
    }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);

    // The scale factor for a screen of that size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the scale factor into the canvas on this object.
    void Apply();

    void OnEnable() override { Apply(); }

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

// Fades, disables or lets touches through a whole subtree. Alpha multiplies with the groups above; a group
// that ignores parent groups starts afresh.
class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Makes the graphics of its canvas (and of nested canvases without their own raycaster) reachable by pointer
// events. A canvas without one, or with a disabled one, lets every pointer through.
class GraphicRaycaster final : public Behaviour {
public:
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

private:
    bool ignoreReversedGraphics_ = true;
};

// Alpha of everything that the groups above an object let through (1 without groups).
float GroupAlpha(const RectTransform* rect);
// False when an enabled group above (up to one that ignores its parents) is not interactable.
bool GroupsAllowInteraction(const RectTransform* rect);

}  // namespace eng

ENG_ENUM_TABLE(eng::RenderMode, {eng::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
               {eng::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
               {eng::RenderMode::WorldSpace, "WorldSpace"});
