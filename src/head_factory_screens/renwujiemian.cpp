/*
 * Runs the task book from a constant table of tasks: the page and row numbers pick a task, and the
 * task names the value to watch, the goal and the jump code. Start loads the saved state, then the
 * refresh in Update reads the live values, draws the rows and stores each row's jump code for its
 * button. Claim pays one row, and zuanshi turns the page once all rows are taken. The taken flags
 * link these steps: they stop a second payment, open the page reward, and make the refresh hold
 * some counters at their goal.
 */
#include "head_factory_screens/renwujiemian.h"

#include <algorithm>

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "economy/shexian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/culture.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_rover.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/office/fadianji.h"
#include "head_factory/office/jinku.h"
#include "head_factory/office/office_building_base.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/ripening/fenggan.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory_screens/guanbi.h"
#include "publisher/analytics/sdk_log.h"

namespace {

using G = renwujiemian::Goal;
using M = renwujiemian::Measure;
using E = renwujiemian::OnClaim;

// The position in the table is the task's identity, since progress is saved as a page number and
// three row flags. Inserting or moving an entry gives existing saves other tasks. Entries run page
// by page, three rows each. The target text is separate from the number that is tested ("2k"
// beside 2000), so both have to be edited together, and the jump code needs a case in Jump.
constexpr std::array<renwujiemian::Task, renwujiemian::kPages * renwujiemian::kRows> kTasks{{
    {"Unlock number of cows to 8", "8", G::AtLeast, 8, M::Cows, 1, E::None},                            // 1a
    {"Upgrade Robot speed to level 10", "10", G::AtLeast, 10, M::RobotSpeed, 1, E::None},               // 1b
    {"Earn $1000", "1000", G::AtLeast, 1000, M::Earned, 6, E::Earned},                                  // 1c
    {"Upgrade Processing equipment to level 10", "10", G::AtLeast, 10, M::PressEquipment, 2, E::None},  // 2a
    {"Upgrade Soaking equipment to level 15", "15", G::AtLeast, 15, M::BrineEquipment, 3, E::None},     // 2b
    {"Get tips from Vault 1 times", "1", G::Flag, 1, M::VaultTips, 6, E::None},                         // 2c
    {"Upgrade Milking equipment to level 15", "15", G::AtLeast, 15, M::Milking, 1, E::None},            // 3a
    {"Unlock number of feeding robots to 2", "2", G::AtLeast, 2, M::Robots, 1, E::None},                // 3b
    {"Upgrade Processing speed to level 20", "20", G::AtLeast, 20, M::PressSpeed, 2, E::None},          // 3c
    {"Complete order 2 times", "2", G::AtLeast, 2, M::Orders, 7, E::Orders2},                           // 4a
    {"Upgrade Ripening speed to level 20", "20", G::AtLeast, 20, M::RipeningSpeed, 4, E::None},         // 4b
    {"Earn $2000", "2k", G::AtLeast, 2000, M::Earned, 6, E::Earned},                                    // 4c
    {"Upgrade Packing equipment to level 30", "30", G::AtLeast, 30, M::PackingEquipment, 8, E::None},   // 5a
    {"Upgrade Factory vault to level 20", "20", G::AtLeast, 20, M::Vault, 61, E::None},                 // 5b
    {"Upgrade Alternator to level 20", "20", G::AtLeast, 20, M::Alternator, 10, E::None},               // 5c
    {"Earn $3000", "3000", G::AtLeast, 3000, M::Earned, 6, E::Earned},                                  // 6a
    {"Upgrade Soaking speed to level 30", "30", G::AtLeast, 30, M::BrineSpeed, 3, E::None},             // 6b
    {"Number of Ripening equipment to 2", "2", G::AtLeast, 2, M::RipeningCount, 4, E::None},            // 6c
    {"Upgrade Robot speed to level 30", "30", G::AtLeast, 30, M::RobotSpeed, 1, E::None},               // 7a
    {"Upgrade Storage capacity to level 2", "2", G::AtLeast, 2, M::TankCapacity, 9, E::None},           // 7b
    {"Get tips from Vault 2 times", "2", G::Flag, 2, M::VaultTips, 6, E::None},                         // 7c
    {"Unlock processing 2", "1", G::Above0, 1, M::Press2, 5, E::None},                                  // 8a
    {"Unlock number of cows to 16", "16", G::AtLeast, 16, M::Cows, 1, E::None},                         // 8b
    {"Earn $5000", "5000", G::AtLeast, 5000, M::Earned, 6, E::Earned},                                  // 8c
    {"Upgrade Fork truck speed to level 2", "2", G::AtLeast, 2, M::ForkTrucks, 51, E::None},            // 9a
    {"Upgrade Ripening speed to level 35", "35", G::AtLeast, 35, M::RipeningSpeed, 4, E::None},         // 9b
    {"Upgrade Processing speed level 40", "40", G::AtLeast, 40, M::PressSpeed, 2, E::None},             // 9c
    {"Unlock number of Battery to 2", "2", G::AtLeast, 2, M::Batteries, 10, E::None},                   // 10a
    {"Upgrade milk Truck speed to level 2", "2", G::AtLeast, 2, M::MilkTruckSpeed, 51, E::None},        // 10b
    {"Unlock number of Delivery Truck to 2", "2", G::AtLeast, 2, M::DeliveryTrucks, 51, E::None},       // 10c
    {"Upgrade Robot speed to level 45", "45", G::AtLeast, 45, M::RobotSpeed, 1, E::None},               // 11a
    {"Earn $7000", "7000", G::AtLeast, 7000, M::Earned, 6, E::Earned},                                  // 11b
    {"Get tips from Vault 1 times", "1", G::Flag, 1, M::VaultTips, 6, E::None},                         // 11c
    {"Complete order 2 times", "2", G::AtLeast, 2, M::Orders, 7, E::Orders2},                           // 12a
    {"Unlock number of feeding robots to 3", "3", G::AtLeast, 3, M::Robots, 1, E::None},                // 12b
    {"Upgrade Forklift speed to level 2", "2", G::AtLeast, 2, M::ForkliftSpeed, 51, E::None},           // 12c
    {"Upgrade Packing equipment to level 45", "45", G::AtLeast, 45, M::PackingEquipment, 8, E::None},   // 13a
    {"Upgrade Factory vault to level 40", "40", G::AtLeast, 40, M::Vault, 61, E::None},                 // 13b
    {"Earn $10k", "10k", G::AtLeast, 10000, M::Earned, 6, E::Earned},                                   // 13c
    {"Unlock Tasting", "1", G::Above0, 1, M::TastingUnlocked, 5, E::None},                              // 14a
    {"Number of Ripening equipment to 3", "3", G::AtLeast, 3, M::RipeningCount, 4, E::None},            // 14b
    {"Unlock number of parking spaces to 2", "2", G::AtLeast, 2, M::ParkingSpaces, 11, E::None},        // 14c
    {"Upgrade Tasting environment to level 30", "30", G::AtLeast, 30, M::TastingEnvironment, 12,
     E::None},                                                                                          // 15a
    {"Upgrade Ripening speed to level 50", "50", G::AtLeast, 50, M::RipeningSpeed, 4, E::None},         // 15b
    {"Upgrade Parking charge to level 30", "30", G::AtLeast, 30, M::ParkingCharge, 11, E::None},        // 15c
    {"Upgrade Milking equipment to level 50", "50", G::AtLeast, 50, M::Milking, 1, E::None},            // 16a
    {"Upgrade Tasting speed to level 30", "30", G::AtLeast, 30, M::TastingSpeed, 12, E::None},          // 16b
    {"Earn $20k", "20k", G::AtLeast, 20000, M::Earned, 6, E::Earned},                                   // 16c
    {"Upgrade Processing equipment to level 60", "60", G::AtLeast, 60, M::PressEquipment, 2, E::None},  // 17a
    {"Unlock number of cows to 24", "24", G::AtLeast, 24, M::Cows, 1, E::None},                         // 17b
    {"Get tips from Vault 2 times", "2", G::Flag, 2, M::VaultTips, 6, E::None},                         // 17c
    {"Unlock Soaking 2 ", "1", G::Above0, 1, M::Brine2, 5, E::None},                                    // 18a
    {"Unlock number of Forklift to 2", "2", G::AtLeast, 2, M::Forklifts, 51, E::None},                  // 18b
    {"Upgrade Storage capacity to level 4", "4", G::AtLeast, 4, M::TankCapacity, 9, E::None},           // 18c
    {"Complete order 2 times", "2", G::AtLeast, 2, M::Orders, 7, E::Orders2},                           // 19a
    {"Unlock number of feeding robots to 4", "4", G::AtLeast, 4, M::Robots, 1, E::None},                // 19b
    {"Earn $30k", "30000", G::AtLeast, 30000, M::Earned, 6, E::Earned},                                 // 19c
    {"Unlock number of Battery to 4", "4", G::AtLeast, 4, M::Batteries, 10, E::None},                   // 20a
    {"Upgrade Packing equipment to level 75", "75", G::AtLeast, 75, M::PackingEquipment, 8, E::None},   // 20b
    {"Unlock number of parking spaces to 3", "3", G::AtLeast, 3, M::ParkingSpaces, 11, E::None},        // 20c
    {"Number of Ripening equipment to 4", "4", G::AtLeast, 4, M::RipeningCount, 4, E::None},            // 21a
    {"Upgrade Processing speed level 75", "75", G::AtLeast, 75, M::PressSpeed, 2, E::None},             // 21b
    {"Upgrade Soaking equipment to level 75", "75", G::AtLeast, 75, M::BrineEquipment, 3, E::None},     // 21c
    {"Upgrade Tasting environment to level 60", "60", G::AtLeast, 60, M::TastingEnvironment, 12,
     E::None},                                                                                          // 22a
    {"Upgrade milk Truck speed to level 3", "3", G::AtLeast, 3, M::MilkTruckSpeed, 51, E::None},        // 22b
    {"Upgrade Factory vault to level 60", "60", G::AtLeast, 60, M::Vault, 61, E::None},                 // 22c
    {"Upgrade Ripening speed to level 75", "75", G::AtLeast, 75, M::RipeningSpeed, 4, E::None},         // 23a
    {"Upgrade Soaking speed to level 80", "80", G::AtLeast, 80, M::BrineSpeed, 3, E::None},             // 23b
    {"Earn $40k", "40000", G::AtLeast, 40000, M::Earned, 6, E::Earned},                                 // 23c
    {"Upgrade Packing equipment to level 90", "90", G::AtLeast, 90, M::PackingEquipment, 8, E::None},   // 24a
    {"Upgrade Storage capacity to level 6", "6", G::AtLeast, 6, M::TankCapacity, 9, E::None},           // 24b
    {"Upgrade Parking charge to level 60", "60", G::AtLeast, 60, M::ParkingCharge, 11, E::Orders1},     // 24c
    {"Upgrade Alternator to level 80", "80", G::AtLeast, 80, M::Alternator, 10, E::None},               // 25a
    {"Upgrade Tasting speed to level 60", "60", G::AtLeast, 60, M::TastingSpeed, 12, E::None},          // 25b
    {"Complete order 2 times", "2", G::AtLeast, 2, M::Orders, 7, E::Orders2},                           // 25c
    {"Get tips from Vault 2 times", "2", G::Flag, 2, M::VaultTips, 6, E::None},                         // 26a
    {"Unlock number of Delivery Truck to 3", "3", G::AtLeast, 3, M::DeliveryTrucks, 51, E::None},       // 26b
    {"Upgrade Processing equipment to level 80", "80", G::AtLeast, 80, M::PressEquipment, 2, E::None},  // 26c
    {"Unlock Dairy Farm 2", "1", G::Above0, 1, M::DairyFarm2, 5, E::None},                              // 27a
    {"Unlock number of parking spaces to 4", "4", G::AtLeast, 4, M::ParkingSpaces, 11, E::None},        // 27b
    {"Earn $50000", "50000", G::AtLeast, 50000, M::Earned, 6, E::Earned},                               // 27c
    {"Upgrade Tasting environment to level 75", "75", G::AtLeast, 75, M::TastingEnvironment, 12,
     E::None},                                                                                       // 28a
    {"Upgrade Fork truck speed to level 3", "3", G::AtLeast, 3, M::ForkTrucks, 51, E::None},         // 28b
    {"Unlock number of Battery to 5", "5", G::AtLeast, 5, M::Batteries, 10, E::None},                // 28c
    {"Upgrade Factory vault to level 80", "80", G::AtLeast, 80, M::Vault, 61, E::None},              // 29a
    {"Upgrade Parking charge to level 80", "80", G::AtLeast, 80, M::ParkingCharge, 11, E::Orders1},  // 29b
    {"Upgrade Forklift speed to level 3", "3", G::AtLeast, 3, M::ForkliftSpeed, 51, E::None},        // 29c
    {"Complete order 2 times", "2", G::AtLeast, 2, M::Orders, 7, E::Orders2},                        // 30a
    {"Upgrade Tasting speed to level 80", "80", G::AtLeast, 80, M::TastingSpeed, 12, E::None},       // 30b
    {"Earn $60k", "60000", G::AtLeast, 60000, M::Earned, 6, E::Earned},                              // 30c
}};

// Paid for each row, not once per page: page 1 gives 150 three times, 450 in all. A list shorter
// than kPages still compiles, and the missing pages would pay 0.
constexpr std::array<int, renwujiemian::kPages> kPageMoney{
    150,  180,  300,  500,  800,  1100, 1400, 1800, 2200, 2400, 2500, 2600, 2700, 2800, 2900,
    3000, 3100, 3200, 3400, 3500, 3600, 3700, 3800, 3900, 4000, 4100, 4300, 4500, 4700, 5000};

// False for 0, the value before the save is loaded, and for 31, the finished book. The payouts and
// the row refresh test this first, because TaskOf clamps and would hand back a real task for
// either.
bool OpenPage(int page) {
    return page >= 1 && page <= renwujiemian::kPages;
}

// An unassigned reference is skipped, so a scene may leave out any of these objects.
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* go = object.get()) go->SetActive(shown);
}

