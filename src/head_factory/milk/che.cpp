/*
 * Drives the trucks round their waypoints as a state machine on T and carries milk from the hub's
 * farm tanks to its factory tank. Update settles speed and the work limit, then runs Loop while a
 * trip is on; Loop steers along the road and hands over to LoadAtFarm and Unload at the bays.
 * Trips begin in UpdateWorkStatus, which is called through the static registry, so the trucks
 * share that list, the hub's tanks and the bay tokens. gongzuio marks a running trip,
 * curWorkStatus its farm leg, and CanWork that no rest is due.
 */
#include "head_factory/milk/che.h"

#include <algorithm>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/milk/gongchangtong.h"
#include "meta_screens/novice_guide.h"

namespace {

// The manager whose buff speeds the trucks' transfers.
constexpr int kTruckDirector = 3;

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* object = go.get()) object->SetActive(shown);
}

void Write(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* label = text.get()) label->SetText(value);
}

int CheeseMilk() {
    const GameData* root = DataMgr::gd();
    return root ? root->originBuildData.cheeseMilk : 0;
}

}  // namespace

// ---- registry ----

void che::AttachTruck(ActorBase* truck) {
    if (!truck) return;
    // Dead references go first, because the count below dereferences every entry.
    std::erase_if(lstMilkTrucks, [](const eng::Ref<ActorBase>& ref) { return !ref; });
    for (const eng::Ref<ActorBase>& ref : lstMilkTrucks)
        if (ref.get() == truck) return;
    // The number of smaller priorities is the insert position, which holds only while the list
    // stays sorted. A 2 joining 1, 2, 3 lands at index 1, ahead of the 2 already there.
    const auto before = std::count_if(lstMilkTrucks.begin(), lstMilkTrucks.end(), [truck](const auto& ref) {
        return ref->m_iPriority < truck->m_iPriority;
    });
    lstMilkTrucks.insert(lstMilkTrucks.begin() + before, eng::Ref<ActorBase>(truck));
}

void che::DetachTruck(ActorBase* truck) {
    std::erase_if(lstMilkTrucks,
                  [truck](const eng::Ref<ActorBase>& ref) { return !ref || ref.get() == truck; });
}

void che::UpdateStatus() {
    // A copy: a truck's decision never changes the list, but a destroyed one reads as absent.
    const std::vector<eng::Ref<ActorBase>> trucks = lstMilkTrucks;
    for (const eng::Ref<ActorBase>& ref : trucks)
        if (ActorBase* truck = ref.get(); truck && truck->gameObject()->activeInHierarchy())
            truck->UpdateWorkStatus();
}

bool che::IsCanToWork() {
    const auto working =
        std::count_if(lstMilkTrucks.begin(), lstMilkTrucks.end(),
                      [](const eng::Ref<ActorBase>& ref) { return ref && ref->curWorkStatus; });
    return working < 2;
}

void che::AllIdleEnd() {
    const std::vector<eng::Ref<ActorBase>> trucks = lstMilkTrucks;
    for (const eng::Ref<ActorBase>& ref : trucks)
        if (ActorBase* truck = ref.get()) truck->IdleEnd();
}

// ---- lifecycle ----

