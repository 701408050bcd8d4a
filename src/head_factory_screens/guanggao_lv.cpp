/*
 * Watches the material of a row's upgrade button and turns it into a prompt for a free level.
 * Update hides the prompt in a frame where the row is lit and, for two frames after guangao, lets
 * UpdataAdStatus decide whether to show it; showing it uses up the hub's allowance. AdClick then
 * hands the reward gate a callback that hides the prompt and upgrades the building.
 */
#include "head_factory_screens/guanggao_lv.h"

#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_mgr.h"

void guanggaoLV::Awake() {
    if (eng::Button* button = M_Button.get()) {
        eng::Ref<guanggaoLV> self(this);
        button->onClick.AddListener([self] {
            if (guanggaoLV* prompt = self.get()) prompt->AdClick();
        });
    }
}

::shuju* guanggaoLV::Hub() const {
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

bool guanggaoLV::PromptShown() const {
    const eng::GameObject* prompt = guanggLVUI.get();
    return prompt && prompt->activeInHierarchy();
}

bool guanggaoLV::RowUses(bool grey) const {
    const eng::GameObject* row = UI.get();
    const ::shuju* hub = Hub();
    const auto* image = row ? row->GetComponent<eng::Image>() : nullptr;
    // With no image or no hub both the grey and the lit question answer false, so the material
    // neither hides nor shows the prompt.
    if (!image || !hub) return false;
    const auto& wanted = grey ? hub->hui : hub->liang;
    return wanted && image->material() == wanted;
}

void guanggaoLV::guanbi() {
    if (eng::GameObject* prompt = guanggLVUI.get()) prompt->SetActive(false);
}

void guanggaoLV::Update() {
    if (RowUses(false)) guanbi();
    if (m_iCurCount > 0) {
        --m_iCurCount;
        UpdataAdStatus();
    }
}

void guanggaoLV::UpdataAdStatus() {
    const eng::GameObject* row = UI.get();
    if (!row || !row->activeInHierarchy()) {
        guanbi();
        return;
    }
    ::shuju* hub = Hub();
    // When this fails, a prompt already showing stays up; hiding is left to the lit check in
    // Update and the inactive row above.
    if (hub && RowUses(true) && hub->guanggaokaiguan) {
        // With the task gate passed, taps go to the row's own button, which opens the offer itself.
        const bool rowTakesTaps = hub->lvup_ads != 0 && hub->JudageTaskCanLook();
        if (eng::Button* button = M_Button.get()) button->SetInteractable(!rowTakesTaps);
        if (eng::GameObject* prompt = guanggLVUI.get()) prompt->SetActive(true);
        hub->guanggaokaiguan = false;
    }
    if (eng::GameObject* free = FreeBtn.get()) free->SetActive(true);
    if (eng::GameObject* video = VideoBtn.get()) video->SetActive(false);
    if (eng::GameObject* ticket = TicketBtn.get()) ticket->SetActive(false);
}

void guanggaoLV::AdClick() {
    if (!PromptShown()) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<guanggaoLV> self(this);
    main->PlayRewardAd(
        "等级提升",
        [self] {
            guanggaoLV* prompt = self.get();
            // Checked again because the prompt may have been hidden while the reward was pending;
            // hiding it before the upgrade also makes a repeated callback grant nothing.
            if (!prompt || !prompt->PromptShown()) return;
            prompt->guanbi();
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
            if (BuildingBase* target = prompt->buildingBase.get()) {
                target->AdShengji(prompt->UpgradIndex);
                // The free level reaches the device at once.
                if (MainMgr* scene = MainMgr::Instance()) scene->SaveNow();
            }
        },
        true);
}
