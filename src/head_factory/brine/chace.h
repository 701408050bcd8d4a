#pragma once
// The Head Factory's soaking forklift `chace` (the ripening and packing forklifts are in
// ripening_forklifts.h).
//
// A soaking forklift does one job at a time on the navigation mesh: full racks from a press rack group to
// the pool-1 holders or onto the pool-2 infeed belt, or empty racks from the soaking area's shelves back to
// a press group that lacks racks; with no job it parks at its idle place and looks for work every 0.5 s.
// What is on its forks is saved ("st_full_rack_" / "st_empty_rack_" + "fork_truck_" + its name, and the
// press group of a full load under "st_processing_target_" + the same), so a restart returns the load
// where it came from. A load that finds no room waits with the forklift until there is: no rack leaves
// the loop.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/actor_base.h"
#include "head_factory/gather.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng

class CheeseRack;
class HJ;
class MilkLumpRacks;
class PathCell;
class liushuixian1;
class moju;
class shuju;

class chace : public ActorBase {
public:
    static constexpr float kPoll = 0.5f;
    static constexpr float kStopReach = 0.5f;
    static constexpr std::uint32_t kUpMask = 13;
    static constexpr std::uint32_t kDownMask = 21;
    // The legacy key of a full load's press group, one for every forklift; read once when a forklift's own
    // key is empty.
    static constexpr const char* kLegacyTargetKey = "st_processing_target";

    eng::Ref<moju> mj;
    eng::Ref<::shuju> sj;
    std::vector<BuildId> builds1;
    std::vector<eng::Ref<eng::GameObject>> builds2;
    eng::Ref<eng::GameObject> builds3;
    std::vector<eng::Ref<HJ>> yanshuiHJ;
    // Only the first is read: its height and rotation place the standing point at the press.
    std::vector<eng::Ref<eng::Transform>> zhishiHJ;
    eng::Ref<eng::Transform> IdlePlane;
    eng::Ref<eng::Transform> cheeseRacks;
    std::vector<eng::Ref<eng::GameObject>> trash;
    eng::Ref<eng::Animator> an;

    float speed = 10.0f;
    float angleSpeed = 0.1f;
    std::uint32_t UpMask = kUpMask;
    std::uint32_t DownMask = kDownMask;
    int zhuangtai = 0;
    int yanshui = 1;
    eng::Ref<eng::Transform> Target_Frist;
    eng::Ref<eng::Transform> Target_Second;
    float time = 0.0f;
    float NowFpsTime = 0.0f;
    bool InIdleOnce = false;
    int m_iMaxRack = 1;
    int m_iShowRack = 0;
    int m_iCurFullRack = 0;
    int m_iCurNeedRack = 0;
    int m_iCurEmptyRack = 0;
    bool m_bCarryFullRack = false;
    bool m_bCarryEmptyRack = false;
    MilkLumpRacks* curStorageTarget = nullptr;
    eng::Ref<PathCell> curLoadPoint;
    eng::Ref<eng::Transform> loadPoint;
    std::vector<eng::Ref<CheeseRack>> lstRacks;
    eng::Ref<liushuixian1> soaking02Belt;
    std::string forkTruckTag = "fork_truck_";
    std::string m_strProcessingTargetSave = "st_processing_target";
    bool change = false;
    bool change1 = true;
    eng::Ref<eng::NavMeshAgent> agent;

    // Empty racks each forklift of the running scene has promised to a press group and not yet picked up.
    static std::vector<std::pair<eng::Ref<chace>, int>>& dicPrepareCarryEmpty();
    void SetPrepareCarryEmpty(int count);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetMaxRackCarry(int count);
    void UpdateCheeseRack();
    // True selects the down mask (21), false the up mask (13).
    void ChangeNav(bool isUp);
    int GetCurShowRacks();
    int GetCurSoakingEmptyRacks() const;
    bool AddSoakingEmptyRacks(int count);
    bool ReduceSoakingEmptyRacks(int count);
    int CurAllPrepareCarryEmpty() const;
    void LoadArchive();

    std::string FullKey() const;
    std::string EmptyKey() const;

private:
    void IdlePoll();
    bool FindFullRackJob();
    void GetNull();
    void GoToIdle();
    void GotoTarget_1();
    void GotoTarget_2();
    // Drives to the stop; true each frame once within reach.
    bool WorkAt(eng::Transform* stop);
    // The stop of the running leg; with none the forklift goes idle.
    eng::Transform* CurrentStop();
    // The leave step of a stop: the next leg, or the end of the job after the second stop.
    void LeaveStop(bool first);
    void Stains();
    void PlaceLoadPoint(PathCell* point);
    void ClearJob();
    // Puts full racks into the pool-1 holders in order; returns the rest.
    int FillPool1(int count);
    // Puts empty racks onto the shelves in order; returns the rest.
    int FillShelves(int count);
    void PlaceRestoredLoad();

    bool transferred_ = false;
    bool greeting_ = false;
    // A restored load that found no room yet.
    int pendingFull_ = 0;
    int pendingEmpty_ = 0;
    std::string pendingTag_;
};
