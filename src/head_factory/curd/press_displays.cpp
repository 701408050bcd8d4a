/*
 * Switches the scene objects that picture lumps and racks at the presses. `zhishi` polls the hub
 * every frame and `zhishikuai` reacts to a trigger, while `mojuHJ` changes only when its methods
 * are called and keeps its lump count and flags beside the rack object.
 */
#include "head_factory/curd/press_displays.h"

#include <cstddef>

#include "economy/shuju.h"
#include "engine/physics/collider.h"

void zhishi::Update() {
    const ::shuju* hub = sj.get();
    if (!hub || muju < 1 || muju > 3) return;
    const float count = muju == 3 ? hub->moju3 : muju == 2 ? hub->moju2 : hub->moju;
    // A count of 2 shows lumps 0 and 1; a count of 2.5 shows a third, because 2 is still below it.
    for (std::size_t i = 0; i < huojiaA.size(); ++i)
        if (eng::GameObject* lump = huojiaA[i].get()) lump->SetActive(static_cast<float>(i) < count);
}

void zhishikuai::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("baozhuang")) return;
    if (eng::GameObject* first = zhishi1.get()) first->SetActive(false);
    if (eng::GameObject* second = zhishi2.get()) second->SetActive(true);
}

void mojuHJ::HideLumps() {
    for (const eng::Ref<eng::GameObject>& lump : zhishi)
        if (eng::GameObject* go = lump.get()) go->SetActive(false);
}

void mojuHJ::ShowRack(bool shown) {
    if (eng::GameObject* rack = huojia.get()) rack->SetActive(shown);
}

void mojuHJ::banyun() {
    ++huojiazhishi;
    isHasRack = true;
}

void mojuHJ::banyun2() {
    // From 3 lumps 1 remains and the rack stays; from 1 the result is -1, which is set to 0 as the
    // rack goes.
    huojiazhishi -= 2;
    if (huojiazhishi > 0) return;
    huojiazhishi = 0;
    kaiguan = false;
    ShowRack(false);
    isHasRack = false;
}

void mojuHJ::banyun22() {
    ShowRack(false);
    kaiguan = false;
    huojiazhishi = 0;
    HideLumps();
}

void mojuHJ::huojiakong() {
    huojiazhishi = 0;
    HaveOne = false;
    HaveOneNull = false;
    isHasRack = true;
}

void mojuHJ::huojiakong2() {
    ShowRack(true);
    huojiazhishi = 0;
    HaveOne = false;
    HaveOneNull = false;
    HideLumps();
}
