/*
 * Groups the language keys into four structs of strings, gathered in one root struct. There is no
 * logic here: the binding lists in the .cpp name the same members, so a member that is renamed or
 * removed here has to change there too, and a new one has to be added to its list. Button and text
 * keys start as the word NULL while toast and feed keys start empty, so a check for an unset key
 * differs between the groups.
 */
#pragma once
// "GameData/Language_Text": the keys (not the texts) of the common captions, reached as DataMgr::LT().

#include <string>

#include "engine/platform/json_binding.h"

// The default is the four-letter text NULL, not an empty string, so empty() is false even on a key
// that was never filled in.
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
ENG_JSON_DECLARE(UIButtonData);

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
ENG_JSON_DECLARE(UITextData);

// With no initialisers these start as empty strings, so here empty() does reveal a key that was
// not filled in.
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
ENG_JSON_DECLARE(UIToastData);

struct NewFeedsData {
    std::string VIP_Customer;
    std::string Customer_Leave;
    std::string Unlock_NewCustomer;
    std::string Unlock_NewRelics;
    std::string Tip_Max;
    std::string Get_Tips;
};
ENG_JSON_DECLARE(NewFeedsData);

// The groups are held by value: copying the root copies all their strings, so pass it by reference
// where it is only read.
struct LanguageTextData {
    UIButtonData UIButtonTextData;
    UITextData uITextData;
    UIToastData uIToastData;
    NewFeedsData newFeedsData;
};
ENG_JSON_DECLARE(LanguageTextData);