// A missing object counts as hidden. For the ready test in renwuwancheng this means that a row
// without a GO object is judged by wancheng alone.
bool Shown(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* go = object.get();
    return go && go->activeSelf();
}

void Write(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->SetText(value);
}

// The slot number is the station's own index, so the same number means different things on
// different stations: slot 1 is the robot speed on the farm and the equipment level on the brine
// station.
int Slot(const BuildingBase* station, std::size_t slot) {
    return station ? station->NiuLV(slot) : 0;
}

// The office's fleet levels (the fleet's units belong to the office).
int Fleet(BUnitType type) {
    // The first office building in the area's list answers and later ones are not asked. An empty
    // reference in the list fails the cast and is passed over. With no main manager, no office
    // area or no such building the level is 0.
    const MainMgr* main = MainMgr::Instance();
    const BAreaBase* area = main ? main->GetArea(BAreaType::Office) : nullptr;
    if (!area) return 0;
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        if (const auto* office = dynamic_cast<const OfficeBuildingBase*>(building.get()))
            return office->NiuLV(OfficeBuildingBase::FleetSlot(type));
    return 0;
}

}  // namespace

// Row 0 would produce "renwu0", which is the page's own key, so rows have to start at 1.
std::string renwujiemian::RowKey(int row) {
    return "renwu" + std::to_string(row);
}

