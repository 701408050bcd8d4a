/*
 * Answers what a manager's level, cards, prices and effects are, and raises its level. Levels and
 * card counts live in the save and are read through DataMgr on each question; the config rows
 * supply the rest. UpgradeDirector checks the level and cards, hands its writes to MainMgr::PayFor
 * together with the coin price, and then EventDispatcher runs the callbacks attached to that id.
 * Init must run before the building lookups, which read the map it fills.
 */
#include "economy/director_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/sprite.h"
#include "framework/composite_format.h"
#include "framework/config/director_tables.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/ledger/ledger_writer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/limited_activity_mgr.h"
#include "screens/director_panel.h"

namespace {

constexpr const char* kLockFormat = "Need\n{0} lv.{1}";

void LogMissingRow(int id) {
    eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", id);
}

}  // namespace

void DirectorMgr::Init() {
    // Cleared first so that a second Init does not list ids twice. The ids keep the order of
    // directorDatas, which GetBuildingDirectorID counts by.
    dicBuildingLstId.clear();
    const GameData* root = DataMgr::gd();
    if (!root) return;
    for (const DirectorData& row : root->directorDatas) dicBuildingLstId[row.buildId].push_back(row.id);
}

std::vector<int> DirectorMgr::GetDirectorIDByBuilding(int buildingId) const {
    auto it = dicBuildingLstId.find(buildingId);
    return it == dicBuildingLstId.end() ? std::vector<int>() : it->second;
}

int DirectorMgr::GetBuildingDirectorID(int buildingId, int numTag) const {
    auto it = dicBuildingLstId.find(buildingId);
    // numTag counts from 1: with ids 4, 5 and 6, a 2 gives 5, while 0 and 4 are out of range and
    // give 0.
    if (it == dicBuildingLstId.end() || numTag < 1 || numTag > static_cast<int>(it->second.size())) return 0;
    return it->second[static_cast<size_t>(numTag - 1)];
}

void DirectorMgr::AttachDirectorUpgradeEvent(int id, const eng::Object* owner,
                                             std::function<void()> callback) {
    directorUpgradeCallBack[id].Add(owner, std::move(callback));
}

void DirectorMgr::EventDispatcher(int id) {
    auto it = directorUpgradeCallBack.find(id);
    if (it != directorUpgradeCallBack.end()) it->second.Invoke();
}

void DirectorMgr::ShowDirectorPanel(int id) {
    if (DirectorPanel* panel = DirectorPanel::Instance()) panel->OpenCardPanel(id);
}

std::vector<int> DirectorMgr::GetGainDirector(DQuality quality) const {
    std::vector<int> ids;
    const GameData* root = DataMgr::gd();
    if (!root) return ids;
    for (const DirectorData& row : root->directorDatas)
        if (row.quality == quality && IsActiveDirector(row)) ids.push_back(row.id);
    return ids;
}

// employType chooses what employCondition is measured against; an unknown text makes the manager
// unavailable.
bool DirectorMgr::IsActiveDirector(const DirectorData& data) const {
    if (data.employType == "star") {
        MainMgr* main = MainMgr::Instance();
        return main && main->Star() >= data.employCondition;
    }
    if (data.employType == "level") {
        const GameData* root = DataMgr::gd();
        const BuildingModle* building = root ? root->dicBuildingConfigs.Find(data.buildId) : nullptr;
        if (!building) return false;
        // The building must be unlocked as well as high enough; its row supplies the area type
        // that both lookups need.
        if (DataMgr::GetInt(SaveTags::GetBUnlockTag(building->areaType, data.buildId), 0) != 1) return false;
        return BUpgradeCtrl::GetBulidingLevel(building->areaType, data.buildId) >= data.employCondition;
    }
    if (data.employType == "activity") {
        // Asked only of an event manager that exists: the question must not make one.
        if (!LimitedActivityMgr::IsInitialized()) return false;
        LimitedActivityMgr* activity = LimitedActivityMgr::Instance();
        return activity->IsActivate(data.employCondition) && activity->IsDirectors(data.id);
    }
    if (data.employType == "workshop") {
        // A condition of 0 or less asks nothing. Otherwise the workshop must be unlocked, and with
        // no panel to ask the manager counts as available.
        if (data.employCondition <= 0) return true;
        FoodWorkshopPanel* workshop = FoodWorkshopPanel::Instance();
        return !workshop || workshop->m_bIsUnlock;
    }
    return false;
}

DQuality DirectorMgr::GetDirectorQuality(int id) const {
    const DirectorData* row = GetDirectorData(id);
    return row ? row->quality : DQuality::None;
}

