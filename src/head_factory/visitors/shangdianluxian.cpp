/*
 * Runs the desk side of a handshake with the visitors. A visitor raises a desk's ticket or tasting
 * flag and closes its gate point; the steps here time that flag, then clear it, open the gate and
 * pay. With the flag clear, the same step closes the gate on the next frame, apart from one case
 * on route 3. Lists and flags are shared state that visitors write too, so both sides must agree
 * on the indices: the fourth entry from the end of a queue and entry 4 of a seat list.
 */
#include "head_factory/visitors/shangdianluxian.h"

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"
#include "head_factory/shown.h"
#include "head_factory/visitors/pinchang.h"

namespace {

constexpr int kTastingManager = 3;
constexpr float kReceptionShare = 0.05f;

eng::Slider* Bar(const std::vector<eng::Ref<eng::Slider>>& bars, std::size_t index) {
    return index < bars.size() ? bars[index].get() : nullptr;
}

void ShowBar(eng::Slider* bar, bool shown) {
    if (bar) bar->gameObject()->SetActive(shown);
}

void FillBar(eng::Slider* bar, float maximum, float value) {
    if (!bar) return;
    bar->SetMaxValue(maximum);
    bar->SetValue(value);
}

}  // namespace

void MoneyBurst(eng::Transform* parent, eng::Vector3 position) {
    const eng::Template burst = eng::Templates::Find(kMoneyBurstTemplate);
    if (!burst) return;
    if (eng::GameObject* fx = eng::Instantiate(burst, parent)) {
        // Set after the parenting, so the burst stands at the given position and not at its
        // parent's.
        fx->transform()->SetPosition(position);
        eng::Destroy(fx, 2.0f);
    }
}

// Hands out the list itself, not a copy, so a SetPoint on the result is seen by all visitors of
// the route.
RoutePoints& shangdianluxian::Queue(int route) {
    return route == 2 ? weizhib : route == 3 ? weizhic : weizhi;
}

RoutePoints& shangdianluxian::Seats(int route) {
    return route == 2 ? weizhi2b : route == 3 ? weizhi2c : weizhi2;
}

bool& shangdianluxian::TicketFlag(int route) {
    return route == 2 ? menpiao2 : route == 3 ? menpiao3 : menpiao1;
}

bool& shangdianluxian::TastingFlag(int route) {
    return route == 2 ? shichi2 : route == 3 ? shichi3 : shichi1;
}

// The count is cached: after parking switches change this has to run again, or the car gate in
// Update goes by the old number. With 18 spaces of which 15 are switched on, aa becomes 3.
void shangdianluxian::jiancha() {
    aa = 0;
    for (const weizhikaiguan& space : tingche)
        if (!space.kaiguan) ++aa;
}

void shangdianluxian::Update() {
    // Rewritten each frame from the cached count, so a value set elsewhere lasts only until the
    // next Update.
    SetPoint(chepaidui, kCarGate, aa > 0);
    const float dt = eng::Time::deltaTime();
    const ::pinchang* room = pinchang.get();
    const int roomLevel = room ? room->tingcheLV : 0;
    for (int route = 1; route <= kRoutes; ++route) TicketStep(route, dt, roomLevel);
    for (int route = 1; route <= kRoutes; ++route) TastingStep(route, dt);
}

void shangdianluxian::TicketStep(int route, float dt, int roomLevel) {
    RoutePoints& queue = Queue(route);
    const int n = static_cast<int>(queue.size());
    const auto desk = static_cast<std::size_t>(route - 1);
    float& timer = route == 2 ? time2 : route == 3 ? time3 : time1;
    const std::vector<eng::Ref<eng::Slider>>& bars = route == 2 ? jindu2 : route == 3 ? jindu3 : jindu;
    eng::Slider* bar = Bar(bars, 0);
    const eng::Ref<eng::GameObject> idle =
        desk < EmojiList.size() ? EmojiList[desk] : eng::Ref<eng::GameObject>();
    const eng::Ref<eng::GameObject> blocked =
        desk < Emoji2List.size() ? Emoji2List[desk] : eng::Ref<eng::GameObject>();
    // The idle timers are indexed by desk (0 to 2) without a bounds check below, so three entries
    // must exist here.
    if (EmojiTime.size() < 3) EmojiTime.resize(3, 0.0f);
    ::pinchang* room = pinchang.get();
    // Without a room the duration is 0, and a raised flag counts as timed out at once.
    const float speed = room ? room->TastingSpeed() : 0.0f;

    if (TicketFlag(route)) {
        ShowBar(bar, true);
        SetShown(idle, false);
        EmojiTime[desk] = 0.0f;
        timer += dt;
        FillBar(bar, speed, timer);
        if (timer >= speed) {
            // The time is up, but the visitor is let on only if the first seat point is open.
            // Otherwise flag and timer stay as they are, and the test repeats each frame until
            // that point opens.
            if (PointOpen(Seats(route), 0)) {
                SetShown(blocked, false);
                TicketFlag(route) = false;
                timer = 0.0f;
                // The desk stands at n - 4, which is entry 16 in a queue of 20 points. Opening it
                // releases the visitor waiting there.
                SetPoint(queue, n - 4, true);
                EquipIncome(PointAt(queue, n - 4), true);
            } else {
                ShowBar(bar, false);
                SetShown(blocked, true);
            }
        }
        return;
    }
    ShowBar(bar, false);
    // Closes the gate one frame after it opened. Route 3 is left out until the room reaches level
    // 3, so until then its gate keeps the state it has.
    if (route != 3 || roomLevel > 2) SetPoint(queue, n - 4, false);
    EmojiTime[desk] += dt;
    // The idle time of a locked desk adds up as well, so its emoji can appear as soon as the room
    // level unlocks it.
    const bool deskOpen = route == 1 || (route == 2 && roomLevel > 1) || (route == 3 && roomLevel > 2);
    if (EmojiTime[desk] >= ShowEmojiTime && deskOpen) SetShown(idle, true);
}

