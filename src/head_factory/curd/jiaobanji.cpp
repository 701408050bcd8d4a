/*
 * Steps each running line once a frame: Update calls Step, which leaves a waiting line waiting or
 * calls Draw, and calls Stir for a stirring one. Per-line members are reached through a Line of
 * references, so one body of code serves three sets of fields. The lines share the tank GCtong1
 * and are stepped in order 1 to 3, so a draw by an earlier line lowers what a later one finds in
 * the same frame. Stir ends in state 3, and the return to 1 comes from outside through LineState.
 * Levels and caps come from shuju, which Start runs once the portion size is known.
 */
#include "head_factory/curd/jiaobanji.h"

#include <algorithm>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "head_factory/curd/moju.h"
#include "head_factory/curd/npc_yamo.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory_screens/jiasu.h"
#include "screens/milk_tips_canvas.h"
#include "screens/progress_tips_canvas.h"

namespace {

// Upgrade unit ids, found at line - 1. The current level's value of a unit is the number of
// portions its line may draw at once.
constexpr int kCountUnits[] = {210301, 220301, 230301};

// An index outside the list gives null just like an unset reference, so callers need a single null
// test and the scene lists may be shorter than the lines expect.
template <typename T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

// Holds references, so writing through a Line changes the building itself; a Line must not outlive
// it. Of fills the fields by position, and several neighbours share a type (cap and batch are both
// int, time and wait both float), so a swapped initialiser would compile and silently mix up two
// members.
struct jiaobanji::Line {
    int number;
    int& state;
    float& time;
    bool& ready;
    bool& carrySetup;
    int& cap;
    float& wait;
    int& batch;
    bool& runs;
    eng::Ref<eng::Slider>& slider;
    eng::Ref<MilkTipsCanvas>& tips;
    eng::Ref<ProgressTipsCanvas>& progress;
    std::vector<eng::Ref<eng::Animator>>& machines;
    eng::Ref<eng::GameObject>& vatModel;
};

jiaobanji::Line jiaobanji::Of(int line) {
    switch (line) {
        case 2:
            return {2,       jiaobanI2,  time2,        xinai2,
                    banyun2, max2,       NowWaitTime2, curProCheeseCount02,
                    jiesuo2, jiaobanUI2, tipsCanvas02, progressTips02,
                    yamoji2, naitong2};
        case 3:
            return {3,       jiaobanI3,  time3,        xinai3,
                    banyun3, max3,       NowWaitTime3, curProCheeseCount03,
                    jiesuo3, jiaobanUI3, tipsCanvas03, progressTips03,
                    yamoji3, naitong3};
        default:
            return {1,       jiaobanI1,  time,         xinai,
                    banyun1, max1,       NowWaitTime1, curProCheeseCount01,
                    jiesuo1, jiaobanUI1, tipsCanvas01, progressTips01,
                    yamoji1, naitong};
    }
}

namespace {

float& Vat(::shuju& hub, int line) {
    return line == 3 ? hub.GCjiaoban3 : line == 2 ? hub.GCjiaoban2 : hub.GCjiaoban1;
}
float VatMax(const ::shuju& hub, int line) {
    return line == 3 ? hub.GCjiaobanmax3 : line == 2 ? hub.GCjiaobanmax2 : hub.GCjiaobanmax1;
}

}  // namespace

// The returned reference stays valid after the temporary Line is gone, because it refers to the
// building's own member.
int& jiaobanji::LineState(int line) {
    return Of(line).state;
}
int& jiaobanji::LineBatch(int line) {
    return Of(line).batch;
}
bool& jiaobanji::LineRuns(int line) {
    return Of(line).runs;
}
int jiaobanji::LineLevel(int line) const {
    if (line < 1 || static_cast<std::size_t>(line) >= niuLV.size()) return 0;
    return niuLV[static_cast<std::size_t>(line)];
}

::shuju* jiaobanji::Hub() const {
    // The reference set in the scene wins over the global instance. The type is written ::shuju
    // because this class has a method of the same name, which hides it.
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

eng::Animator* jiaobanji::Machine(int line) {
    return At(Of(line).machines, LineLevel(line));
}

void jiaobanji::GetName() {
    BuildingName = "Storage";
}

void jiaobanji::Start() {
    if (niuLV.size() < 4) niuLV.resize(4, 0);
    for (int line = 1; line <= kLines; ++line) {
        Line l = Of(line);
        if (MilkTipsCanvas* tips = l.tips.get()) tips->gameObject()->SetActive(false);
        if (ProgressTipsCanvas* progress = l.progress.get()) progress->SetActive(false);
    }
    // Must run before shuju(), since the caps are multiples of cheeseMilk. A portion of 0 or less
    // is refused because Draw divides by it.
    if (const GameData* root = DataMgr::gd()) {
        if (root->originBuildData.cheeseMilk > 0) {
            cheeseMilk = root->originBuildData.cheeseMilk;
        } else {
            eng::Log::Format(eng::LogLevel::Error,
                             "jiaobanji: the cheese portion (cheeseMilk) is {}; {} is kept",
                             root->originBuildData.cheeseMilk, cheeseMilk);
        }
    }
    if (gongchangtong* tank = gctong.get()) tank->keepRemainderBelow = minUseMilk;
    shuju();
}

void jiaobanji::shuju() {
    if (niuLV.size() < 4) niuLV.resize(4, 0);
    if (const ::moju* press = MJ.get())
        for (std::size_t i = 1; i <= 3 && i < press->niuLV.size(); ++i) niuLV[i] = press->niuLV[i];
    if (niuLV[2] > 0) jiesuo2 = true;
    if (niuLV[3] > 0) jiesuo3 = true;
    auto show = [this](std::size_t index, bool shown) {
        if (eng::GameObject* go = At(fj, static_cast<int>(index))) go->SetActive(shown);
    };
    show(0, jiesuo2);
    show(2, !jiesuo2);
    show(1, jiesuo3);
    show(3, !jiesuo3);
    for (int line = 1; line <= kLines; ++line) {
        const std::vector<eng::Ref<eng::Animator>>& machines = Of(line).machines;
        // Shows the one machine whose index equals the level; a level past the end of the list
        // hides them all.
        for (std::size_t i = 0; i < machines.size(); ++i)
            if (eng::Animator* machine = machines[i].get())
                machine->gameObject()->SetActive(static_cast<int>(i) == LineLevel(line));
    }
    UpdateProMaxCheeseCount();
}

namespace {

// A unit without level data counts as 0. DrawPortions still allows a draw of 2 then, while the
// line's milk cap becomes 0.
int CountUnit(int line) {
    const std::optional<UnitLevelMsg> msg =
        BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Processing, kCountUnits[std::clamp(line, 1, 3) - 1]);
    return msg ? eng::Mathf::RoundToInt(msg->value) : 0;
}

}  // namespace

void jiaobanji::UpdateProMaxCheeseCount() {
    for (int line = 1; line <= kLines; ++line) {
        // Multiplied in 64 bits and then clamped, so a large configured value cannot wrap: 150
        // milk x 4 portions gives a cap of 600.
        const std::int64_t cap = std::int64_t{cheeseMilk} * CountUnit(line);
        Of(line).cap = static_cast<int>(std::clamp<std::int64_t>(cap, 0, INT32_MAX));
    }
}

int jiaobanji::DrawPortions(int wholePortions, int cap) {
    // With 7 portions held and a cap of 5, min gives 5 and the odd one is dropped, leaving 4. A
    // cap of 1 gives 0, which max lifts to 2; that much is held, because fewer than 2 has already
    // returned.
    if (wholePortions < 2) return 0;
    const int most = std::min(wholePortions, cap);
    return std::max(2, most - most % 2);
}

void jiaobanji::ShowSign(int index, bool shown) {
    if (eng::GameObject* sign = At(EmojiList, index)) sign->SetActive(shown);
}

void jiaobanji::EmojiEffect(int index, bool shown) {
    // While jiasu runs, the call ends before touching the sign, so it can't hide one either.
    // Hiding therefore goes through ShowSign, which has no such test.
    if (jiasu::Running()) return;
    eng::GameObject* sign = At(EmojiList, index);
    if (!sign) return;
    sign->SetActive(shown);
    // Turns the sign to match the camera's first child. Step repeats the call every frame once the
    // wait is too long, so the sign keeps following the view.
    if (eng::Camera* camera = eng::Camera::main())
        if (camera->transform()->childCount() > 0)
            sign->transform()->SetRotation(camera->transform()->GetChild(0)->rotation());
}

void jiaobanji::CloseEmoji() {
    for (std::size_t i = 0; i < EmojiList.size(); ++i) ShowSign(static_cast<int>(i), false);
}

void jiaobanji::ClearCarryRecords(int line) {
    for (int k : {2 * line - 1, 2 * line})
        if (NPCyamo* worker = At(yamonpc, k)) worker->a1 = 0;
}

void jiaobanji::Pipe(std::size_t index) {
    eng::Animator* pipe = At(guandao, static_cast<int>(index));
    if (!pipe) return;
    // Only pipe 3 is tested for being active and enabled; when it isn't, the sound is skipped
    // along with the trigger.
    if (index == 3 && !(pipe->gameObject()->activeInHierarchy() && pipe->enabled())) return;
    pipe->SetTrigger("New Trigger");
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::LiquidFlow, true);
}

