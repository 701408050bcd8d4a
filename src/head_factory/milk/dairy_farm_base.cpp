/*
 * Applies the saved and newly bought levels of a dairy farm to its rooms, robots and tank, and
 * estimates its income. ReadLevels only fills the slots; UpdateUnit is the step that changes the
 * scene, and UpgradeUnit adds effects and a sound before handing on to it. Building levels take
 * the same path through UpgradeBuilding and UpdateBuilding, with the camera move in between. The
 * tank's amounts live in the hub, so UpdateTongText must run after a change there for the display
 * to agree.
 */
#include "head_factory/milk/dairy_farm_base.h"

#include <array>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_mgr.h"
#include "framework/handbook_reports.h"
#include "framework/logic/timer.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/milk_tank_view.h"
#include "head_factory/milk/nainiu_fj.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

::shuju* DairyFarmBase::Hub() const {
    // The farm's own reference wins and the global instance is the fallback. Both can be null, so
    // callers check the result.
    if (::shuju* hub = sj.get()) return hub;
    return ::shuju::instance.get();
}

void DairyFarmBase::ReadLevels() {
    GetName();
    SetSlot(1, BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, DataId(BUnitType::RobotSpeed)));
    SetSlot(2, BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, DataId(BUnitType::RobotNumber)));
    SetSlot(3, BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, DataId(BUnitType::MilkCrop)));
    SetSlot(4, BUpgradeCtrl::GetUnitLevel(BAreaType::Dairy, DataId(BUnitType::CowNumber)));
    tingcheLV = BUpgradeCtrl::GetBulidingLevel(BAreaType::Dairy, FarmBuildingId());
}

void DairyFarmBase::SetSlot(std::size_t index, int value) {
    SetNiuLV(index, value);
}

// Example: income 10, buff 0.5, 5 cows, 3 robots and speed 2 give T = 60 / 2 x 5 / 3 + 70 = 120,
// so the result is 10 x 1.5 x 5 / 120 x 60 = 37.5.
float DairyFarmBase::IncomePerMinute(float milkIncome, float buff, int cows, int robots, float speedMul) {
    // Written as a negated comparison so that a NaN speed also ends here. The guard keeps both
    // divisions below away from zero.
    if (cows <= 0 || robots <= 0 || !(speedMul > 0.0f)) return 0.0f;
    const float a = static_cast<float>(cows);
    const float t = 60.0f / speedMul * a / static_cast<float>(robots) + 70.0f;
    return milkIncome * (1.0f + buff) * a / t * 60.0f;
}

float DairyFarmBase::GetIcomeOneMin() {
    const DirectorMgr* directors = DirectorMgr::Instance();
    const float buff = directors ? directors->GetDirectorBuff(kFarmDirector) : 0.0f;
    return IncomePerMinute(GetMilkInCome(), buff, Slot(4), Slot(2), GetSpeedMul());
}

float DairyFarmBase::GetMilkInCome() {
    return GetUnitLvValue(BUnitType::MilkCrop) *
           BUpgradeCtrl::GetMutiply(BAreaType::Dairy, DataId(BUnitType::MilkCrop));
}

int DairyFarmBase::GetCows() {
    return eng::TruncToInt(GetUnitLvValue(BUnitType::CowNumber));
}

int DairyFarmBase::GetRobots() {
    return eng::TruncToInt(GetUnitLvValue(BUnitType::RobotNumber));
}

float DairyFarmBase::GetSpeedMul() {
    MainMgr* main = MainMgr::Instance();
    // Without a MainMgr the factor 0.01 stands in for zoomCount, so a unit value of 200 still
    // gives a speed factor of 2.
    return GetUnitLvValue(BUnitType::RobotSpeed) * (main ? main->zoomCount : 0.01f);
}

void DairyFarmBase::UpdateUnit(int unitDataId, int level) {
    switch (UnitTypeOfData(*this, unitDataId)) {
        case BUnitType::CowNumber: {
            SetSlot(4, level);
            const int cows = GetCows();
            for (const eng::Ref<nainiuFJ>* room : {&fj1, &fj2, &fj3})
                if (nainiuFJ* r = room->get()) r->UpdateDairyCows01(cows);
            ReportMission(MCType::UnlockDairyCows, level);
            break;
        }
        case BUnitType::MilkCrop:
            SetSlot(3, level);
            ReportMission(MCType::UpgradeDairyEquipment, level);
            break;
        case BUnitType::RobotNumber: {
            SetSlot(2, level);
            const int robots = GetRobots();
            // Robot i is on when the count reaches i: with 2, robots 1 and 2 are switched on and 3
            // and 4 off. The size test allows a list shorter than five entries.
            for (std::size_t i = 1; i <= 4 && i < jiqiren.size(); ++i)
                if (::jiqiren* robot = jiqiren[i].get())
                    robot->gameObject()->SetActive(robots >= static_cast<int>(i));
            ReportMission(MCType::UnlockDairyRobot, level);
            break;
        }
        case BUnitType::RobotSpeed: {
            SetSlot(1, level);
            const float speedMul = GetSpeedMul();
            for (std::size_t i = 1; i <= 4 && i < jiqiren.size(); ++i)
                if (::jiqiren* robot = jiqiren[i].get()) robot->UpdateSpeed(speedMul);
            ReportMission(MCType::UpgradeDairyRobotSpeed, level);
            break;
        }
        case BUnitType::MilkCapacity: {
            // Rounded to the nearest whole number, unlike cows and robots, which are truncated:
            // 104.6 becomes 105. The hub's maximum is written before UpdateTongText, which
            // compares the amount with it.
            const int capacity = eng::Mathf::RoundToInt(GetUnitLvValue(BUnitType::MilkCapacity));
            if (::shuju* hub = Hub()) (SecondFarm() ? hub->naitong2max : hub->naitong1max) = capacity;
            UpdateTongText();
            ReportMission(MCType::UpgradeDairyCapacity, level);
            break;
        }
        default:
            break;
    }
}

