// The scene controller's rewards and the mission guides: granting a reward of any kind, the camera to a
// mission's task guide and hiding the areas' task guides.

#include "economy/b_area_base.h"
#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/logic/timer.h"

namespace {

// Conditions 1 to 71 by ranges of the condition list; 63 to 69 (earnings, orders, collections) have no area.
struct AreaRange {
    MCType first;
    MCType last;
    BAreaType area;
};
constexpr AreaRange kMissionAreas[] = {
    {MCType::UnlockDairy, MCType::UpgradeDairyCapacity, BAreaType::Dairy},
    {MCType::UnlockProcessing, MCType::UpgradeProcessingStorage, BAreaType::Processing},
    {MCType::UnlockSoaking, MCType::UpgradeSoakingSpeed, BAreaType::Soaking},
    {MCType::UpgradeRipening, MCType::UnlockRipeningEquipment, BAreaType::Ripening},
    {MCType::UpgradeParking, MCType::UpgradeParkingCharge, BAreaType::Parking},
    {MCType::UpgradeFactoryVault, MCType::GetTips, BAreaType::Vault},
    {MCType::UpgradeAlternatorRoom, MCType::UpgradeAlternator, BAreaType::Generator},
    {MCType::UpgradeStorageRoom, MCType::UpgradeStorageSpeed, BAreaType::Storage},
    {MCType::UnlockPacking, MCType::UpgradePackingStorage, BAreaType::Packing},
    {MCType::UpgradeMilkTruckSpeed, MCType::UpgradePForkliftCapacity, BAreaType::Office},
    {MCType::UnlockTasting, MCType::UpgradeTastingSpeed, BAreaType::Tasting},
    {MCType::UnlockPressing, MCType::UpgradePressingSpeed, BAreaType::FinishingDie},
    {MCType::UnlockWorkshop, MCType::CompletedWorkshopOrder, BAreaType::Workshop},
};

ChestType ChestOfReward(ResourcesType type) {
    switch (type) {
        case ResourcesType::FreeChest:
            return ChestType::Free;
        case ResourcesType::RareChest:
            return ChestType::Rare;
        case ResourcesType::EpicChest:
            return ChestType::Epic;
        default:
            return ChestType::None;
    }
}

}  // namespace

BAreaType MainMgr::GetAreaTypeByMisstion(MCType type) {
    const int kind = static_cast<int>(type);
    for (const AreaRange& range : kMissionAreas)
        if (kind >= static_cast<int>(range.first) && kind <= static_cast<int>(range.last)) return range.area;
    return BAreaType::Default;
}

void MainMgr::HideTaskGuides(MCType type) {
    if (!GetArea(GetAreaTypeByMisstion(type))) return;
    for (auto& [areaType, area] : dicBuildingAreas)
        if (BAreaBase* live = area.get()) live->HideTaskGuide();
}

void MainMgr::UpdateMissionCamera(MCType type) {
    BAreaBase* area = GetArea(GetAreaTypeByMisstion(type));
    if (!area) return;
    eng::Vector3 position = eng::Vector3::zero;
    float size = 20.0f;
    if (!area->TryGetUpgradeGuidePos(type, position, size)) return;
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) return;
    CameraCtrl(false);
    eng::Ref<MainMgr> self(this);
    camera->CameraMove(position, size, [self] {
        MainMgr* main = self.get();
        if (!main) return;
        if (eng::GameObject* guide = main->taskGuide.get()) guide->SetActive(true);
        Timer::DelayTimer(main, 0.2f, [self] {
            if (MainMgr* later = self.get()) later->CameraCtrl(true);
        });
    });
}

void MainMgr::GetRewards(ResourcesType type, float value, std::string_view channel) {
    switch (type) {
        case ResourcesType::Money:
        case ResourcesType::Coin:
        case ResourcesType::Diamond:
        case ResourcesType::Ticket:
        case ResourcesType::Electricity:
            // The icons' flight to the counters comes with the fly-in; the amount is granted at once.
            AddRescoure(value, type, channel);
            return;
        case ResourcesType::FreeChest:
        case ResourcesType::RareChest:
        case ResourcesType::EpicChest: {
            // Ties to even: 2.5 chests open 2, 3.5 open 4.
            const int count = eng::Mathf::RoundToInt(value);
            if (count < 1) return;
            ChestCtrl::Instance()->OpenChests(static_cast<int>(ChestOfReward(type)), count, {});
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
            return;
        }
        default:
            return;
    }
}
