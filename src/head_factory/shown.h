#pragma once
// Shows or hides a scene object the scene may have left out.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

inline void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}
