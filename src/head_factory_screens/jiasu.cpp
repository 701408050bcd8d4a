/*
 * Keeps a timed speed boost: jiasua sets the hub's factor and the flag, and Update counts to
 * effectTime and takes them back. At both ends the factor and the effect objects change before
 * UpdateAttribute, because that call makes the units read their speeds again.
 */
#include "head_factory_screens/jiasu.h"

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "framework/boot/game_manager.h"
#include "framework/logic/timer.h"
#include "head_factory/brine/chace.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory_screens/guanbi.h"

bool jiasu::Running() {
    GameManager* manager = GameManager::instance.get();
    const jiasu* boost = manager ? manager->js.get() : nullptr;
    return boost && boost->kaiguan;
}

::shuju* jiasu::Hub() const {
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

void jiasu::ShowEffects(bool shown) {
    for (const eng::Ref<eng::GameObject>& effect : texiao)
        if (eng::GameObject* go = effect.get()) go->SetActive(shown);
}

void jiasu::jiasua(int seconds) {
    effectTime = seconds;
    kaiguan = true;
    // Restarting replaces the time left: with 30 s to go, a new start of 60 s ends in 60 s, not
    // 90.
    time = 0.0f;
    ::shuju* hub = Hub();
    if (hub) hub->speed = 2;
    Timer::DelayTimer(this, kEffectDelay, [this] {
        // The boost may have ended within the 0.1 s, and its effects must not show after that.
        if (!kaiguan) return;
        // Shown first, so the units re-read their speeds with the pickups' factor.
        ShowEffects(true);
        UpdateAttribute();
    });
    // The timer above is already set, so the effects still show without a hub.
    if (!hub) return;
    if (::niu* farm = hub->niu.get()) farm->CloseEmoji();
    if (::niu2* farm = hub->niu2.get()) farm->CloseEmoji();
    if (::moju* press = hub->muju.get()) {
        if (jiaobanji* mixer = press->jb.get()) mixer->CloseEmoji();
        for (const eng::Ref<::chace>* forklift : {&press->chace, &press->chace0a})
            if (::chace* truck = forklift->get()) truck->HideEmoji();
    }
}

void jiasu::UpdateAttribute() {
    ::shuju* hub = Hub();
    if (!hub) return;
    if (::niu* farm = hub->niu.get()) farm->SpeedUpdate();
    if (::niu2* farm = hub->niu2.get()) farm->SpeedUpdate();
    if (::moju* press = hub->muju.get())
        for (int line = 1; line <= 3; ++line) press->SpeedUp(line);
}

void jiasu::jiasuaUI() {
    if (eng::GameObject* button = jiasubut.get()) {
        button->SetActive(true);
        if (auto* popUp = button->GetComponent<guanbi>()) popUp->AdsShow();
    }
    if (eng::GameObject* countdown = jiasujishi.get()) countdown->SetActive(false);
}

void jiasu::Update() {
    if (!kaiguan) return;
    time += eng::Time::deltaTime();
    if (time < static_cast<float>(effectTime)) return;
    kaiguan = false;
    time = 0.0f;
    if (::shuju* hub = Hub()) hub->speed = 1;
    // Hidden before the re-read, so the pickups' factor no longer counts in the speeds.
    ShowEffects(false);
    UpdateAttribute();
}
