/*
 * Fills rewardId from the publisher settings when the facade is constructed.
 */
#include "publisher/plugin/my_sdk_mgr.h"

#include "publisher/plugin/publisher_settings.h"

My_SDKMgr::My_SDKMgr() : rewardId(PublisherSettings::RewardUnitId()) {}
