#pragma once
// Every wallet change of the scene by source: gains and payments summed per channel (the caller's name for
// the change: a station, a reward, "upgrade") and currency. The scene controller shows each sum as a figure
// of the run ("pay.<channel>.<currency>"), counted per ledger line (LedgerWriter::LineOf).

#include <cstdint>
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

    // True when the channel had no change of that currency before. An amount of 0 is not recorded. The
    // line is the ledger line the change falls in.
    bool Record(std::string_view channel, ResourcesType type, float amount, std::int64_t line) {
        if (amount == 0.0f) return false;
        const Key key = KeyOf(channel, type);
        auto [it, added] = totals_.try_emplace(key, 0.0);
        LineStart& start = lines_[key];
        if (start.line != line) start = {line, it->second};
        it->second += static_cast<double>(amount);
        return added;
    }

    // The summed change during that ledger line; 0 when the channel had none then. Only the latest line a
    // change fell in is known.
    double InLine(const Key& key, std::int64_t line) const {
        auto it = lines_.find(key);
        return it == lines_.end() || it->second.line != line ? 0.0 : Total(key) - it->second.total;
    }

    // The summed change since the scene began; 0 for a channel without changes.
    double Total(const Key& key) const {
        auto it = totals_.find(key);
        return it == totals_.end() ? 0.0 : it->second;
    }
    const std::map<Key, double>& Totals() const { return totals_; }

private:
    // The total before the first change of the latest line with changes.
    struct LineStart {
        std::int64_t line = 0;
        double total = 0.0;
    };
    std::map<Key, double> totals_;
    std::map<Key, LineStart> lines_;
};
