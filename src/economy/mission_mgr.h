#pragma once
// The missions of the current world: the task list (batch missions: groups of missions that must all be
// rewarded before the next group opens), the town-hall missions and the handbook missions.
//
// Stations, screens and the wallet report progress with UpdateMissionProgress(kind, value): the sum kinds
// (GetTips, EarnMoney to MissionComplete, CompletedWorkshopOrder) add the value, every other kind keeps the
// largest value; a mission within 0.001 of its target is finished. The state of every mission is one JSON
// document per world under the world id + "mission_save". A progress report rewrites the document in the
// preference store (the store writes it to the device within a second); a claimed reward is saved to the
// device at once together with what it granted.
//
// States: NotUnLock -> (NotAccept ->) HasAccepedButNoFinish -> HasFinishedButNoGetRewards -> HasGotRewards.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/mission_data.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

class MissionMgr : public SingletonAutoMono<MissionMgr> {
public:
    static inline const std::string MissionPath = "GameData/MissionData";
    // Nothing loads it.
    static inline const std::string HandBookPath = "GameData/handBookMission";
    // The id of "no current batch mission".
    static constexpr int kNoBatchMission = 99999999;
    static constexpr float kFinishTolerance = 0.001f;

    // ---- fields, in declaration order ----
    // The missions of this world by id (task list, town hall, handbook).
    std::unordered_map<int, Mission*> keyMissionDic;
    MunicipalMission* municipalMission = nullptr;
    HandBookMission* handBookMission = nullptr;
    // A/B switches, set before the missions load: a multiplier of the town-hall targets and, when above 0,
    // the reward value of every batch mission.
    float municipalMissionBase = 1.0f;
    float batchMissionRewardValue = 0.0f;
    bool isSaveJsonDocument = false;
    // The world whose share of the table is used (1 when the table has no list for the scene's world).
    int m_iWorldID = 0;
    // Condition kind to the unit type the upgrade screen and the areas point the guide at.
    std::map<MCType, BUnitType> dicBuildingMission;
    std::map<MCType, std::vector<int>> conditionMissionDic;
    // Condition kind to the ids of the missions that listen to it, in the order they were added.
    std::map<MCType, std::vector<int>> conditionTypeCdDic;
    BatchMission* batchMission = nullptr;
    std::vector<BatchMission*> batchMissionList;
    std::vector<int> batchMissionIDList;
    std::unique_ptr<MissionData> m_missionData;
    std::unique_ptr<MissionSaveData> m_missionSaveData;

    void OnDestroy() override;

    // Loads and prepares the world's missions (from DataMgr::Load).
    void InitMissions(int worldId);
    void UpdateMissionProgress(MCType type, float value);

    // For id 0 a blank mission in HasGotRewards (valid until the next call); null (logged) for an id the
    // table lacks.
    Mission* GetMission(int id);
    bool TryGetMission(int id, Mission*& mission);
    BatchMission* GetBatchMission();
    int GetCurBatchMissionID();
    // 1-based place of the current batch mission in the table's whole list; 0 when not found.
    int GetCurBatchMissionGroup();
    BatchMission* GetFinialBatchMission() const;
    // A current batch mission whose missions are all rewarded becomes finished.
    void UpdateBatchMission();
    // Pays a finished, unrewarded mission once: rewardValue x multiple of its reward type. False when
    // nothing was paid.
    bool GetMissionRewards(int id, int multiple);
    // Pays the current batch mission once when it is the one named and finished. False when nothing was
    // paid.
    bool GetBatchMissionRewards(int id, int multiple);
    void GetActualReward(int id, int rewardId, float value, ResourcesType rewardType);
    void MissionSDKLog(int missionId);
    // Accept every mission of the group not yet accepted and return it (null when the world has none).
    MunicipalMission* GetMunicipalMission();
    // Page 0 customers, 1 cheeses, 2 humorous cheeses; null for any other page.
    std::vector<Mission>* GetHandBookMission(int page);
    void UnlockMission(int id);
    void AcceptMission(int id);
    void ModifyMissionState(int id, MissionState state);
    void FinishMission(int id);
    // The task badge: a mission of the current batch, or the batch itself, waits for its reward.
    bool IsHasReward();
    bool IsHasMisssionGuide(MCType type) const;
    bool IsFocusOnType(MCType type) const;
    static bool IsSumType(MCType type);
    bool IsProgressType(MCType type) const;
    void MissionTipGuide(int missionId);
    // Empties that world's saved missions: its next load is a first run.
    static void ClearMission(int worldId);

    // The preference key of a world's saved missions: the world id followed by "mission_save".
    static std::string SaveKey(int worldId);
    // Writes the document under this world's key (the store brings it to the device within a second).
    void SaveMissions();

private:
    // Drops the table, the save and everything that points into them.
    void Reset();
    void TakeWorldShare(int worldId);
    void LoadSave();
    void AddToWorld(Mission& mission);
    void Listen(Mission& mission);
    void SetState(Mission& mission, MissionState state);
    void UpdateLockMissionsStatus();
    void RefreshMission(Mission& mission, MCType type, float value);
    void RecordMission(const Mission& mission);
    // The reward and the document reach the device together.
    void SaveWithGrant();
    void RefreshBadge();
    void SendTaskPanelUpdate();
    void OpenEventIfNamed(int id);
    void FillBuildingMissions();

    // The scene's world: the save key is always its own.
    int m_iSaveWorldID = 0;
    // Insertion order of keyMissionDic.
    std::vector<int> m_keyMissionOrder;
    Mission m_blankMission;
    bool m_bSaveChanged = true;
};
