#pragma once
// The ground plan's slabs both worlds lay out: a coloured pad under each area and the walkable lanes of the
// navigation areas. Pads and lanes are flat slabs, their tops a little above the ground so that they are
// drawn over it.

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace eng {
class Transform;
}  // namespace eng

namespace scenes {

// A pad named `name` under `root`, its footprint sizeX by sizeZ around the ground point `center`.
void GroundPad(eng::Transform* root, const char* name, eng::Vector3 center, float sizeX, float sizeZ,
               eng::Color colour);

// A lane is ground of its navigation area: its top is above the ground's, so the mesh takes the lane's area
// there. `yaw` turns it about y in degrees.
void GroundLane(eng::Transform* root, const char* name, int navArea, eng::Vector3 center, float sizeX,
                float sizeZ, float yaw = 0.0f);

// One pad per place of a world's table (a place has a name, a centre, sizeX, sizeZ and a colour).
template <typename Places>
void GroundPads(eng::Transform* root, const Places& places) {
    for (const auto& place : places)
        GroundPad(root, place.name, place.center, place.sizeX, place.sizeZ, place.colour);
}

}  // namespace scenes
