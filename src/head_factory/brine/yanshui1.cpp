/*
 * Takes one soaking slot from empty to a paid, soaked rack. ActiveItem puts a rack in, Update
 * counts and saves its time each frame, Soaked pays and marks it complete, and FinishStep empties
 * the slot. pao stops the clock once the rack is soaked, while initInfo tells Update whether the
 * timer has been loaded from the save. InitValue must run before any of this, because it completes
 * the name under which time and completion are saved.
 */
#include "head_factory/brine/yanshui1.h"

#include <algorithm>
#include <string>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "head_factory/brine/yanshuichi.h"

namespace {

float SoakSeconds() {
    const GameData* root = DataMgr::gd();
    // Without config data the duration is 0, and Update then finishes the soak in the frame that
    // starts it.
    return root ? static_cast<float>(root->originBuildData.soakingSliderTime) : 0.0f;
}

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

std::string yanshui1::SaveKey() const {
    return "soakingSave" + std::to_string(index);
}

bool yanshui1::HoldsRack() const {
    const eng::GameObject* rack = zhishijia.get();
    return rack && rack->activeSelf();
}

void yanshui1::InitValue(const std::string& prefix) {
    // The tag is built onto its own old value, so a second call would prefix it again and miss the
    // saved state. Prefix "Soaking_1_" with buildType 2 gives "Soaking_1__2" followed by the old
    // tag.
    cheeseRackTag = prefix + "_" + std::to_string(buildType) + cheeseRackTag;
    if (DataMgr::GetInt(cheeseRackTag + "_Complete", 0) == 1) {
        // Setting pao keeps Update from soaking the restored rack again and paying for it twice.
        pao = true;
        initInfo = false;
        Show(zhishijia, true);
        Show(zhishijia2, true);
        if (eng::Slider* slider = yanshuiUI.get()) slider->gameObject()->SetActive(false);
    }
}

void yanshui1::Update() {
    if (!HoldsRack() || pao) return;
    eng::Slider* slider = yanshuiUI.get();
    if (!initInfo) {
        sliderTime = SoakSeconds();
        if (slider) {
            slider->gameObject()->SetActive(true);
            slider->SetMaxValue(sliderTime);
        }
        initInfo = true;
        eng::PlayerPrefs::SetInt(SaveKey(), 1);
        // Clearing initInfo is enough to make Update read the saved time again; Online relies on
        // this to hand over offline seconds.
        time = DataMgr::GetFloat("st_Time_" + cheeseRackTag, 0.0f);
    }
    if (slider) slider->SetValue(time);
    time += eng::Time::deltaTime();
    DataMgr::SetFloat("st_Time_" + cheeseRackTag, time);
    if (time >= sliderTime) Soaked();
}

void yanshui1::Soaked() {
    time = 0.0f;
    if (eng::Slider* slider = yanshuiUI.get()) {
        slider->SetValue(0.0f);
        slider->gameObject()->SetActive(false);
    }
    pao = true;
    initInfo = false;
    Show(zhishijia2, true);
    Pay();
    DataMgr::SetFloat("st_Time_" + cheeseRackTag, 0.0f);
    DataMgr::SetInt(cheeseRackTag + "_Complete", 1);
    // The payment and the soaked mark reach the store together.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

float yanshui1::Income() const {
    const yanshuichi* pools = nullptr;
    if (const ::shuju* hub = sj.get()) pools = hub->yanshui.get();
    const bool second = buildType == 2;
    const float income = pools ? (second ? pools->S2Income() : pools->S1Income()) : 0.0f;
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(second ? 8 : 7) : 0.0f;
    MainMgr* main = MainMgr::Instance();
    const float doubled = main && main->doubleAdsEffect() ? 2.0f : 1.0f;
    const float extra = main ? main->Add_Director_Multiple : 0.0f;
    const float ratio = main ? main->processIncomeRatio : 1.0f;
    // An income of 100 with buff 0.5, doubling on, extra 0.5 and ratio 1 gives 100 * 1.5 * 2 * 1.5
    // = 450. Without the pools the income is 0; without MainMgr its factors are neutral.
    return income * (1.0f + buff) * doubled * (1.0f + extra) * ratio;
}

void yanshui1::Pay() {
    const float amount = Income();
    const eng::Transform* rack = zhishijia ? zhishijia->transform() : transform();
    const eng::Vector3 at = rack->position();
    if (::shuju* hub = sj.get()) {
        MainMgr::LedgerSource source("brine");
        // The balance receives the amount with its fraction dropped, while the spawner below gets
        // the full float.
        hub->AddMoney(eng::TruncToInt(amount), kPayChannel);
    }
    if (!par)
        if (eng::GameObject* fx =
                eng::Instantiate(eng::Templates::Find("Fx/Fx_Exp_Money_less"),
                                 at + eng::Vector3(0.0f, 1.0f, 0.0f), eng::Quaternion(), transform()))
            par = fx->GetComponent<eng::ParticleSystem>();
    if (eng::ParticleSystem* burst = par.get()) burst->Play();
    if (shengchengqian* spawner = qian.get()) {
        spawner->jiage = amount;
        spawner->t = zhishijia ? zhishijia->transform() : transform();
        spawner->shengcheng(4.0f);
    }
    if (MainMgr* main = MainMgr::Instance()) main->ShowX2Ani(at + eng::Vector3(0.0f, 3.0f, 0.0f));
}

void yanshui1::ActiveItem() {
    eng::PlayerPrefs::SetInt(SaveKey(), 1);
    Show(zhishijia, true);
    // Soaked has already reset initInfo and the saved time, so after a finished soak Update starts
    // the new rack from 0.
    pao = false;
    Show(zhishijia2, false);
    DataMgr::SetInt(cheeseRackTag + "_Complete", 0);
}

void yanshui1::FinishStep() {
    DataMgr::SetInt(cheeseRackTag + "_Complete", 0);
    eng::PlayerPrefs::SetInt(SaveKey(), 0);
    if (eng::GameObject* rack = zhishijia.get()) {
        rack->SetActive(false);
        // Back at its local origin, the reused rack object appears in the slot when ActiveItem
        // shows it again.
        rack->transform()->SetLocalPosition(eng::Vector3::zero);
    }
    Show(zhishijia2, false);
    pao = false;
}

void yanshui1::Online(int seconds) {
    if (seconds <= 0 || !HoldsRack() || pao) return;
    const float saved = DataMgr::GetFloat("st_Time_" + cheeseRackTag, 0.0f);
    // With a 60 s soak, 20 s saved and 100 s away, the time is capped at 60. The next Update
    // reloads it, reaches the limit and calls Soaked, so a rack finished offline is paid for by
    // the same path as any other.
    time = std::clamp(saved + static_cast<float>(seconds), 0.0f, std::max(0.0f, SoakSeconds()));
    DataMgr::SetFloat("st_Time_" + cheeseRackTag, time);
    initInfo = false;
}