::shuju* che::Hub() const {
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

void che::Start() {
    // The variant keeps the turning speed from its constructor, and its Update does not use
    // originSpeed.
    if (!m_bVariant) {
        if (const GameData* root = DataMgr::gd()) {
            originSpeed = root->sceneVehicleConfig.MilkCarMoveSpeed;
            angleSpeed = root->sceneVehicleConfig.MilkCarRotateSpeed;
        }
        Write(text1, "0");
    }
    if (const GameData* root = DataMgr::gd()) milkTruckLeaveStorage = root->startConfig.milkTruckLeaveStorage;
    FreshAutoStatus();
    // The order of the children under pathParent is the waypoint order that T counts through.
    weizhi.clear();
    if (eng::Transform* parent = pathParent.get())
        for (std::size_t i = 0; i < parent->childCount(); ++i) weizhi.emplace_back(parent->GetChild(i));
    Timer::FrameTimer(this, 2, [this] { AttachTruck(this); });
    gongzuio = curWorkStatus;
    // Milk on board when the game stopped goes into the factory tank first; the truck starts at its bay.
    if (!saveTag.empty()) {
        const int saved = eng::PlayerPrefs::GetInt(SaveTags::MilkTruckLoadTag(saveTag), 0);
        if (saved > 0) {
            m_iCurCarryMilk = saved;
            gongzuio = true;
            // Loop clears curWorkStatus at this waypoint, so a truck pouring a saved load takes
            // neither of the two farm places.
            T = kLastWaypoint;
            Write(text1, std::to_string(m_iCurCarryMilk));
        }
    }
}

void che::OnDestroy() {
    DetachTruck(this);
}

void che::FreshAutoStatus() {
    // The defaults differ: the mode starts locked but switched on, so unlocking it is enough to
    // make it work.
    isUnlockNoIdle = eng::PlayerPrefs::GetInt(SaveTags::MilkCarAutoUnlock(), 0) == 1;
    isAutoNoIdle = eng::PlayerPrefs::GetInt(SaveTags::MilkCarAuto(), 1) == 1;
}

void che::UpdateMaxMilk(int capacity) {
    m_iCurMaxMilk = capacity;
    Write(text2, std::to_string(capacity));
    // The gauges show a share of the capacity, so a new capacity changes them even when the load
    // does not.
    RedrawFill();
}

// ---- per frame ----

float che::Rate() {
    if (DirectorMgr* directors = DirectorMgr::Instance()) {
        const int level = directors->GetDiretorLevel(kTruckDirector);
        // The buff is fetched only when the level rises above the highest one seen; at level 0 it
        // stays 0. A loadSpeed of 250 with a buff of 0.2 gives 300 units a second.
        if (level > cacheDirectorLv) {
            cacheDirectorLv = level;
            directorBuff = directors->GetDirectorBuff(kTruckDirector);
        }
    }
    return loadSpeed * (1.0f + directorBuff);
}

void che::Update() {
    const float dt = eng::Time::deltaTime();
    if (!m_bVariant) {
        // A plain truck's frame asks every active registered truck, variants included, whether it
        // can start a trip.
        UpdateStatus();
        if (eng::Renderer* body = MilkLiquid.get()) body->gameObject()->SetActive(m_iCurCarryMilk > 0);
        speed = originSpeed * officeSpeedAdd * clickSpeedAdd;
    } else {
        speed = officeSpeedAdd * 10.0f;
    }

    // In automatic mode this runs every frame and keeps CanWork true, so the work clock below
    // stands still.
    if (isUnlockNoIdle && isAutoNoIdle) {
        IsNoIdle = true;
        CanWork = true;
        Show(MilkCollider, false);
        if (eng::GameObject* office = VariantCollider()) office->SetActive(true);
        HideEmoji();
        if (!audioPlayOnce) EngineSound(true);
        if (::shuju* hub = Hub()) hub->MilkCarEndIdle();
    } else {
        IsNoIdle = false;
        const gongchangtong* tank = gct.get();
        // The clock also counts the time a truck waits in its bay, not just driving.
        if (CanWork && (m_bVariant || (tank && tank->secondLogin))) {
            NowWorkTime += dt;
            if (NowWorkTime >= MaxWorkTime) {
                CanWork = false;
                NowWorkTime = 0.0f;
                // A truck caught in mid-trip finishes it first; Unload then shows the rest once
                // the load is gone.
                if (!m_bVariant && !gongzuio) {
                    RedrawFill();
                    ShowLazy(1);
                }
            }
        }
    }

    // Called here so that a parked truck also picks up a raised buff; the loading code asks for
    // the rate again itself.
    const float rate = Rate();
    (void)rate;
    if (!gongzuio) return;
    if (!audioPlayOnce) EngineSound(true);
    Loop(dt);
}

eng::Transform* che::Waypoint(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weizhi.size()) return nullptr;
    return weizhi[static_cast<std::size_t>(index)].get();
}