bool DirectorMgr::IsContainsDirector(int id) const {
    return GetDirectorData(id) != nullptr;
}

bool DirectorMgr::IsCanUpgrade(int id) const {
    if (IsMaxLv(id)) return false;
    if (GetDiretorCardCount(id) < GetDirectorCardNeedCount(id)) return false;
    MainMgr* main = MainMgr::Instance();
    return main && main->Coin() >= static_cast<float>(GetDirectorCoinNeedCount(id));
}

bool DirectorMgr::IsMaxLv(int id) const {
    const DirectorData* row = GetDirectorData(id);
    // Reporting the maximum for an unknown id makes the upgrade methods refuse it.
    if (!row) {
        LogMissingRow(id);
        return true;
    }
    return GetDiretorLevel(id) >= row->GetMaxLv();
}

int DirectorMgr::GetDirectorCardNeedCount(int id) const {
    if (IsGMDirector) return 0;
    const DirectorData* row = GetDirectorData(id);
    if (!row) {
        LogMissingRow(id);
        return 0;
    }
    const int level = GetDiretorLevel(id);
    // The row of the current level holds the price of leaving it. Without such a row, level 0
    // falls back to unlockCount, the cards needed to hire, and a higher level needs none.
    if (const DirectorUpgradeData* upgrade = row->GetUpgradeData(level)) return upgrade->needExp;
    return level == 0 ? row->unlockCount : 0;
}

int DirectorMgr::GetDirectorCoinNeedCount(int id) const {
    if (IsGMDirector) return 0;
    const DirectorData* row = GetDirectorData(id);
    if (!row) {
        LogMissingRow(id);
        return 0;
    }
    const DirectorUpgradeData* upgrade = row->GetUpgradeData(GetDiretorLevel(id));
    return upgrade ? upgrade->needCoin : 0;
}

int DirectorMgr::GetDiretorCardCount(int id) const {
    return DataMgr::GetInt(SaveTags::GetDiretorCardTag(id), 0, IsShared(id));
}

void DirectorMgr::SaveDiretorCardCount(int id, int count) {
    WriteCards(id, count);
    SaveNow();
}

void DirectorMgr::AddDirectorCards(int id, float amount, const std::string& channel, bool flush) {
    (void)channel;
    if (!std::isfinite(amount)) {
        eng::Log::Format(eng::LogLevel::Error, "DirectorMgr: {} cards that are not a number are not added",
                         id);
        return;
    }
    // Ties to even: 2.5 cards add 2, 3.5 add 4.
    const std::int64_t total =
        static_cast<std::int64_t>(GetDiretorCardCount(id)) + eng::Mathf::RoundToInt(amount);
    // The 64-bit sum does not wrap: a count at the int maximum plus 5 stays there, and 3 cards
    // with -5 become 0.
    WriteCards(id, static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max())));
    // Without the flush the caller must save, as Chest::GetChestRewards does once for all its
    // items. The listeners run either way and already read the new count.
    if (flush) SaveNow();
    AddCardCallback.Invoke();
    AddCardEvent.Invoke(id);
}

int DirectorMgr::GetDiretorLevel(int id) const {
    return DataMgr::GetInt(SaveTags::GetDiretorLvTag(id), 0, IsShared(id));
}

void DirectorMgr::AddDiretorLevel(int id, int levels) {
    // Adds without a check against the maximum and runs no upgrade callbacks; UpgradeDirector does
    // both.
    WriteLevel(id, GetDiretorLevel(id) + levels);
    SaveNow();
}

void DirectorMgr::SetDiretorLevel(int id, int level) {
    WriteLevel(id, level);
    SaveNow();
}

bool DirectorMgr::UpgradeDirector(int id) {
    if (IsMaxLv(id)) return false;
    MainMgr* main = MainMgr::Instance();
    if (!main) return false;
    // Read before anything is written, because the need depends on the level. Coins are not
    // checked here; that is left to PayFor.
    const int cardNeed = GetDirectorCardNeedCount(id);
    const int cards = GetDiretorCardCount(id);
    if (cards < cardNeed) return false;
    // No channel: a manager level sends no coin-use usage event.
    const bool upgraded =
        main->PayFor(static_cast<float>(GetDirectorCoinNeedCount(id)), ResourcesType::Coin, "", [&] {
            // The lambda holds the locals by reference, so it must run before PayFor returns. With
            // 12 cards and a need of 10 it leaves 2 and raises the level by one.
            WriteCards(id, cards - cardNeed);
            WriteLevel(id, GetDiretorLevel(id) + 1);
            return true;
        });
    if (upgraded) EventDispatcher(id);
    return upgraded;
}

