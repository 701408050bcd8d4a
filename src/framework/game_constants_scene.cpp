// The part of G that works on scene objects.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/game_constants.h"

void G::CleanContentContainer(eng::Transform* parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) eng::Destroy(parent->GetChild(i)->gameObject());
}