void shangdianluxian::TastingStep(int route, float dt) {
    RoutePoints& seats = Seats(route);
    float& timer = route == 2 ? chushitime2 : route == 3 ? chushitime3 : chushitime1;
    const std::vector<eng::Ref<eng::Slider>>& bars = route == 2 ? jindu2 : route == 3 ? jindu3 : jindu;
    eng::Slider* bar = Bar(bars, 2);
    const eng::Ref<eng::GameObject>& emoji = route == 2 ? biaoqing2 : route == 3 ? biaoqing3 : biaoqing;
    ::pinchang* room = pinchang.get();
    const float speed = room ? room->TastingSpeed() : 0.0f;

    if (!TastingFlag(route)) {
        ShowBar(bar, false);
        SetPoint(seats, 4, false);
        return;
    }
    ShowBar(bar, true);
    timer += dt;
    FillBar(bar, speed, timer);
    if (timer >= 1.0f) SetShown(emoji, true);
    if (timer < speed) return;
    SetShown(emoji, false);
    TastingFlag(route) = false;
    timer = 0.0f;
    // The seat stays open until the next frame, when the lowered flag leads into the branch above
    // that closes it.
    SetPoint(seats, 4, true);
    EquipIncome(PointAt(seats, 4), false);
    if (room) {
        const eng::Ref<eng::Animator>& chef = route == 2   ? room->chef02
                                              : route == 3 ? room->chef03
                                                           : room->chef01;
        // Counterpart of the Cook trigger that the visitor sets on the same chef at seat 4.
        if (eng::Animator* cook = chef.get()) cook->SetTrigger("Idle");
    }
}

// Multiplies the room's income by each bonus in turn. An income of 1000 gives 50 for a ticket; a
// director buff of 0.2 makes that 60 and the double ads effect 120, before the last two factors.
// The booked sum loses its fraction, while the floating number gets the full amount. Without a
// room or a MainMgr nothing is paid or shown.
void shangdianluxian::EquipIncome(eng::Transform* point, bool reception) {
    ::pinchang* room = pinchang.get();
    MainMgr* main = MainMgr::Instance();
    if (!room || !main) return;
    float amount = room->TastingIncome();
    if (reception) amount *= kReceptionShare;
    const DirectorMgr* directors = DirectorMgr::Instance();
    amount *= 1.0f + (directors ? directors->GetDirectorBuff(kTastingManager) : 0.0f);
    amount *= main->doubleAdsEffect() ? 2.0f : 1.0f;
    amount *= 1.0f + main->Add_Director_Multiple;
    amount *= main->processIncomeRatio;
    shuju* hub = shuju::instance.get();
    ::shengchengqian* number = hub ? hub->shengchengqian.get() : nullptr;
    if (number) number->jiage = amount;
    {
        // The block ends the life of source right after this one booking, before the effects below
        // run.
        MainMgr::LedgerSource source("tasting");
        if (hub) hub->AddMoney(eng::TruncToInt(amount), "顧客購買芝士");
    }
    // Without a point the effects appear at the route manager itself.
    const eng::Vector3 at = point ? point->position() : transform()->position();
    if (number) {
        number->t = point;
        number->shengcheng(3.0f);
    }
    main->ShowX2Ani(at + eng::Vector3::up * 2.0f);
    MoneyBurst(transform(), at + eng::Vector3::up * 2.0f);
}
