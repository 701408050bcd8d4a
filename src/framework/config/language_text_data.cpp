#include "framework/config/language_text_data.h"

#include "engine/platform/json.h"

// ---- JSON bindings ----

ENG_JSON_DEFINE(UIButtonData, Button_Claim, Button_Double, Button_Unlock, Button_Video, Button_Triple,
                Button_NoThanks, Button_Max, Button_Upgrade, Button_GO, Button_NoYet, Button_Free,
                Button_Hire, Button_Later, Button_RENOVATE, Button_BUILD, Button_Finish, Button_NewCustomer,
                Button_NextTime, Button_SUBMIT, Button_Accept, Setting_OnText, Setting_OffText,
                Button_Refresh, Button_Close, Button_SPIN, Button_Cancel, Button_Manager,
                Button_NextLevelNeed, Button_GetIt, Button_Launch)
ENG_JSON_DEFINE(UITextData, Text_lv, Reward_Text, CheeseCoin, ShopCheeseCoin_Des, TimeMachine,
                ShopTimeMachine_Des, OfflineTime_Text, Manager_RareText, ResourceLackOfDiamond,
                ResourceLackOfMoney, ResourceLackOfElectricity, ResourceLackOfCoin)
ENG_JSON_DEFINE(UIToastData, Toast_NO_ADS, Toast_NO_MONEY, Toast_NO_DIAMOND, Toast_NO_COIN, Toast_NO_TICKE,
                Toast_NO_RESOURCE, Toast_ADS_REWARD_SUCCESSCE, Toast_ADS_REWARD_FAIL, Toast_NO_STAR,
                Toast_Wait_Server)
ENG_JSON_DEFINE(NewFeedsData, VIP_Customer, Customer_Leave, Unlock_NewCustomer, Unlock_NewRelics, Tip_Max,
                Get_Tips)
ENG_JSON_DEFINE(LanguageTextData, UIButtonTextData, uITextData, uIToastData, newFeedsData)
