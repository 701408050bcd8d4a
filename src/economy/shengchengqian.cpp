/*
 * Takes pooled number objects, places them in the scene and writes "+" and the formatted jiage on
 * them, so jiage must be set before a call. A delayed request only arms a flag, and Update later
 * runs the money path with no offset.
 */
#include "economy/shengchengqian.h"

#include "economy/scene_ui_number.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/math_util_lite.h"
#include "head_factory_screens/qiantanchu.h"

eng::Vector3 shengchengqian::Anchor() const {
    const eng::Transform* anchor = t.get();
    return anchor ? anchor->position() : transform()->position();
}

void shengchengqian::shengchengnai(eng::Vector3 position) {
    eng::GameObject* number =
        GameObjectPoolMgr::instance()->GetGameObject(G::Res_Scene_UI_MilkNumber, kMilkSeconds);
    if (!number) return;
    number->transform()->SetPosition(position);
    if (auto* label = number->GetComponent<SceneUINumber>())
        label->SetMilkValue("+" + MathUtilLite::FormatNum(jiage));
}

void shengchengqian::shengcheng(float yOffset) {
    if (eng::GameObject* number =
            GameObjectPoolMgr::instance()->GetGameObject(G::Res_Scene_UI_Number, kMoneySeconds)) {
        number->transform()->SetPosition(Anchor() + eng::Vector3::up * yOffset);
        if (auto* label = number->GetComponent<SceneUINumber>())
            label->SetValue("+" + MathUtilLite::FormatNum(jiage), ResourcesType::Money);
    }
    // The second number gets the same amount and appears even when the pool gave no object for the
    // first.
    if (qiantanchu* second = qianchu.get()) {
        second->jiage = jiage;
        second->shengcheng();
    }
}

// A second call during the wait starts the wait again, so both end in one number; jiage is read
// when the wait ends, not here.
void shengchengqian::shengchengyanshi() {
    kaiguan1 = true;
    time = 0.0f;
}

void shengchengqian::Update() {
    if (!kaiguan1) return;
    time += eng::Time::deltaTime();
    if (time < kDelay) return;
    kaiguan1 = false;
    time = 0.0f;
    shengcheng(0.0f);
}