// Never indexes outside the table: page 31 gives page 30's task and row 0 gives row 1's. For page
// 4, row 2 the index is 3 * 3 + 1 = 10, the ripening speed task marked 4b.
const renwujiemian::Task& renwujiemian::TaskOf(int page, int row) {
    const int p = std::clamp(page, 1, kPages);
    const int r = std::clamp(row, 1, kRows);
    return kTasks[static_cast<std::size_t>((p - 1) * kRows + (r - 1))];
}

// Does not clamp as TaskOf does: a page outside the book is worth 0 instead of the nearest page's
// amount. Page 4 reads index 3, which is 500.
int renwujiemian::PageMoney(int page) {
    return OpenPage(page) ? kPageMoney[static_cast<std::size_t>(page - 1)] : 0;
}

// A key that was never written reads as 0, which for the rows and the double flag is the right
// fresh state. The loaded flags are enough to restore the page, because the refresh derives the
// rest from them and the live values.
void renwujiemian::zhixing() {
    renwuye = eng::PlayerPrefs::GetInt(kPageKey, 0);
    renwuye1 = eng::PlayerPrefs::GetInt(RowKey(1), 0);
    renwuye2 = eng::PlayerPrefs::GetInt(RowKey(2), 0);
    renwuye3 = eng::PlayerPrefs::GetInt(RowKey(3), 0);
    renwuDouble = eng::PlayerPrefs::GetInt(kDoubleKey, 0);
    // Pages count from 1, so 0 can only mean that no book was started yet.
    if (renwuye == 0) {
        renwuye = 1;
        eng::PlayerPrefs::SetInt(kPageKey, 1);
    }
    // Stays in force until the first row refresh replaces it with the task's own code. With a
    // finished book the rows are not refreshed, so after loading page 31 the third jump keeps 6
    // while the other two keep 0, which Jump ignores.
    weizhi3 = 6;
}

