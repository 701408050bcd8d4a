/*
 * Keeps the storage tank's amount, display, saved value and capacity in step. GCtong opens a
 * waiting time by setting isAddMilk, Update lets it run out, and Trim then removes what does not
 * fill a portion. GCtong and Trim both go on to UpdateShowMilk, the one place that draws, saves
 * and caps the amount. Levels loaded by InitShow and levels bought later pass through the same
 * UpdateUnit and UpdateBuilding. The shengji methods are a separate way to pay, which raises niuLV
 * or tingcheLV directly.
 */
#include "head_factory/milk/gongchangtong.h"

#include <algorithm>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shengxing.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/handbook_reports.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "head_factory/jindu.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/office/office_item.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

namespace {

// Skips indices past the end and empty entries, so callers can name effects without checking the
// list.
void Play(const std::vector<eng::Ref<eng::ParticleSystem>>& effects,
          std::initializer_list<std::size_t> which) {
    for (std::size_t i : which)
        if (i < effects.size())
            if (eng::ParticleSystem* fx = effects[i].get()) fx->Play();
}

}  // namespace

::shuju* gongchangtong::Hub() const {
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

void gongchangtong::Start() {
    // Pairs each model with its height and stops at the shorter list. Afterwards the fill level
    // changes only the scale, not this position.
    for (std::size_t i = 0; i < MilkTank.size() && i < MilkTankMaxY.size(); ++i) {
        if (eng::GameObject* model = MilkTank[i].get()) {
            eng::Vector3 at = model->transform()->localPosition();
            at.y = MilkTankMaxY[i];
            model->transform()->SetLocalPosition(at);
        }
    }
}

void gongchangtong::Update() {
    if (!isAddMilk) return;
    checkTimer += eng::Time::deltaTime();
    // Time must pass checkDuration, not just reach it. The flag is cleared before Trim, so each
    // waiting time leads to one trim.
    if (checkTimer <= checkDuration) return;
    isAddMilk = false;
    checkTimer = 0.0f;
    Trim();
}

void gongchangtong::Trim() {
    ::shuju* hub = Hub();
    if (!hub) return;
    const GameData* root = DataMgr::gd();
    const int portion = root ? root->originBuildData.cheeseMilk : 0;
    // A table without a positive portion is refused by the configuration checks; here it only keeps the tank.
    if (portion <= 0) {
        // Trim comes round again after later deliveries, so the flag limits this error to one
        // entry per object.
        if (!m_bLoggedBadPortion)
            eng::Log::Format(eng::LogLevel::Error,
                             "gongchangtong: the cheese portion (cheeseMilk) is {}; no trim", portion);
        m_bLoggedBadPortion = true;
        return;
    }
    // With a portion of 30 and a limit of 50, a tank at 40 is left alone, while one at 100 loses
    // 100 % 30 = 10 and keeps 90.
    if (hub->GCtong1 < keepRemainderBelow) return;
    const int rest = hub->GCtong1 % portion;
    if (rest < 1) return;
    hub->GCtong1 -= rest;
    trimmedMilk += rest;
    UpdateShowMilk();
}

void gongchangtong::GetName() {
    BuildingName = "Storage";
}

// UpgradeLv, shengjiLV and UpdateBuilding all come through here after a level change. They must
// set tingcheLV first, because ShowLevelObj picks the objects by it.
void gongchangtong::jindutiao() {
    BuildingBase::jindutiao();
    ShowLevelObj();
}

void gongchangtong::UpgradeLv(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= jdList.size() ||
        static_cast<std::size_t>(index) >= LVList.size())
        return;
    const jindu* strip = jdList[static_cast<std::size_t>(index)].get();
    MainMgr* main = MainMgr::Instance();
    if (!strip || !main) return;
    // Both amounts are copied now and captured by levelUp, so the step is charged at the values
    // tested below even if the strip changes in the meantime.
    const int power = strip->jiage;
    const int coins = strip->CoinNumber;
    eng::Ref<gongchangtong> self(this);
    auto levelUp = [self, index, power, coins] {
        gongchangtong* tank = self.get();
        MainMgr* controller = MainMgr::Instance();
        if (!tank || !controller) return;
        MainMgr::LedgerSource source("storage");
        tank->BuildingBase::UpgradeLv(index);
        ::shuju* hub = tank->Hub();
        if (hub) hub->dian += power;
        controller->GetRescoures(static_cast<float>(coins), ResourcesType::Coin, true);
        // Each strip has its own level in LVList, but only strip 0 carries the building level. It
        // is updated before jindutiao, which redraws from it.
        int& level = tank->LVList[static_cast<std::size_t>(index)];
        ++level;
        if (index == 0) tank->tingcheLV = level;
        if (hub) hub->fukuan();
        tank->jindutiao();
        SDKLog::SendMsgs("Storage", 0, tank->tingcheLV);
    };
    // A strip with no entry in LevelUpNiuLvDic passes an empty slot list to CanLevelUp.
    auto gate = LevelUpNiuLvDic.find(index);
    const std::vector<int> slots = gate == LevelUpNiuLvDic.end() ? std::vector<int>{} : gate->second;
    // Resources, EnoughStart and CanLevelUp must all agree for the level to rise at once.
    // Otherwise LvUpCoin receives the same levelUp, so both ways run identical steps.
    if (main->IsEnoughResouce(static_cast<float>(power), ResourcesType::Electricity) &&
        main->IsEnoughResouce(static_cast<float>(coins), ResourcesType::Coin) && EnoughStart(index) &&
        CanLevelUp(slots, index))
        levelUp();
    else
        LvUpCoin(index, levelUp);
}

