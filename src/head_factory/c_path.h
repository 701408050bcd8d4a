#pragma once
// A path made of the child points of a scene object, in child order; the reward milk truck drives it.

#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Transform;
}

class MovePath {
public:
    float speed = 1.0f;
    std::vector<eng::Ref<eng::Transform>> path;

    // There is at least one point to drive to.
    bool CanMove() const { return !path.empty(); }
};

class CPath : public BaseBehavior {
public:
    float speed = 1.0f;
    // The path the last AddPath built.
    MovePath movePath;

    // A fresh path of this object's children at the component's speed, replacing the last one.
    void AddPath();
};