// Any row other than 1 or 2 lands on the third flag, so the caller checks the range first, as
// Claim does.
int& renwujiemian::ClaimedRef(int row) {
    return row == 1 ? renwuye1 : row == 2 ? renwuye2 : renwuye3;
}

// Unlike ClaimedRef, a row outside 1..3 has no flag here and reads 0.
int renwujiemian::Claimed(int row) const {
    return row == 1 ? renwuye1 : row == 2 ? renwuye2 : row == 3 ? renwuye3 : 0;
}

// The assigned hub comes first and the global one is the fallback. Anything missing on the way
// reads 0, and since each number in the table is at least 1, and the other two goals need more
// than 0, a missing hub or station leaves its task unfinished.
float renwujiemian::Read(Measure measure) const {
    const ::shuju* hub = sj.get();
    if (!hub) hub = ::shuju::instance.get();
    if (!hub) return 0.0f;
    const ::niu* farm = hub->niu.get();
    const ::moju* press = hub->muju.get();
    const yanshuichi* brine = hub->yanshui.get();
    const fenggan* ripening = hub->fg.get();
    const ::jinku* vault = hub->jinku.get();
    const ::pinchang* tasting = hub->pinchang.get();
    const tingche* parking = hub->tc.get();
    const fadianji* generator = hub->fd.get();
    auto f = [](int v) { return static_cast<float>(v); };
    switch (measure) {
        // The cows are a count kept by the farm itself, not a level slot like the farm's other
        // measures.
        case M::Cows:
            return farm ? f(farm->nainiu) : 0.0f;
        case M::RobotSpeed:
            return f(Slot(farm, 1));
        case M::Robots:
            return f(Slot(farm, 2));
        case M::Milking:
            return f(Slot(farm, 3));
        case M::PressEquipment:
            return f(Slot(press, 6));
        case M::PressSpeed:
            return f(Slot(press, 7));
        case M::Press2:
            return f(Slot(press, 2));
        case M::ForkTrucks:
            return f(Fleet(BUnitType::ForkTruckSpeed));
        case M::BrineEquipment:
            return f(Slot(brine, 1));
        case M::BrineSpeed:
            return f(Slot(brine, 2));
        case M::Brine2:
            return f(Slot(brine, 4));
        case M::RipeningCount:
            return f(Slot(ripening, 1));
        case M::RipeningSpeed:
            return f(Slot(ripening, 2));
        case M::Forklifts:
            return f(Fleet(BUnitType::ForkliftNumber));
        case M::ForkliftSpeed:
            return f(Fleet(BUnitType::ForkliftSpeed));
        case M::TankCapacity:
            return f(Slot(hub->gct.get(), 1));
        case M::MilkTruckSpeed:
            return f(Fleet(BUnitType::MilkTruckSpeed));
        case M::DeliveryTrucks:
            return f(Fleet(BUnitType::OrderTruckNumber));
        // Already a float in the order office, as the earned money is in the hub. RefreshTask
        // formats these two differently from the whole levels.
        case M::Orders:
            return hub->dingdan ? hub->dingdan->cishu : 0.0f;
        case M::PackingEquipment:
            return f(Slot(hub->lsx.get(), 1));
        case M::Vault:
            return f(Slot(vault, 1));
        // A switch and not a count, so it gives 1 or 0 however large the task's number is.
        case M::VaultTips:
            return vault && vault->renwukaiguan ? 1.0f : 0.0f;
        case M::Alternator:
            return f(Slot(generator, 1));
        case M::Batteries:
            return f(Slot(generator, 2));
        case M::TastingUnlocked:
            return f(Slot(tasting, 3));
        case M::TastingEnvironment:
            return f(Slot(tasting, 1));
        case M::TastingSpeed:
            return f(Slot(tasting, 2));
        case M::ParkingSpaces:
            return f(Slot(parking, 1));
        case M::ParkingCharge:
            return f(Slot(parking, 2));
        case M::DairyFarm2:
            return f(Slot(hub->niu2.get(), 5));
        // Counts within a page: zuanshi puts it back to 0 at the turn, and a taken earning task
        // holds it at its goal. The $2000 task on page 4 therefore does not build on the $1000 of
        // page 1.
        case M::Earned:
            return hub->qianjia;
    }
    // The switch names each measure and has no default, so a compiler that checks enum switches
    // can point out a new measure without a case. Until it gets one, it would read 0 here.
    return 0.0f;
}