void jiaobanji::Update() {
    for (int line = 1; line <= kLines; ++line)
        if (Of(line).runs) Step(line);
}

void jiaobanji::Step(int line) {
    ::shuju* hub = Hub();
    if (!hub) return;
    Line l = Of(line);
    const int tank = hub->GCtong1;
    const bool previousBusy = line == 1 || Of(line - 1).state != 1;
    // Between the minimum and the cap, ready keeps its value while the tank is still marked
    // isAddMilk. With a minimum of 300, a cap of 600 and 450 in the tank, a line not yet ready
    // waits until the mark is cleared or the tank passes 600. A missing storage counts as not
    // marked.
    if (l.state == 1 && previousBusy) {
        const gongchangtong* storage = gctong.get();
        if (tank < minUseMilk) {
            l.ready = false;
        } else if (tank > l.cap || !(storage && storage->isAddMilk)) {
            l.ready = true;
        }
    }
    float& vat = Vat(*hub, line);
    if (eng::GameObject* model = l.vatModel.get()) {
        const float max = VatMax(*hub, line);
        // A maximum of 0 shows an empty vat instead of dividing by zero, and an overfilled vat
        // shows as full.
        const float fill = max > 0.0f ? std::clamp(vat / max, 0.0f, 1.0f) : 0.0f;
        model->transform()->SetLocalScale({1.0f, fill, 1.0f});
    }
    const int first = line - 1;
    const int second = line + 2;
    if (l.state == 1) {
        if (tank >= minUseMilk && l.ready) {
            l.wait = 0.0f;
            if (line == 3) {
                vat = std::min(vat, VatMax(*hub, line));
                if (LineLevel(3) <= 2)
                    if (eng::Animator* worker = At(jiaobanren, 3)) worker->SetInteger("NPC", 1);
            }
            // Room is tested only before the draw, so one batch may take the vat above its
            // maximum: 100 of 600 plus 600 milk makes 700.
            if (vat < VatMax(*hub, line)) Draw(line);
        } else {
            l.wait += eng::Time::deltaTime();
            if (l.wait >= Angrytime) {
                EmojiEffect(first, true);
                if (LineLevel(line) > 2) EmojiEffect(second, line != 1);
            }
        }
    } else if (l.state == 2) {
        Stir(line);
    }
}

