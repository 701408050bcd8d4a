#pragma once
// Paying a reward row of the star, daily and other reward screens: currencies straight into the wallet with
// their effect, chests through the chest screen one after another.

#include "economy/chest_ctrl.h"
#include "engine/core/ref.h"
#include "framework/game_enums.h"

namespace screens {

// Money, coins, diamonds or tickets into the wallet (no channel) with their effect; false for any other kind.
bool PayCurrency(ResourcesType type, float amount);

// `count` chests of a chest reward's kind; the owner's WaitOpenChest stays set until the first chest view of
// the batch ends (dropped with the owner). False, and nothing to wait for, for another kind or no chest.
template <typename Owner>
bool OpenRewardChests(ResourcesType type, int count, Owner* owner) {
    const ChestType kind = ChestCtrl::ChestOfReward(type);
    if (kind == ChestType::None || count <= 0) return false;
    owner->WaitOpenChest = true;
    eng::Ref<Owner> self(owner);
    ChestCtrl::Instance()->OpenChests(static_cast<int>(kind), count, [self] {
        if (Owner* waiting = self.get()) waiting->WaitOpenChest = false;
    });
    return true;
}

}  // namespace screens
