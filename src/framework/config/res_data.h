#pragma once
// Reward and cost entries of the configuration tables, and the channel texts of wallet gains.

#include <string>
#include <vector>

#include "framework/config/config_json.h"

// A reward: `res` names the currency; `resType` is parsed from it after reading.
struct ResGetData {
    std::string res;
    ResourcesType resType = ResourcesType::None;
    int value = 0;
    // The manager whose card a card reward gives.
    int CardId = -1;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(ResGetData);

// A cost read from a table.
struct ResUseData {
    std::string res;
    ResourcesType resType = ResourcesType::None;
    int value = 0;

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(ResUseData);

// A cost built in code or read from a table.
struct ResourcesUsed {
    ResourcesType resourceType = ResourcesType::None;
    std::string resourceTypeStr;
    int useValue = 0;

    ResourcesUsed() = default;
    ResourcesUsed(ResourcesType type, int value);
    // Parses the member name; a text that names no member is logged and gives None.
    explicit ResourcesUsed(const std::string& type);

    void OnAfterDeserialize(eng::json_detail::ReadContext& context);
};
ENG_JSON_DECLARE(ResourcesUsed);

// Where a wallet or manager-card gain comes from.
class ResourcesChannel {
public:
    static inline const std::string MunicipalReward = "Municipal_Reward";
    static inline const std::string PanelExchange = "Panel_Exchange";
    static inline const std::string Chest = "Chest_Items";
    static inline const std::string Order = "Order_Reward";
};