// AtLeast includes the goal itself: exactly 1000 finishes "Earn $1000" and 999.5 does not. Above0
// and Flag leave the task's number out of the test. The value is read live, so a measure that
// falls back makes an untaken task unfinished again.
bool renwujiemian::IsMet(const Task& task) const {
    const float value = Read(task.measure);
    switch (task.goal) {
        case G::AtLeast:
            return value >= static_cast<float>(task.number);
        case G::Above0:
            return value > 0.0f;
        case G::Flag:
            return value > 0.0f;
    }
    return false;
}

// Runs each frame and works on the state the last refresh left: the labels and the ready mark come
// first, the rows last. It is public, so it can also be called to redraw at once.
void renwujiemian::renwuwancheng() {
    // qian is set further down, so after a page turn the labels show the new amount one refresh
    // later.
    for (const eng::Ref<::renwu>& row : renwu)
        if (::renwu* r = row.get()) Write(r->qian, "X" + std::to_string(qian));

    // Ready means that a row is finished but its reward still waits. RefreshTask hides GO when the
    // goal is met and wancheng when the reward is taken, so only that state has wancheng visible
    // and GO hidden.
    bool ready = false;
    for (const eng::Ref<::renwu>& row : renwu)
        if (const ::renwu* r = row.get()) ready = ready || (Shown(r->wancheng) && !Shown(r->GO));
    Show(renwuwc, ready);

    // Reached after page 30 turns, when the page becomes 31. No branch here undoes these three
    // switches.
    if (renwuye > kPages) {
        Show(manji, true);
        Show(UI1, false);
        Show(UI2, true);
    }
    // True from the third claim until the turn, which clears the flags. AdsShow is called on each
    // refresh in that time, not only on the first.
    if (PageComplete()) {
        Show(ui1, true);
        if (auto* popUp = GetComponent<guanbi>()) popUp->AdsShow();
        Show(ui2, false);
    } else {
        Show(ui1, false);
        Show(ui2, true);
    }
    // Without this, page 31 would be clamped by TaskOf and page 30's tasks would be drawn again
    // and could have their claim effects applied.
    if (!OpenPage(renwuye)) return;
    qian = PageMoney(renwuye);
    for (int row = 1; row <= kRows; ++row) RefreshTask(row, TaskOf(renwuye, row));
}

