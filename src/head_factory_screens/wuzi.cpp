/*
 * Takes a floor stain from dirty to cleaned to paid, and lets a second class dirty a random one.
 * wuzhi1 and wuzhi2 flip kaiguan together with the collider and the visible object, while Update
 * counts the two delays that follow them: the reminder finger after wuzhi1 and the payout after
 * wuzhi2. A used-up finger is remembered in the preferences, which Start reads back.
 */
#include "head_factory_screens/wuzi.h"

#include "economy/main_mgr.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "meta_screens/hand_book_panel.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/office/trashes_manager.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

bool TutorialRuns() {
    // Asked every frame: a finished tutorial needs no search for the guide (a scene without one searches).
    if (eng::PlayerPrefs::GetInt("baocun", 0) == 1) return false;
    const NoviceGuide* guide = NoviceGuide::Instance();
    return guide && guide->isNoviceGuide;
}

}  // namespace

void wuzi::Start() {
    // A stain shown before its start (by a milking in the first frame) stays shown.
    if (kaiguan) Show(wuzia, false);
    if (Finger) {
        Show(Finger, false);
        IsHaveFinger = FNo == 1;
    }
    // Comes after the finger has been hidden, because clearing the reference first would leave
    // nothing to hide it through.
    if (eng::PlayerPrefs::GetInt(FingerKey(FNo), 0) == 1) {
        Finger = nullptr;
        IsHaveFinger = false;
    }
}

void wuzi::Update() {
    const float dt = eng::Time::deltaTime();
    // TutorialRuns is true only with a guide present, so the guide is used below without a check.
    if (IsHaveFinger && TutorialRuns())
        if (MainMgr* main = MainMgr::Instance(); main && main->NoviceGuideNext(kTutorialStep)) {
            NoviceGuide* guide = NoviceGuide::Instance();
            guide->NextGuide();
            // wuzhi2 ignores a clean stain, so the stain is dirtied before the guide leads to it.
            wuzhi1();
            guide->GuideToWuzi(transform(), this);
            Show(Finger, true);
        }
    // Counts only while the stain is visible; wuzhi1 restarts the count.
    if (Finger && wuzia && wuzia->activeSelf()) {
        nowtime += dt;
        if (nowtime >= kFingerDelay) Show(Finger, true);
    }
    if (kaiguang2) {
        time += dt;
        if (time >= kPayDelay) {
            kaiguang2 = false;
            time = 0.0f;
            Pay();
        }
    }
}

void wuzi::Pay() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    const GameData* root = DataMgr::gd();
    const float share = root && root->gameSceneData
                            ? MainMgr::PerStar(root->gameSceneData->OriginData.Matter_OneMinRewardMul,
                                               main->Star(), "Matter_OneMinRewardMul")
                            : 0.0f;
    // An income of 600 a minute and a share of 0.5 pay 300; without scene data the share is 0.
    main->AddSceneRescoure(transform()->position(), ResourcesType::Money,
                           main->GetIncomeForAllInOneMinute() * share, kChannel);
}

void wuzi::wuzhi1() {
    if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(true);
    Show(wuzia, true);
    nowtime = 0.0f;
    kaiguan = false;
}

void wuzi::wuzhi2() {
    if (kaiguan) return;
    // time is not reset here: a stain cleaned at 0 s and again at 2 s pays once, at 2.5 s.
    kaiguang2 = true;
    if (eng::ParticleSystem* effect = par.get()) effect->Play();
    if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(false);
    Show(wuzia, false);
    kaiguan = true;
    if (eng::Animator* animator = an.get()) animator->SetTrigger("New Trigger");
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::Clean, true);
    if (Finger) {
        Show(Finger, false);
        // While the tutorial runs its finger is kept, the preference stays unwritten and the
        // checks below are not reached.
        if (IsHaveFinger && TutorialRuns()) return;
        Finger = nullptr;
        IsHaveFinger = false;
        eng::PlayerPrefs::SetInt(FingerKey(FNo), 1);
    }
    if (HandBookPanel* book = HandBookPanel::Instance()) book->CheckGarbageCleaning();
    if (TrashesManager* stains = TrashesManager::Instance()) stains->CheckTrash();
}

void wuziSC::wuzia() {
    const int shown = Pick(eng::Random::Range(0, 10));
    // Draws 8 and 9 arrive as -1; the size test covers a list with fewer than eight stains.
    if (shown < 0 || static_cast<std::size_t>(shown) >= wuzi.size()) return;
    // The member wuzi hides the class of the same name, hence the leading colons.
    if (::wuzi* stain = wuzi[static_cast<std::size_t>(shown)].get()) stain->wuzhi1();
}
