#pragma once
// The pop-up controller of the Head Factory's own pop-ups (building panels, the office with its two views,
// the unlock card, shop and chest, the airplane offer, login days, speed-up). It owns the entrance and exit
// tweens, the shared pop-up flag, the camera lock and the choice of reward button. While its object is
// active no released touch counts as a tap on the factory.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "framework/base_behavior.h"

namespace eng {
class Camera;
}
class CameraControl;
class shexian;

class guanbi : public BaseBehavior {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kSlideY = -800.0f;
    static constexpr float kClosedCameraSize = 35.0f;

    eng::Ref<shexian> sx;
    // Kept for the scene; the tap gate is reached through the router.
    eng::Ref<CameraControl> cc;
    // The camera whose size the animated close sets.
    eng::Ref<eng::Camera> mainCamera;
    // Entries 1 and 2: the office pop-up's upgrade view; 3 and 4: its managers view.
    std::vector<eng::Ref<eng::GameObject>> UI;
    // The three variants of a reward button: watch, pay a ticket, free.
    eng::Ref<eng::GameObject> AdsBtn;
    eng::Ref<eng::GameObject> TicketBtn;
    eng::Ref<eng::GameObject> FreeBtn;
    // The running entrance or exit tween (none when idle), and the part that scales in.
    eng::Tween ScaleTween;
    eng::Ref<eng::Transform> ScaleTransform;

    // Shown with the pop-up flag set and the camera locked; the scale part grows from 0 in 0.3 s.
    void ShowPlaneBig();
    // Shown with the pop-up flag set, sliding up from y -800; the camera lock is left as it is.
    void ShowPlaneMove();
    // Hidden at once.
    void guanbi1();
    // Slides down to y -800 and hides there; the camera zooms back out to 35.
    void guanbi2();
    void shengji() { ShowViews(true); }
    void jingli() { ShowViews(false); }
    // Rewards are granted without watching: the free variant replaces the other two.
    void AdsShow();
    void Update() override;

private:
    void ShowViews(bool upgrade);
    void KillTween();
    // The camera lock, and the tap gate that a camera jump to this pop-up left closed.
    void Unlock();
};