// The row's interface object may be missing. The claim effect and the jump code do not depend on
// it, so they are handled outside the block that draws.
void renwujiemian::RefreshTask(int row, const Task& task) {
    ::renwu* r = renwu[static_cast<std::size_t>(row - 1)].get();
    const bool met = IsMet(task);
    if (r) {
        Write(r->renwu1, task.caption);
        Write(r->jindu02, task.target);
        eng::Slider* bar = r->jindu.get();
        // For AtLeast and Flag the bar spans the task's number, 8 for the first cow task. An
        // unlock only needs something above 0, so its bar spans 1.
        if (bar) bar->SetMaxValue(task.goal == G::Above0 ? 1.0f : static_cast<float>(task.number));
        const float value = Read(task.measure);
        // The switch reads only 0 or 1, while the bar may span 2. Drawing the raw value would
        // leave a finished task at half, so a met task fills the bar to its number and shows the
        // target text.
        if (task.goal == G::Flag) {
            if (bar) bar->SetValue(met ? static_cast<float>(task.number) : 0.0f);
            Write(r->jindu01, met ? task.target : "0");
        } else {
            if (bar) bar->SetValue(value);
            // The other measures that reach this line start as ints, so the cast back drops
            // nothing. These two can hold a fraction.
            const bool floatMeasure = task.measure == M::Earned || task.measure == M::Orders;
            Write(r->jindu01,
                  floatMeasure ? eng::FormatFloat(value) : std::to_string(static_cast<int>(value)));
        }
        // Follows the goal in both directions: GO comes back if the measure drops below the goal.
        Show(r->GO, !met);
    }
    // Repeated on each refresh, not only at the claim. This also restores the state after a
    // reload, when just the saved flag tells that the reward was taken.
    if (Claimed(row) == 1) {
        if (r) Show(r->wancheng, false);
        ApplyClaimEffect(task);
    }
    (row == 1 ? weizhi1 : row == 2 ? weizhi2 : weizhi3) = task.jump;
}

