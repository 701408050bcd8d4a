#pragma once
// The pool-2 infeed belt: a soaking forklift unloads its racks at the loading point, and the belt carries
// them as one group along `mubiao1` to the pool-2 porter. Each group rides under a group slot whose rack
// count is saved ("st_soaking2_conveyorbelt_count" + "_" + slot; 0 = free) and is named slot + ";" + count;
// a restart sends the saved groups again from the start, one a second.

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/base_behavior.h"

namespace eng {
class GameObject;
class PathCurve;
}  // namespace eng

class liushuixian1 : public BaseBehavior {
public:
    static constexpr float kBeltSpeed = 3.0f;
    static constexpr const char* kGroupTag = "EmptyRack";

    // A group with a child "LumbRacks" whose children are single racks.
    eng::Template zhishijia;
    eng::Ref<eng::PathCurve> mubiao1;
    // The loading point is free.
    bool pointCanUse = true;

    void Start() override;
    void shengcheng(int count);

    // The racks riding the belt per the save.
    static int SavedRacks();

private:
    eng::GameObject* Send(int slot, int count, float speed);
};
