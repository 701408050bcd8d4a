#pragma once
// A curd rack store: a row of rack places (two lumps a rack) with its counts of unlocked places, racks
// present and lumps stored, the hand-over points, the racks carriers have promised to bring, and the saved
// counts "st_storage_cheese_" + tag (lumps) and "st_show_rack_" + tag (racks present) of the world's save.
// Press lines, brine holders, empty-rack holders and forklifts each hold one.
//
// Place i of a list uses point i / 3 of the points: one hand-over point serves three places. Lumps are spread
// over the usable places in filling order; racks are placed in unlock order.
//
// The porters' protocol: TryGetLoadPoint, walk, AddCheese(1). The soaking forklift's: TryGetUpLoadPoint,
// reserve, RemoveFullRack(n); for empty racks GetNotRack, SetPrepareRack(self, n), TryGetNotRackPonit, then
// on delivery ClearPrepare(self) and AddEmptyRack(n).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

class CheeseRack;
class PathCell;

class MilkLumpRacks {
public:
    static constexpr int kLumpsPerRack = 2;
    // Places served by one hand-over point.
    static constexpr int kPlacesPerPoint = 3;

    std::vector<eng::Ref<CheeseRack>> lstStorageSort;
    std::vector<eng::Ref<CheeseRack>> lstUnlockSort;
    std::vector<eng::Ref<PathCell>> lstLoadPoints;
    std::vector<eng::Ref<PathCell>> lstUploadPoints;
    int m_iCurStorage = 0;
    int m_iMaxStorage = 0;
    int m_iCurShowRack = 0;
    int m_iCurUnlockRack = 0;
    // The racks each carrier has promised to bring; a carrier that is gone promises nothing.
    std::vector<std::pair<eng::Ref<eng::Transform>, int>> dicPrepareRack;
    std::string lumpRacksTag = "_lump_Racks";
    bool isInit = false;
    // Load the saved counts at initialisation.
    bool isSaveMsg = true;

    // The first call puts the prefix in front of the tag; the counts, then the saved ones.
    void InitRacks(int unlocks, int showCount, const std::string& prefix);
    void LoadArchive();
    void SaveArchive() const;
    // Initialises on the first call; unlocking places adds racks at once (saved), a saved store keeps its
    // racks.
    void UpdateUnlock(int count, const std::string& prefix);
    void UpdateRacks();
    void UpdateRackCheese();

    void AddCheese(int count);
    void RemoveCheese(int count);
    // Each returns the racks that found no place (or no rack to take).
    int AddFullRack(int count);
    int AddEmptyRack(int count);
    void RemoveFullRack(int count);
    int RemoveEmptyRack(int count);
    void SetShowRack(int count);
    void UnlockRack(int count) { (void)count; }

    int GetFullRack() const { return m_iCurStorage / kLumpsPerRack; }
    int GetShowRack() const { return m_iCurShowRack; }
    int CurShowRack() const { return m_iCurShowRack; }
    int CurStorage() const { return m_iCurStorage; }
    // Places that still need a rack nobody has promised, within [0, places unlocked].
    int GetNotRack() const;
    int m_iPrepareRack() const;
    void SetPrepareRack(eng::Transform* carrier, int count);
    void ClearPrepare(eng::Transform* carrier) { SetPrepareRack(carrier, 0); }

    // No usable place has room (also when there is none).
    bool IsFull() const;
    // Index of the first usable place with room / the first usable full place; 1 when there is none, since
    // the forklifts index their fork heights with it.
    int GetCurStorageRackTag() const;
    int GetCurFullRackTag() const;
    // Free hand-over points: for a lump (first usable place with room), for a full rack (from the last place
    // back), for an empty rack (first place that needs one, in unlock order). The point is set only on true.
    bool TryGetLoadPoint(PathCell*& point) const;
    bool TryGetUpLoadPoint(PathCell*& point) const;
    bool TryGetNotRackPonit(PathCell*& point) const;

    // The store's lumps and racks as goods counters of the run ("goods.lumps." and "goods.racks." + tag),
    // for as long as the owner lives. Call after the first UpdateUnlock (or InitRacks), which fixes the tag.
    void AddFigures(const eng::Object* owner) const;

private:
    void Changed();
};
