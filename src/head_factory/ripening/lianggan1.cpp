/*
 * Dries one cheese at a time on a spot and pays for it. Update adds up time until the building's
 * drying time is reached, then Dried swaps the models, stores the dried flag and calls Pay. From
 * then on liangsai holds the spot still until banyun takes the cheese away and clears the flag.
 * The flag's key ends in the spot's index in the building's list, which is also how fenggan finds
 * it at load.
 */
#include "head_factory/ripening/lianggan1.h"

#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/slider.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/shown.h"
#include "meta_screens/cheese_ctrl.h"

namespace {

// The drying pay follows the first stirring unit's value.
constexpr int kPayUnit = 210101;
constexpr int kRipeningDirector = 9;

}  // namespace

void lianggan1::Start() {
    if (eng::Slider* slider = yanshuiUI.get()) slider->SetMaxValue(kSliderStart);
}

void lianggan1::Show(int index, bool shown) {
    if (index >= 0 && static_cast<std::size_t>(index) < zhishi.size())
        SetShown(zhishi[static_cast<std::size_t>(index)], shown);
}

// Swaps models 1 to 4 for models 5 to 8; entry 0 is left as it is.
void lianggan1::ShowDried() {
    for (int i = 1; i <= 4; ++i) Show(i, false);
    for (int i = 5; i <= 8; ++i) Show(i, true);
}

// The list index is preferred to the stored Idex because fenggan::InitCheese reads the flags by
// list index. Idex remains the answer when there is no building or the spot is not in its list.
int lianggan1::PlaceInBuilding() const {
    const ::shuju* hub = sj.get();
    const fenggan* building = hub ? hub->fg.get() : nullptr;
    if (!building) return Idex;
    for (std::size_t i = 0; i < building->allCheeseItem.size(); ++i)
        if (building->allCheeseItem[i].get() == this) return static_cast<int>(i);
    return Idex;
}

void lianggan1::Update() {
    if (liangsai) return;
    const ::shuju* hub = sj.get();
    fenggan* building = hub ? hub->fg.get() : nullptr;
    if (!building) return;
    // Read anew on each update, so a speed upgrade also affects the cheese being dried: at 20 of
    // 30 seconds, a new time of 18 finishes it on the next update.
    const float duration = building->GetSpeed();
    time += eng::Time::deltaTime();
    if (eng::Slider* slider = yanshuiUI.get()) {
        slider->gameObject()->SetActive(true);
        slider->SetMaxValue(duration);
        slider->SetValue(time);
    }
    if (time >= duration) Dried();
}

void lianggan1::Dried() {
    ShowDried();
    time = 0.0f;
    if (eng::Slider* slider = yanshuiUI.get()) {
        slider->SetValue(0.0f);
        slider->gameObject()->SetActive(false);
    }
    liangsai = true;
    // Idex is kept up to date here so that banyun clears the same key that is set below.
    Idex = PlaceInBuilding();
    eng::PlayerPrefs::SetInt(SaveKeyPrefix() + std::to_string(Idex), 1);
    // Must follow the flag, because Pay is what triggers the save.
    Pay();
    // The parent's last child decides the set: "CheeseTrans_3" gives 2, and any other name leaves
    // -1.
    int set = -1;
    if (eng::Transform* parent = transform()->parent(); parent && parent->childCount() > 0) {
        const std::string& last = parent->GetChild(parent->childCount() - 1)->gameObject()->name();
        for (int k = 1; k <= 4; ++k)
            if (last == "CheeseTrans_" + std::to_string(k)) set = k - 1;
    }
    if (GameSceneManager* scene = GameSceneManager::Instance())
        if (CheeseCtrl* cheeses = scene->cheeseCtrl.get()) cheeses->ShowCheese(set);
}

void lianggan1::Pay() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    float buff = 0.0f;
    if (DirectorMgr* directors = DirectorMgr::Instance())
        buff = directors->GetDirectorBuff(kRipeningDirector);
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Processing, kPayUnit);
    // A value of 500, a multiplier of 2, a buff of 0.5 and a ratio of 1 give 500 * 2 * 1.5 * 0.1 =
    // 150.
    const float base = (row ? row->value : 0.0f) * BUpgradeCtrl::GetMutiply(BAreaType::Processing, kPayUnit) *
                       (1.0f + buff) * 0.1f * main->processIncomeRatio;
    // With the ad doubling and a director bonus of 0.2, a base of 150 pays 360. The spawner's
    // jiage gets the base without these two factors.
    const float paid = base * (main->doubleAdsEffect() ? 2.0f : 1.0f) * (1.0f + main->Add_Director_Multiple);
    ::shengchengqian* spawner = qian.get();
    if (spawner) spawner->jiage = base;
    if (::shuju* hub = sj.get()) {
        MainMgr::LedgerSource source("drying");
        hub->AddMoney(eng::TruncToInt(paid), "风干区 加钱");
    }
    // The dried flag and the money reach the device together.
    main->SaveNow();
    const eng::Vector3 at = transform()->position();
    if (spawner) {
        spawner->t = transform();
        spawner->shengcheng(2.0f);
    }
    main->ShowX2Ani(at);
    if (eng::GameObject* fx = eng::Instantiate(eng::Templates::Find("Fx/Fx_Exp_Money_less"), at,
                                               eng::Quaternion(), transform()))
        eng::Destroy(fx, 2.0f);
}

// Dried has already reset time, so the next cheese on this spot starts from 0.
void lianggan1::banyun() {
    liangsai = false;
    gameObject()->SetActive(false);
    eng::PlayerPrefs::SetInt(SaveKeyPrefix() + std::to_string(Idex), 0);
}
