#pragma once
// The figures a run reports, by name. The headless status line and the ledger show the same list under the
// same names, so a figure added here appears in both without either being edited.
//
// The board starts with the run's own figures: "t" (simulated seconds), "clock" (the game's clock, ISO 8601
// local time), "scene", "frame" and "objects". Game code adds its own, each declared in its owner's table
// (figure_table.h) and bound to the object that owns it:
//
//   FigureBoard::Current().Add(wallet_figures::kMoney, this, [this] { return FigureValue(double{m_fMoney});
//   });
//
// A figure whose owner is gone is left out and forgotten; adding a name again replaces that figure in its
// place. One board per engine. Readers run only when figures are read (a status line, a ledger line).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ledger/figure_table.h"

using FigureValue = std::variant<std::int64_t, double, std::string>;

struct Figure {
    std::string name;
    FigureValue value;
};

class FigureBoard {
public:
    using Reader = std::function<FigureValue()>;

    // The current engine's board (made on first use); without an engine, one that only has the run's own
    // figures' defaults.
    static FigureBoard& Current();

    // A null owner counts as one already gone: nothing is added. The parts fill the entry's parts in angle
    // brackets; a name they do not complete is refused (logged).
    void Add(const FigureEntry& entry, const eng::Object* owner, Reader read);
    void Add(const FigureEntry& entry, std::initializer_list<std::string_view> parts,
             const eng::Object* owner, Reader read);
    void Remove(std::string_view name);

    // The run's own figures, then the added ones in the order they were first added.
    std::vector<Figure> Read();
    // Only these, in this order; a name the board does not have is left out.
    std::vector<Figure> Read(std::span<const std::string_view> names);

    // "t 60 | clock 2024-01-01T12:01:00 | scene PlayScene01 | ..."; numbers as plain decimals (no exponent,
    // at most three decimals).
    static std::string StatusLine(const std::vector<Figure>& figures);
    // The figures of the line a person reads, and the line itself: the wallet, the star, the income, the
    // boxes held and sold, and the patient player's last decision (unnamed, last, shortened so the line
    // stays under kShortLineLimit characters).
    static std::span<const std::string_view> ShortLineFigures();
    static constexpr std::size_t kShortLineLimit = 160;
    static std::string ShortStatusLine(const std::vector<Figure>& figures);
    // {"t":60,"clock":"2024-01-01T12:01:00","scene":"PlayScene01",...}; a number that is not finite is null.
    static std::string JsonLine(const std::vector<Figure>& figures);

private:
    struct Entry {
        std::string name;
        eng::Ref<const eng::Object> owner;
        Reader read;
    };
    void AddNamed(std::string name, const eng::Object* owner, Reader read);

    std::vector<Entry> entries_;
};
