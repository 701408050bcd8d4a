#pragma once
// The handbook, its collectible cheeses and the town hall, as both world scenes place them: the two buttons
// on the left of the display, the closed screens, the cheese controller with a drop site under every
// ripening shelf group's "CheeseTrans_" point and, where the world has a site for them, the humorous areas.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class CheeseCtrl;
class HandBookPanel;
class MunicipalPanel;

namespace scenes {

struct HandBookScreens {
    HandBookPanel* handbook = nullptr;
    CheeseCtrl* cheeses = nullptr;
    MunicipalPanel* townHall = nullptr;
};

// After the stations, so that the ripening shelves' points exist. `world` holds the humorous areas (none
// without it).
HandBookScreens BuildHandBookScreens(eng::GameObject* canvas, eng::Transform* world);

}  // namespace scenes
