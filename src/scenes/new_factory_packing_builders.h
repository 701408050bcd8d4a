#pragma once
// The New Factory's packing in "PlayScene101": the packing area (a CheesePackingArea) on its pad with the
// packed cheese box store and two packing buildings (the first built), each with its cheese shelf, packing
// machine (two level setups of animated machines, conveyor paths and trigger zones), three workers, a cheese
// porter of 4 pieces and a box porter of 2 boxes.

namespace scenes {

struct NewFactoryParts;

void BuildNewPacking(NewFactoryParts& parts);

}  // namespace scenes
