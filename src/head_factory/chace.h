#pragma once
// The Head Factory forklifts: the soaking forklift `chace`, the packing forklift `chace1` and the ripening
// forklift `chace2`. For now they carry the unit base and the soaking forklift's switch between its walkable
// areas on the ramps; their work comes with their stations.

#include "head_factory/actor_base.h"

class chace : public ActorBase {
public:
    // True while the forklift drives with the areas of the upper level.
    bool isUp = false;

    void ChangeNav(bool up) { isUp = up; }
};
class chace1 : public ActorBase {};
class chace2 : public ActorBase {};
