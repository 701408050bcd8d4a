/*
 * Binds the rows of the root and world files to JSON and builds the shop's three id lookups for
 * the lasting manager bonuses. Reading fills only the arrays, as the lookups are not in ShopData's
 * binding list. Init therefore has to run after reading and before the first lookup by id; until
 * then Find returns null for any id.
 */
#include "framework/config/world_tables.h"

#include "framework/config/config_json_read.h"

// Safe to repeat, since each map is cleared before it is refilled. Repeat it after adding or
// removing rows, because a vector that grows may move its elements and leave the maps with
// dangling pointers. A copied ShopData also needs its own call, as its maps start empty.
void ShopData::Init() {
    offlineDirectorDic.clear();
    // The loop variable has to be a reference: the address of a by-value copy would dangle after
    // each pass. If two rows have id 3, with AddSecond 60 and then 90, the map ends up pointing at
    // the one with 90.
    for (OfflineDirectorDate& row : offlineDirectorDates) offlineDirectorDic[row.id] = &row;
    // Without the clear, an id that is no longer in the array would keep its old pointer.
    multipleDirectorDic.clear();
    for (MultipleDirectorDate& row : multipleDirectorDates) multipleDirectorDic[row.id] = &row;
    creatDiamondDirectorDic.clear();
    // Rows are keyed by their id, not by position, so ids may have gaps: with ids 5 and 9, Find(9)
    // gives the second row and Find(1) gives null.
    for (CreatDiamondDirectorDate& row : creatDiamondDirectorDates) creatDiamondDirectorDic[row.id] = &row;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(WorldConfig, id, icon, lockIcon, unlockStar, NameLanguageType, DescLanguageType)
ENG_JSON_DEFINE(OfflineConfig, getCheeseSec, OfflineMinSec)
ENG_JSON_DEFINE(AdsConfig, upgradeAdsDelay)
ENG_JSON_DEFINE(PropMsg, CheeseRenewTime, CheeseIntervalTime, CheeseMaxNumber, CheeseSratio,
                CheeseHumerousRatio)
ENG_JSON_DEFINE(DiamondsValue, coin, rareCard, epicCard)
ENG_JSON_DEFINE(ActivityTime, Open_PlaySec, Open_MissionId, day, time, runtime, AfterMissiontime, spacetime,
                UIShowTime)
ENG_JSON_DEFINE(LimetedTime, time)
ENG_JSON_DEFINE(UnlockBuidingCanvasConfig, originBuildingTime_Tasting, originBuildingTime_Workshop,
                originAdsSaveTime, extrangeRatio)
ENG_JSON_DEFINE(ProfitData, processIncomeRatios, adsMoneyRewardRatios)
ENG_JSON_DEFINE(ADSMessage, AdsID, AdsType, FirstResurrectionTime, ResurrectionTime, noAdsResurrectionTime,
                EffectiveTime, ReadingTime, ResurrectionTimeAdd, CollisionList, openAds)
ENG_JSON_DEFINE(Collectionmsg, Id, icon, model, Name, UnlockType, UnlockLevel, Param, Order, Explain)
ENG_JSON_DEFINE(CollectionRewards, RewardId, conditionValue, rewardTypeStr, rewardValue)
ENG_JSON_DEFINE(LARewardData, id, SumOfMoney, rewards)
ENG_JSON_DEFINE(LimitedActivityReward, LimitedActivityMapId, LimitedActivityTitle, LimitedWaitTalkList,
                LimitedRunningTalkList, LimitedRewardTalkList, lARewardDatas, directorCards)
ENG_JSON_DEFINE(ShopManagermsg, Id, title, content)
ENG_JSON_DEFINE(ShopManagerPanelmsg, Id, icon, title, content, talkContent, talkType, managerType, managerId,
                moneytext)
ENG_JSON_DEFINE(GameSceneStarData, StarLevel, NeedSumOfValue, rewards)
ENG_JSON_DEFINE(GameSceneOfflineData, Order_GetOneRewardSecond, Order_RewardFactor,
                AdMoney_RewardFactor_Airplane, AdMoney_RewardFactor_Bag, MaxSecond)
ENG_JSON_DEFINE(GameDailyReward, id, rewards)
ENG_JSON_DEFINE(GameSceneOriginData, Order_OneMinRewardMul, Cheese_OneMinRewardMul, Matter_OneMinRewardMul,
                Offline_OneMinRewardMul, gameSceneStarData, gameSceneOfflineData, gameDailyRewards)
ENG_JSON_DEFINE(SceneStartConfig, money, startMaxStorage, milkTruckMaxStorage, milkTruckLeaveStorage,
                dairyTankMaxStorage, firstDairyFarmMilk01, firstStorageMilk)
ENG_JSON_DEFINE(SceneVehicleConfig, feedMoveSpeed, feedRotateSpeed, MilkCarMoveSpeed, MilkCarRotateSpeed,
                forkTruckMoveSpeed, forkTruckRotateSpeed, dieForkTruckMoveSpeed, dieForkTruckRotateSpeed,
                autoForkliftMoveSpeed, autoForkliftRotateSpeed, truckWorkerMoveSpeed, truckWorkerRotateSpeed)
ENG_JSON_DEFINE(OfflineDirectorDate, id, AddSecond)
ENG_JSON_DEFINE(MultipleDirectorDate, id, AddMultiple)
ENG_JSON_DEFINE(CreatDiamondDirectorDate, id, GenerateEveryFewSeconds, CreateNumber)
ENG_JSON_DEFINE(ShopData, ChestTimeList, DiamondTimeList, DiamonaGetList, TicketGetList, CoinGetList,
                TimeGetList, ChestNeedList, DiamonaNeedList, TicketNeedList, CoinNeedList, TimeNeedList,
                offlineDirectorDates, multipleDirectorDates, creatDiamondDirectorDates)
