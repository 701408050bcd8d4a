#pragma once
// Every wallet change by source, for the headless ledger: gains and payments summed per channel (the caller's
// name for the change: a station, a reward, "upgrade") and currency until the lines are taken.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/game_enums.h"

class WalletLedger {
public:
    // A change without a channel is filed under this name.
    static inline const std::string kUnnamed = "unnamed";

    // Amounts that do not change the wallet (0) are not recorded.
    void Record(std::string_view channel, ResourcesType type, float amount) {
        if (amount == 0.0f) return;
        const std::string key = channel.empty() ? kUnnamed : std::string(channel);
        changes_[{key, type}] += static_cast<double>(amount);
    }

    // (channel, currency) to the summed change since the last Take; empties the record.
    std::map<std::pair<std::string, ResourcesType>, double> Take() { return std::exchange(changes_, {}); }
    const std::map<std::pair<std::string, ResourcesType>, double>& Pending() const { return changes_; }

private:
    std::map<std::pair<std::string, ResourcesType>, double> changes_;
};