// Called by Claim and then by each refresh while the row stays taken, so it has to set a fixed
// value: adding here would pile up frame after frame.
void renwujiemian::ApplyClaimEffect(const Task& task) {
    ::shuju* hub = sj ? sj.get() : ::shuju::instance.get();
    if (!hub) return;
    switch (task.onClaim) {
        // Holds the counter at the goal, whichever side it has moved to. After the $1000 task is
        // taken, a counter at 1300 goes back to 1000 on the next refresh, and so does one at 0,
        // which keeps the bar full.
        case E::Earned:
            hub->qianjia = static_cast<float>(task.number);
            break;
        // Matches the "Complete order 2 times" tasks, so a taken one goes on showing 2 of 2 until
        // the page turns.
        case E::Orders2:
            if (::dingdan* office = hub->dingdan.get()) office->cishu = 2.0f;
            break;
        case E::Orders1:
            if (::dingdan* office = hub->dingdan.get()) office->cishu = 1.0f;
            break;
        case E::None:
            break;
    }
}

// The wancheng buttons call this whether or not the row can be paid, so each condition is tested
// again here. The order matters: flag, money, save, then the effects on screen.
void renwujiemian::Claim(int row) {
    // The range test has to pass before ClaimedRef and the renwu array are used, since neither
    // checks the row itself.
    if (!OpenPage(renwuye) || row < 1 || row > kRows || Claimed(row) == 1) return;
    const Task& task = TaskOf(renwuye, row);
    if (!IsMet(task)) return;
    const int page = renwuye;
    // Row 1 reports before the payment and the other rows after it, at the end. The two conditions
    // exclude each other, so a claim sends one message.
    if (row == 1) SDKLog::SendMsgs("Batch Tack", 0, page, row);
    // Set before any money moves, so a nested call for the same row during the payment would stop
    // at the check above.
    ClaimedRef(row) = 1;
    eng::PlayerPrefs::SetInt(RowKey(row), 1);
    qian = PageMoney(page);
    {
        // The block limits the source's lifetime to this one payment: it is destroyed before the
        // save and the later calls.
        MainMgr::LedgerSource source("taskbook");
        if (::shuju* hub = sj ? sj.get() : ::shuju::instance.get()) hub->AddMoney(qian, "未知");
    }
    // Has to follow both the flag and the money, so that one save carries the two together.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
    // Effective at once, not only from the next frame's refresh.
    ApplyClaimEffect(task);
    if (::renwu* r = renwu[static_cast<std::size_t>(row - 1)].get()) Show(r->wancheng, false);
    if (row != 1) SDKLog::SendMsgs("Batch Tack", 0, page, row);
}

// Both shown is the look of an untouched row. The refresh hides wancheng but never shows it, so
// without this call at the page turn the new page's rewards would stay hidden.
void renwujiemian::SetRowControls(bool shown) {
    for (const eng::Ref<::renwu>& row : renwu)
        if (::renwu* r = row.get()) {
            Show(r->GO, shown);
            Show(r->wancheng, shown);
        }
}

