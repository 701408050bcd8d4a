#pragma once
// The missions of the current world. For now it carries what the save store's load and the A/B switches use.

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

    // The id of the current batch mission; 99999999 when there is none (none are built yet).
    static constexpr int kNoBatchMission = 99999999;
    int GetCurBatchMissionID() const { return kNoBatchMission; }
};
