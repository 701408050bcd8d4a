#pragma once
// The mission table "GameData/MissionData" (both worlds in one file) and the saved state of a world's
// missions.
//
// Rows keep their enumerations as member names and parse them once read; a name that is no member is
// reported with the read's other problems and leaves the field at None. Lookups point into the table's own
// arrays, so the table is never copied after Init.

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/row_index.h"
#include "framework/game_enums.h"

struct Mission {
    // Filled by code, not read.
    MissionState m_missionState = MissionState::NotUnLock;
    MCType m_conditionType = MCType::None;
    ResourcesType m_rewardType = ResourcesType::None;
    float progressValue = 0.0f;

    int id = 0;
    std::string desc;
    // "UnlockPakingSpaces" (misspelt in older tables) reads as UnlockParkingSpaces.
    std::string conditionTypeStr;
    // The target.
    float conditionValue = 0.0f;
    std::string rewardTypeStr;
    float rewardValue = 0.0f;
    int rewardId = 0;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(Mission);

// A group of task-list missions that must all be rewarded before the next group opens.
struct BatchMission {
    MissionState m_missionState = MissionState::NotUnLock;
    ResourcesType m_rewardType = ResourcesType::None;

    int id = 0;
    // Replaced by the group's texts at load.
    std::string desc;
    std::string tips;
    // An id of 0 marks an empty slot.
    std::vector<int> missionIds;
    // Empty reads as None.
    std::string rewardTypeStr;
    float rewardValue = 0.0f;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(BatchMission);

struct WorldMission {
    // The world id.
    int id = 0;
    int municipalMissionId = 0;
    // The world's batch missions in order.
    std::vector<int> batchMissionIds;
};
ENG_JSON_DECLARE(WorldMission);

struct BatchMissionGroup {
    std::string desc;
    std::string tips;
    std::vector<BatchMission> batchMissions;
};
ENG_JSON_DECLARE(BatchMissionGroup);

// The town-hall missions of one world.
struct MunicipalMission {
    int id = 0;
    std::vector<Mission> missions;
};
ENG_JSON_DECLARE(MunicipalMission);

// A handbook customer, read by the handbook screen.
struct CollectionCustomer {
    int id = 0;
    std::string icon = "NULL";
    std::string model = "NULL";
    std::string Name = "NULL";
    std::string UnlockType = "NULL";
    int UnlockLevel = 0;
    int Order = 0;
};
ENG_JSON_DECLARE(CollectionCustomer);

// The handbook missions of one world: its three pages.
struct HandBookMission {
    int id = 0;
    std::vector<Mission> missions_Customer;
    std::vector<Mission> missions_Cheese;
    std::vector<Mission> missions_CheeseJoyful;
    std::vector<CollectionCustomer> collectionCustomer;
};
ENG_JSON_DECLARE(HandBookMission);

// Rows the table format has and nothing uses.
struct MissionUnlockPrecondition {
    int id = 0;
    std::string desc;
    int preMissionID = 0;
    MissionState preMissionState = MissionState::HasGotRewards;
};
struct MissionCompleteCondition {
    int id = 0;
    std::string desc;
    std::string missionConditionTypeStr;
    MCType m_missionConditionType = MCType::None;
    float value = 0.0f;
};
struct MissionReward {
    int id = 0;
    std::string desc;
    float rewardValue = 0.0f;
    std::string rewardTypeStr;
    ResourcesType m_rewardType = ResourcesType::None;
};

class MissionData {
public:
    std::vector<WorldMission> worldMissions;
    BatchMissionGroup batchMissionGroup;
    // The missions of the batch missions, of every world.
    std::vector<Mission> missions;
    std::vector<MunicipalMission> municipalMissionGroup;
    std::vector<HandBookMission> handBookMissionGroup;

    RowIndex<int, WorldMission> idWorldMissionDic;
    RowIndex<int, BatchMission> idBatchMissionDic;
    // The task-list missions of every world; InitMissions adds the world's town-hall and handbook missions.
    RowIndex<int, Mission> idMissionDic;
    RowIndex<int, MunicipalMission> idMunicipalDic;
    RowIndex<int, HandBookMission> idHandBookDic;
    std::map<int, std::vector<int>> worldBatchMissionIDDic;
    // Every batch mission in table order.
    std::vector<BatchMission*> batchMissionsList;

    // Fills the lookups, in the order: rows by id, batch missions (with the group's texts), the worlds'
    // lists.
    void Init();
};
ENG_JSON_DECLARE(MissionData);

// One mission's saved state. Batch entries always carry progress 0.
struct MissionSave {
    int missionID = 0;
    float progressValue = 0.0f;
    std::string missionStateStr;
    // Parsed from the name after reading, written back to it before writing.
    MissionState m_missionState = MissionState::NotUnLock;
};
ENG_JSON_DECLARE(MissionSave);

// The saved state of a world's missions, one JSON document under the world id + "mission_save":
// {"batchMissionSaves":[...],"missionSaves":[...]}, each entry
// {"missionID","progressValue","missionStateStr"}.
class MissionSaveData {
public:
    std::vector<MissionSave> batchMissionSaves;
    std::vector<MissionSave> missionSaves;

    // Parses the state names and fills the lookups; a later entry of the same id wins.
    void Init();
    const MissionSave* FindMission(int id) const;
    const MissionSave* FindBatch(int id) const;
    // Adds or updates an entry; true when that changed the document.
    bool RecordMission(int id, float progress, MissionState state);
    bool RecordBatch(int id, MissionState state);
    bool HasMissions() const { return !idMissionSaveDic.empty(); }

    // The document as stored, keys in declared order. Writes straight into a reused buffer, as the missions
    // write it on every progress report.
    const std::string& ToJson();

private:
    static bool Record(std::vector<MissionSave>& list, std::unordered_map<int, std::size_t>& lookup, int id,
                       float progress, MissionState state);

    // Entry index by missionID.
    std::unordered_map<int, std::size_t> idMissionSaveDic;
    std::unordered_map<int, std::size_t> batchMissionSaveDic;
    std::string m_text;
};
ENG_JSON_DECLARE(MissionSaveData);
