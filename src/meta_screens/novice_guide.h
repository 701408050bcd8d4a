#pragma once
// The novice guide of new players. For now it carries what the scene controller and the first tutorial ask
// of it: whether it runs, its current step, the step forward, hiding its hand pointer, and the scene points
// and interface objects the first tutorial switches and moves to. The steps themselves come with the guide.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/singletons.h"

namespace eng {
class Transform;
}
class wuzi;

class NoviceGuide : public SingletonMono<NoviceGuide> {
public:
    // The preference int written at the guide's end; 0 or missing: the guide runs.
    static constexpr const char* kFinishedKey = "NoviceGuide";

    // True while the guide runs.
    bool isNoviceGuide = false;
    // The current step.
    int NowGuideIndex = 0;
    // The hand that points at what to tap.
    eng::Ref<eng::GameObject> handGuide;
    // Scene points: GuidePoint 0 is where the first tutorial's milk truck starts, GuideCameraPoint 3 a view
    // the first tutorial moves the camera to.
    std::vector<eng::Ref<eng::Transform>> GuidePoint;
    std::vector<eng::Ref<eng::Transform>> GuideCameraPoint;
    // Interface objects switched by the guides, addressed by index (the first tutorial switches 0, 1, 3 and
    // 9 to 15 of initObjs and both of mainUiInfos).
    std::vector<eng::Ref<eng::GameObject>> initObjs;
    std::vector<eng::Ref<eng::GameObject>> mainUiInfos;

    // While the guide runs: performs the current step and moves on to the next. The first tutorial's
    // hand-over calls it at step 0 with the guide not yet running: the guide's steps are not in the game yet,
    // so there it ends at once, writing what its end writes (else every start of world 1 would wipe the world
    // and replay the tutorial).
    void NextGuide();
    // The guide's end: both tutorial flags, saved at once.
    void Finish();
    // The lesson of the first lazy milk truck; its steps come with the guide (which stores "CarLazyFinsh").
    void MilkCarGuide() {}
    // Queues the stain step (the stain's tap then cleans it); the step comes with the guide.
    void GuideToWuzi(eng::Transform* spot, wuzi* stain) { (void)spot, (void)stain; }
    void CloseHandGuide() {
        if (eng::GameObject* hand = handGuide.get()) hand->SetActive(false);
    }
};
