#pragma once
// The figures a run reports, by name. The headless status line and the ledger show the same list under the
// same names, so a figure added here appears in both without either being edited.
//
// The board starts with the run's own figures: "t" (simulated seconds), "clock" (the game's clock, ISO 8601
// local time), "scene", "frame" and "objects". Game code adds its own (the wallet, the star, goods counters,
// payments by station and channel as "pay.<station>.<channel>"), each bound to the object that owns it:
//
//   FigureBoard::Current().Add("money", this, [this] { return FigureValue(double{m_fMoney}); });
//
// A figure whose owner is gone is left out and forgotten; adding a name again replaces that figure in its
// place. One board per engine.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ref.h"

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

    // A null owner counts as one already gone: nothing is added.
    void Add(std::string name, const eng::Object* owner, Reader read);
    void Remove(std::string_view name);

    // The run's own figures, then the added ones in the order they were first added.
    std::vector<Figure> Read();

    // Ledger lines written with this board's figures so far; a figure that reports a change "since the last
    // line" starts counting again when it changes.
    std::int64_t LinesWritten() const { return linesWritten_; }
    void NoteLineWritten() { ++linesWritten_; }

    // "t 60 | clock 2024-01-01T12:01:00 | scene PlayScene01 | ..."; numbers as plain decimals (no exponent,
    // at most three decimals).
    static std::string StatusLine(const std::vector<Figure>& figures);
    // {"t":60,"clock":"2024-01-01T12:01:00","scene":"PlayScene01",...}; a number that is not finite is null.
    static std::string JsonLine(const std::vector<Figure>& figures);

private:
    struct Entry {
        std::string name;
        eng::Ref<const eng::Object> owner;
        Reader read;
    };
    std::vector<Entry> entries_;
    std::int64_t linesWritten_ = 0;
};
