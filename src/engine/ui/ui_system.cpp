/*
 * Keeps the registered canvases and does their shared work: layout, hit testing and the ordered
 * draw list. With an engine, FrameStart sizes screen canvases, runs queued layout and then lets
 * the event system act, while FrameEnd sizes them again, polls for changes and lays out once more
 * before drawing. MarkLayoutForRebuild only queues a layout root; PerformLayout drains the queue
 * through Rebuild, and a flag shared by the three drops requests made meanwhile. Raycast and
 * BuildDrawList both start from RootCanvases and walk each tree parent first, so their orders have
 * to stay mirror images of each other.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// After input is read (input runs at -1000) and before game code.
constexpr int kFrameStartOrder = -900;
// Before the front end draws.
constexpr int kLayoutOrder = -1000;

bool Enabled(const Behaviour* b) {
    return b && b->isActiveAndEnabled();
}

bool InsideRect(Vector2 p, const Rect& r) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Counts the ancestors, so a scene root has depth 0 and a null transform does too. PerformLayout
// sorts by it to handle outer rectangles before inner ones.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++depth;
    return depth;
}

// A group that comes without a behaviour cannot be disabled and so counts as valid. Controllers
// and layout elements follow the same convention below.
bool ValidLayoutGroup(const RectTransform* rect) {
    if (!rect) return false;
    const RectTransform::Parts& parts = rect->parts();
    return parts.layoutGroup && (!parts.layoutGroupBehaviour || Enabled(parts.layoutGroupBehaviour));
}

bool ValidController(const RectTransform* rect) {
    for (const auto& [controller, behaviour] : rect->parts().layoutControllers)
        if (!behaviour || Enabled(behaviour)) return true;
    return false;
}

// A result together with the keys that order it against hits from other canvases; rootOrder is the
// index in RootCanvases, so a higher one is drawn later.
struct Hit {
    RaycastResult result;
    bool screen = true;
    int rootOrder = 0;
    const Canvas* root = nullptr;
};

// The clip is in the mask's own local space, so the tested point has to be converted anew for each
// mask.
struct MaskClip {
    const RectTransform* rect;
    Rect clip;
};

// State of the walk through one root canvas. Depth and masks change as the walk goes on, while
// hits is one list shared by the walks of all roots.
struct RaycastWalk {
    const UISystem* system;
    Vector2 screenPoint;
    bool world = false;
    Ray ray;
    const Canvas* root = nullptr;
    int rootOrder = 0;
    int depth = 0;
    std::vector<MaskClip> masks;
    std::vector<Hit>* hits;

    // The distance is measured along the ray to the point hit in the plane. It is written only for
    // world canvases; on the screen the caller's 0 stays.
    bool Local(const RectTransform* rt, Vector2& local, float* distance) const {
        const Matrix4x4& m = rt->localToWorldMatrix();
        if (!world) return UISystem::ScreenToLocal(m, screenPoint, local);
        if (!UISystem::WorldRayToLocal(m, ray, local)) return false;
        if (distance)
            *distance = Vector3::Dot(m.MultiplyPoint3x4({local.x, local.y, 0}) - ray.origin, ray.direction);
        return true;
    }

    // Sorting order and both flags are passed by value, so what a nested canvas or group changes
    // holds for its own subtree and not for its siblings.
    void Visit(const RectTransform* rt, Vector2 parentSize, int sortingOrder, bool raycast, bool blocks) {
        const RectTransform::Parts& parts = rt->parts();
        Rect r = rt->RectFor(parentSize);
        if (parts.canvas && Enabled(parts.canvas) && parts.canvas != root) {
            if (parts.canvas->overrideSorting()) sortingOrder = parts.canvas->sortingOrder();
            // A nested canvas without a raycaster keeps the inherited flag. One with a raycaster
            // replaces it: disabled it silences its subtree, enabled it opens the subtree even
            // under a canvas that takes no hits.
            if (parts.raycaster) raycast = Enabled(parts.raycaster);
        }
        if (parts.canvasGroup && Enabled(parts.canvasGroup)) {
            // A group that ignores its parents starts afresh: under a parent that does not block
            // raycasts, it can still make its own children hittable. Otherwise one false on the
            // way down stays false.
            blocks = parts.canvasGroup->ignoreParentGroups() ? parts.canvasGroup->blocksRaycasts()
                                                             : blocks && parts.canvasGroup->blocksRaycasts();
        }
        // Depth is the walk order, which is the drawing order. The geometry is tested before the graphic's
        // own flags are read: most graphics are not under the point, and their memory need not be touched.
        int myDepth = depth++;
        if (parts.graphic && raycast && blocks) TestGraphic(rt, r, *parts.graphic, myDepth, sortingOrder);
        // Masks are added after the object's own graphic was tested, so a mask clips its
        // descendants but not itself. The size remembered here lets the end of the visit drop just
        // the masks added for this subtree.
        std::size_t maskCount = masks.size();
        if (parts.rectMask && Enabled(parts.rectMask)) masks.push_back({rt, parts.rectMask->clipRect()});
        if (parts.mask && Enabled(parts.mask)) masks.push_back({rt, r});
        std::size_t count = rt->childCount();
        for (std::size_t i = 0; i < count; ++i) {
            const RectTransform* child = AsRect(rt->GetChild(i));
            if (child && child->gameObject()->activeSelf())
                Visit(child, r.size(), sortingOrder, raycast, blocks);
        }
        masks.resize(maskCount);
    }

    void TestGraphic(const RectTransform* rt, const Rect& r, const Graphic& graphic, int myDepth,
                     int sortingOrder) {
        Vector2 local;
        float distance = 0.0f;
        if (!world) {
            // Inline form of ScreenToLocal: this runs for every graphic of every canvas.
            const Matrix4x4& m = rt->localToWorldMatrix();
            float det = m.m00 * m.m11 - m.m01 * m.m10;
            // Written as a negated comparison so that a NaN determinant is turned away too, as is
            // a rectangle scaled to nothing on either axis.
            if (!(std::fabs(det) > 1e-12f)) return;
            float inv = 1.0f / det;
            float dx = screenPoint.x - m.m03, dy = screenPoint.y - m.m13;
            local = {(dx * m.m11 - m.m01 * dy) * inv, (m.m00 * dy - dx * m.m10) * inv};
        } else if (!Local(rt, local, &distance)) {
            return;
        }
        // A rectangle may have a negative size: x 10 with width -4 covers 6 to 10, and the sorted
        // edges keep the comparisons valid.
        float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
        float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
        // Padding only shrinks the area in practice; a negative one (growing it) is handled below.
        bool inside = local.x >= x0 && local.x <= x1 && local.y >= y0 && local.y <= y1;
        if (!inside && !rt->hitAreaGrows()) return;
        Vector4 pad = graphic.raycastPadding();
        // Padding is left, bottom, right, top. With x from 0 to 100, a left pad of 10 and a right
        // pad of 20 accept 10 to 80; a left pad of -10 accepts points from -10 on.
        if (!(local.x >= x0 + pad.x && local.x <= x1 - pad.z && local.y >= y0 + pad.y &&
              local.y <= y1 - pad.w))
            return;
        if (!Enabled(&graphic) || !graphic.raycastTarget()) return;
        // The point has to lie inside each enclosing mask; a mask whose plane cannot be solved for
        // the point rejects the hit as well.
        for (const MaskClip& mask : masks) {
            Vector2 maskLocal;
            if (!Local(mask.rect, maskLocal, nullptr) || !InsideRect(maskLocal, mask.clip)) return;
        }
        Hit hit;
        hit.result.gameObject = graphic.gameObject();
        hit.result.graphic = const_cast<Graphic*>(&graphic);
        hit.result.depth = myDepth;
        hit.result.sortingOrder = sortingOrder;
        hit.result.distance = distance;
        hit.result.screenPosition = screenPoint;
        hit.result.worldPosition = rt->localToWorldMatrix().MultiplyPoint3x4({local.x, local.y, 0});
        hit.screen = !world;
        hit.rootOrder = rootOrder;
        hit.root = root;
        hits->push_back(hit);
    }
};

}  // namespace

// ---- service
// ------------------------------------------------------------------------------------------------

UISystem::UISystem() : engine_(Engine::Current()) {
    // Without a current engine no frame callbacks are added, so FrameStart and FrameEnd do not run
    // by themselves.
    if (!engine_) return;
    systems_.push_back(engine_->AddSystem(
        FramePhase::Input, [this] { FrameStart(); }, kFrameStartOrder));
    systems_.push_back(engine_->AddSystem(
        FramePhase::Draw, [this] { FrameEnd(); }, kLayoutOrder));
}

UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    static UISystem detached;
    Engine* engine = Engine::Current();
    return engine ? engine->Service<UISystem>() : detached;
}

// Null when there is no engine, where Get would hand out the detached instance instead; callers
// have to check.
UISystem* UISystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<UISystem>() : nullptr;
}

void UISystem::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
    // Revision 0 never counts as a match in RootCanvases, so this forces the list to be built
    // again on the next call.
    rootsRevision_ = 0;
}

void UISystem::Unregister(Canvas* canvas) {
    // References whose canvas is already gone are cleared out along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
    rootsRevision_ = 0;
}

std::uint64_t UISystem::StructureRevision() const {
    // Without an engine nothing counts the changes: 0 keeps nothing.
    return engine_ ? engine_->world().structureRevision() : 0;
}

void UISystem::Register(EventSystem* eventSystem) {
    for (const Ref<EventSystem>& e : eventSystems_)
        if (e.get() == eventSystem) return;
    eventSystems_.emplace_back(eventSystem);
}

void UISystem::Unregister(EventSystem* eventSystem) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& e) { return !e || e.get() == eventSystem; });
}

// The first enabled event system in order of registration wins, so disabling it hands input to the
// next one.
EventSystem* UISystem::currentEventSystem() const {
    for (const Ref<EventSystem>& e : eventSystems_)
        if (e && e->isActiveAndEnabled()) return e.get();
    return nullptr;
}

// Returns a copy of the list, so a caller can loop over it while canvases register or unregister.
std::vector<Canvas*> UISystem::RootCanvases() const {
    // Which canvases are roots, and their order, change only with the tree's structure.
    const std::uint64_t revision = StructureRevision();
    if (revision != 0 && revision == rootsRevision_) return roots_;
    // World-space canvases draw first (under the overlay), then by sorting order; registration breaks ties.
    // The keys are read once per canvas, not at every comparison; a root canvas's order is its own.
    rootScratch_.clear();
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i].get();
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            rootScratch_.push_back({canvas->isScreenSpace(), canvas->sortingOrder_, i, canvas});
    }
    // A world canvas of order 5 still comes before a screen canvas of order -1; two screen
    // canvases of order 0 stay in the order they registered.
    auto before = [](const RootKey& a, const RootKey& b) {
        if (a.screen != b.screen) return !a.screen;
        if (a.order != b.order) return a.order < b.order;
        return a.registered < b.registered;
    };
    auto same = [](const RootKey& a, const RootKey& b) {
        return a.screen == b.screen && a.order == b.order && a.registered == b.registered &&
               a.canvas == b.canvas;
    };
    // The order is a function of the keys alone, and they seldom change from one call to the next (two
    // or three calls a frame): the last sort is kept with the keys it was made from.
    struct LastSort {
        std::vector<RootKey> keys;
        std::vector<RootKey> sorted;
    };
    thread_local LastSort last;
    // The comparison covers the lengths too, so an added or missing canvas counts as a change.
    if (std::equal(rootScratch_.begin(), rootScratch_.end(), last.keys.begin(), last.keys.end(), same)) {
        rootScratch_ = last.sorted;
    } else {
        // Saved before sorting, because the next call compares against keys in registration order.
        last.keys = rootScratch_;
        if (!std::is_sorted(rootScratch_.begin(), rootScratch_.end(), before))
            std::sort(rootScratch_.begin(), rootScratch_.end(), before);
        last.sorted = rootScratch_;
    }
    roots_.clear();
    for (const RootKey& k : rootScratch_) roots_.push_back(k.canvas);
    rootsRevision_ = revision;
    return roots_;
}

// ---- layout
// -------------------------------------------------------------------------------------------------

void UISystem::MarkLayoutForRebuild(RectTransform* rect) {
    // Layout controllers resize rectangles, which reports changed dimensions back to here.
    // Dropping requests during layout keeps a pass from queueing its own results again.
    if (performingLayout_ || !rect || !rect->gameObject()) return;
    // Something that just went inactive still changes the layout of what holds it.
    while (rect && !rect->gameObject()->activeInHierarchy()) rect = AsRect(rect->parent());
    if (!rect) return;
    RectTransform* root = rect;
    // Climbs as long as the parent is an active layout group, since a child's size can shift
    // everything the group arranges. For a label in a row in a column in a plain panel, the column
    // becomes the root and is rebuilt once for all three.
    for (RectTransform* parent = AsRect(root->parent()); parent && ValidLayoutGroup(parent);
         parent = AsRect(root->parent()))
        root = parent;
    // With no group above and no enabled controller on the rectangle itself, a rebuild would have
    // nothing to do.
    if (root == rect && !ValidController(rect)) return;
    for (const Pending& p : pending_)
        if (p.rect.get() == root) return;
    pending_.push_back({Ref<RectTransform>(root), DepthOf(root)});
}

void UISystem::OnDimensionsChanged(RectTransform* rect) {
    if (performingLayout_) return;
    MarkLayoutForRebuild(rect);
}

void UISystem::PerformLayout() {
    if (performingLayout_ || pending_.empty()) return;
    performingLayout_ = true;
    std::vector<Pending> work;
    work.swap(pending_);
    // Outer rectangles go first because their layout sets the sizes that inner ones work with.
    // Equal depths keep the order in which they were requested.
    std::stable_sort(work.begin(), work.end(),
                     [](const Pending& a, const Pending& b) { return a.depth < b.depth; });
    for (const Pending& p : work) {
        RectTransform* rect = p.rect.get();
        // The rectangle may have been destroyed or deactivated since it was queued; its request is
        // then dropped, not kept for later.
        if (rect && rect->gameObject()->activeInHierarchy()) Rebuild(rect);
    }
    performingLayout_ = false;
}

namespace {

// Works from the leaves up: children report their sizes before the parent's elements run, so a
// group can build its own size from finished values.
template <typename F>
void LayoutCalculation(RectTransform* rect, F&& action) {
    const RectTransform::Parts& parts = rect->parts();
    bool any = ValidLayoutGroup(rect);
    for (const auto& [element, behaviour] : parts.layoutElements)
        if (!behaviour || Enabled(behaviour)) any = true;
    // Without layout components the subtree is its own business (it has its own roots if any).
    if (!any) return;
    for (std::size_t i = 0; i < rect->childCount(); ++i) {
        RectTransform* child = AsRect(rect->GetChild(i));
        if (child && child->gameObject()->activeSelf()) LayoutCalculation(child, action);
    }
    // A callback may add components (refreshing the parts): read them afresh for each element.
    for (std::size_t i = 0; i < rect->parts().layoutElements.size(); ++i) {
        auto [element, behaviour] = rect->parts().layoutElements[i];
        if (!behaviour || Enabled(behaviour)) action(*element);
    }
}

// Works from the top down, opposite to LayoutCalculation. Controllers that size their own
// rectangle run first, then those that arrange children within that size, and then the children,
// whose rectangles are by now set.
template <typename F>
void LayoutControl(RectTransform* rect, F&& action) {
    // Read the parts afresh for each controller: a callback may add components.
    bool any = false;
    for (std::size_t i = 0; i < rect->parts().layoutControllers.size(); ++i) {
        auto [controller, b] = rect->parts().layoutControllers[i];
        if (b && !Enabled(b)) continue;
        any = true;
        if (rect->parts().selfControllers[i]) action(*controller);
    }
    // The descent ends at a rectangle without an enabled controller; layouts further down depend
    // on having been queued as roots of their own.
    if (!any) return;
    for (std::size_t i = 0; i < rect->parts().layoutControllers.size(); ++i) {
        auto [controller, b] = rect->parts().layoutControllers[i];
        if ((b && !Enabled(b)) || rect->parts().selfControllers[i]) continue;
        action(*controller);
    }
    for (std::size_t i = 0; i < rect->childCount(); ++i) {
        RectTransform* child = AsRect(rect->GetChild(i));
        if (child && child->gameObject()->activeSelf()) LayoutControl(child, action);
    }
}

}  // namespace

// The four passes must keep this order. Heights can depend on widths, as with wrapped text, so the
// horizontal sizes have to be assigned before vertical inputs are calculated.
void UISystem::Rebuild(RectTransform* root) {
    if (!root) return;
    UISystem* system = Find();
    // PerformLayout calls this with the flag already set, while a direct call finds it clear.
    // Restoring the old value keeps an inner rebuild from ending the outer pass's protection.
    bool wasPerforming = system && system->performingLayout_;
    if (system) system->performingLayout_ = true;
    LayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    LayoutControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    LayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    LayoutControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    if (system) system->performingLayout_ = wasPerforming;
}

// ---- hit testing
// --------------------------------------------------------------------------------------------

bool UISystem::ScreenRay(const Canvas& canvas, Vector2 screenPoint, Ray& ray) const {
    // An installed function decides alone: when it returns false, the main camera is not tried
    // instead.
    if (screenRay_) return screenRay_(canvas, screenPoint, ray);
    // By default world-space canvases are seen through the main camera.
    const Camera* camera = Camera::main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return true;
}

// The first two matrix columns are the rectangle's axes on the screen. With scale 2 and origin
// (100, 50), the point (110, 70) gives det 4 and local (5, 10). Returns false when the axes span
// no area. TestGraphic repeats this arithmetic, so a change here belongs there too.
bool UISystem::ScreenToLocal(const Matrix4x4& m, Vector2 s, Vector2& local) {
    // Solve origin + x * axisX + y * axisY = s in the screen plane (the view looks along +z).
    float ax = m.m00, ay = m.m10, bx = m.m01, by = m.m11;
    float det = ax * by - bx * ay;
    if (!(std::fabs(det) > 1e-12f)) return false;
    float dx = s.x - m.m03, dy = s.y - m.m13;
    local = {(dx * by - bx * dy) / det, (ax * dy - dx * ay) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// Finds where the ray meets the rectangle's plane. With an identity matrix and a ray from (3, 4,
// -10) along +z, det is -1, x is 3, y is 4 and t is 10.
bool UISystem::WorldRayToLocal(const Matrix4x4& m, const Ray& ray, Vector2& local) {
    // origin + x * a + y * b = ray.origin + t * ray.direction, by Cramer's rule.
    Vector3 a(m.m00, m.m10, m.m20), b(m.m01, m.m11, m.m21), o(m.m03, m.m13, m.m23);
    Vector3 d = ray.direction;
    Vector3 r = ray.origin - o;
    Vector3 minusD = -d;
    auto det3 = [](Vector3 c0, Vector3 c1, Vector3 c2) { return Vector3::Dot(c0, Vector3::Cross(c1, c2)); };
    float det = det3(a, b, minusD);
    // The determinant vanishes when the ray runs parallel to the plane or an axis is scaled to
    // nothing, and then there is no single meeting point.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float x = det3(r, b, minusD) / det;
    float y = det3(a, r, minusD) / det;
    float t = det3(a, b, r) / det;
    if (t < 0.0f) return false;  // behind the camera
    local = {x, y};
    return std::isfinite(x) && std::isfinite(y);
}

void UISystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    // Results are cleared before this check, so a point that is not finite yields an empty list
    // and not the previous hits.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    std::vector<Hit> hits;
    std::vector<Canvas*> roots = RootCanvases();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Canvas* canvas = roots[i];
        const RectTransform* rt = canvas->rectTransform();
        if (!rt) continue;
        RaycastWalk walk;
        walk.system = this;
        walk.screenPoint = screenPoint;
        walk.world = !canvas->isScreenSpace();
        // A world canvas that gets no ray, for instance without a main camera, is passed over
        // while the other canvases are still tested.
        if (walk.world && !ScreenRay(*canvas, screenPoint, walk.ray)) continue;
        walk.root = canvas;
        walk.rootOrder = static_cast<int>(i);
        walk.hits = &hits;
        const RectTransform::Parts& parts = rt->parts();
        // A root without an enabled raycaster is walked all the same, because a nested canvas may
        // have one of its own.
        bool raycast = parts.raycaster && Enabled(parts.raycaster);
        walk.Visit(rt, rt->parentSize(), canvas->sortingOrder(), raycast, true);
    }
    // Puts the frontmost hit first: screen before world, then the higher sorting order. Between
    // two roots, world hits compare distance first, nearer winning, and then the later root;
    // within one root the later object in the walk wins, so depth 7 comes before depth 3.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.screen != b.screen) return a.screen;
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        if (a.root != b.root) {
            if (!a.screen && a.result.distance != b.result.distance)
                return a.result.distance < b.result.distance;
            return a.rootOrder > b.rootOrder;
        }
        return a.result.depth > b.result.depth;
    });
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        results.push_back(hits[i].result);
        results.back().index = static_cast<int>(i);
    }
}

// ---- drawing
// ------------------------------------------------------------------------------------------------

namespace {

// Sorting moves these small keys and not the items. The sequence is the item's index in the
// unsorted list, serving both as the last tie-breaker and to fetch the item afterwards.
struct DrawKey {
    bool screen;
    int sortingOrder;
    int rootOrder;
    std::size_t sequence;
};

struct DrawWalk {
    std::vector<UIDrawItem>* items;
    std::vector<DrawKey>* keys;
    const Canvas* root;
    bool world;
    int rootOrder;

    // The clip and sorting order are passed by value, so they reach the descendants and leave
    // siblings as they were.
    void Visit(const RectTransform* rt, int sortingOrder, bool clipped, Rect clip) {
        const RectTransform::Parts& parts = rt->parts();
        if (parts.canvas && parts.canvas != root && Enabled(parts.canvas) && parts.canvas->overrideSorting())
            sortingOrder = parts.canvas->sortingOrder();
        if (parts.graphic && Enabled(parts.graphic)) {
            // A mask can keep its own graphic out of the drawing and still clip its children
            // further down.
            bool hidden = parts.mask && Enabled(parts.mask) && !parts.mask->showMaskGraphic();
            if (!hidden) {
                UIDrawItem item;
                item.graphic = parts.graphic;
                item.image = dynamic_cast<const Image*>(parts.graphic);
                item.text = dynamic_cast<const Text*>(parts.graphic);
                item.rootCanvas = root;
                item.corners = rt->GetWorldCorners();
                item.color = parts.graphic->drawColor();
                item.clipped = clipped;
                item.clipRect = clip;
                if (item.image || item.text) {
                    // The key goes in before the item, while the list's size is still the index
                    // the item is about to get.
                    keys->push_back({!world, sortingOrder, rootOrder, items->size()});
                    items->push_back(item);
                }
            }
        }
        // Handled after the object's own item was recorded, so a mask's graphic is cut by the
        // outer masks and not by itself. Items of world canvases leave here with clipped still
        // false.
        bool masks = (parts.rectMask && Enabled(parts.rectMask)) || (parts.mask && Enabled(parts.mask));
        if (masks && !world) {
            Rect local = parts.rectMask && Enabled(parts.rectMask) ? parts.rectMask->clipRect() : rt->rect();
            const Matrix4x4& m = rt->localToWorldMatrix();
            Vector3 a = m.MultiplyPoint3x4({local.xMin(), local.yMin(), 0});
            Vector3 b = m.MultiplyPoint3x4({local.xMax(), local.yMax(), 0});
            // A negative scale swaps the corners, so the smaller and larger coordinates are picked
            // anew.
            Rect mine = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                         std::max(a.y, b.y));
            if (clipped) {
                // Nested masks intersect: 0 to 100 with 80 to 150 leaves 80 to 100. Without
                // overlap, 0 to 100 with 120 to 150 gives a width of -20, which is set to 0 so
                // that the clip is empty and not inverted.
                mine =
                    Rect::MinMaxRect(std::max(mine.xMin(), clip.xMin()), std::max(mine.yMin(), clip.yMin()),
                                     std::min(mine.xMax(), clip.xMax()), std::min(mine.yMax(), clip.yMax()));
                if (mine.width < 0) mine.width = 0;
                if (mine.height < 0) mine.height = 0;
            }
            clipped = true;
            clip = mine;
        }
        for (std::size_t i = 0; i < rt->childCount(); ++i) {
            const RectTransform* child = AsRect(rt->GetChild(i));
            if (child && child->gameObject()->activeSelf()) Visit(child, sortingOrder, clipped, clip);
        }
    }
};

}  // namespace

std::vector<UIDrawItem> UISystem::BuildDrawList() const {
    std::vector<UIDrawItem> items;
    std::vector<DrawKey> keys;
    std::vector<Canvas*> roots = RootCanvases();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const RectTransform* rt = roots[i]->rectTransform();
        if (!rt) continue;
        DrawWalk walk{&items, &keys, roots[i], !roots[i]->isScreenSpace(), static_cast<int>(i)};
        walk.Visit(rt, roots[i]->sortingOrder(), false, Rect());
    }
    // The same order as hits, reversed: world space under screen space, then sorting order (nested canvases
    // with their own order among the others), then canvas, then hierarchy.
    std::stable_sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        if (a.screen != b.screen) return !a.screen;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.rootOrder != b.rootOrder) return a.rootOrder < b.rootOrder;
        return a.sequence < b.sequence;
    });
    std::vector<UIDrawItem> sorted;
    sorted.reserve(items.size());
    for (const DrawKey& k : keys) sorted.push_back(items[k.sequence]);
    return sorted;
}

// ---- frame
// --------------------------------------------------------------------------------------------------

void UISystem::FrameStart() {
    // Only screen-space canvases are driven to the screen.
    for (Canvas* canvas : RootCanvases())
        if (canvas->isScreenSpace()) canvas->DriveToScreen();
    // Layout comes before the event system, so input is handled against rectangles that already
    // fit the current screen size.
    PerformLayout();
    if (EventSystem* events = currentEventSystem()) events->Process();
}

namespace {

// Condenses the children's identity, order, active state and ignored state into one number, so a
// group can notice a change without keeping a list. The flags mix in as 1 for active, 3 for active
// but ignored and 0 for inactive; since each step builds on the last, swapping two children
// changes the result too.
std::uint64_t ChildrenSignature(const RectTransform* rt) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (std::size_t i = 0; i < rt->childCount(); ++i) {
        const RectTransform* child = AsRect(rt->GetChild(i));
        if (!child) continue;
        mix(reinterpret_cast<std::uintptr_t>(child));
        bool active = child->gameObject()->activeSelf();
        const LayoutElement* element = child->parts().layoutElement;
        bool ignored = element && Enabled(element) && element->ignoreLayout();
        mix((active ? 1u : 0u) | (ignored ? 2u : 0u));
    }
    return h | 1u;  // never 0, which means "never laid out"
}

}  // namespace

// Must run outside a layout pass: the new signature is stored before the group is marked, so a
// request dropped there would not be made again until the children change once more.
void UISystem::PollTree(RectTransform* rt, UISystem& system) {
    const RectTransform::Parts& parts = rt->parts();
    if (parts.layoutGroupBase && Enabled(parts.layoutGroupBase)) {
        std::uint64_t signature = ChildrenSignature(rt);
        if (signature != parts.layoutGroupBase->childrenSignature_) {
            parts.layoutGroupBase->childrenSignature_ = signature;
            system.MarkLayoutForRebuild(rt);
        }
    }
    if (parts.selectable && Enabled(parts.selectable)) parts.selectable->RefreshState();
    for (std::size_t i = 0; i < rt->childCount(); ++i) {
        RectTransform* child = AsRect(rt->GetChild(i));
        if (child && child->gameObject()->activeSelf()) PollTree(child, system);
    }
}

void UISystem::FrameEnd() {
    std::vector<Canvas*> roots = RootCanvases();
    // Screen canvases are sized a second time because game code has run since the frame began and
    // may have changed what their size depends on.
    for (Canvas* canvas : roots)
        if (canvas->isScreenSpace()) canvas->DriveToScreen();
    // The poll looks for changed children of layout groups and buttons whose groups changed: both follow
    // changes of the structure alone. A change made during the walk has it walk again next frame.
    const std::uint64_t revision = StructureRevision();
    // Without an engine the revision is 0 and the tree is walked on each call, as nothing tells
    // whether it changed.
    if (revision == 0 || revision != polledRevision_) {
        polledRevision_ = revision;
        for (Canvas* canvas : roots)
            if (RectTransform* rt = canvas->rectTransform()) PollTree(rt, *this);
    }
    // Runs after the poll, so groups marked just now are laid out before this frame is drawn.
    PerformLayout();
}

}  // namespace eng
