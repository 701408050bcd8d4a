#pragma once
// The economy's figures for the headless status line and the ledger: the wallet, the star and the income
// per minute of the scene's controller, and the wallet changes by source since they were last taken.

#include <string>
#include <vector>

struct EconomyFigure {
    // "money", "coins", "diamonds", "star", "income".
    std::string name;
    double value = 0.0;
};

struct EconomyChange {
    // The caller's name for the change: a station, a reward, "upgrade".
    std::string channel;
    // The currency's member name ("Money").
    std::string currency;
    double amount = 0.0;
};

// Empty when the scene has no controller.
std::vector<EconomyFigure> EconomyFigures();
// Every wallet change since the last call, summed by channel and currency; empties the record.
std::vector<EconomyChange> TakeEconomyChanges();
// A number as a plain decimal: no exponent, at most two decimals, no trailing zeros ("1250", "0.5", "-3").
std::string PlainDecimal(double value);
