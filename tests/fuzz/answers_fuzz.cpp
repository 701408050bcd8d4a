// The plugin's answers: every parser of ZepSDK and the ad result message.

#include "fuzz_support.h"
#include "publisher/plugin/log_redact.h"
#include "publisher/plugin/zep_records.h"
#include "publisher/plugin/zep_sdk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    const ZepTextMap map = ZepSDKBase::ParseDictionary(text);
    // What the facade hands on must read back as the same map.
    if (!map.empty()) fuzz::Check(ZepSDKBase::ParseDictionary(ZepTextMapToJson(map)) == map);
    ZepSDKBase::ParseInt(text);
    ZepSDKBase::ParseTextList(text);
    ZepInitData::Parse(text);
    ZepLoginData::Parse(text);
    ZepGetUserData::Parse(text);
    ZepLbQueryData::Parse(text);
    ZepSocialInviteFromData::Parse(text);
    RedactAdMessage(text);
    return 0;
}
