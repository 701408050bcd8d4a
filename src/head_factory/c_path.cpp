/*
 * Collects the object's children into a fresh MovePath, so children added later join only at the
 * next AddPath.
 */
#include "head_factory/c_path.h"

#include <cstddef>
#include <utility>

#include "engine/core/core.h"

void CPath::AddPath() {
    MovePath fresh;
    fresh.speed = speed;
    eng::Transform* self = transform();
    for (std::size_t i = 0; i < self->childCount(); ++i) fresh.path.emplace_back(self->GetChild(i));
    movePath = std::move(fresh);
}
