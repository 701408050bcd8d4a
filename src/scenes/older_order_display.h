#pragma once
// The order office's older order display, a board over the bays: the waiting view (time to the next order
// read, the order's need and value) and the two loading views (loading time, need, load and value, each
// with a load bar), and the three panels the scene's buttons open. The office writes its texts by index
// (dingdan::shijianui, eleven of them) and switches the views by state.

class dingdan;

namespace eng {
class Transform;
}

namespace scenes {

void BuildOlderOrderDisplay(dingdan& office, eng::Transform* parent);

}  // namespace scenes
