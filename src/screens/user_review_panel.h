#pragma once
// The store-review prompt. For now it carries what the A/B switches set.

#include "framework/singletons.h"

class UserReviewPanel : public SingletonMono<UserReviewPanel> {
public:
    // The prompt follows batch mission 102; set by the A/B switch "review_pop".
    bool missionCompleteUse = false;
};
