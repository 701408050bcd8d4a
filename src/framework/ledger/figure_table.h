#pragma once
// Every figure of the run is declared once, in its owner's table: its name, what it counts, its unit and
// how it counts. The README lists the tables; a test keeps the two in step and checks that every figure of
// a whole run has its line in a table.
//
// Station figures are named by one scheme:
//   goods.<what>.<where>       held now ("goods.milk.tank")
//   flow.<what>.<how>          counted since the scene started ("flow.milk.poured"), optionally .<where>
//   pay.<channel>.<currency>   earned (+) and paid (-) during the current ledger minute
// A part in angle brackets is filled in when the figure is added: "goods.lumps.<racks>" becomes
// "goods.lumps.210401__lump_Racks".
//
//   inline constexpr FigureEntry kTank{"goods.milk.tank", "milk in the factory's tank", "milk",
//   FigureCount::Now}; FigureBoard::Current().Add(kTank, hub, [ref] { return
//   FigureValue(std::int64_t{ref->GCtong1}); });

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class FigureCount {
    // The amount or state right now.
    Now,
    // Counted up since the scene started.
    SinceStart,
    // During the current ledger minute (from just after one whole simulated minute to the next), or a rate
    // per minute; a ledger line shows the whole minute it closes.
    PerMinute,
};

// "now", "since start", "per minute".
std::string_view FigureCountName(FigureCount count);

struct FigureEntry {
    std::string_view name;
    std::string_view counts;
    std::string_view unit;
    FigureCount count = FigureCount::Now;

    // The name with its parts in angle brackets replaced in order; none when the number of parts differs
    // or a part is empty.
    std::optional<std::string> Named(std::initializer_list<std::string_view> parts = {}) const;
    // True when Named could have made this name.
    bool Matches(std::string_view figure) const;
};

struct FigureTable {
    // Who adds these figures ("the wallet", "the milk stations").
    std::string_view owner;
    std::span<const FigureEntry> figures;
};

// The run's own figures, which every board has.
namespace run_figures {
inline constexpr FigureEntry kTime{"t", "simulated seconds since the start", "s", FigureCount::SinceStart};
inline constexpr FigureEntry kClock{"clock", "the game's clock, local time", "ISO 8601", FigureCount::Now};
inline constexpr FigureEntry kScene{"scene", "the active scene", "name", FigureCount::Now};
inline constexpr FigureEntry kFrame{"frame", "frames since the start", "frames", FigureCount::SinceStart};
inline constexpr FigureEntry kObjects{"objects", "objects in every loaded scene", "objects",
                                      FigureCount::Now};
inline constexpr FigureEntry kAll[] = {kTime, kClock, kScene, kFrame, kObjects};
inline constexpr FigureTable kTable{"the run", kAll};
}  // namespace run_figures