// The result is squared, so Loop's limits of 4.0 and 1.0 mean 2 units and 1 unit. A missing
// waypoint gives 0 and thus counts as reached.
float che::SqDistanceTo(int index) const {
    const eng::Transform* point = Waypoint(index);
    if (!point) return 0.0f;
    return (point->position() - transform()->position()).sqrMagnitude();
}

void che::Steer(int index, float dt) {
    const eng::Transform* point = Waypoint(index);
    if (!point) return;
    eng::Transform* self = transform();
    const eng::Vector3 toward = point->position() - self->position();
    // A zero vector has no direction to look in.
    if (toward.sqrMagnitude() > 0.0f) {
        const eng::Quaternion look = eng::Quaternion::LookRotation(toward);
        self->SetRotation(eng::Quaternion::Slerp(self->rotation(), look, angleSpeed * dt));
    }
    // The truck moves along its own nose, not straight at the waypoint, so it drives curves. At an
    // angleSpeed of 4 and a frame of 0.02 s it makes 8 percent of the remaining turn.
    self->SetPosition(self->position() + self->forward() * (speed * dt));
}

void che::Loop(float dt) {
    // A route shorter than the loop cannot be driven; the truck stays where it is.
    if (weizhi.size() <= static_cast<std::size_t>(kLastWaypoint)) return;
    gongchangtong* tank = gct.get();
    const float d = SqDistanceTo(T);
    // Backing out goes by time, not by a waypoint: 2 s at speed 8 is about 16 units.
    if (T == 0) {
        eng::Transform* self = transform();
        self->SetPosition(self->position() - self->forward() * (kBackOutSpeed * dt));
        time += dt;
        if (time >= kBackOutSeconds) {
            time = 0.0f;
            T = 1;
        }
    } else if (T <= 4) {
        if (d > 4.0f) Steer(T, dt);
        if (d < 4.0f) ++T;
    } else if (T == 5 || T == 7) {
        if (d > 1.0f) {
            Steer(T, dt);
        } else if (d < 1.0f && tank) {
            // A true token means the bay is free. Taking it and stepping T happen together;
            // without it the truck stands at the queue point and asks again next frame. LeaveBay
            // gives it back.
            bool& token = T == 5 ? tank->paidui0 : tank->paidui;
            if (token) {
                token = false;
                ++T;
            }
        }
    } else if (T == 6 || T == 8) {
        if (d > 1.0f) Steer(T, dt);
        if (d < 1.0f) LoadAtFarm(T == 6, dt);
    } else if (T <= 13) {
        // Past the farms the truck gives up its farm place, so another can set out while this one
        // is still driving home.
        curWorkStatus = false;
        if (d > 1.0f) Steer(T, dt);
        if (d < 1.0f) ++T;
    } else {
        curWorkStatus = false;
        Unload(dt);
    }
}

int che::TakeTransfer(float amount, int room, int stock) {
    m_fCacheAddMilk += amount;
    // At 0.5 units a frame, two frames reach 1.0 and move nothing; the third reaches 1.5 and moves
    // 2. The accumulator is emptied even when room or stock cuts the share to 0.
    if (!(m_fCacheAddMilk > 1.0f)) return 0;
    int n = eng::Mathf::RoundToInt(m_fCacheAddMilk);
    n = std::min(n, room);
    n = std::min(n, stock);
    m_fCacheAddMilk = 0.0f;
    return std::max(n, 0);
}

