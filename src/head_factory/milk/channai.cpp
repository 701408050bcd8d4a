/*
 * Runs one cow stall as a per-frame state machine. Feed puts out the grass and starts a meal,
 * Update counts it through one cycle, StartAddMilk turns the result into pending milk, and a later
 * Update hands that to the hub through MilkAddCount. The field time serves two clocks, the wait
 * for food while kaiguan is false and the meal while it is true, so each change between them has
 * to reset it.
 */
#include "head_factory/milk/channai.h"

#include <algorithm>
#include <vector>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "screens/progress_tips_canvas.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* object = go.get()) object->SetActive(shown);
}

bool Shown(const eng::Ref<eng::GameObject>& go) {
    const eng::GameObject* object = go.get();
    return object && object->activeSelf();
}

}  // namespace

// Levels count from 1 and rows from 0. With farm levels 3 and 7 the second farm gets min(6, 3) =
// row 3, one row past the first farm's own row 2. Level 0 is held at row 0.
int channai::LevelIndex(bool secondFarm, int firstFarmLevel, int secondFarmLevel) {
    if (!secondFarm) return std::max(firstFarmLevel - 1, 0);
    return std::max(std::min(secondFarmLevel - 1, firstFarmLevel), 0);
}

::shuju* channai::Hub() const {
    // The stall's own reference wins; the shared instance serves a stall that has none.
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

void channai::Start() {
    if (ProgressTipsCanvas* ring = progressTips.get()) ring->SetActive(false);
    if (!saveTag.empty()) m_iCacheMilk = eng::PlayerPrefs::GetInt(SaveTags::StallMilkTag(saveTag), 0);
}

void channai::Save() {
    if (!saveTag.empty()) eng::PlayerPrefs::SetInt(SaveTags::StallMilkTag(saveTag), m_iCacheMilk);
}

void channai::SetAnimators(int value) {
    for (const eng::Ref<eng::Animator>* animator : {&an, &an2})
        if (eng::Animator* cow = animator->get()) cow->SetInteger("niu", value);
}

void channai::Update() {
    ::shuju* hub = Hub();
    if (!hub) return;
    const float dt = eng::Time::deltaTime();
    const int level = nongchang ? hub->naitong2 : hub->naitong1;
    const int capacity = nongchang ? hub->naitong2max : hub->naitong1max;
    const int room = capacity - level;

    // Pending milk moves whole or not at all: 40 units with room for 30 stay here under the full
    // sign, and with room for 40 they all go.
    if (m_iCacheMilk > 0) {
        if (room < m_iCacheMilk) {
            Show(MaxEmoji, true);
            Show(AngerEmoji, false);
        } else {
            // The field is cleared only after the pour has read it, and saved after that, so a
            // restart cannot pour the same milk twice.
            MilkAddCount(m_iCacheMilk, nongchang);
            m_iCacheMilk = 0;
            Show(MaxEmoji, false);
            Save();
        }
    }

    if (!kaiguan) {
        // Once the wait has run out, its clock stands still until Feed clears this flag.
        if (IsShowEmoji) return;
        time += dt;
        if (time >= kAngerSeconds) {
            IsShowEmoji = true;
            time = 0.0f;
            if (!nongchang || !Shown(MaxEmoji)) Show(AngerEmoji, true);
        }
        return;
    }

    // Nobody eats while milk is pending. With nothing pending this holds only for a level above
    // capacity, so a fed cow still eats at an exactly full tank.
    if (room < m_iCacheMilk) {
        if (level >= capacity) {
            PipelineAnimOpen = false;
            IsShowEmoji = false;
            time = 0.0f;
            Show(AngerEmoji, false);
        }
        return;
    }
    if (!Shown(cao)) return;

    PipelineAnimOpen = true;
    // The effect is made once as a child of the stall and then reused by later meals.
    if (!par) {
        if (eng::GameObject* fx = eng::Instantiate(eng::Templates::Find("FX/Fx_FeedingCow_1"),
                                                   transform()->position() + eng::Vector3(-1.0f, 0.5f, 0.0f),
                                                   eng::Quaternion(), transform()))
            par = fx->GetComponent<eng::ParticleSystem>();
    }
    if (eng::ParticleSystem* fx = par.get(); fx && !fx->isPlaying()) fx->Play();

    const ::niu* first = niu1.get();
    const ::niu2* second = niu2.get();
    const int index = LevelIndex(nongchang, first ? first->tingcheLV : 1, second ? second->tingcheLV : 1);
    const GameData* root = DataMgr::gd();
    const std::vector<int>* times = root ? &root->originBuildData.creatMilkTimes : nullptr;
    const std::vector<int>* counts = root ? &root->originBuildData.creatMilkCounts : nullptr;
    // A short table stands at its last row; an empty one makes no milk.
    if (!times || !counts || times->empty() || counts->empty()) {
        if (!m_bLoggedTable)
            eng::Log::Error("channai: creatMilkTimes or creatMilkCounts is empty; no milking");
        m_bLoggedTable = true;
        return;
    }
    const std::size_t row = static_cast<std::size_t>(index);
    // Each table is cut to its own length: index 6 with 5 times and 8 counts reads rows 4 and 6.
    const float cycle = static_cast<float>((*times)[std::min(row, times->size() - 1)]);
    const int amount = (*counts)[std::min(row, counts->size() - 1)];

    // The grass shrinks but never reaches zero height: 1 at the start, 0.75 after 25 s, 0.5 after
    // 75 s. StartAddMilk is what hides it.
    if (eng::GameObject* grass = cao.get())
        grass->transform()->SetLocalScale({1.0f, 75.0f / (time + 75.0f), 1.0f});
    SetAnimators(1);
    time += dt;
    if (ProgressTipsCanvas* ring = progressTips.get()) {
        ring->SetActive(true);
        // A cycle of 0 shows a full ring instead of dividing by zero, and the meal ends in the
        // same frame.
        ring->UpdateProgress(cycle > 0.0f ? std::min(time / cycle, 1.0f) : 1.0f);
    }
    if (time >= cycle) {
        if (ProgressTipsCanvas* ring = progressTips.get()) ring->SetActive(false);
        if (::niu* farm = niu1.get()) farm->wuzia();
        StartAddMilk(amount);
    }
}

void channai::Feed() {
    IsShowEmoji = false;
    Show(AngerEmoji, false);
    time = 0.0f;
    kaiguan = true;
    if (eng::GameObject* grass = cao.get()) {
        // The last meal left the grass shrunken, so its height is restored before it shows again.
        grass->transform()->SetLocalScale(eng::Vector3::one);
        grass->SetActive(true);
    }
}

void channai::StartAddMilk(int amount) {
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kMilkDirector) : 0.0f;
    // Assigned, not added, because Update lets a meal finish only when nothing is pending. An
    // amount of 20 with a buff of 0.5 gives 30.
    m_iCacheMilk = eng::Mathf::RoundToInt(static_cast<float>(amount) * (1.0f + buff));
    time = 0.0f;
    SetAnimators(0);
    // Cleared together with time, so the next frame starts counting the wait for food from 0.
    kaiguan = false;
    kaiguan2 = false;
    PipelineAnimOpen = false;
    Show(cao, false);
    if (eng::ParticleSystem* fx = par.get()) fx->Stop();
    Save();
}

void channai::MilkAddCount(int amount, bool second) {
    ::shuju* hub = Hub();
    if (!hub) return;
    hub->MilkAdd(amount, second);
    pouredMilk += amount;
    const eng::Vector3 at = progressTips ? progressTips->transform()->position() : transform()->position();
    if (MainMgr* main = MainMgr::Instance()) {
        MainMgr::LedgerSource source(second ? "farm2" : "farm1");
        // The income is asked for once per pour and does not depend on the amount poured.
        const float income =
            second ? (niu2 ? niu2->GetMilkInCome() : 0.0f) : (niu1 ? niu1->GetMilkInCome() : 0.0f);
        // The farm's payments show under the source's name, like every station's.
        main->AddSceneRescoure(at, ResourcesType::Money, income, {});
    }
    if (second) {
        if (::niu2* farm = niu2.get()) farm->ShowAddMilkTips(amount);
    } else if (::niu* farm = niu1.get()) {
        farm->ShowAddMilkTips(amount);
    }
}
