#pragma once
// Showing, hiding and asking after scene-wired widgets that may be absent (a missing one is hidden).

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace screens {

inline void Show(const eng::Ref<eng::GameObject>& object, bool show) {
    if (eng::GameObject* go = object.get()) go->SetActive(show);
}
template <typename T>
void Show(const eng::Ref<T>& component, bool show) {
    if (T* c = component.get()) c->gameObject()->SetActive(show);
}

inline bool Shows(const eng::Ref<eng::GameObject>& object) {
    eng::GameObject* go = object.get();
    return go && go->activeSelf();
}
template <typename T>
bool Shows(const eng::Ref<T>& component) {
    T* c = component.get();
    return c && c->gameObject()->activeSelf();
}

}  // namespace screens
