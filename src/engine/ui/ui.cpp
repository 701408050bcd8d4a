/*
 * Assembles interface objects from a fixed set of components, so that a scene or test gets a
 * working canvas, event system or parent-filling rectangle in one call.
 */
#include "engine/ui/ui.h"

namespace eng::ui {

GameObject* CreateObject(std::string name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(std::move(name), parent);
}

GameObject* CreateCanvas(std::string name, Vector2 referenceResolution, float matchWidthOrHeight,
                         int sortingOrder) {
    GameObject* go = CreateObject(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(referenceResolution);
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    go->AddComponent<GraphicRaycaster>();
    // Comes last, once the scaler has its mode, resolution and match value, so the canvas is sized
    // here and not first at the next frame start.
    canvas->DriveToScreen();
    return go;
}

EventSystem* EnsureEventSystem() {
    if (EventSystem* existing = EventSystem::current()) return existing;
    GameObject* go = GameObject::Create("EventSystem");
    return go->AddComponent<EventSystem>();
}

void Stretch(RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorMin(Vector2());
    rect->SetAnchorMax(Vector2::one);
    rect->SetSizeDelta(Vector2());
    rect->SetAnchoredPosition(Vector2());
}

}  // namespace eng::ui
