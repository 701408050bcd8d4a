/*
 * Runs a looping two-phase clock on one field, time: a quiet stretch, then a visit, with kaiguan
 * telling which is under way. Update starts the arrival and the departure through one-shot flags,
 * and coroutines stage the walks, so the clock goes on while the figure moves. qiana carries the
 * amount from Arrive to feijiui2, and m_bOfferOpen lets an opened pop-up be settled by one button.
 * Plane state 2 holds only if kaiguan is cleared by the next Update, which writes state 1 in each
 * frame of a visit.
 */
#include "head_factory_screens/feiji.h"

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_control.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/guanbi.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

// Where a scene point is, or none.
eng::Transform* Spot(const std::vector<eng::Ref<eng::Transform>>& spots, std::size_t i) {
    return i < spots.size() ? spots[i].get() : nullptr;
}

}  // namespace

void feiji::Start() {
    openVipAds = eng::PlayerPrefs::GetInt("baocun", 0) == 1;
}

void feiji::Update() {
    if (!openVipAds) return;
    const float dt = eng::Time::deltaTime();
    if (!kaiguan) {
        time += dt;
        if (time >= kQuiet) {
            kaiguan = true;
            time = 0.0f;
        }
        return;
    }
    PlaneState(1);
    // Counts from the arrival: negative for the first 7 s, 60 at time 67, close to 120 at the
    // departure.
    if (eng::Slider* bar = shijian.get()) bar->SetValue(time - kArrival);
    time += dt;
    if (iscountinue && time >= kArrival && time <= kDeparture) {
        Arrive();
        iscountinue = false;
    }
    if (time >= kDeparture) {
        if (iscountinue1) {
            // The walk-off lasts about 2 s and sets the plane's state 2 at its end, well inside
            // the 10 s of quiet before the next visit writes state 1 again.
            StartCoroutine(WalkOff(0, false));
            iscountinue1 = false;
        }
        Show(UI, false);
        kaiguan = false;
        time = 0.0f;
        iscountinue = true;
        iscountinue1 = true;
        // An expired offer is worth nothing to a later tap on the parked plane; a pop-up still open keeps
        // the amount its plane arrived with.
        if (!m_bOfferOpen) qiana = 0.0f;
    }
}

void feiji::Arrive() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // Without the scene data the factor keeps its last value, 1 at first; a factor of 3 and an
    // income of 200 a minute offer 600.
    if (const GameData* root = DataMgr::gd(); root && root->gameSceneData)
        AdMoney_RewardFactor_Airplane = MainMgr::PerStar(
            root->gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Airplane, main->Star(),
            "AdMoney_RewardFactor_Airplane");
    qiana = AdMoney_RewardFactor_Airplane * main->GetIncomeForAllInOneMinute();
    if (eng::Text* text = qian.get()) text->SetText("+" + MathUtilLite::FormatNum(qiana));
    StartCoroutine(WalkIn());
}

eng::Routine feiji::WalkIn() {
    eng::GameObject* figure = manager.get();
    eng::Transform* stop = Spot(tar, 0);
    // Without the figure or its stop the coroutine ends here and the sign is not shown, though the
    // amount is already set.
    if (!figure || !stop) co_return;
    figure->SetActive(true);
    if (eng::Animator* animator = mana.get()) animator->SetTrigger("walk");
    eng::DOLookAt(figure->transform(), stop->position(), kTurn, eng::AxisConstraint::Y)
        .SetEase(eng::Ease::Linear);
    // The tweens run on their own, so each wait matches its tween's length: the turn ends before
    // the walk starts, and the sign appears 2.1 s after the arrival.
    co_await eng::WaitSeconds(kTurn);
    eng::DOMove(figure->transform(), stop->position(), kWalk).SetEase(eng::Ease::Linear);
    co_await eng::WaitSeconds(kWalk);
    if (eng::Animator* animator = mana.get()) animator->SetTrigger("dance");
    Show(UI, true);
}

