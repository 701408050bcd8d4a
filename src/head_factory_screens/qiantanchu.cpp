#include "head_factory_screens/qiantanchu.h"

#include "economy/scene_ui_number.h"
#include "engine/core/core.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/math_util_lite.h"

void qiantanchu::shengcheng() {
    eng::GameObject* number = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Scene_UI_Number, 3.0f);
    if (!number) return;
    number->transform()->SetPosition(transform()->position());
    if (auto* label = number->GetComponent<SceneUINumber>())
        label->SetValue("+" + MathUtilLite::FormatNum(jiage), ResourcesType::Money);
}
