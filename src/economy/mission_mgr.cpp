#include "economy/mission_mgr.h"

void MissionMgr::InitMissions(int worldId) {
    m_iWorldID = worldId;
}
