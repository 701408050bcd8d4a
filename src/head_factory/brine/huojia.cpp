#include "head_factory/brine/huojia.h"

#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "head_factory/brine/yanshui.h"
#include "head_factory/shown.h"

void huojia::Update() {
    const ::shuju* hub = sj.get();
    const float fill = hub ? hub->huojia1 : 0.0f;
    for (std::size_t i = 0; i < huojiaA.size(); ++i)
        if (eng::Transform* place = huojiaA[i].build.get())
            place->gameObject()->SetActive(static_cast<float>(i) < fill);
}

void huojia::banyun() {
    if (::shuju* hub = sj.get()) hub->huojia1 += 1.0f;
}

void huojia::banyun2() {
    if (::shuju* hub = sj.get()) hub->huojia1 -= 4.0f;
}

void huojia::qidong() {
    SetShown(zhishi, true);
    if (::shuju* hub = sj.get()) hub->huojia1 = 16.0f;
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(true);
}

void huojia::SetState(int value) {
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetInteger("huojia", value);
}

void huojia::OnTriggerStay(eng::Collider* other) {
    if (!other) return;
    const eng::GameObject* volume = other->gameObject();
    if (kaiguan && volume->CompareTag("yanshui")) {
        time += eng::Time::deltaTime();
        if (eng::Slider* slider = yanshui.get()) slider->SetValue(time);
        if (time >= kSoakSeconds) {
            SetState(1);
            time = 0.0f;
            kaiguan = false;
        }
    } else if (volume->CompareTag("lianggan")) {
        time += eng::Time::deltaTime();
        if (eng::Slider* slider = yanshui.get()) slider->SetValue(time);
        if (time >= kDrySeconds) {
            SetState(0);
            time = 0.0f;
            SetShown(zhishi, false);
            kaiguan = true;
            if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(false);
            SetShown(zsaaa, true);
        }
    }
}

void huojiaNPC::OnTriggerStay(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* touched = other->gameObject();
    if (touched->CompareTag(kPieceTag)) {
        eng::Destroy(touched);
        SetShown(HJ, true);
        if (eng::PathMover* mover = NPC.get()) mover->SetPath(mubiao1.get());
        return;
    }
    if (!touched->CompareTag(kHolderTag)) return;
    // A rack holder without a rack: the porter sets its rack down there and goes back.
    yanshui* holder = touched->GetComponentInParent<yanshui>();
    eng::GameObject* rack = holder ? holder->zhishijia.get() : nullptr;
    if (!rack || rack->activeSelf()) return;
    if (eng::PathMover* mover = NPC.get()) mover->SetPath(mubiao2.get());
    SetShown(HJ, false);
    rack->SetActive(true);
}
