/*
 * Keeps a store's lumps and racks as two plain counters and projects them onto the rack objects,
 * which are rewritten from the counters and not read back for the totals. A change clamps the
 * counter, saves, then refreshes the places; racks are switched on or off before lumps are dealt
 * out, because only usable places receive any. UpdateUnlock has to come first, as it fixes the
 * save tag and sets m_iMaxStorage, without which additions clamp to 0. The TryGet methods only
 * look up a free point and leave reserving it to the caller.
 */
#include "head_factory/curd/milk_lump_racks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "framework/ledger/figure_board.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/curd_figures.h"

namespace {

// Counts are formed wide and clamped, so that an extreme count never wraps.
int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    // std::clamp is undefined when the upper bound is below the lower, so the upper one is raised
    // to meet it: bounds 0 and -1 give 0.
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

int Twice(int count) {
    return Clamp(std::int64_t{count} * MilkLumpRacks::kLumpsPerRack, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max());
}

bool Usable(const eng::Ref<CheeseRack>& place) {
    const CheeseRack* rack = place.get();
    return rack && rack->IsCanUse();
}

// The point serving place i, when the list has one for it.
PathCell* PointOf(const std::vector<eng::Ref<PathCell>>& points, std::size_t place) {
    // Integer division groups the places: 0 to 2 use point 0, and place 7 uses point 2.
    const std::size_t index = place / MilkLumpRacks::kPlacesPerPoint;
    return index < points.size() ? points[index].get() : nullptr;
}

bool Free(const PathCell* point) {
    return point && !point->isUsed;
}

}  // namespace

void MilkLumpRacks::InitRacks(int unlocks, int showCount, const std::string& prefix) {
    // The prefix goes in only once; a second one would change the save keys and lose sight of the
    // stored counts. The counts are set before loading because showCount serves as the default
    // when no rack count is saved.
    if (!isInit) lumpRacksTag = prefix + lumpRacksTag;
    isInit = true;
    m_iCurShowRack = showCount;
    m_iCurUnlockRack = unlocks;
    if (isSaveMsg) LoadArchive();
}

void MilkLumpRacks::LoadArchive() {
    // A saved 7 becomes 6 and a negative count becomes 0. The number of unlocked places isn't
    // saved here, so it stays as the caller gave it.
    const int lumps = DataMgr::GetInt(SaveTags::CheeseStorage(lumpRacksTag), 0);
    // Racks leave whole, so an odd count is a lump that was never there.
    m_iCurStorage = std::max(0, lumps - lumps % kLumpsPerRack);
    m_iCurShowRack = DataMgr::GetInt(SaveTags::ShowRackTag(lumpRacksTag), m_iCurShowRack);
}

void MilkLumpRacks::SaveArchive() const {
    DataMgr::SetInt(SaveTags::CheeseStorage(lumpRacksTag), m_iCurStorage);
    DataMgr::SetInt(SaveTags::ShowRackTag(lumpRacksTag), m_iCurShowRack);
}

void MilkLumpRacks::UpdateUnlock(int count, const std::string& prefix) {
    if (!isInit) InitRacks(count, count, prefix);
    // Capacity follows the length of the filling list, not the places unlocked so far. The length
    // is capped at half of INT32_MAX so that doubling it still fits.
    m_iMaxStorage = Twice(static_cast<int>(std::min<std::size_t>(lstStorageSort.size(), INT32_MAX / 2)));
    const int before = m_iCurShowRack;
    // Adds only the newly unlocked places: 2 racks on 3 places become 4 when the count rises to 5.
    // On the first call InitRacks has just set the unlocked count to the same value, so the
    // difference is 0 and the loaded racks remain, cut to count at most.
    m_iCurShowRack = Clamp(std::int64_t{m_iCurShowRack} + count - m_iCurUnlockRack, 0, count);
    m_iCurUnlockRack = count;
    // The racks an unlock adds are saved with it: a restart would otherwise load the racks saved before.
    if (m_iCurShowRack != before) SaveArchive();
    UpdateRacks();
    UpdateRackCheese();
}

