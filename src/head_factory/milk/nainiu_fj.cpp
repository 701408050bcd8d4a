/*
 * Shows a room's cow places and stall pipes. The farm's cow count, less the cows of the rooms
 * before, becomes lv, and shengji turns it into visible places. The pipes follow each stall's
 * PipelineAnimOpen on a looping timer, apart from the cow count. PosSame fills the lists that both
 * parts walk.
 */
#include "head_factory/milk/nainiu_fj.h"

#include <string>

#include "engine/core/core.h"
#include "framework/audio/audio_mgr.h"
#include "framework/logic/timer.h"
#include "head_factory/milk/channai.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"

void nainiuFJ::Start() {
    // The cast gives both branches a common type, since the two farm classes are related only
    // through their base.
    const BuildingBase* farm = kaiguan ? static_cast<const BuildingBase*>(niu2.get()) : niu.get();
    if (farm && farm->niuLV.size() > 4) lv = farm->niuLV[4] - Offset();
    shengji();
    // Called once directly, as the timer's first pass comes only after its delay.
    Pipes();
    Timer::DelayTimer(
        this, kPipeSeconds, [this] { Pipes(); }, TimerMode::Loop);
}

void nainiuFJ::UpdateDairyCows01(int cows) {
    lv = cows - Offset();
    shengji();
}

// Place 0 is not a numbered cow, so places 0 to lv are shown. With 15 cows, room 2 has lv 3 and
// shows places 0 to 3. At lv 0 place 0 keeps its state and the others are hidden; a negative lv
// hides them all.
void nainiuFJ::shengji() {
    for (std::size_t i = 0; i < fangjian.size(); ++i) {
        eng::GameObject* place = fangjian[i].FJ.get();
        if (!place) continue;
        const int index = static_cast<int>(i);
        if (index > lv)
            place->SetActive(false);
        else if (lv != 0)
            place->SetActive(true);
    }
}

void nainiuFJ::PosSame() {
    fangjian.clear();
    nainiu.clear();
    eng::Transform* parent = NIUParent.get();
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        eng::Transform* child = parent->GetChild(i);
        if (i >= 1) {
            child->gameObject()->SetName("牛" + std::to_string(i));
            if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetName(std::to_string(i));
        }
        fangjian.push_back({eng::Ref<eng::GameObject>(child->gameObject())});
    }
    // The order matters: stall k drives pipes 2k and 2k + 1, so stall 1 has pipes 2 and 3.
    for (std::size_t i : {1u, 5u, 9u})
        if (i < parent->childCount())
            nainiu.emplace_back(parent->GetChild(i)->GetComponentInChildren<channai>(true));
}

void nainiuFJ::Pipes() {
    for (std::size_t k = 0; k < nainiu.size(); ++k) {
        const channai* stall = nainiu[k].get();
        const bool open = stall && stall->PipelineAnimOpen;
        for (std::size_t p : {2 * k, 2 * k + 1})
            if (p < guandao.size())
                if (eng::GameObject* pipe = guandao[p].get()) pipe->SetActive(open);
        if (open)
            if (AudioMgr* audio = AudioMgr::Instance())
                audio->PlaySfx_3D(AudioSourceType::MilkPipe, true, nullptr, nullptr, 0.0f, 1.0f);
    }
}
