#pragma once
// The world file's star, reward, start and shop tables and the root file's single rows, offers, handbook and
// event rows.

#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/res_data.h"
#include "framework/config/row_index.h"

// ---- root file ----

struct WorldConfig {
    int id = 0;
    std::string icon;
    std::string lockIcon;
    // The star rating needed to open the world.
    int unlockStar = 0;
    std::string NameLanguageType;
    std::string DescLanguageType;
};
ENG_JSON_DECLARE(WorldConfig);

struct OfflineConfig {
    int getCheeseSec = 0;
    // The least absence, in seconds, that the offline pop-up reports.
    int OfflineMinSec = 0;
};
ENG_JSON_DECLARE(OfflineConfig);

struct AdsConfig {
    float upgradeAdsDelay = 30.0f;
};
ENG_JSON_DECLARE(AdsConfig);

// The collectible cheeses beside the buildings.
struct PropMsg {
    float CheeseRenewTime = 0.0f;
    float CheeseIntervalTime = 0.0f;
    int CheeseMaxNumber = 0;
    std::vector<float> CheeseSratio;
    std::vector<float> CheeseHumerousRatio;
};
ENG_JSON_DECLARE(PropMsg);

// Diamond prices of one missing coin, rare card or epic card.
struct DiamondsValue {
    int coin = 2;
    int rareCard = 15;
    int epicCard = 25;
};
ENG_JSON_DECLARE(DiamondsValue);

struct ActivityTime {
    int Open_PlaySec = 0;
    int Open_MissionId = 0;
    int day = 0;
    std::string time;
    int runtime = 0;
    int AfterMissiontime = 18;
    int spacetime = 0;
    int UIShowTime = 43200;
};
ENG_JSON_DECLARE(ActivityTime);

struct LimetedTime {
    int time = 0;
};
ENG_JSON_DECLARE(LimetedTime);

struct UnlockBuidingCanvasConfig {
    float originBuildingTime_Tasting = 0.0f;
    float originBuildingTime_Workshop = 0.0f;
    float originAdsSaveTime = 0.0f;
    int extrangeRatio = 0;
};
ENG_JSON_DECLARE(UnlockBuidingCanvasConfig);

// "GameData/profitData": the ratio lists the A/B switches pick from.
struct ProfitData {
    std::vector<float> processIncomeRatios;
    std::vector<float> adsMoneyRewardRatios;
};
ENG_JSON_DECLARE(ProfitData);

// Timings of a reward offer on the heads-up display.
struct ADSMessage {
    int AdsID = 0;
    std::string AdsType;
    int FirstResurrectionTime = 0;
    int ResurrectionTime = 0;
    int noAdsResurrectionTime = 0;
    int EffectiveTime = 0;
    float ReadingTime = 0.0f;
    float ResurrectionTimeAdd = 0.0f;
    std::vector<int> CollisionList;
    bool openAds = true;
};
ENG_JSON_DECLARE(ADSMessage);

// A handbook entry.
struct Collectionmsg {
    int Id = 0;
    std::string icon;
    std::string model;
    std::string Name;
    std::string UnlockType;
    int UnlockLevel = 0;
    int Param = 0;
    int Order = 0;
    std::string Explain;
};
ENG_JSON_DECLARE(Collectionmsg);

struct CollectionRewards {
    int RewardId = 0;
    int conditionValue = 0;
    std::string rewardTypeStr;
    int rewardValue = 0;
};
ENG_JSON_DECLARE(CollectionRewards);

// An event milestone.
struct LARewardData {
    int id = 0;
    // The event money needed for the reward.
    float SumOfMoney = 0.0f;
    ResGetData rewards;
};
ENG_JSON_DECLARE(LARewardData);

struct LimitedActivityReward {
    int LimitedActivityMapId = 0;
    std::string LimitedActivityTitle;
    std::vector<std::string> LimitedWaitTalkList = {"...", "...", "..."};
    std::vector<std::string> LimitedRunningTalkList;
    std::vector<std::string> LimitedRewardTalkList;
    std::vector<LARewardData> lARewardDatas;
    std::vector<int> directorCards;
};
ENG_JSON_DECLARE(LimitedActivityReward);

// Shop-manager rows, read by the shop screen.
struct ShopManagermsg {
    int Id = 0;
    std::string title;
    std::string content;
};
ENG_JSON_DECLARE(ShopManagermsg);

struct ShopManagerPanelmsg {
    int Id = 0;
    std::string icon;
    std::string title;
    std::string content;
    std::string talkContent;
    int talkType = 0;
    int managerType = 0;
    int managerId = 0;
    std::string moneytext;
};
ENG_JSON_DECLARE(ShopManagerPanelmsg);

