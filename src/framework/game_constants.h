#pragma once
// Names and values shared by several subsystems: stored keys, pool names, scene names, tags, layers and
// player-facing messages. Key and tag texts are stored data or scene set-up: keep them letter for letter,
// misspellings included.

#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "framework/composite_format.h"

namespace eng {
class Transform;
}

class G {
public:
    // ---- settings and start-up (preference store) ----
    static inline const std::string AUDIO = "Audio";
    static inline const std::string BGM = "Bgm";
    static inline const std::string HAPTICS = "Haptics";
    static inline const std::string FIRST_LOGIN_TIME = "first_login_time";
    static inline const std::string FIRST_LOGIN_PLAY_TIME = "first_login_play_time";
    static inline const std::string LOGIN_TIME = "login_time";
    static inline const std::string FIRST_LOGIN_TIME_NEW = "first_login_time_new";
    static inline const std::string DAILY_REWARD_DAY = "daily_reward_day";
    static inline const std::string DAILY_NEED_REWARD_DAY = "daily_need_reward_day";
    static inline const std::string OFFLINE_TIMESTAMP = "offline_timestamp";
    // + world id
    static inline const std::string OFFLINE_TIMESTAMP_NEW = "offline_timestamp_new";
    // + world id: the last moment the world was seen running, up to which time away has been reported.
    static inline const std::string ONLINE_TIMESTAMP_NEW = "online_timestamp_new";
    static inline const std::string OFFLINE = "Offline";

    // ---- economy, chests, managers and boosts ----
    // + world id (save store)
    static inline const std::string STAR_NUMBER = "Star_Number_";
    // + world id
    static inline const std::string SUM_OF_UPGRADE_VALUE = "SumOfUpgradeValue";
    static inline const std::string FIRST_CHEST_OPEN = "first_chest_open";
    static inline const std::string DIRECTORCREATEDIAMONDTIME = "DirectorCreateDiamondTime";
    // + world id
    static inline const std::string DOUBLETIME = "DoubleTime";
    // + world id
    static inline const std::string DOUBLEDIAMOND = "DoubleDiamondNumber";

    // ---- limited-time event ----
    static inline const std::string ACTIVITY_START_TIME = "activity_start_time";
    // Deliberately the same entry as ACTIVITY_START_TIME.
    static inline const std::string ACTIVITY_END_TIME = "activity_start_time";
    // + the event's start date-time text
    static inline const std::string ACTIVITY_REWARD_TIME = "ActivityRewardTime";
    static inline const std::string ACTIVITY_REWARD_STATUS = "ActivityRewardStatus";
    static inline const std::string ACTIVITY_SUM_OF_MONEY = "ActivitySumOfMoney";
    static inline const std::string ACTIVITY_GUIDE = "ActivityGuide";
    static inline const std::string ACTIVITY_ISOPEN = "ActivityIsOpen";
    static inline const std::string ACTIVITY_FRISTWAITTIME = "ActivityFristWaitTime";
    static inline const std::string ACTIVITY_FIRST = "ActivityFirst";
    static inline const std::string ACTIVITY_SECOND = "ActivitySecond";
    static inline const std::string ACTIVITY_CARD = "ActivityCard";
    // A collection under way: its grants in order and the next one to grant, so a kill grants none twice.
    static inline const std::string ACTIVITY_COLLECT_LIST = "ActivityCollectList";
    static inline const std::string ACTIVITY_COLLECT_NEXT = "ActivityCollectNext";
    static inline const std::string LA_TASK_NUMBER = "LATaskNumber";

    // ---- guides and missions ----
    static inline const std::string NOVICEGUIDE = "NoviceGuide";
    // An analytics event name, not a stored key.
    static inline const std::string NEWBIEGUIDE = "NewbieGuide";
    static inline const std::string CARLAZYFINISH = "CarLazyFinsh";
    static inline const std::string MilkCarGuide = "MilkCarGuide";
    // world id + this
    static inline const std::string MISSIONS_SAVE = "mission_save";
    static inline const std::string FIRST_MUNICIPAL_GET_REWARD = "first_municipal_get_reward";
    // Routine name used by the typewriter text.
    static inline const std::string PLAYER = "Player";

    // ---- handbook condition names (some double as building, event or counter names) ----
    static inline const std::string CUSTOMER = "Customer";
    static inline const std::string CHEESE = "Cheese";
    static inline const std::string CHEESEHUMOROUS = "CheeseHumorous";
    static inline const std::string STAR = "Star";
    static inline const std::string STAR_ACT = "Star_ACT";
    static inline const std::string DAIRYFARM = "DairyFarm";
    static inline const std::string DAIRYFARM_ACT = "DairyFarm_ACT";
    static inline const std::string PROCESSING = "Processing";
    static inline const std::string SOAKING = "Soaking";
    static inline const std::string RIPENING = "Ripening";
    static inline const std::string STORAGE = "Storage";
    static inline const std::string Packing = "Packing";
    static inline const std::string Parking = "Parking";
    static inline const std::string VAULT = "Vault";
    static inline const std::string TASTING = "Tasting";
    static inline const std::string TASTING_ACT = "Tasting_ACT";
    static inline const std::string GENERATORROOM = "GeneratorRoom";
    static inline const std::string WORKSHOP = "Workshop";
    static inline const std::string WORKSHOPACHIEVE = "WorkshopAchieve";
    static inline const std::string ORDERFINISH = "OrderFinish";
    static inline const std::string STAINCLEANING = "StainCleaning";
    static inline const std::string MONEY_GROUND = "Money_Ground";
    static inline const std::string DIAMOND_GROUND = "Diamond_Ground";

