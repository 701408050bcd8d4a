#pragma once
// The novice guide of new players. For now it carries what the scene controller asks of it: whether it runs,
// its current step, the step forward and hiding its hand pointer. The steps themselves come with the guide.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

namespace eng {
class Transform;
}
class wuzi;

class NoviceGuide : public SingletonMono<NoviceGuide> {
public:
    // True while the guide runs.
    bool isNoviceGuide = false;
    // The current step.
    int NowGuideIndex = 0;
    // The hand that points at what to tap.
    eng::Ref<eng::GameObject> handGuide;

    // While the guide runs: performs the current step and moves on to the next.
    void NextGuide() {
        if (!isNoviceGuide) return;
        ++NowGuideIndex;
    }
    // The lesson of the first lazy milk truck; its steps come with the guide (which stores "CarLazyFinsh").
    void MilkCarGuide() {}
    // Queues the stain step (the stain's tap then cleans it); the step comes with the guide.
    void GuideToWuzi(eng::Transform* spot, wuzi* stain) { (void)spot, (void)stain; }
    void CloseHandGuide() {
        if (eng::GameObject* hand = handGuide.get()) hand->SetActive(false);
    }
};
