/*
 * Finds interface objects by path and tells whether a tap would reach them, using the raycast of
 * UISystem. The screen queries force pending canvas updates first, so they answer for the current
 * layout and not a stale one. IsHittable chains two of them: the widget's centre, then the topmost
 * object there.
 */
#include "engine/ui/ui_query.h"

#include <array>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace eng::ui_query {

GameObject* Find(std::string_view path, const Scene* extra) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view first = path.substr(0, path.find('/'));
    // "Root/A/B" gives first "Root" and rest "A/B"; a path without a slash leaves rest empty, and
    // the root itself is the answer.
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    auto search = [&](const Scene* scene) -> GameObject* {
        if (!scene) return nullptr;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != first) continue;
            if (rest.empty()) return root;
            // A root with the right name but without the path below it does not end the search:
            // the next root of that name is tried.
            if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i)
        if (GameObject* found = search(SceneManager::GetSceneAt(i))) return found;
    return search(extra);
}

Vector2 ScreenCenter(GameObject* widget) {
    Canvas::ForceUpdateCanvases();
    const RectTransform* rt = widget ? AsRect(widget->transform()) : nullptr;
    if (!rt) return {};
    std::array<Vector3, 4> c = rt->GetWorldCorners();
    Vector3 center = (c[0] + c[2]) * 0.5f;
    return {center.x, center.y};
}

GameObject* TopmostAt(Vector2 screenPoint) {
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    UISystem::Get().Raycast(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool IsHittable(GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return false;
    GameObject* top = TopmostAt(ScreenCenter(widget));
    // A label or icon inside the widget may be what is on top, which still counts.
    return top && top->transform()->IsChildOf(widget->transform());
}

bool IsInteractable(GameObject* widget) {
    auto* selectable = widget ? widget->GetComponent<Selectable>() : nullptr;
    return selectable && selectable->IsActive() && selectable->IsInteractable();
}

}  // namespace eng::ui_query