void feiji::Bubble(int mood) {
    eng::GameObject* bubble = emoji.get();
    if (!bubble) return;
    bubble->SetActive(true);
    if (auto* picture = bubble->GetComponentInChildren<eng::SpriteRenderer>(true))
        if (mood >= 0 && static_cast<std::size_t>(mood) < sprites.size()) picture->SetSprite(sprites[mood]);
    // Takes the camera's rotation, so the flat picture is seen face on.
    if (eng::Camera* camera = eng::Camera::main())
        bubble->transform()->SetRotation(camera->transform()->rotation());
}

eng::Routine feiji::WalkOff(int mood, bool rewarded) {
    Bubble(mood);
    eng::GameObject* figure = manager.get();
    eng::Transform* exit = Spot(tar, 1);
    // With no figure or no exit there is no walk and no wait; the hiding and the clean-up below
    // still run, at once.
    if (figure && exit) {
        eng::DOLookAt(figure->transform(), exit->position(), 0.01f, eng::AxisConstraint::Y);
        if (eng::Animator* animator = mana.get()) animator->SetTrigger("walk");
        co_await eng::WaitSeconds(0.01f);
        eng::DOMove(figure->transform(), exit->position(), kWalk).SetEase(eng::Ease::Linear);
        co_await eng::WaitSeconds(kWalk);
    }
    Show(emoji, false);
    Show(manager, false);
    if (rewarded) {
        PlaneState(2);
        // The clock ran on behind the pop-up and may have begun another visit; clearing it here
        // makes the 10 s of quiet start after the walk and lets state 2 stand.
        time = 0.0f;
        kaiguan = false;
        Show(UI, false);
        if (eng::GameObject* popUp = UI2.get())
            if (auto* controller = popUp->GetComponent<guanbi>()) controller->AdsShow();
        iscountinue = true;
        iscountinue1 = true;
        co_return;
    }
    Depart();
}

void feiji::Depart() {
    if (gameObject()->activeInHierarchy())
        if (eng::GameObject* effect = FX.get()) {
            effect->SetActive(true);
            eng::Ref<eng::GameObject> shown(effect);
            Timer::DelayTimer(this, kEffectSeconds, [shown] {
                if (eng::GameObject* go = shown.get()) go->SetActive(false);
            });
        }
    PlaneState(2);
}

void feiji::PlaneState(int state) {
    if (eng::Animator* plane = an.get()) plane->SetInteger("feiji", state);
}

void feiji::feijiui1() {
    // Ends this visit's clock, so its departure at 127 s does not come while the player decides.
    time = 0.0f;
    kaiguan = false;
    Show(UI, false);
    Show(UI2, true);
    m_bOfferOpen = true;
    if (CameraControl* gate = cam.get()) gate->isCameraCtrl = false;
    if (eng::GameObject* popUp = UI2.get())
        if (auto* controller = popUp->GetComponent<guanbi>()) {
            controller->ShowPlaneBig();
            controller->AdsShow();
        }
}

void feiji::ClosePopUp() {
    // From here both pop-up buttons return early, so a second tap neither pays nor starts another
    // walk-off.
    m_bOfferOpen = false;
    Show(UI, false);
    Show(UI2, false);
    PanelStatus::SetIsPopUpShow(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    if (CameraControl* gate = cam.get()) gate->isCameraCtrl = true;
}

void feiji::feijiui2() {
    if (!m_bOfferOpen) return;
    ClosePopUp();
    if (eng::ParticleSystem* effect = PRA.get()) effect->Play();
    if (MainMgr* main = MainMgr::Instance()) {
        const eng::Transform* from = qian ? qian->transform() : transform();
        MainMgr::LedgerSource source("airplane");
        main->AddFLyRescoure(qiana, kRewardIcons, from->position(), ResourcesType::Money);
    }
    qiana = 0.0f;
    StartCoroutine(WalkOff(1, true));
}

void feiji::feijilikai() {
    if (!m_bOfferOpen) return;
    time = 0.0f;
    kaiguan = false;
    ClosePopUp();
    iscountinue = true;
    iscountinue1 = true;
    StartCoroutine(WalkOff(0, false));
}
