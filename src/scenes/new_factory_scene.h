#pragma once
// The New Factory scene ("PlayScene101"): the world skeleton, the scene controller and screens, the ground
// plan (new_factory_layout.h), and then each station by its own builder. A station's builder gets the parts
// every station needs; it places its area and buildings on its pad (NewFactoryLayoutPlace) and parents them
// under the Scene root. Stations find each other through MainMgr's areas, so a builder may rely only on the
// stations built before it.
//
// Tests build the whole scene, or the common parts with only the stations they look at:
//
//   harness.LoadScene("PlayScene101", [](eng::Scene&) {
//   scenes::BuildNewFactory({{scenes::BuildNewDairyFarm}});
//   });

#include <span>

#include "engine/core/ref.h"
#include "scenes/world_scenes.h"

class HomePanel;
class MainMgr;

namespace scenes {

struct NewFactoryParts {
    WorldSkeleton world;
    eng::Ref<MainMgr> main;
    eng::Ref<HomePanel> board;
    // Every station's objects hang under it.
    eng::Ref<eng::GameObject> root;
};

using NewFactoryStationBuilder = void (*)(NewFactoryParts& parts);

// Every station of the New Factory, in the order they are built.
std::span<const NewFactoryStationBuilder> NewFactoryStations();

// The scene with these stations; the builder of "PlayScene101" passes NewFactoryStations().
NewFactoryParts BuildNewFactory(std::span<const NewFactoryStationBuilder> stations);

}  // namespace scenes
