/*
 * Passes Isup to an entering collider's chace component; other colliders are ignored.
 */
#include "economy/forklift_trigger.h"

#include "head_factory/brine/chace.h"

void ForkliftTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    if (auto* forklift = other->GetComponent<chace>()) forklift->ChangeNav(Isup);
}
