#pragma once
// The pop-up controller of the Head Factory's own pop-ups. For now it carries what the tap router and the
// upgrade screen's building-unlock pop-up call: the two openings and the two views of the office pop-up; the
// tweens and closings come with the pop-ups. While its object is active no released touch counts as a tap on
// the factory.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

class shexian;

class guanbi : public BaseBehavior {
public:
    eng::Ref<shexian> sx;
    // Entries 1 and 2: the office pop-up's upgrade view; 3 and 4: its managers view.
    std::vector<eng::Ref<eng::GameObject>> UI;

    // Shown with the pop-up flag set and the camera locked.
    void ShowPlaneBig();
    // Shown with the pop-up flag set; the camera lock is left as it is.
    void ShowPlaneMove();
    void shengji() { ShowViews(true); }
    void jingli() { ShowViews(false); }
    void Update() override;

private:
    void ShowViews(bool upgrade);
};
