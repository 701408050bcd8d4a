/*
 * Decides whether a level bar's button levels up at once or leads to the coin offer, and does the
 * bookkeeping of the level-up. The building supplies the action, which OlderBarButton either runs
 * itself or hands to LvUpCoin; that action is expected to call OlderBarLevelUp first.
 */
#include "head_factory/older_level_bar.h"

#include <cstddef>

#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "head_factory/jindu.h"

namespace {

constexpr int kRewardLevelCap = 90;

// Null for an index outside the list as well as for an empty entry, so callers need one check.
jindu* Bar(BuildingBase& building, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= building.jdList.size()) return nullptr;
    return building.jdList[static_cast<std::size_t>(index)].get();
}

}  // namespace

void OlderBarButton(BuildingBase& building, int index, const std::function<void()>& levelUp) {
    MainMgr* main = MainMgr::Instance();
    const jindu* bar = Bar(building, index);
    if (!main || !bar) return;
    // A bar without an entry counts no unit levels and passes an empty list.
    const auto found = building.LevelUpNiuLvDic.find(index);
    const std::vector<int> counted =
        found != building.LevelUpNiuLvDic.end() ? found->second : std::vector<int>{};
    if (main->IsEnoughResouce(static_cast<float>(bar->jiage), ResourcesType::Electricity) &&
        main->IsEnoughResouce(static_cast<float>(bar->CoinNumber), ResourcesType::Coin) &&
        building.EnoughStart(index) && building.CanLevelUp(counted, index)) {
        levelUp();
        return;
    }
    building.LvUpCoin(index, levelUp);
}

int OlderBarLevelUp(BuildingBase& building, int index) {
    jindu* bar = Bar(building, index);
    if (!bar || static_cast<std::size_t>(index) >= building.LVList.size()) return -1;
    // The qualified call skips the override on purpose: a station's UpgradeLv leads back to
    // OlderBarButton and would start the level-up again.
    building.BuildingBase::UpgradeLv(index);
    shuju* hub = shuju::instance.get();
    if (hub) hub->dian += bar->jiage;
    MainMgr* main = MainMgr::Instance();
    if (main) main->GetRescoures(static_cast<float>(bar->CoinNumber), ResourcesType::Coin, true);
    const int level = ++building.LVList[static_cast<std::size_t>(index)];
    if (main) main->SaveNow();
    if (hub) hub->fukuan();
    return level;
}

bool OlderRewardLevel(BuildingBase& building, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= building.niuLV.size()) return false;
    // A reference, so the increment lands in the building's own list; 89 rises to 90, and 90 is
    // refused.
    int& level = building.niuLV[static_cast<std::size_t>(entry)];
    if (level >= kRewardLevelCap) return false;
    ++level;
    return true;
}
