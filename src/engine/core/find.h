#pragma once
// Searches over the loaded scenes (and the objects kept across loads), in creation order.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace eng {

// The first T on an object active in the hierarchy (or on any object when includeInactive).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Component* found = engine->world().FindComponent(
        includeInactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return found ? dynamic_cast<T*>(found) : nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    std::vector<Component*> found;
    engine->world().CollectComponents(
        includeInactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, found);
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

}  // namespace eng