void DairyFarmBase::UpgradeUnit(int unitDataId, int level) {
    // Indices beyond PRA and empty entries are skipped, so a farm may name effects that its scene
    // does not hold.
    auto play = [this](const std::vector<std::size_t>& which) {
        for (std::size_t i : which)
            if (i < PRA.size())
                if (eng::ParticleSystem* fx = PRA[i].get()) fx->Play();
    };
    switch (UnitTypeOfData(*this, unitDataId)) {
        case BUnitType::MilkCapacity:
            if (eng::ParticleSystem* fx = milkTankFx.get()) fx->Play();
            break;
        case BUnitType::RobotSpeed:
            play(SpeedFx());
            break;
        case BUnitType::MilkCrop:
            play(IncomeFx());
            break;
        default:
            break;
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Star();
    UpdateUnit(unitDataId, level);
}

void DairyFarmBase::UpdateBuilding(int id, int level) {
    (void)id;
    tingcheLV = level;
    // The task book reads the second farm's building level here.
    if (SecondFarm()) SetSlot(5, level);
    ReportMission(MCType::UpgradeDairy, level);
    HandBookReports::Test("DairyFarm", level);
    jindutiao();
}

void DairyFarmBase::UpgradeBuilding(int id, int level) {
    eng::Ref<DairyFarmBase> self(this);
    // The level is applied in the callback, so the farm keeps its former level until that runs.
    // UpdateBuilding must come before PlayeUpgradeFx, which counts rooms by the new tingcheLV.
    UpgradeCameraAni(BuildingCondition(), BAreaType::Dairy, buildingID, [self, id, level] {
        DairyFarmBase* farm = self.get();
        if (!farm) return;
        farm->UpdateBuilding(id, level);
        farm->PlayeUpgradeFx();
        SDKLog::SendMsgs(farm->BuildingName, 0, level);
    });
}

void DairyFarmBase::PlayeUpgradeFx() {
    // Level 2 puts smoke on rooms 0 and 1; a level above the number of rooms covers the whole
    // list.
    for (std::size_t i = 0; i < rooms.size() && static_cast<int>(i) < tingcheLV; ++i)
        if (eng::GameObject* room = rooms[i].get())
            MainMgr::ShowUpgradeSmokeFx(room->transform(), {0.0f, 1.0f, 0.0f}, eng::Vector3::zero,
                                        {2.0f, 2.0f, 2.0f}, 5.0f);
}

// The first call starts the 0.2 s timer and later ones only add to the sum, without extending the
// wait. Three deliveries of 5 within that time show as a single 15.
void DairyFarmBase::ShowAddMilkTips(int addNum) {
    m_iCacheAddMilk += addNum;
    if (m_bIsShowAddTips) return;
    m_bIsShowAddTips = true;
    Timer::DelayTimer(this, 0.2f, [this] {
        ::shuju* hub = Hub();
        ::shengchengqian* numbers = hub ? hub->shengchengqian.get() : nullptr;
        // Position mark and amount are handed over through fields, so both are set before
        // shengchengnai is called. With no numbers object the pop-up is dropped, but the lines
        // below still refresh the tank and end the batch.
        if (numbers) {
            if (eng::GameObject* mark = MaxEmoji.get()) numbers->t = mark->transform();
            numbers->jiage = static_cast<float>(m_iCacheAddMilk);
            const eng::GameObject* tank = naitong.get();
            const eng::Vector3 at =
                (tank ? tank->transform() : transform())->position() + eng::Vector3(0.0f, 5.0f, 0.0f);
            numbers->shengchengnai(at);
        }
        UpdateTongText();
        // Sum and flag are cleared together; a flag left set would block every later pop-up.
        m_iCacheAddMilk = 0;
        m_bIsShowAddTips = false;
    });
}

void DairyFarmBase::UpdateTongText() {
    const ::shuju* hub = Hub();
    if (!hub) return;
    const int m = SecondFarm() ? hub->naitong2 : hub->naitong1;
    const int c = SecondFarm() ? hub->naitong2max : hub->naitong1max;
    if (eng::GameObject* fill = naitong.get()) {
        // An empty tank hides the milk model altogether. Otherwise only its height is scaled.
        fill->SetActive(m > 0);
        fill->transform()->SetLocalScale({1.0f, MilkTankView::Fill(m, c), 1.0f});
    }
    MilkTankView::Write(tongTEXT, m);
    MilkTankView::Write(tongMaxTEXT, c);
    MilkTankView::Colour(tongTEXT, m >= c);
    MilkTankView::Show(MaxEmoji, m >= c);
}

void DairyFarmBase::ShowLevelObj() {
    ShowLevelObjects(buildingUpgradObjects, tingcheLV);
}

// Sends the stored level through UpdateUnit again, so the robots pick up the present zoomCount and
// their present speed buff.
void DairyFarmBase::SpeedUpdate() {
    UpdateUnit(DataId(BUnitType::RobotSpeed), Slot(1));
}

void DairyFarmBase::CloseEmoji() {
    for (std::size_t i = 1; i <= 4 && i < jiqiren.size(); ++i)
        if (::jiqiren* robot = jiqiren[i].get()) robot->HideEmoji();
}