void che::LoadAtFarm(bool second, float dt) {
    ::shuju* hub = Hub();
    if (!hub) return;
    // A reference, so the checks after a transfer read the hub's current stock.
    int& farm = second ? hub->naitong2 : hub->naitong1;
    // The load can exceed the capacity, for example when a larger load was restored; nothing more
    // is taken then.
    const bool over = m_iCurCarryMilk > m_iCurMaxMilk;
    auto transfer = [&] {
        const int n = TakeTransfer(Rate() * dt, m_iCurMaxMilk - m_iCurCarryMilk, farm);
        if (n > 0) {
            hub->MilkReduce(n, second);
            m_iCurCarryMilk = std::clamp(m_iCurCarryMilk + n, 0, std::max(m_iCurMaxMilk, 0));
            loadedMilk += n;
            SaveLoad();
            RedrawFill();
        }
        Write(text1, std::to_string(m_iCurCarryMilk));
        ShowLoad(true);
    };
    if (second) {
        if (farm >= 1 && !over) transfer();
    } else if (farm < 1 || over) {
        ShowEmoji(EmojiType::needMilk_Lack);
    } else {
        transfer();
        HideEmoji();
    }
    if (farm < 1) farm = 0;

    const bool full = m_iCurCarryMilk >= m_iCurMaxMilk;
    const bool dry = farm <= 1;
    // Farm 2 is left as soon as it is dry, even with an empty truck. At farm 1 a dry tank is
    // enough only with the minimum on board: with a minimum of 100, a load of 60 waits for more
    // milk.
    const bool leave = second ? (full || dry) : (full || (dry && m_iCurCarryMilk >= milkTruckLeaveStorage));
    if (!leave) return;
    // A last single unit is not worth a wait: it is dropped.
    if (dry && farm > 0) {
        droppedMilk += farm;
        hub->MilkReduce(farm, second);
    }
    if (second && full) PlayFullFx();
    LeaveBay(second);
}

void che::LeaveBay(bool second) {
    RedrawFill();
    ++T;
    // The token must go back as the truck moves on, or the bay stays closed to every truck behind
    // it.
    if (gongchangtong* tank = gct.get()) (second ? tank->paidui0 : tank->paidui) = true;
    if (!second) HideEmoji();
    if (m_bVariant) ShowLoad(false);
}

void che::Unload(float dt) {
    eng::Transform* self = transform();
    const eng::Transform* bay = Waypoint(kLastWaypoint);
    if (!bay) return;
    if (SqDistanceTo(kLastWaypoint) > 1.0f) {
        const eng::Vector3 toward = bay->position() - self->position();
        if (toward.sqrMagnitude() > 0.0f)
            self->SetRotation(eng::Quaternion::Slerp(self->rotation(), eng::Quaternion::LookRotation(toward),
                                                     angleSpeed * dt));
        // Two moves add up: a slow pull straight to the bay, which works off any sideways error,
        // and a drive along the nose.
        const float step = (m_bVariant ? 0.1f : 2.0f) * dt;
        self->SetPosition(eng::Vector3::MoveTowards(self->position(), bay->position(), step));
        self->SetPosition(self->position() + self->forward() * ((m_bVariant ? speed : 5.0f) * dt));
        return;
    }
    // Taking over the bay's exact heading matters for the next trip, which backs out along it
    // without steering.
    self->SetRotation(bay->rotation());
    ::shuju* hub = Hub();
    if (m_iCurCarryMilk > 0 && hub) {
        if (hub->GCtong1 < hub->GCtong1max) {
            HideEmoji();
            const int n = TakeTransfer(Rate() * dt, hub->GCtong1max - hub->GCtong1, m_iCurCarryMilk);
            if (n > 0) {
                // The factory tank is changed directly in the hub, and the tank building is called
                // only after both amounts are settled.
                hub->GCtong1 += n;
                m_iCurCarryMilk -= n;
                unloadedMilk += n;
                SaveLoad();
                RedrawFill();
            }
            if (gongchangtong* tank = gct.get()) tank->GCtong();
            Write(text1, std::to_string(m_iCurCarryMilk));
            if (m_bVariant) ShowLoad(m_iCurCarryMilk > 0);
        } else if (!m_bVariant) {
            ShowEmoji(EmojiType::needMilkStorage);
        }
    }
    // With milk left the trip stays open, so the truck waits here and tries again each frame until
    // the tank has room.
    if (m_iCurCarryMilk > 0) return;
    if (m_bVariant) ShowLoad(false);
    gongzuio = false;
    if (CanWork) {
        m_iCurCarryMilk = 0;
        SaveLoad();
        RedrawFill();
        T = 0;
    } else {
        // T stays at the last waypoint here. After waking, the next trip passes through Unload
        // once more with no load, which sets T to 0 before the truck backs out.
        ShowLazy(m_bVariant ? 2 : m_iPriority);
    }
}

