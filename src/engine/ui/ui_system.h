#pragma once
// The interface's per-engine state and frame work.
//
// At the start of every frame (after input) screen-space canvases take the screen size, pending layout is run
// and the event system handles the pointers. Before drawing, the layout of everything marked during the frame
// is rebuilt (layout groups whose children changed are found by comparing them with the last pass), and
// selectables refresh their transitions.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_system.h"

namespace eng {

class Canvas;
class Graphic;
class Image;
class RectTransform;
class Sprite;
class Text;

// One graphic as the front end draws it, in drawing order.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // one of these two
    const Text* text = nullptr;
    const Canvas* rootCanvas = nullptr;
    std::array<Vector3, 4>
        corners;  // bottom-left, top-left, top-right, bottom-right; screen pixels for screen space
    Color color;  // final colour, canvas groups and transitions included
    bool clipped = false;
    Rect clipRect;  // in screen pixels (screen space) when clipped
};

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The running engine's interface state (made on first use). Find() does not make it.
    static UISystem& Get();
    static UISystem* Find();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(EventSystem* eventSystem);
    void Unregister(EventSystem* eventSystem);
    EventSystem* currentEventSystem() const;
    // Enabled root canvases in drawing order (bottom first).
    std::vector<Canvas*> RootCanvases() const;

    // ---- layout ----
    void MarkLayoutForRebuild(RectTransform* rect);
    void OnDimensionsChanged(RectTransform* rect);
    bool performingLayout() const { return performingLayout_; }
    // Rebuilds every queued layout root now.
    void PerformLayout();
    static void Rebuild(RectTransform* root);

    // ---- hit testing ----
    // Every raycast-target graphic under the screen point, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // How world-space canvases are hit: the ray from the camera through a screen point (by default the main
    // camera's).
    using ScreenRayFunction = std::function<bool(const Canvas& canvas, Vector2 screenPoint, Ray& ray)>;
    void SetScreenRay(ScreenRayFunction function) { screenRay_ = std::move(function); }
    bool ScreenRay(const Canvas& canvas, Vector2 screenPoint, Ray& ray) const;
    // Maps a screen point to the local plane of a rectangle with that local-to-world matrix (screen space is
    // world space for screen-space canvases; the view looks along +z).
    static bool ScreenToLocal(const Matrix4x4& localToWorld, Vector2 screenPoint, Vector2& local);
    static bool WorldRayToLocal(const Matrix4x4& localToWorld, const Ray& ray, Vector2& local);

    // ---- drawing ----
    std::vector<UIDrawItem> BuildDrawList() const;

    // ---- frame work (registered with the engine) ----
    void FrameStart();
    void FrameEnd();

private:
    static void PollTree(RectTransform* rt, UISystem& system);

    struct Pending {
        Ref<RectTransform> rect;
        int depth;
    };

    std::vector<Ref<Canvas>> canvases_;
    struct RootKey {
        bool screen;
        int order;
        std::size_t registered;
        Canvas* canvas;
    };
    mutable std::vector<RootKey> rootScratch_;  // RootCanvases' sort keys, kept to spare an allocation
    // The root canvases as of a structure revision of the world (0: none kept), and the revision the last
    // poll of the tree saw: with nothing changed since, neither is walked again.
    mutable std::uint64_t rootsRevision_ = 0;
    mutable std::vector<Canvas*> roots_;
    std::uint64_t polledRevision_ = 0;
    std::uint64_t StructureRevision() const;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Pending> pending_;
    bool performingLayout_ = false;
    ScreenRayFunction screenRay_;
    std::vector<SystemId> systems_;
    Engine* engine_ = nullptr;
};

}  // namespace eng
