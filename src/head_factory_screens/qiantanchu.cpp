#include "head_factory_screens/qiantanchu.h"

#include "economy/mission_mgr.h"
#include "economy/scene_ui_number.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/math_util_lite.h"

void qiantanchu::Show(const std::string& text) {
    // The pool gives nothing for a template it does not know.
    eng::GameObject* number = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Scene_UI_Number, kSeconds);
    if (!number) return;
    number->transform()->SetPosition(transform()->position());
    if (auto* label = number->GetComponent<SceneUINumber>()) label->SetValue(text, ResourcesType::Money);
}

void qiantanchu::shengcheng() {
    Show("+" + MathUtilLite::FormatNum(jiage));
    // NaN and amounts past the int range cut to the smallest int: no earning to count.
    if (const int earned = eng::TruncToInt(jiage); earned >= 0) ReportEarned(static_cast<float>(earned));
}

void qiantanchu::shengcheng(int number, bool IsEarnMoney) {
    Show("+" + MathUtilLite::FormatNum(number));
    if (IsEarnMoney) ReportEarned(static_cast<float>(number));
}

void qiantanchu::ReportEarned(float amount) {
    if (MissionMgr* missions = MissionMgr::Instance())
        missions->UpdateMissionProgress(MCType::EarnMoney, amount);
}
