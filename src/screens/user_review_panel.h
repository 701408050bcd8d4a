#pragma once
// The store-review prompt. For now it carries what the A/B switches set and the missions ask for.

#include "framework/singletons.h"

class UserReviewPanel : public SingletonMono<UserReviewPanel> {
public:
    // The prompt follows batch mission 102; set by the A/B switch "review_pop".
    bool missionCompleteUse = false;
    // A prompt was asked for and waits for the screen to show it.
    bool m_bShowRequested = false;

    // Shows the prompt once per run of the app, as soon as no pop-up is open.
    void ShowReviewPanel() { m_bShowRequested = true; }
};
