/*
 * Takes a car through its visit as a state machine in Update. zhuangtai is 0 in the queue, 1 on
 * the way to a reserved space, 2 while parked and 3 on the way out, where the car pays and is
 * destroyed at the exit. Cars keep apart through flags in the shared shangdianluxian, so a car
 * that moves on must release what it held. Unload creates the passengers and kaiche counts them
 * back; a car that waits too long goes straight from 0 to 3 through Leave.
 */
#include "head_factory/visitors/qiche.h"

#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/random.h"
#include "head_factory/shown.h"
#include "head_factory/visitors/shangdianluxian.h"
#include "head_factory/visitors/shengcheng.h"
#include "head_factory/visitors/youke.h"

namespace {

constexpr float kUnloadDelay = 0.5f;
constexpr float kWaitEmojiTime = 20.0f;

}  // namespace

// The fee is 0 without a level row and stays the bare value without a MainMgr. Example: a value of
// 10 with the double effect and a ratio of 1.5 gives 30.
float qiche::ParkingFee() {
    const std::optional<UnitLevelMsg> row =
        BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Parking, kParkingIncomeUnit);
    float fee = row ? row->value : 0.0f;
    MainMgr* main = MainMgr::Instance();
    if (!main) return fee;
    if (main->doubleAdsEffect()) fee *= 2.0f;
    return fee * main->processIncomeRatio;
}

void qiche::Start() {
    if (!cheobj.empty()) {
        // The upper bound is excluded, so the draw is a valid index and exactly one model is
        // chosen.
        const int shown = eng::Random::Range(0, static_cast<int>(cheobj.size()));
        for (std::size_t i = 0; i < cheobj.size(); ++i) SetShown(cheobj[i], static_cast<int>(i) == shown);
    }
    if (!nav) nav = GetComponent<eng::NavMeshAgent>();
}

// A missing point gives distance 0, which callers take as having arrived unless they test the
// pointer themselves.
float qiche::SqrDistanceTo(const eng::Transform* point) const {
    return point ? (point->position() - transform()->position()).sqrMagnitude() : 0.0f;
}

void qiche::DriveTo(eng::Transform* point) {
    eng::NavMeshAgent* agent = nav.get();
    if (point && agent && agent->isActiveAndEnabled()) agent->SetDestination(point->position());
}

void qiche::Update() {
    shangdianluxian* routes = weizhi.get();
    if (!routes) return;
    const float dt = eng::Time::deltaTime();
    RoutePoints& queue = routes->chepaidui;

    if (zhuangtai == 0 && T < static_cast<int>(queue.size())) {
        nowtime += dt;
        eng::Transform* point = PointAt(queue, T);
        DriveTo(point);
        const float d = SqrDistanceTo(point);
        // Distances are squared: 0.5 means about 0.7 units from the point, and the 0.25 below
        // means 0.5 units.
        if (d <= 0.5f && PointOpen(queue, T + 1)) {
            SetPoint(queue, T, true);
            ++T;
        } else {
            // Marks the point as taken even while the car is still approaching, so that the car
            // behind does not move up to it.
            SetPoint(queue, T, false);
            if (d <= 0.25f) WaitTest();
        }
    }
    // An angry car on its way out takes no space.
    if (zhuangtai == 0 && T > 15) {
        nowtime += dt;
        for (std::size_t i = 0; i < routes->tingche.size(); ++i) {
            weizhikaiguan& space = routes->tingche[i];
            // The flag works the other way round from the queue: here true means taken, while a
            // queue point set to true is free.
            if (space.kaiguan) continue;
            SetShown(Emoji, false);
            SetShown(emojiAngry, false);
            tingche = space.weizhi;
            // Reserved before the car drives off, so other cars skip this space; t1 remembers it
            // for the release in kaiche.
            space.kaiguan = true;
            t1 = static_cast<int>(i);
            zhuangtai = 1;
            routes->jiancha();
            T = 0;
            break;
        }
        if (!tingche) WaitTest();
    }
    if (zhuangtai == 1) {
        eng::Transform* space = tingche.get();
        DriveTo(space);
        if (space && SqrDistanceTo(space) < 0.5f) {
            if (eng::NavMeshAgent* agent = nav.get()) agent->SetEnabled(false);
            transform()->SetPositionAndRotation(space->position(), space->rotation());
            kaiguan = true;
            zhuangtai = 2;
        }
    }
    if (zhuangtai == 2) {
        // The pose is set again each frame while the car is parked, which holds it exactly on the
        // space.
        if (eng::Transform* space = tingche.get())
            transform()->SetPositionAndRotation(space->position(), space->rotation());
        if (kaiguan) {
            time += dt;
            if (time >= kUnloadDelay) Unload();
        }
    }
    if (zhuangtai == 3) {
        // Comes before DriveTo because PayAndGo switches the agent back on, and DriveTo does
        // nothing with a disabled one.
        if (!moneyHasGet) PayAndGo();
        eng::Transform* exit = PointAt(routes->chelikai, 1);
        DriveTo(exit);
        if (!exit || SqrDistanceTo(exit) < 0.5f) eng::Destroy(gameObject());
    }
}

