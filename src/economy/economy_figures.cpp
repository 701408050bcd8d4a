/*
 * Snapshots the wallet for status output, drains the ledger into named changes and prints amounts
 * compactly.
 */
#include "economy/economy_figures.h"

#include <fmt/format.h>

#include <cmath>

#include "economy/main_mgr.h"

std::vector<EconomyFigure> EconomyFigures() {
    MainMgr* main = MainMgr::Instance();
    if (!main || !main->alive()) return {};
    return {
        {"money", main->Money()},
        {"coins", main->Coin()},
        {"diamonds", main->Diamond()},
        {"star", static_cast<double>(main->m_iStar)},
        {"income", main->GetIncomeForAllInOneMinute()},
    };
}

std::vector<EconomyChange> TakeEconomyChanges() {
    std::vector<EconomyChange> changes;
    MainMgr* main = MainMgr::Instance();
    if (!main) return changes;
    for (const auto& [key, amount] : main->ledger.Take())
        changes.push_back({key.first, eng::EnumName(key.second), amount});
    return changes;
}

std::string PlainDecimal(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    // Two fixed decimals guarantee a point, which stops the zero stripping: 1250 becomes
    // "1250.00", then "1250.", then "1250", with its own zero kept.
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and strips to "-0"; the sign is dropped
    // here.
    if (text == "-0") text = "0";
    return text;
}
