#pragma once
// The store-review prompt: one to five stars, a later button and a rate button. It does not decide when it
// is due: the building row asks once per installation (the first full level-up progress) and the missions
// ask after batch mission 102 when missionCompleteUse is set. A request shows as soon as no other pop-up is
// up; a rating above three stars asks the platform for its in-app store review.
//
// The object stays active (its routines run on it); rootUI is what shows.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class UserReviewPanel : public SingletonMono<UserReviewPanel> {
public:
    static constexpr float kPollSeconds = 0.5f;
    static constexpr int kReviewAbove = 3;

    eng::Ref<eng::GameObject> rootUI;
    eng::Ref<eng::Button> btnNextTime;
    eng::Ref<eng::Button> btnRateUs;
    // Its children are the lit images of stars 1 to 5, in order.
    eng::Ref<eng::Transform> stars;
    // The prompt follows batch mission 102; set by the A/B switch "review_pop".
    bool missionCompleteUse = false;
    int m_iCurSelectedStar = 0;
    // A request waits or the prompt is up.
    bool m_bIsWaiting = false;

    void Start() override;

    void ShowReviewPanel();
    // The scene's star buttons call it with their star's number.
    void StarBtnOnClick(int star);
    void NextBtnOnClick();
    void RateBtnOnClick();

private:
    eng::Routine ShowRoutine();
    eng::Routine ReviewRoutine();
};