// Relies on Step having found the hub, which is used here without a test.
void jiaobanji::Draw(int line) {
    ::shuju* hub = Hub();
    Line l = Of(line);
    // With 1000 in the tank, portions of 150 and a count unit of 4, 6 whole portions are held and
    // 4 are taken: 600 milk moves to the vat and 400 stays in the tank.
    const int portions = cheeseMilk > 0 ? hub->GCtong1 / cheeseMilk : 0;
    const int n = DrawPortions(portions, CountUnit(line));
    // Fewer than two whole portions: no batch, the line waits on.
    if (n <= 0) return;
    const int milk = n * cheeseMilk;
    l.batch = n;
    if (MilkTipsCanvas* tips = l.tips.get()) {
        eng::Ref<ProgressTipsCanvas> progress = l.progress;
        eng::Ref<jiaobanji> self(this);
        // The tip may finish after the building or the countdown is gone, so the callback holds
        // Refs and tests both. The machine is looked up at that moment, which follows a level
        // change made meanwhile.
        tips->FinishEvent.push_back([self, progress, line] {
            jiaobanji* lines = self.get();
            ProgressTipsCanvas* countdown = progress.get();
            if (!lines || !countdown) return;
            countdown->ShowProgress(MathUtilLite::GetCurAnimationResidue(lines->Machine(line)), nullptr);
        });
        tips->ShowAddMilk(milk);
    }
    ShowSign(line - 1, false);
    ShowSign(line + 2, false);
    const int level = LineLevel(line);
    if (eng::Animator* machine = Machine(line)) machine->SetInteger("aa", level);
    Vat(*hub, line) += static_cast<float>(milk);
    hub->GCtong1 -= milk;
    drawnMilk += milk;
    drawnLumps += n;
    if (gongchangtong* storage = gctong.get()) {
        // Marking the tank again makes the next line wait for more than its cap, or for the mark
        // to clear, before it becomes ready on what this draw left.
        storage->isAddMilk = true;
        storage->checkTimer = 0.0f;
        storage->UpdateShowMilk();
    }
    if (line == 1)
        if (eng::Text* text = tongTEXT.get())
            text->SetText(std::to_string(eng::Mathf::RoundToInt(Vat(*hub, 1))));
    l.state = 2;
    if (line == 3) l.time = 0.0f;
    if (line != 1 || level <= 2)
        if (eng::Animator* worker = At(jiaobanren, line)) worker->SetInteger("NPC", 1);
    // The tank and the batch reach the store together.
    if (::moju* press = MJ.get()) press->SaveLine(line);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// Takes no milk from the tank and doesn't set the batch, so LineBatch must hold the lumps before
// Stir splits them. The machine gets at least 1, because 0 is the value Stir uses to stop it.
void jiaobanji::ResumeStirring(int line) {
    Line l = Of(line);
    l.state = 2;
    l.time = 0.0f;
    l.carrySetup = true;
    if (eng::Animator* machine = Machine(line)) machine->SetInteger("aa", std::max(1, LineLevel(line)));
}

void jiaobanji::Stir(int line) {
    Line l = Of(line);
    ShowSign(line - 1, false);
    ShowSign(line + 2, false);
    l.ready = false;
    l.time += eng::Time::deltaTime();
    // The clock runs through both phases: up to kStirHold the machine keeps stirring, after that
    // it is told to stop and its animation is awaited.
    if (l.time < kStirHold) return;
    eng::Animator* machine = Machine(line);
    if (machine) machine->SetInteger("aa", 0);
    if (eng::Animator* worker = At(jiaobanren, line)) worker->SetInteger("NPC", 0);
    // A line without its machine has nothing to wait for.
    if (machine && machine->GetCurrentAnimatorStateInfo(0).normalizedTime < kStirDone) return;
    const int level = LineLevel(line);
    ::moju* press = MJ.get();
    if (level >= 3) {
        l.state = 3;
        l.time = 0.0f;
        if (press) press->SaveLine(line);
        return;
    }
    NPCyamo* w1 = At(yamonpc, 2 * line - 1);
    NPCyamo* w2 = At(yamonpc, 2 * line);
    const int n = l.batch;
    // The first worker takes the odd lump: 4 splits into 2 and 2, 5 into 3 and 2.
    const int firstShare = (n + 1) / 2;
    const int secondShare = n / 2;
    if (w1) w1->a1a = firstShare;
    if (w2) w2->a1a = secondShare;
    // Runs once per batch. Repeating it every frame would keep setting the workers back to their
    // start. A worker with no share isn't started, and its counts match at 0.
    if (l.carrySetup) {
        if (w1) {
            w1->a2 = 0;
            if (firstShare > 0) w1->a = 1;
        }
        if (w2) {
            w2->a2 = 0;
            if (n > 1) w2->a = 1;
        }
        l.carrySetup = false;
    }
    // An absent worker counts as done, so it can't block the line. The test is for equality, so a1
    // must start each batch from 0.
    const bool delivered = (!w1 || w1->a1 == w1->a1a) && (!w2 || w2->a1 == w2->a1a);
    if (!delivered) {
        // Pins the clock at 1.0 until the last lump is delivered; from there it runs on to
        // kHandOver at 2.0, so the hand-over follows about a second later.
        l.time = kStirHold;
        return;
    }
    if (l.time < kHandOver) return;
    l.carrySetup = true;
    const int moulds = press ? press->PressCount(line) : 0;
    for (NPCyamo* worker : {w1, w2}) {
        if (!worker) continue;
        worker->weizhi();
        worker->a = 2;
        // The number depends on the press count: 4 gives 64 for the first worker and 74 for the
        // second.
        if (eng::Animator* animator = worker->an.get())
            animator->SetInteger("NPC", moulds + (worker == w1 ? 60 : 70));
    }
    if (eng::Slider* slider = l.slider.get()) {
        if (line == 1) slider->SetValue(0.0f);
        if (line != 3) slider->gameObject()->SetActive(false);
    }
    l.time = 0.0f;
    l.state = 3;
    if (press) press->SaveLine(line);
}