void che::UpdateWorkStatus() {
    if (gongzuio || !CanWork) return;
    ::shuju* hub = Hub();
    const int portion = CheeseMilk();
    // One farm with a full portion is enough: for a portion of 50, stocks of 49 and 60 start a
    // trip, 49 and 49 do not. Without game data the portion is 0.
    if (hub && hub->naitong1 < portion && hub->naitong2 < portion) {
        ShowEmoji(EmojiType::needMilk_Lack);
        return;
    }
    if (IsCanToWork()) {
        gongzuio = true;
        curWorkStatus = true;
    }
    HideEmoji();
}

// ---- laziness ----

void che::ShowLazy(int tag) {
    // Lets the display run once per rest; IdleEnd arms it again.
    if (!ShowOnce) return;
    ShowOnce = false;
    HideEmoji();
    ShowEmoji(EmojiType::lazy);
    EngineSound(false);
    // The tap targets work in opposite ways: the variant's office target goes off during a rest,
    // while the plain truck's own collider comes on.
    if (m_bVariant) {
        if (eng::GameObject* office = VariantCollider()) office->SetActive(false);
    } else {
        Show(MilkCollider, true);
    }
    if (::shuju* hub = Hub()) hub->MilkCarStartIdle(tag);
    if (m_bVariant) return;
    if (eng::PlayerPrefs::GetInt(G::MilkCarGuide, 0) == 0) Show(GuideFinger, true);
    gongchangtong* tank = gct.get();
    // Never while the novice guide runs: its buttons would reach the lesson, and the lesson's step numbers
    // would keep the guide from its end.
    const MainMgr* main = MainMgr::Instance();
    if (tank && tank->secondLogin && !tank->carGuideFinish && !(main && main->IsHasGuide())) {
        tank->carGuideFinish = true;
        if (NoviceGuide* guide = NoviceGuide::Instance()) {
            guide->NowGuideIndex = 100;
            guide->MilkCarGuide();
        }
    }
}

void che::IdleEnd() {
    // Skips only a parked truck that may already work. A truck still on a trip passes, and setting
    // CanWork cancels a rest that was due at its end.
    if (CanWork && !gongzuio) return;
    CanWork = true;
    if (!m_bVariant) eng::PlayerPrefs::SetInt(G::MilkCarGuide, 1);
    if (::shuju* hub = Hub()) hub->MilkCarEndIdle();
    Show(GuideFinger, false);
    ShowOnce = true;
    Show(MilkCollider, false);
    if (eng::GameObject* office = VariantCollider()) office->SetActive(true);
    HideEmoji();
    EngineSound(true);
}

// ---- display and sound ----

void che::RedrawFill() {
    // Without a capacity the gauges read empty instead of dividing by zero; 120 of 480 gives 0.25.
    const float fill =
        m_iCurMaxMilk > 0 ? static_cast<float>(m_iCurCarryMilk) / static_cast<float>(m_iCurMaxMilk) : 0.0f;
    if (eng::Renderer* body = MilkLiquid.get()) body->material()->SetFloat("_FillAmount", fill);
    if (eng::Renderer* gauge = MilkEnergy.get()) gauge->material()->SetFloat("_Threshold", fill);
}

void che::ShowLoad(bool shown) {
    if (eng::Text* label = text1.get()) label->gameObject()->SetActive(shown);
}

void che::EngineSound(bool on) {
    // Update starts the sound only while this is false, so it is not started again every frame.
    audioPlayOnce = on;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::MilkTruck, on, myAs.get());
}

void che::SaveLoad() {
    // Called after each change of the load; a truck without a tag keeps its load in memory only.
    if (!saveTag.empty()) eng::PlayerPrefs::SetInt(SaveTags::MilkTruckLoadTag(saveTag), m_iCurCarryMilk);
}

// ---- the variant ----

che1::che1() {
    // Set during construction, so Start already sees it and leaves the turning speed below alone.
    m_bVariant = true;
    angleSpeed = 2.0f;
    loadSpeed = 500.0f;
}

void che1::PlayFullFx() {
    if (eng::ParticleSystem* fx = par.get()) fx->Play();
}
