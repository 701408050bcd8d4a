/*
 * Turns event parameters into a text map under fixed keys and passes it straight to MyVornHwSDK;
 * without an instance of that the event is dropped.
 */
#include "publisher/analytics/sdk_log.h"

#include <algorithm>

#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"

ZepTextMap SDKLog::BuildParams(std::span<const FormatArg> msgs, int worldId) {
    ZepTextMap map;
    const std::size_t count = std::min(msgs.size(), kMaxParams);
    const std::string world = std::to_string(worldId);
    // Six parameters fill "tab_a" to "tab_d", then "tab_f" and "tab_g", because indexes from 4 on
    // shift by one.
    for (std::size_t i = 0; i < count; ++i) {
        // With a fifth parameter the world id stands after "tab_d"; the rest fill "tab_f" to "tab_j".
        if (i == kWorldTag) map[valueTag[kWorldTag]] = world;
        map[valueTag[i < kWorldTag ? i : i + 1]] = msgs[i].ToString();
    }
    // With four parameters or fewer the loop never reaches index 4, so the world id is added here.
    if (count <= kWorldTag) map[valueTag[kWorldTag]] = world;
    return map;
}

void SDKLog::SendMsgs(std::string_view eventName, int media, std::span<const FormatArg> msgs) {
    (void)media;
    // Outside a world scene there is no world: 0.
    const MainMgr* main = MainMgr::Instance();
    const ZepTextMap params = BuildParams(msgs, main ? main->worldID : 0);
    if (MyVornHwSDK* sdk = MyVornHwSDK::Instance()) sdk->VornHwEvent(std::string(eventName), params);
}

void SDKLog::LogRewardAdReceived(int curlevel, const std::string& placement) {
    (void)curlevel;
    MissionMgr* missions = MissionMgr::Instance();
    // Without a MissionMgr the mission id is sent as kNoBatchMission.
    SendMsgs("js_ad_impression", 0, placement,
             missions ? missions->GetCurBatchMissionID() : MissionMgr::kNoBatchMission);
}
