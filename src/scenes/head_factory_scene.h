#pragma once
// The Head Factory scene ("PlayScene01"): the world skeleton, the data hub with its parts, the scene
// controller and screens, the ground plan (head_factory_layout.h), and then each station by its own builder.
// A station's builder gets the parts every station needs; it places its buildings in its area, parents them
// under the hub's Scene root and fills the hub's reference to it.
//
// Tests build the whole scene, or the common parts with only the stations they look at:
//
//   harness.LoadScene("PlayScene01", [](eng::Scene&) { scenes::BuildHeadFactory({{scenes::BuildBoxStore}});
//   });

#include <span>

#include "engine/core/ref.h"
#include "scenes/world_scenes.h"

class shuju;

namespace scenes {

struct HeadFactoryParts {
    WorldSkeleton world;
    eng::Ref<shuju> hub;
};

using HeadFactoryStationBuilder = void (*)(HeadFactoryParts& parts);

// Every station of the Head Factory, in the order they are built.
std::span<const HeadFactoryStationBuilder> HeadFactoryStations();

// The scene with these stations; the builder of "PlayScene01" passes HeadFactoryStations().
HeadFactoryParts BuildHeadFactory(std::span<const HeadFactoryStationBuilder> stations);

}  // namespace scenes