// Completing page 30 moves the page to 31, where OpenPage fails and no further payout or turn is
// possible. The flags are cleared before the diamonds are added, so a second call finds the new
// page incomplete and returns.
void renwujiemian::zuanshi() {
    if (!OpenPage(renwuye) || !PageComplete()) return;
    MainMgr* main = MainMgr::Instance();
    ::shuju* hub = sj ? sj.get() : ::shuju::instance.get();
    ++renwuye;
    renwuye1 = renwuye2 = renwuye3 = 0;
    renwuDouble = 0;
    eng::PlayerPrefs::SetInt(kPageKey, renwuye);
    // The saved rows have to be cleared with the page number. Otherwise a reload would open the
    // new page with all three rewards marked as taken.
    for (int row = 1; row <= kRows; ++row) eng::PlayerPrefs::SetInt(RowKey(row), 0);
    eng::PlayerPrefs::SetInt(kDoubleKey, 0);
    if (main) {
        MainMgr::LedgerSource source("taskbook");
        main->AddRescoure(static_cast<float>(kPageDiamonds), ResourcesType::Diamond);
        main->SaveNow();
    }
    if (hub) {
        hub->fukuan();
        // The next page's earning task starts from nothing. The taken row's hold on this counter
        // has ended too, because its flag is already 0.
        hub->qianjia = 0.0f;
    }
    SetRowControls(true);
    // The page is already turned here, so finishing page 1 reports 2, while Claim reports the page
    // it paid for.
    SDKLog::SendMsgs("Batch Tack", 0, renwuye);
}

// Only possible between the third claim and the turn: zuanshi clears the row flags, and
// PageComplete then fails. The page itself does not change here, so the first 10 diamonds can
// still be taken afterwards.
void renwujiemian::zuanshi2() {
    if (!OpenPage(renwuye) || !PageComplete() || renwuDouble == 1) return;
    MainMgr* main = MainMgr::Instance();
    // Leaves before the flag is set, so without the manager the second 10 diamonds are not used
    // up.
    if (!main) return;
    renwuDouble = 1;
    eng::PlayerPrefs::SetInt(kDoubleKey, 1);
    {
        MainMgr::LedgerSource source("taskbook");
        main->AddRescoure(static_cast<float>(kPageDiamonds), ResourcesType::Diamond);
    }
    main->SaveNow();
    if (::shuju* hub = sj ? sj.get() : ::shuju::instance.get()) hub->fukuan();
    SDKLog::SendMsgs("Batch Tack Double", 0);
}

// Takes the code the last refresh stored for the row. The numbers of the view, the panel and the
// code are independent: code 9 uses view 2 and weiyi8. Codes 5 and 51 share view 9 but open
// different panels.
void renwujiemian::Jump(int code) {
    CameraRover* rover = cr.get();
    ::shexian* router = sx.get();
    // The target is stored before the routine starts. With no rover the view stays where it is,
    // and the panel can still open.
    auto view = [rover](int n) {
        if (!rover) return;
        rover->aa = n;
        rover->StartRoutine(CameraRover::kMainJump);
    };
    // Takes the opening method as a member pointer, so the missing router is handled once for all
    // codes.
    auto panel = [router](void (::shexian::*open)()) {
        if (router) (router->*open)();
    };
    switch (code) {
        case 1:
            view(1);
            panel(&::shexian::weiyi1);
            break;
        case 2:
            view(4);
            panel(&::shexian::weiyi2);
            break;
        case 3:
            view(5);
            panel(&::shexian::weiyi3);
            break;
        case 4:
            view(6);
            panel(&::shexian::weiyi4);
            break;
        case 5:
            view(9);
            panel(&::shexian::weiyi5);
            break;
        case 51:
            view(9);
            panel(&::shexian::weiyi51);
            break;
        // Moves the view only, while 61 goes to the same view and opens a panel as well.
        case 6:
            view(14);
            break;
        case 61:
            view(14);
            panel(&::shexian::weiyi10);
            break;
        // The order tasks open their window directly, without the rover or the router.
        case 7:
            Show(dingdanDK, true);
            break;
        case 8:
            view(7);
            panel(&::shexian::weiyi7);
            break;
        case 9:
            view(2);
            panel(&::shexian::weiyi8);
            break;
        case 10:
            view(15);
            panel(&::shexian::weiyi9);
            break;
        case 11:
            view(16);
            panel(&::shexian::weiyi11);
            break;
        case 12:
            view(13);
            panel(&::shexian::weiyi12);
            break;
        // Also the path for 0, which the first two rows hold until a refresh has set their codes.
        default:
            break;
    }
    // Done for each code, including one that matched no case above.
    if (CameraControl* gate = cc.get()) gate->isCameraCtrl = true;
}
