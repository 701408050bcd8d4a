#pragma once
// "GameData/Language_Text": the keys (not the texts) of the common captions, reached as DataMgr::LT().

#include <string>

#include "engine/platform/json.h"

struct UIButtonData {
    std::string Button_Claim = "NULL";
    std::string Button_Double = "NULL";
    std::string Button_Unlock = "NULL";
    std::string Button_Video = "NULL";
    std::string Button_Triple = "NULL";
    std::string Button_NoThanks = "NULL";
    std::string Button_Max = "NULL";
    std::string Button_Upgrade = "NULL";
    std::string Button_GO = "NULL";
    std::string Button_NoYet = "NULL";
    std::string Button_Free = "NULL";
    std::string Button_Hire = "NULL";
    std::string Button_Later = "NULL";
    std::string Button_RENOVATE = "NULL";
    std::string Button_BUILD = "NULL";
    std::string Button_Finish = "NULL";
    std::string Button_NewCustomer = "NULL";
    std::string Button_NextTime = "NULL";
    std::string Button_SUBMIT = "NULL";
    std::string Button_Accept = "NULL";
    std::string Setting_OnText = "NULL";
    std::string Setting_OffText = "NULL";
    std::string Button_Refresh = "NULL";
    std::string Button_Close = "NULL";
    std::string Button_SPIN = "NULL";
    std::string Button_Cancel = "NULL";
    std::string Button_Manager = "NULL";
    std::string Button_NextLevelNeed = "NULL";
    std::string Button_GetIt = "NULL";
    std::string Button_Launch = "NULL";
};
ENG_JSON_RECORD(UIButtonData, Button_Claim, Button_Double, Button_Unlock, Button_Video, Button_Triple,
                Button_NoThanks, Button_Max, Button_Upgrade, Button_GO, Button_NoYet, Button_Free,
                Button_Hire, Button_Later, Button_RENOVATE, Button_BUILD, Button_Finish, Button_NewCustomer,
                Button_NextTime, Button_SUBMIT, Button_Accept, Setting_OnText, Setting_OffText,
                Button_Refresh, Button_Close, Button_SPIN, Button_Cancel, Button_Manager,
                Button_NextLevelNeed, Button_GetIt, Button_Launch)

struct UITextData {
    std::string Text_lv = "NULL";
    std::string Reward_Text = "NULL";
    std::string CheeseCoin = "NULL";
    std::string ShopCheeseCoin_Des = "NULL";
    std::string TimeMachine = "NULL";
    std::string ShopTimeMachine_Des = "NULL";
    std::string OfflineTime_Text = "NULL";
    std::string Manager_RareText = "NULL";
    std::string ResourceLackOfDiamond = "NULL";
    std::string ResourceLackOfMoney = "NULL";
    std::string ResourceLackOfElectricity = "NULL";
    std::string ResourceLackOfCoin = "NULL";
};
ENG_JSON_RECORD(UITextData, Text_lv, Reward_Text, CheeseCoin, ShopCheeseCoin_Des, TimeMachine,
                ShopTimeMachine_Des, OfflineTime_Text, Manager_RareText, ResourceLackOfDiamond,
                ResourceLackOfMoney, ResourceLackOfElectricity, ResourceLackOfCoin)

struct UIToastData {
    std::string Toast_NO_ADS;
    std::string Toast_NO_MONEY;
    std::string Toast_NO_DIAMOND;
    std::string Toast_NO_COIN;
    std::string Toast_NO_TICKE;
    std::string Toast_NO_RESOURCE;
    std::string Toast_ADS_REWARD_SUCCESSCE;
    std::string Toast_ADS_REWARD_FAIL;
    std::string Toast_NO_STAR;
    std::string Toast_Wait_Server;
};
ENG_JSON_RECORD(UIToastData, Toast_NO_ADS, Toast_NO_MONEY, Toast_NO_DIAMOND, Toast_NO_COIN, Toast_NO_TICKE,
                Toast_NO_RESOURCE, Toast_ADS_REWARD_SUCCESSCE, Toast_ADS_REWARD_FAIL, Toast_NO_STAR,
                Toast_Wait_Server)

struct NewFeedsData {
    std::string VIP_Customer;
    std::string Customer_Leave;
    std::string Unlock_NewCustomer;
    std::string Unlock_NewRelics;
    std::string Tip_Max;
    std::string Get_Tips;
};
ENG_JSON_RECORD(NewFeedsData, VIP_Customer, Customer_Leave, Unlock_NewCustomer, Unlock_NewRelics, Tip_Max,
                Get_Tips)

struct LanguageTextData {
    UIButtonData UIButtonTextData;
    UITextData uITextData;
    UIToastData uIToastData;
    NewFeedsData newFeedsData;
};
ENG_JSON_RECORD(LanguageTextData, UIButtonTextData, uITextData, uIToastData, newFeedsData)
