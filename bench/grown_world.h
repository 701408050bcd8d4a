#pragma once
// What the whole-world benchmarks share: a world's save store grown to a building level with its units
// halfway, and the timing of a kit's frames with what they did (path searches, trigger tests and
// allocations a frame, the agents moving, the objects).

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "head_factory/head_factory_kit.h"

namespace bench {

// The store of a returning player in the scene ("PlayScene01" or "PlayScene101") whose every building is
// unlocked at `buildingLevel`: counted units at the level of half their top number, the others at half their
// top level (both within what the building level allows).
std::map<std::string, int> GrownStore(const std::string& scene, int buildingLevel);

// Times the kit's frames and reports them with what they did.
void TimeFrames(benchmark::State& state, hfkit::HeadFactoryKit& kit);

}  // namespace bench