void gongchangtong::shen3() {
    // Slot gives 0 for a missing entry and would pass the first test, so the size is checked as
    // well. The level stops at 90.
    if (Slot(3) < 90 && niuLV.size() > 3) ++niuLV[3];
}

// A missing strip or entry gives 0. shengji1 and shengji3 then find their limit already reached
// and buy nothing.
int gongchangtong::StripMax(std::size_t i) const {
    const jindu* strip = jd.get();
    return strip && i < strip->lvmaxint.size() ? strip->lvmaxint[i] : 0;
}

bool gongchangtong::OlderButton(std::size_t price, std::size_t slot, bool done) {
    ::shuju* hub = Hub();
    const int cost = price < Price0.size() ? Price0[price] : 0;
    if (!hub || done || hub->qian < static_cast<float>(cost)) return false;
    // Grows the list with zeros so that the increment below stays in range; a first purchase takes
    // the slot from 0 to 1.
    if (niuLV.size() <= slot) niuLV.resize(slot + 1, 0);
    MainMgr::LedgerSource source("storage");
    hub->UseMoney(cost);
    ++niuLV[slot];
    return true;
}

void gongchangtong::shengji1() {
    // The limit is tested on the level before the purchase. OlderButton has raised the slot by the
    // time it returns true, so the mission gets the new level: 3 before, 4 reported.
    if (!OlderButton(1, 1, Slot(1) >= StripMax(1))) return;
    Play(PRA, {1, 2});
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ReportMission(MCType::UpgradeStorageCapacity, Slot(1));
}

void gongchangtong::shengji2() {
    // Buys from level 0 or 1, so the slot ends at 2. UpdateOfficeUI uses the same bound to show
    // its first row as unlocked.
    if (!OlderButton(2, 2, Slot(2) > 1)) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    Play(PRA, {3, 4});
    ReportMission(MCType::UnlockMilkTruck, Slot(2));
}

void gongchangtong::shengji3() {
    // Slot 3 takes its limit from entry 2 of the strip's lvmaxint, so the two indices differ here.
    if (!OlderButton(3, 3, Slot(3) >= StripMax(2))) return;
    Play(PRA, {3, 4});
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ReportMission(MCType::UpgradeStorageSpeed, Slot(3));
}

void gongchangtong::shengji4() {
    if (!OlderButton(4, 4, Slot(4) > 1)) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
}

void gongchangtong::shengji5() {
    // Buys up to level 2, so the slot ends at 3, matching the second row in UpdateOfficeUI.
    if (!OlderButton(5, 5, Slot(5) > 2)) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    ReportMission(MCType::UpgradeMilkTruckSpeed, Slot(5));
}