    // ---- Head Factory preference ints ----
    static inline const std::string xingxing = "xingxing";
    static inline const std::string xingxing2 = "xingxing2";
    // Milk in the factory storage tank.
    static inline const std::string storagenai = "storagenai";
    static inline const std::string tian = "tian";
    static inline const std::string tian2 = "tian2";
    static inline const std::string xiangzi = "xiangzi1";
    static inline const std::string xiangzia = "xiangzia1";
    static inline const std::string zuanshiguanggao = "zuanshiguanggao";
    static inline const std::string CHESET_AD_TIME = "ChesetAdTime";
    static inline const std::string DIAMOND_AD_TIME = "DiamondAdTime";
    // + brine tank index
    static inline const std::string SOAKINGSAVE = "soakingSave";
    static inline const std::string SOAKINGMOVE = "soakingMove";
    // + rack index
    static inline const std::string COMPLETECHEESE = "completeCheese";

    static constexpr float FLY_COINS_DURATION = 0.5f;
    static constexpr float MONEY_MULTIPLE = 0.3f;

    // ---- effect pool names (each equals its constant name) ----
    static inline const std::string Res_Fly_Money = "Res_Fly_Money";
    static inline const std::string Res_Fly_Money_Pink = "Res_Fly_Money_Pink";
    static inline const std::string Res_Fly_Coin = "Res_Fly_Coin";
    static inline const std::string Res_Fly_Diamond = "Res_Fly_Diamond";
    static inline const std::string Res_Fly_Ticket = "Res_Fly_Ticket";
    static inline const std::string Res_Fly_Electricity = "Res_Fly_Electricity";
    static inline const std::string Res_Fly_Star = "Res_Fly_Star";
    static inline const std::string Res_UperLeft_Money = "Res_UperLeft_Money";
    static inline const std::string Res_UI_Number = "Res_UI_Number";
    static inline const std::string Res_Fx_X2Ani = "Res_Fx_X2Ani";
    static inline const std::string Res_Scene_UI_Number = "Res_Scene_UI_Number";
    static inline const std::string Res_Scene_UI_MilkNumber = "Res_Scene_UI_MilkNumber";
    static inline const std::string Res_Fx_Money = "Res_Fx_Money";
    static inline const std::string Res_Fx_Box = "Res_Fx_Box";
    static inline const std::string Res_Fx_Smoke = "Res_Fx_Smoke";
    static inline const std::string Res_Fx_Milk = "Res_Fx_Milk";

    // "{0:D2}:{1:D2}" of whole minutes (not limited to 59) and the remaining seconds: 125 -> "02:05".
    static std::string FormatTime(int seconds);

    // True when a uniform draw in [0, 1] is above 1 - probability: 0 never, 1 for every draw above 0.
    static bool Guess(float probability);

    // Destroys every child object of the parent.
    static void CleanContentContainer(eng::Transform* parent);

    // One log line: "name: " (when the name is not empty), "[ ", each item's text and " ", then "]".
    template <typename Range>
    static void DebugArray(const Range& items, std::string_view name = {}) {
        std::string line;
        if (!name.empty()) {
            line += name;
            line += ": ";
        }
        line += "[ ";
        for (const auto& item : items) {
            line += FormatArg(item).ToString();
            line += ' ';
        }
        line += ']';
        eng::Log::Info(line);
    }
};

class Scenes {
public:
    static inline const std::string LOAD_SCENE = "LoadScene";
    static inline const std::string PLAY_SCENE_01 = "PlayScene01";
    static inline const std::string PLAY_SCENE_101 = "PlayScene101";
};

// Object tags compared by the tap dispatch and the rack workers.
class Tag {
public:
    static inline const std::string BUILIDNGAREA = "BuildingArea";
    static inline const std::string BUILIDNGUNLOCK = "BuildingUnlock";
    static inline const std::string VAULTTIP = "VaultTip";
    static inline const std::string DIRECTOR_COLLIDER = "DirectorCollider";
    static inline const std::string VIP_VEHICLE = "VipVehicle";
    static inline const std::string Trash = "wuzi1";
    static inline const std::string OfficeTrigger = "OfficeTrigger";
    static inline const std::string CAR_WAKE_UP = "CarWakeUp";
    static inline const std::string FOODWORKSHOP = "FoodWorkShop";
    static inline const std::string EmptyRack = "EmptyRack";
    // The same text as EmptyRack: racks carry one tag whether full or empty.
    static inline const std::string FullRack = "EmptyRack";
};

// Physics layers of the scenes. A tap first casts against EXHIBITION alone (mask 256).
class Layer {
public:
    static constexpr int EXHIBITION = 8;
    static constexpr int MOVE = 9;
    static constexpr int BUILD = 10;
    static constexpr int LURK = 11;
};

// Texts shown to the player.
class Messages {
public:
    static inline const std::string NO_DIAMOND = "Not enough diamond :(";
    static inline const std::string COMING_SOON = "Coming soon...";
};
