#pragma once
// The New Factory's order building in "PlayScene101": the order area (an OrderArea) on its pad with the
// order building, a hall with three loading lanes behind their doors, the shared drive-in and drive-out
// routes drawn on the pad, and per lane an order cart (lane 0 the selected order's, lanes 1 and 2 the fixed
// order's) and a box porter of 2 boxes that fetches from the packing area's box store. The building asks
// the order screen for its orders and the fixed-order card's state.

namespace scenes {

struct NewFactoryParts;

void BuildNewOrders(NewFactoryParts& parts);

}  // namespace scenes