// Refuses only at the maximum level and does not check that the cards or coins suffice; the caller
// decides the amounts. With 3 cards and cardsUsed 5, the count becomes 0 and the level still
// rises.
bool DirectorMgr::UpgradeDirectorCoveringShortfall(int id, int cardsUsed, int coinsUsed) {
    if (IsMaxLv(id)) return false;
    WriteCards(id, std::max(0, GetDiretorCardCount(id) - std::max(0, cardsUsed)));
    MainMgr* main = MainMgr::Instance();
    if (main && coinsUsed > 0) {
        // The ledger gets the amount reported as taken, as a negative entry; nothing is recorded
        // when that is 0.
        const float taken = main->GetRescoures(static_cast<float>(coinsUsed), ResourcesType::Coin, true);
        if (taken > 0.0f)
            main->ledger.Record("Director", ResourcesType::Coin, -taken, LedgerWriter::CurrentLine());
    }
    WriteLevel(id, GetDiretorLevel(id) + 1);
    SaveNow();
    EventDispatcher(id);
    return true;
}

DirectorData* DirectorMgr::GetDirectorData(int id) const {
    const GameData* root = DataMgr::gd();
    return root ? root->dicDirectorDatas.Find(id) : nullptr;
}

std::string DirectorMgr::GetDirectorName(int id) const {
    const DirectorData* row = GetDirectorData(id);
    return row ? row->name : std::string();
}

float DirectorMgr::GetDirectorBuff(int id) const {
    const DirectorData* row = GetDirectorData(id);
    if (!row) return 0.0f;
    const int level = GetDiretorLevel(id);
    if (level <= 0) return 0.0f;
    const DirectorUpgradeData* upgrade = row->GetUpgradeData(level);
    if (!upgrade || upgrade->effectValues.empty()) return 0.0f;
    // Values are in ten-thousandths: 2500 becomes 0.25. Only the first value of the level's row is
    // used here.
    return static_cast<float>(upgrade->effectValues.front() / 10000.0);
}

// A star condition of 12 reads Need, then on the next line Star lv.12; for a building level, dec
// takes the place of Star.
std::string DirectorMgr::GetLockTips(const DirectorData& data) const {
    if (data.employType == "star") return CompositeFormat(kLockFormat, "Star", data.employCondition);
    if (data.employType == "level") return CompositeFormat(kLockFormat, data.dec, data.employCondition);
    if (data.employType == "activity") return "Need\nComplete Activity";
    return "Need Unlock";
}

const eng::Sprite* DirectorMgr::GetDiretorIconSprite(int id) const {
    return PortraitSprite(id, "");
}

const eng::Sprite* DirectorMgr::GetDiretorIconWhiteSprite(int id) const {
    return PortraitSprite(id, "_white");
}

const eng::Sprite* DirectorMgr::PortraitSprite(int id, const char* suffix) const {
    const DirectorData* row = GetDirectorData(id);
    if (!row) return nullptr;
    // Each world has its own portrait atlas, named by kIconAtlas followed by the world id, so one
    // manager can look different from world to world.
    const std::string atlas = kIconAtlas + std::to_string(DataMgr::CurrentWorldId());
    auto sprites = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, atlas, false);
    return sprites ? sprites->GetSprite(row->headIconName + suffix) : nullptr;
}

const eng::Sprite* DirectorMgr::GetBuffIconSprite(const std::string& spriteName) const {
    auto sprites = ResMgr::LoadCache<eng::SpriteAtlas>(ResFolder::SpriteAtlas, kBuffAtlas, false);
    return sprites ? sprites->GetSprite(spriteName) : nullptr;
}

bool DirectorMgr::IsCanUseDiamond() const {
    return DataMgr::CurrentWorldId() != 101;
}

// The reads and writes of levels and card counts pass this answer to DataMgr, so the two sides
// agree. An id without a row counts as not shared.
bool DirectorMgr::IsShared(int id) const {
    const DirectorData* row = GetDirectorData(id);
    return row && row->saveTag > 0;
}

void DirectorMgr::WriteLevel(int id, int level) {
    DataMgr::SetInt(SaveTags::GetDiretorLvTag(id), level, IsShared(id));
}

void DirectorMgr::WriteCards(int id, int count) {
    DataMgr::SetInt(SaveTags::GetDiretorCardTag(id), count, IsShared(id));
}

void DirectorMgr::SaveNow() {
    if (MainMgr* main = MainMgr::Instance())
        main->SaveNow();
    else
        eng::PlayerPrefs::Save();
}
