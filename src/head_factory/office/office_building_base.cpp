/*
 * Turns office unit levels into speeds, capacities and active counts on the vehicles of other
 * buildings. InitShow gathers most of those vehicles through the hub, so it has to run before
 * UpdateUnit, which silently skips any reference that is still empty. UpdateUnit maps the unit id
 * to a type, looks up its value and handles each type in its own case, ending with the mission
 * report. UpgradeUnit is the same step followed by a sound. Some changes go through a short timer
 * instead of being written at once.
 */
#include "head_factory/office/office_building_base.h"

#include <array>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "head_factory/brine/chace.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/che.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/orders/order_carriers.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/ripening/ripening_forklifts.h"
#include "head_factory/station_units.h"
#include "meta_screens/order_panel.h"

void OfficeBuildingBase::InitShow() {
    BuildingName = "Office";
    int priority = 1;
    // Priorities are fixed by slot, 1 to 3; the number rises even for an empty slot, so the third
    // truck gets 3 whether or not the second exists.
    for (const eng::Ref<che>* truck : {&milkTruck_1, &milkTruck_2, &milkTruck_3}) {
        if (che* car = truck->get()) car->m_iPriority = priority;
        ++priority;
    }
    const shuju* hub = shuju::instance.get();
    // If the hub or the press building is not there, the forklift references keep what they held
    // before.
    if (const moju* press = hub ? hub->muju.get() : nullptr) {
        forkTruck_1 = press->chace;
        forkTruck_2 = press->chace0a;
    }
    if (const fenggan* drying = hub ? hub->fg.get() : nullptr) {
        // Gives null for a short list, an empty entry or an object without the component, so both
        // forklifts can be assigned without further checks.
        auto forklift = [drying](std::size_t i) -> chace2* {
            eng::GameObject* go = i < drying->huoche.size() ? drying->huoche[i].get() : nullptr;
            return go ? go->GetComponent<chace2>() : nullptr;
        };
        autoForklift_1 = forklift(0);
        autoForklift_2 = forklift(1);
    }
    if (const dingdan* office = hub ? hub->dingdan.get() : nullptr) {
        truck_1 = office->hc;
        truck_2 = office->truck2;
        truck_3 = office->truck3;
    }
    // The worker is expected as child 0 of its truck. Placing another child before it in the scene
    // would leave the worker reference empty, and carrier speed upgrades would then pass it by.
    // Taking the base type OrderTruck lets one helper serve both truck classes.
    auto firstChild = [](const OrderTruck* truck) -> eng::GameObject* {
        if (!truck || truck->transform()->childCount() == 0) return nullptr;
        return truck->transform()->GetChild(0)->gameObject();
    };
    if (eng::GameObject* worker = firstChild(truck_1.get())) truckWorker_1 = worker->GetComponent<npc6>();
    if (eng::GameObject* worker = firstChild(truck_2.get())) truckWorker_2 = worker->GetComponent<npc7>();
    if (eng::GameObject* worker = firstChild(truck_3.get())) truckWorker_3 = worker->GetComponent<npc7>();
}

// Both products are worked out now and only the writing waits, so a later zoom or config change
// does not alter them. With v 1.5, z 2 and a configured move speed of 4, the forklifts get speed
// 12. The references are copied into the timer's action and checked again there, because a
// forklift may have gone in the meantime.
template <typename Forklift>
void OfficeBuildingBase::SetForkliftSpeed(eng::Ref<Forklift> first, eng::Ref<Forklift> second, float v,
                                          float z) {
    const GameData* root = DataMgr::gd();
    const float move = root ? root->sceneVehicleConfig.autoForkliftMoveSpeed : 0.0f;
    const float turn = root ? root->sceneVehicleConfig.autoForkliftRotateSpeed : 0.0f;
    const float speed = v * z * move;
    const float angle = v * z * turn;
    Timer::DelayTimer(this, eng::Time::deltaTime(), [first, second, speed, angle] {
        for (const eng::Ref<Forklift>& ref : {first, second})
            if (Forklift* forklift = ref.get()) {
                forklift->speed = speed;
                forklift->angleSpeed = angle;
            }
    });
}