void MilkLumpRacks::UpdateRacks() {
    for (std::size_t i = 0; i < lstUnlockSort.size(); ++i) {
        CheeseRack* rack = lstUnlockSort[i].get();
        if (!rack) continue;
        const auto place = static_cast<std::int64_t>(i);
        // With 3 places unlocked and 2 racks present, places 0 and 1 show a rack and place 2 is
        // unlocked but bare.
        rack->m_bIsUnlock = place < m_iCurUnlockRack;
        rack->SetActive(place < m_iCurShowRack);
    }
}

void MilkLumpRacks::UpdateRackCheese() {
    int rest = m_iCurStorage;
    for (const eng::Ref<CheeseRack>& place : lstStorageSort) {
        // Skipped places keep their former number and take nothing from the rest. With room for 2
        // each, 5 lumps fall as 2, 2 and 1; lumps that fit nowhere stay in the store's counter
        // alone.
        if (!Usable(place)) continue;
        CheeseRack* rack = place.get();
        rack->m_iCurStorage = std::clamp(rest, 0, std::max(0, rack->m_iMaxStorage));
        rest -= rack->m_iCurStorage;
        rack->UpdateShow();
    }
}

void MilkLumpRacks::Changed() {
    SaveArchive();
    UpdateRackCheese();
}

void MilkLumpRacks::AddCheese(int count) {
    m_iCurStorage = Clamp(std::int64_t{m_iCurStorage} + count, 0, m_iMaxStorage);
    Changed();
}

void MilkLumpRacks::RemoveCheese(int count) {
    // An empty store returns without saving; taking more than is held ends at 0.
    if (m_iCurStorage <= 0) return;
    m_iCurStorage = Clamp(std::int64_t{m_iCurStorage} - count, 0, m_iMaxStorage);
    Changed();
}

// The lumps go in even when the racks find no place, and the result speaks of racks only: with 4
// of 5 places taken, adding 2 stores up to 4 lumps and returns 1.
int MilkLumpRacks::AddFullRack(int count) {
    m_iCurStorage = Clamp(std::int64_t{m_iCurStorage} + Twice(count), 0, m_iMaxStorage);
    Changed();
    return AddEmptyRack(count);
}

int MilkLumpRacks::AddEmptyRack(int count) {
    // With every unlocked place taken, the whole count goes back and nothing is saved.
    if (m_iCurShowRack >= m_iCurUnlockRack) return count;
    const int before = m_iCurShowRack;
    m_iCurShowRack =
        Clamp(std::min<std::int64_t>(std::int64_t{before} + count, m_iCurUnlockRack), 0, m_iCurUnlockRack);
    SaveArchive();
    UpdateRacks();
    UpdateRackCheese();
    return Clamp(std::int64_t{count} - (m_iCurShowRack - before), 0, std::numeric_limits<int>::max());
}

void MilkLumpRacks::RemoveFullRack(int count) {
    // Needs at least one full rack and one rack present. Lumps and racks drop together: 6 lumps on
    // 3 racks less 2 leaves 2 lumps on 1 rack.
    if (m_iCurStorage < kLumpsPerRack || m_iCurShowRack <= 0) return;
    m_iCurStorage = Clamp(std::int64_t{m_iCurStorage} - Twice(count), 0, m_iMaxStorage);
    m_iCurShowRack = Clamp(std::int64_t{m_iCurShowRack} - count, 0, m_iMaxStorage / kLumpsPerRack);
    SaveArchive();
    UpdateRacks();
    UpdateRackCheese();
}

// Leaves the lump counter alone and only spreads it again over the racks that remain. Asking for 3
// when 1 is present takes that one and returns 2.
int MilkLumpRacks::RemoveEmptyRack(int count) {
    if (m_iCurShowRack <= 0) return count;
    const int before = m_iCurShowRack;
    m_iCurShowRack = Clamp(std::int64_t{before} - count, 0, before);
    SaveArchive();
    UpdateRacks();
    UpdateRackCheese();
    return Clamp(std::int64_t{count} - (before - m_iCurShowRack), 0, std::numeric_limits<int>::max());
}

// Makes every rack present a full one: 3 racks mean 6 lumps. The count is used as given, so the
// caller keeps it within the unlocked places.
void MilkLumpRacks::SetShowRack(int count) {
    m_iCurShowRack = count;
    m_iCurStorage = Twice(count);
    SaveArchive();
    UpdateRacks();
    UpdateRackCheese();
}

