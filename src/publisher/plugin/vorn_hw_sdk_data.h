#pragma once
// The facade's callback records: the data part of a callback text {"event":N,"data":{...}}, read by the
// engine's JSON reader. ret 1 means success everywhere.

#include <optional>
#include <string>

#include "engine/platform/json.h"
#include "publisher/abtest/vorn_hw_abtest_config_content.h"

enum class VornHwSDKEvent {
    Init = 0,
    Login = 1,
    RewardAd = 2,
    FullVideoAd = 3,
    Foreground = 7,
    Link = 8,
    Logout = 9,
    RemoteDataSave = 10,
    RemoteDataRead = 11,
    RequestReview = 12,
    AbtestConfig = 13,
    SocialInvite = 14,
    SocialInviteCount = 15,
    SocialInviteReward = 16,
    LeaderboardQuery = 17,
    GetTime = 18,
    SocialInviteFrom = 20,
    RewardAdPreload = 21,
    AppOpenAd = 22,
};

struct VornHwInitData {
    int ret = 0;
    std::string msg;
    int cki = 0;
};
ENG_JSON_RECORD(VornHwInitData, ret, msg, cki)

// Also written to wrap a rewarded-ad result.
struct VornHwLoginData {
    int ret = 0;
};
ENG_JSON_RECORD(VornHwLoginData, ret)

struct VornHwRewardadData {
    int ret = 0;
    std::string msg;
};
ENG_JSON_RECORD(VornHwRewardadData, ret, msg)

struct VornHwAbtestConfig {
    int ret = 0;
    std::optional<VornHwAbtestConfigContent> content;
};
ENG_JSON_RECORD(VornHwAbtestConfig, ret, content)

struct VornHwOpenAd {
    int ret = 0;
};
ENG_JSON_RECORD(VornHwOpenAd, ret)

struct VornHwSDKData {};