// Every condition is tested before anything changes, so a refusal leaves no trace.
void gongchangtong::shengjiLV() {
    ::shuju* hub = Hub();
    const jindu* strip = jd.get();
    if (!hub || !strip || hub->dian2 < strip->jiage) return;
    const eng::Slider* slider = strip->jindutiao.get();
    // The two levels together must reach the slider's maximum: with 20, levels 12 and 7 are
    // refused and 12 and 8 pass. A strip without a slider skips this test, whereas a missing star
    // object below refuses the upgrade.
    if (slider && slider->maxValue() > static_cast<float>(Slot(1) + Slot(3))) return;
    const shengxing* stars = hub->shengxing.get();
    if (!stars || stars->xingxingshuju < strip->xing) return;
    if (eng::ParticleSystem* smoke = yanwu.get()) smoke->Play();
    hub->dian += strip->jiage;
    ++tingcheLV;
    hub->fukuan();
    jindutiao();
    SDKLog::SendMsgs("Storage", 0, tingcheLV);
}

void gongchangtong::UpdateOfficeUI() {
    auto price = [this](std::size_t i) { return i < Price0.size() ? Price0[i] : 0; };
    auto level = [this](std::size_t i) { return i < niuLV.size() ? niuLV[i] : 0; };
    // Ties each office row to its Price0 index and its unlocked state. The bounds repeat those of
    // shengji2 and shengji5 and must change with them.
    const struct {
        std::size_t price;
        bool unlocked;
    } rows[] = {{2, level(2) > 1}, {5, level(5) > 2}};
    for (std::size_t i = 0; i < 2 && i < officeItems.size(); ++i) {
        if (OfficeItem* row = officeItems[i].get()) {
            row->NeedMoney = price(rows[i].price);
            row->UpdateLvUpBtn(rows[i].unlocked, true, "");
        }
    }
}

void gongchangtong::InitShow() {
    GetName();
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Storage, kBuildingId);
    // A stored level of 0 counts as the first start: the building begins at level 1 and that is
    // logged once here.
    if (tingcheLV == 0) {
        tingcheLV = 1;
        SDKLog::SendMsgs("Storage", 0, 1);
    }
    UpdateBuilding(kBuildingId, tingcheLV);
    // The capacity must be applied before UpdateShowMilk below, which cuts the tank to GCtong1max.
    // A maximum still too low at that point would cost the player stored milk.
    UpdateUnit(kCapacityData, BUpgradeCtrl::GetUnitLevel(BAreaType::Storage, kCapacityData));
    UpdateUnit(kSpeedData, BUpgradeCtrl::GetUnitLevel(BAreaType::Storage, kSpeedData));
    // Starts a waiting time as a delivery would, so a remainder in the loaded tank is also
    // trimmed.
    isAddMilk = true;
    checkTimer = 0.0f;
    UpdateShowMilk();
    carGuideFinish = DataMgr::GetInt(G::CARLAZYFINISH, 0) == 1;
    if (const GameData* root = DataMgr::gd())
        carLoadSpeed = static_cast<float>(root->originBuildData.carLoadSpeed);
    auto readLogin = [this] {
        if (MainMgr* main = MainMgr::Instance()) secondLogin = main->Is24HoursLater();
    };
    readLogin();
    // Repeated every 60 seconds because the day can run out while the game is open. Without a
    // MainMgr the last answer stands.
    Timer::DelayTimer(this, 60.0f, readLogin, TimerMode::Loop);
}

void gongchangtong::UpdateUnit(int unitDataId, int level) {
    switch (UnitTypeOfData(*this, unitDataId)) {
        case BUnitType::StorgeNumber: {
            // Truncated just as in GetStorageCapacity, so the hub's maximum and that getter agree.
            const int capacity = eng::TruncToInt(GetUnitLvValue(BUnitType::StorgeNumber));
            if (::shuju* hub = Hub()) hub->GCtong1max = capacity;
            SetNiuLV(1, level);
            MilkTankView::Write(tongTEXTMAX, capacity);
            ReportMission(MCType::UpgradeStorageCapacity, level);
            break;
        }
        case BUnitType::StorgeSpeed: {
            MainMgr* main = MainMgr::Instance();
            const float zoom = main ? main->zoomCount : 0.01f;
            // For example, carLoadSpeed 4, a unit value of 1.5 and zoomCount 1 give a rate of 6
            // for each truck present.
            const float rate = carLoadSpeed * GetUnitLvValue(BUnitType::StorgeSpeed) * zoom;
            for (const eng::Ref<che>* truck : {&che1, &che2, &che3})
                if (che* car = truck->get()) car->loadSpeed = rate;
            ReportMission(MCType::UpgradeStorageSpeed, level);
            break;
        }
        default:
            break;
    }
}

