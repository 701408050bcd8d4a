/*
 * Shows an amount on the label and hangs a pooled effect, one for money and one for milk, on the
 * number.
 */
#include "economy/scene_ui_number.h"

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"

void SceneUINumber::SetValue(const std::string& text, ResourcesType type) {
    (void)type;
    if (eng::Text* label = txtNumber.get()) label->SetText(text);
    Burst(G::Res_Fx_Money, 2.0f);
}

void SceneUINumber::SetMilkValue(const std::string& text) {
    if (eng::Text* label = txtNumber.get()) label->SetText(text);
    Burst(G::Res_Fx_Milk, 1.4f);
}

void SceneUINumber::Burst(const std::string& pool, float lifetime) {
    eng::GameObject* burst = GameObjectPoolMgr::instance()->GetGameObject(pool, lifetime);
    if (!burst) return;
    // The pooled object is placed anew on each use, centred on this number; without one, only the
    // text changes.
    burst->transform()->SetParent(transform(), false);
    burst->transform()->SetLocalPosition(eng::Vector3::zero);
}