void qiche::Unload() {
    time = 0.0f;
    kaiguan = false;
    // Tells Leave that NowNumber has already been lowered for this car.
    unloaded = true;
    shengcheng* spawner = sc.get();
    if (spawner) --spawner->NowNumber;
    const VisitorLook look = spawner ? spawner->GetVisitor(spawner->GetVisitors()) : VisitorLook{};
    eng::Transform* parent = transform()->parent();
    const eng::Vector3 at = getOffTrans ? getOffTrans->position() : transform()->position();
    eng::GameObject* visitor =
        look.look ? eng::Instantiate(look.look, at, transform()->rotation(), parent) : nullptr;
    youke* walker = visitor ? visitor->GetComponent<youke>() : nullptr;
    if (walker) {
        walker->weizhi = weizhi;
        walker->che = che;
        walker->qiche = this;
        walker->isNewVisitor = look.isNewVisitor;
    }
    eng::GameObject* companion =
        youke2 ? eng::Instantiate(youke2, at, transform()->rotation(), parent) : nullptr;
    if (auto* follower = companion ? companion->GetComponent<youke1>() : nullptr) {
        follower->ren = walker ? walker->weizhi1 : eng::Ref<eng::GameObject>();
        follower->che = che;
        follower->qiche = this;
    }
    // A look or companion the scene lacks never comes back: count it as back so that the car can go.
    if (!walker) {
        if (visitor) eng::Destroy(visitor);
        kaiche();
    }
    if (!companion) kaiche();
}

// The angry limit is tested first, so with a waitTime of 20 s or less the plain Emoji is never
// turned on here.
void qiche::WaitTest() {
    if (nowtime >= waitTime) {
        SetShown(Emoji, false);
        SetShown(emojiAngry, true);
        Leave();
    } else if (nowtime >= kWaitEmojiTime) {
        SetShown(Emoji, true);
    }
}

void qiche::Leave() {
    // A second call must not lower NowNumber again.
    if (zhuangtai == 3) return;
    if (shangdianluxian* routes = weizhi.get()) SetPoint(routes->chepaidui, T, true);
    zhuangtai = 3;
    if (eng::GameObject* point = checkPoint.get()) point->SetLayer(0);
    // The car gave up before its passengers got out: it is no longer on its way in, so the spawner may send
    // another one (otherwise eleven angry cars would stop it for good).
    if (!unloaded)
        if (shengcheng* spawner = sc.get()) --spawner->NowNumber;
}

// Called once per returning passenger. The car goes at the second call, for visitor and companion;
// later calls stop at the state check, so the space is released once.
void qiche::kaiche() {
    ren += 1.0f;
    if (ren < 2.0f || zhuangtai == 3) return;
    zhuangtai = 3;
    if (eng::GameObject* point = checkPoint.get()) point->SetLayer(0);
    if (shangdianluxian* routes = weizhi.get()) {
        SetPoint(routes->tingche, t1, false);
        routes->jiancha();
    }
}

void qiche::PayAndGo() {
    // Set first, since Update calls this only while the flag is false; the fee is booked once.
    moneyHasGet = true;
    if (eng::NavMeshAgent* agent = nav.get()) agent->SetEnabled(true);
    const float fee = ParkingFee();
    const eng::Vector3 at = transform()->position();
    if (MainMgr* main = MainMgr::Instance()) {
        {
            // Lives only within this block, so it covers the booking and is gone before the
            // effects below.
            MainMgr::LedgerSource source("parking");
            main->AddRescoure(fee, ResourcesType::Money, "");
        }
        shuju* hub = shuju::instance.get();
        if (::shengchengqian* number = hub ? hub->shengchengqian.get() : nullptr) {
            number->t = transform();
            number->jiage = fee;
            number->shengcheng(0.5f);
        }
        MoneyBurst(transform(), at + eng::Vector3::up * 2.0f);
        main->ShowX2Ani(at);
    }
}