void gongchangtong::UpgradeUnit(int unitDataId, int level) {
    const BUnitType type = UnitTypeOfData(*this, unitDataId);
    if (type == BUnitType::StorgeSpeed) Play(PRA, {2, 3, 4});
    if (type == BUnitType::StorgeNumber) Play(PRA, {1});
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void gongchangtong::UpgradeBuilding(int id, int level) {
    eng::Ref<gongchangtong> self(this);
    // The level changes in the callback, which first checks that the building still exists.
    UpgradeCameraAni(MCType::UpgradeStorageRoom, BAreaType::Storage, buildingID, [self, id, level] {
        gongchangtong* tank = self.get();
        if (!tank) return;
        tank->UpdateBuilding(id, level);
        const eng::Vector3 spot = eng::Vector3::forward + eng::Vector3::up;
        MainMgr::ShowUpgradeSmokeFx(tank->transform(), spot, eng::Vector3::zero, {0.5f, 0.5f, 0.5f}, 1.0f);
        SDKLog::SendMsgs(tank->BuildingName, 0, level);
    });
}

void gongchangtong::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    ReportMission(MCType::UpgradeStorageRoom, level);
    HandBookReports::Test("Storage", level);
    jindutiao();
}

// Shifts the view from cameraCenter, or from the building itself when none is set: a centre of
// (10, 2, 5) gives (25, 2, -9).
bool gongchangtong::TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) {
    const eng::Transform* centre = cameraCenter.get();
    position = (centre ? centre : transform())->position() + eng::Vector3(15.0f, 0.0f, -14.0f);
    orthographicSize = 33.0f;
    return true;
}

// Deliveries close together postpone the trim: with a checkDuration of 1 s, one at 0 s and one at
// 0.8 s lead to a trim shortly after 1.8 s.
void gongchangtong::GCtong() {
    isAddMilk = true;
    checkTimer = 0.0f;
    UpdateShowMilk();
}

void gongchangtong::UpdateShowMilk() {
    ::shuju* hub = Hub();
    if (!hub) return;
    MilkTankView::Show(guanzi, true);
    // Clamped because the amount may still exceed the capacity here; the cut follows further down.
    const float fill = std::clamp(MilkTankView::Fill(hub->GCtong1, hub->GCtong1max), 0.0f, 1.0f);
    for (const eng::Ref<eng::GameObject>& model : MilkTank)
        if (eng::GameObject* go = model.get()) go->transform()->SetLocalScale({1.0f, fill, 1.0f});
    eng::PlayerPrefs::SetInt(G::storagenai, hub->GCtong1);
    const bool full = hub->GCtong1 >= hub->GCtong1max;
    MilkTankView::Write(tongTEXT, hub->GCtong1);
    MilkTankView::Colour(tongTEXT, full);
    MilkTankView::Show(barrelEmoji, full);
    // With 120 of 100, 20 goes to cutMilk and the tank drops to 100. Number and saved value are
    // written again, but colour and emoji need no second pass, since 100 of 100 is full too.
    if (hub->GCtong1 > hub->GCtong1max) {
        cutMilk += hub->GCtong1 - hub->GCtong1max;
        hub->GCtong1 = hub->GCtong1max;
        // The cut level is what the store keeps.
        eng::PlayerPrefs::SetInt(G::storagenai, hub->GCtong1);
        MilkTankView::Write(tongTEXT, hub->GCtong1);
    }
}

int gongchangtong::GetStorageCapacity() {
    return eng::TruncToInt(GetUnitLvValue(BUnitType::StorgeNumber));
}

// Leaves out carLoadSpeed, which UpdateUnit multiplies in when it sets the trucks' rate.
float gongchangtong::GetSpeedBasic() {
    MainMgr* main = MainMgr::Instance();
    return GetUnitLvValue(BUnitType::StorgeSpeed) * (main ? main->zoomCount : 0.01f);
}

void gongchangtong::ShowLevelObj() {
    ShowLevelObjects(buildingUpgradObjects, tingcheLV);
}

void gongchangtong::FreshCarAutoStatus() {
    for (const eng::Ref<che>* truck : {&che1, &che2, &che3})
        if (che* car = truck->get()) car->FreshAutoStatus();
}
