#pragma once
// The missions of the current world. For now it carries what the save store's load, the A/B switches and
// the wallet use.

#include "framework/game_enums.h"
#include "framework/singletons.h"

class MissionMgr : public SingletonAutoMono<MissionMgr> {
public:
    // A/B switches, set before the missions load: a multiplier of the town-hall targets and, when above 0,
    // the reward value of every batch mission.
    float municipalMissionBase = 1.0f;
    float batchMissionRewardValue = 0.0f;
    int m_iWorldID = 0;

    // Loads and prepares the world's missions.
    void InitMissions(int worldId);

    // Advances the missions of that condition by the value; there are no missions yet.
    void UpdateMissionProgress(MCType type, float value) {
        (void)type;
        (void)value;
    }

    // The id of the current batch mission; 99999999 when there is none (none are built yet).
    static constexpr int kNoBatchMission = 99999999;
    int GetCurBatchMissionID() const { return kNoBatchMission; }
};
