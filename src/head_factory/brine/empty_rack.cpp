#include "head_factory/brine/empty_rack.h"

#include "engine/core/core.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"

bool EmptyRackCheck::IsPass() {
    if (IsPassEvent && !IsPassEvent.Invoke()) return false;
    ++m_iCurPass;
    return m_iCurPass <= m_iPassMax;
}

void EmptyRack::Awake() {
    if (!spline) spline = GetComponent<eng::PathMover>();
    if (eng::GameObject* marker = stopBack.get()) marker->SetActive(false);
    if (eng::PathMover* mover = spline.get()) {
        m_fCacheSpeed = mover->speed();
        eng::Ref<EmptyRack> self(this);
        mover->AddEndListener([self] {
            if (EmptyRack* rack = self.get())
                if (eng::GameObject* marker = rack->stopBack.get()) marker->SetActive(true);
        });
    }
}

void EmptyRack::Update() {
    if (!held_) return;
    checkTimer += eng::Time::deltaTime();
    if (checkTimer > duration) {
        checkTimer = 0.0f;
        MoveOn();
    }
}

void EmptyRack::OnTriggerStay(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* contact = other->gameObject();
    if (contact->CompareTag(kGateTag) && !isPass) {
        if (!rackCheck) rackCheck = contact->GetComponent<EmptyRackCheck>();
        EmptyRackCheck* gate = rackCheck.get();
        if (!gate) return;
        if (gate->IsPass()) {
            isPass = true;
            if (held_) MoveOn();
        } else {
            Hold();
        }
    } else if (contact->CompareTag(kRackAheadTag)) {
        Hold();
    }
}

void EmptyRack::OnTriggerExit(eng::Collider* other) {
    if (other && other->gameObject()->CompareTag(kRackAheadTag) && held_) MoveOn();
}

void EmptyRack::Hold() {
    checkTimer = 0.0f;
    if (held_) return;
    held_ = true;
    if (eng::GameObject* marker = stopBack.get()) marker->SetActive(true);
    if (eng::PathMover* mover = spline.get()) mover->SetSpeed(0.0f);
}

void EmptyRack::MoveOn() {
    held_ = false;
    if (eng::GameObject* marker = stopBack.get()) marker->SetActive(false);
    if (eng::PathMover* mover = spline.get()) mover->SetSpeed(m_fCacheSpeed);
}