// ---- world file ----

struct GameSceneStarData {
    int StarLevel = 0;
    // The summed upgrade value that reaches this star.
    float NeedSumOfValue = 0.0f;
    std::vector<ResGetData> rewards;
};
ENG_JSON_DECLARE(GameSceneStarData);

struct GameSceneOfflineData {
    int Order_GetOneRewardSecond = 0;
    float Order_RewardFactor = 0.0f;
    // Indexed by the star rating.
    std::vector<float> AdMoney_RewardFactor_Airplane;
    std::vector<float> AdMoney_RewardFactor_Bag;
    int MaxSecond = 0;
};
ENG_JSON_DECLARE(GameSceneOfflineData);

struct GameDailyReward {
    int id = 0;
    ResGetData rewards;
};
ENG_JSON_DECLARE(GameDailyReward);

struct GameSceneOriginData {
    // Minutes of the factory's income per minute that each is worth, indexed by the star rating.
    std::vector<float> Order_OneMinRewardMul = {1.0f};
    std::vector<float> Cheese_OneMinRewardMul = {1.0f};
    std::vector<float> Matter_OneMinRewardMul = {1.0f};
    std::vector<float> Offline_OneMinRewardMul = {1.0f};
    // One row per star rating.
    std::vector<GameSceneStarData> gameSceneStarData;
    GameSceneOfflineData gameSceneOfflineData;
    std::vector<GameDailyReward> gameDailyRewards;
};
ENG_JSON_DECLARE(GameSceneOriginData);

struct SceneStartConfig {
    // Start money of a world's first visit.
    float money = 0.0f;
    int startMaxStorage = 48;
    int milkTruckMaxStorage = 0;
    int milkTruckLeaveStorage = 0;
    int dairyTankMaxStorage = 0;
    int firstDairyFarmMilk01 = 0;
    int firstStorageMilk = 0;
};
ENG_JSON_DECLARE(SceneStartConfig);

// Move and rotation speeds of the moving units.
struct SceneVehicleConfig {
    float feedMoveSpeed = 0.0f;
    float feedRotateSpeed = 0.0f;
    float MilkCarMoveSpeed = 0.0f;
    float MilkCarRotateSpeed = 0.0f;
    float forkTruckMoveSpeed = 0.0f;
    float forkTruckRotateSpeed = 0.0f;
    float dieForkTruckMoveSpeed = 0.0f;
    float dieForkTruckRotateSpeed = 0.0f;
    float autoForkliftMoveSpeed = 0.0f;
    float autoForkliftRotateSpeed = 0.0f;
    float truckWorkerMoveSpeed = 0.0f;
    float truckWorkerRotateSpeed = 0.0f;
};
ENG_JSON_DECLARE(SceneVehicleConfig);

struct OfflineDirectorDate {
    int id = 0;
    float AddSecond = 0.0f;
};
ENG_JSON_DECLARE(OfflineDirectorDate);

struct MultipleDirectorDate {
    int id = 0;
    float AddMultiple = 0.0f;
};
ENG_JSON_DECLARE(MultipleDirectorDate);

struct CreatDiamondDirectorDate {
    int id = 0;
    float GenerateEveryFewSeconds = 0.0f;
    int CreateNumber = 0;
};
ENG_JSON_DECLARE(CreatDiamondDirectorDate);

// Timers, amounts and prices of the in-game shop, and the lasting manager bonuses.
struct ShopData {
    std::vector<int> ChestTimeList;
    std::vector<int> DiamondTimeList;
    std::vector<int> DiamonaGetList;
    std::vector<int> TicketGetList;
    std::vector<int> CoinGetList;
    std::vector<int> TimeGetList;
    std::vector<int> ChestNeedList;
    std::vector<float> DiamonaNeedList;
    std::vector<float> TicketNeedList;
    std::vector<int> CoinNeedList;
    std::vector<int> TimeNeedList;
    std::vector<OfflineDirectorDate> offlineDirectorDates;
    RowIndex<int, OfflineDirectorDate> offlineDirectorDic;
    std::vector<MultipleDirectorDate> multipleDirectorDates;
    RowIndex<int, MultipleDirectorDate> multipleDirectorDic;
    std::vector<CreatDiamondDirectorDate> creatDiamondDirectorDates;
    RowIndex<int, CreatDiamondDirectorDate> creatDiamondDirectorDic;

    void Init();
};
ENG_JSON_DECLARE(ShopData);
