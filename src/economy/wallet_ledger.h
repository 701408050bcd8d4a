#pragma once
// Every wallet change of the scene by source: gains and payments summed per channel (the caller's name for
// the change: a station, a reward, "upgrade") and currency. The scene controller shows each sum as a figure
// of the run ("pay.<channel>.<currency>"), counted since the last ledger line.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/game_enums.h"

class WalletLedger {
public:
    using Key = std::pair<std::string, ResourcesType>;

    // A change without a channel is filed under this name.
    static inline const std::string kUnnamed = "unnamed";

    static Key KeyOf(std::string_view channel, ResourcesType type) {
        return {channel.empty() ? kUnnamed : std::string(channel), type};
    }

    // True when the channel had no change of that currency before. An amount of 0 is not recorded.
    bool Record(std::string_view channel, ResourcesType type, float amount) {
        if (amount == 0.0f) return false;
        auto [it, added] = totals_.try_emplace(KeyOf(channel, type), 0.0);
        it->second += static_cast<double>(amount);
        return added;
    }

    // The summed change since the scene began; 0 for a channel without changes.
    double Total(const Key& key) const {
        auto it = totals_.find(key);
        return it == totals_.end() ? 0.0 : it->second;
    }
    const std::map<Key, double>& Totals() const { return totals_; }

private:
    std::map<Key, double> totals_;
};