int MilkLumpRacks::m_iPrepareRack() const {
    std::int64_t promised = 0;
    for (const auto& [carrier, count] : dicPrepareRack)
        if (carrier) promised += count;
    return Clamp(promised, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void MilkLumpRacks::SetPrepareRack(eng::Transform* carrier, int count) {
    // Entries of vanished carriers are dropped first, so the list can't grow with them. A new
    // promise replaces the carrier's old one and isn't added to it: 2 followed by 1 leaves 1.
    std::erase_if(dicPrepareRack, [](const auto& entry) { return !entry.first; });
    for (auto& [who, promised] : dicPrepareRack) {
        if (who.get() == carrier) {
            promised = count;
            return;
        }
    }
    if (carrier) dicPrepareRack.emplace_back(carrier, count);
}

int MilkLumpRacks::GetNotRack() const {
    // 6 places with 3 racks and 2 promised still need 1; promises beyond the gap give 0 instead of
    // a negative number.
    const std::int64_t missing = std::int64_t{m_iCurUnlockRack} - m_iCurShowRack - m_iPrepareRack();
    return Clamp(missing, 0, m_iCurUnlockRack);
}

bool MilkLumpRacks::IsFull() const {
    return std::none_of(lstStorageSort.begin(), lstStorageSort.end(),
                        [](const eng::Ref<CheeseRack>& place) { return Usable(place) && !place->IsFull(); });
}

int MilkLumpRacks::GetCurStorageRackTag() const {
    for (std::size_t i = 0; i < lstStorageSort.size(); ++i)
        if (Usable(lstStorageSort[i]) && !lstStorageSort[i]->IsFull()) return static_cast<int>(i);
    return 1;
}

int MilkLumpRacks::GetCurFullRackTag() const {
    for (std::size_t i = 0; i < lstStorageSort.size(); ++i)
        if (Usable(lstStorageSort[i]) && lstStorageSort[i]->IsFull()) return static_cast<int>(i);
    return 1;
}

bool MilkLumpRacks::TryGetLoadPoint(PathCell*& point) const {
    if (lstLoadPoints.empty()) return false;
    for (std::size_t i = 0; i < lstStorageSort.size(); ++i) {
        // A place whose point is taken is passed over, not waited for. As three places share a
        // point, a taken point 0 moves the search on to place 3.
        if (!Usable(lstStorageSort[i]) || lstStorageSort[i]->IsFull()) continue;
        if (PathCell* cell = PointOf(lstLoadPoints, i); Free(cell)) {
            point = cell;
            return true;
        }
    }
    return false;
}

bool MilkLumpRacks::TryGetUpLoadPoint(PathCell*& point) const {
    if (lstUploadPoints.empty()) return false;
    // Counts down without wrapping: the test comes before the decrement takes effect in the body,
    // so 3 places are visited as 2, 1, 0 and an empty list not at all.
    for (std::size_t i = lstStorageSort.size(); i-- > 0;) {
        if (!Usable(lstStorageSort[i]) || !lstStorageSort[i]->IsFull()) continue;
        if (PathCell* cell = PointOf(lstUploadPoints, i); Free(cell)) {
            point = cell;
            return true;
        }
    }
    return false;
}

bool MilkLumpRacks::TryGetNotRackPonit(PathCell*& point) const {
    for (std::size_t i = 0; i < lstUnlockSort.size(); ++i) {
        const CheeseRack* rack = lstUnlockSort[i].get();
        if (!rack || !rack->IsNeedRack()) continue;
        // Here i counts in unlock order, while TryGetUpLoadPoint picks from the same points in
        // filling order.
        if (PathCell* cell = PointOf(lstUploadPoints, i); Free(cell)) {
            point = cell;
            return true;
        }
    }
    return false;
}

void MilkLumpRacks::AddFigures(const eng::Object* owner) const {
    FigureBoard& board = FigureBoard::Current();
    // The getters read the counters when called, through this, so the store must live as long as
    // the owner.
    board.Add(curd_figures::kRackLumps, {lumpRacksTag}, owner,
              [this] { return FigureValue(std::int64_t{m_iCurStorage}); });
    board.Add(curd_figures::kRacks, {lumpRacksTag}, owner,
              [this] { return FigureValue(std::int64_t{m_iCurShowRack}); });
}
