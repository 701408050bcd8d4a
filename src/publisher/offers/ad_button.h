#pragma once
// The accept button of a reward offer on a screen (order cards, food cards, unit rows, the VIP window). It
// shows one of three looks every frame: free in no-ads mode, else the ticket look while the player holds a
// ticket, else the ad look; a tap invokes `onClick`, which its owner binds.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/owned_event.h"

class AdButton : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> adStatus;
    eng::Ref<eng::GameObject> ticketStatus;
    eng::Ref<eng::GameObject> freeStatus;
    OwnedEvent<> onClick;
    // Set on the scene object; the logic does not read it.
    std::string adRecordTag;

    void Awake() override;
    void Update() override;
    // The first text under each of the three looks.
    void SetAllStatusTips(const std::string& text);
};