void OfficeBuildingBase::UpdateUnit(int unitDataId, int level) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    // The lookup takes only the type; the level argument itself drives the active counts, the
    // niuLV slot and the mission reports.
    const float v = GetUnitLvValue(type);
    MainMgr* main = MainMgr::Instance();
    // Zoom scales every speed below. Without MainMgr the factor falls back to 0.01, which leaves
    // vehicles almost still.
    const float z = main ? main->zoomCount : 0.01f;
    const std::array<che*, 3> trucks{milkTruck_1.get(), milkTruck_2.get(), milkTruck_3.get()};
    const std::array<chace*, 2> forklifts{forkTruck_1.get(), forkTruck_2.get()};
    const GameData* root = DataMgr::gd();
    // Every fleet level in its slot (unit type - 800: 1 milk truck speed ... 43), for the task book.
    if (const int slot = static_cast<int>(type) - kFleetBase; slot >= 1 && slot <= kFleetSlots)
        SetNiuLV(static_cast<std::size_t>(slot), level);
    switch (type) {
        case BUnitType::MilkTruckSpeed:
            // Unlike the forklift speeds, this one is written without a base from the scene
            // vehicle config.
            for (che* car : trucks)
                if (car) car->officeSpeedAdd = v * z;
            ReportMission(MCType::UpgradeMilkTruckSpeed, level);
            break;
        case BUnitType::MilkTruckNumber:
            // Level 2 keeps trucks 0 and 1 active and hides truck 2; level 0 hides all three.
            for (int i = 0; i < 3; ++i)
                if (che* car = trucks[static_cast<std::size_t>(i)]) car->gameObject()->SetActive(level > i);
            ReportMission(MCType::UnlockMilkTruck, level);
            break;
        case BUnitType::MilkTruckCapacity: {
            // The value is a float, so it is rounded to a whole capacity: 2.9999 becomes 3, where
            // a plain cast would give 2.
            const int capacity = eng::Mathf::RoundToInt(v);
            for (che* car : trucks)
                if (car) car->UpdateMaxMilk(capacity);
            ReportMission(MCType::UpgradeTruckCapacity, level);
            break;
        }
        case BUnitType::ForkTruckSpeed:
            for (chace* forklift : forklifts) {
                if (!forklift) continue;
                // Without game data the base is 0, so both the turn rate and the speed become 0.
                forklift->angleSpeed = v * z * (root ? root->sceneVehicleConfig.forkTruckRotateSpeed : 0.0f);
                forklift->speed = v * z * (root ? root->sceneVehicleConfig.forkTruckMoveSpeed : 0.0f);
            }
            ReportMission(MCType::UpgradeForkTruckSeed, level);
            break;
        case BUnitType::ForkTruckNumber:
            // The first forklift is always there.
            if (chace* second = forklifts[1]) second->gameObject()->SetActive(level > 1);
            ReportMission(MCType::UnlockForkTruck, level);
            break;
        case BUnitType::ForkTruckCapacity: {
            const int carry = eng::Mathf::RoundToInt(v);
            for (chace* forklift : forklifts)
                if (forklift) forklift->SetMaxRackCarry(carry);
            ReportMission(MCType::UpgradeForkTruckCapacity, level);
            break;
        }
        case BUnitType::ForkliftSpeed:
            SetForkliftSpeed(autoForklift_1, autoForklift_2, v, z);
            ReportMission(MCType::UpgradeForkliftSpeed, level);
            break;
        case BUnitType::ForkliftNumber:
            // Here level 0 hides both forklifts, whereas the first soaking forklift stays at any
            // level.
            if (chace2* one = autoForklift_1.get()) one->gameObject()->SetActive(level > 0);
            if (chace2* two = autoForklift_2.get()) two->gameObject()->SetActive(level > 1);
            ReportMission(MCType::UnlockeForklift, level);
            break;
        case BUnitType::ForkliftCapacity: {
            const int racks = eng::Mathf::RoundToInt(v);
            for (chace2* forklift : {autoForklift_1.get(), autoForklift_2.get()})
                if (forklift) forklift->UpdateCarryCapacity(racks);
            ReportMission(MCType::UpgradeForkliftCapacity, level);
            break;
        }
        case BUnitType::PForkliftSpeed:
            SetForkliftSpeed(autoForkliftPacking01, autoForkliftPacking02, v, z);
            ReportMission(MCType::UpgradePForkliftSpeed, level);
            break;
        case BUnitType::PForkliftNumber:
            // The same thresholds as for the ripening pair: level 1 shows the first, level 2 both.
            if (chace1* one = autoForkliftPacking01.get()) one->gameObject()->SetActive(level > 0);
            if (chace1* two = autoForkliftPacking02.get()) two->gameObject()->SetActive(level > 1);
            ReportMission(MCType::UnlockePForklift, level);
            break;
        case BUnitType::PForkliftCapacity: {
            const int racks = eng::Mathf::RoundToInt(v);
            for (chace1* forklift : {autoForkliftPacking01.get(), autoForkliftPacking02.get()})
                if (forklift) forklift->UpdateCarryCapacity(racks);
            ReportMission(MCType::UpgradePForkliftCapacity, level);
            break;
        }
        case BUnitType::OrderTruckSpeed: {
            const float base = root ? root->sceneVehicleConfig.truckWorkerMoveSpeed : 0.0f;
            // The carriers are of two classes; an array of their common base OrderCarrier lets one
            // loop set the speed of all three.
            for (OrderCarrier* worker :
                 std::array<OrderCarrier*, 3>{truckWorker_1.get(), truckWorker_2.get(), truckWorker_3.get()})
                if (worker) worker->speed = v * z * base;
            ReportMission(MCType::UpgradeDeliveryTruckSpeed, level);
            break;
        }
        case BUnitType::OrderTruckNumber: {
            const std::array<OrderTruck*, 3> orderTrucks{truck_1.get(), truck_2.get(), truck_3.get()};
            for (int i = 0; i < 3; ++i)
                if (OrderTruck* truck = orderTrucks[static_cast<std::size_t>(i)])
                    truck->gameObject()->SetActive(level > i);
            const shuju* hub = shuju::instance.get();
            // Each door is the opposite of its truck: at level 1 door 0 is hidden while doors 1
            // and 2 show in place of the inactive trucks. The list may be shorter than three,
            // hence the size check.
            if (const dingdan* office = hub ? hub->dingdan.get() : nullptr)
                for (std::size_t i = 0; i < office->men.size() && i < 3; ++i)
                    if (eng::GameObject* door = office->men[i].get())
                        door->SetActive(static_cast<int>(i) >= level);
            ReportMission(MCType::UnlockDeliveryTruck, level);
            // The card refreshes after about two frames. The panel is looked up when the timer
            // fires, not now, so it may be absent at either moment without harm to the unlock
            // itself.
            Timer::DelayTimer(this, 2.0f * eng::Time::deltaTime(), [] {
                OrderPanel* panel = OrderPanel::Instance();
                if (OrderFixedCard* card = panel ? panel->orderFixed.get() : nullptr)
                    card->UpdateUnlockStatus();
            });
            break;
        }
        // Types outside the fleet change no vehicle and report no mission.
        default:
            break;
    }
}

void OfficeBuildingBase::UpgradeUnit(int unitDataId, int level) {
    UpdateUnit(unitDataId, level);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
}

bool OfficeBuildingBase::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    // Without a camera centre the view falls back to the office's own position; the size is 20
    // either way.
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position();
    orthographicSize = 20.0f;
    return true;
}
