#include "economy/path_cell.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Keeps no copy of the point's place or turn: reads and writes go straight to its transform.
bool PathCell::isActivated() const {
    return gameObject()->activeInHierarchy();
}

eng::Vector3 PathCell::position() const {
    return transform()->position();
}

void PathCell::SetPosition(eng::Vector3 position) {
    transform()->SetPosition(position);
}

eng::Vector3 PathCell::eulerAngles() const {
    return transform()->eulerAngles();
}

void PathCell::SetEulerAngles(eng::Vector3 degrees) {
    transform()->SetEulerAngles(degrees);
}

void PathCell::InvokeEvent(const std::any& value) {
    pathEvent01.Invoke();
    pathEvent02.Invoke(value);
    // The parent is read after the first two channels ran, so a listener there that re-parents the
    // point changes what this one receives.
    pathEvent03.Invoke(transform()->parent());
}
