#pragma once
// The Head Factory's brine area in "PlayScene01": the two brine pools with their soaking slots, holders and
// cranes, the outfeed conveyor with the recycler at its end, the pool-2 infeed belt, the two rack porters,
// the empty-rack shelves, the bookkeeping, and the press building's two soaking forklifts. Build it after
// the press.
//
// Scene paths a ripening forklift uses (under "SoakingArea/Soaking"):
//   "Conveyor"              the outfeed conveyor (yanshui2); its points "Conveyor/Points/Point0".."Point7"
//   "Recycler"              the recycler (lianggan); its piece path "Recycler/PiecePath" ends at
//   "Recycler/PiecePath/PiecesEnd", the loading place at the conveyor end where the pieces wait
//   "Recycler/LoadingPlace", "Recycler/WaitingPlace"   a loading place and a waiting place beside it

namespace scenes {

struct HeadFactoryParts;

inline constexpr const char* kSoakedRackTemplate = "Brine/SoakedRack";
inline constexpr const char* kEmptyRackTemplate = "Brine/EmptyRack";
inline constexpr const char* kCheesePieceTemplate = "Brine/CheesePiece";
inline constexpr const char* kRackGroupTemplate = "Brine/RackGroup";

void BuildBrine(HeadFactoryParts& parts);

}  // namespace scenes
