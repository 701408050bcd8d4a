#pragma once
// Every owner's table of figures, in the order the README lists them. A new owner's table goes here; the
// figure tests fail on a figure of a run that no table declares.

#include <span>
#include <string>

#include "framework/ledger/figure_table.h"

namespace scenes {

std::span<const FigureTable> FigureTables();

// The tables as the README's Markdown: one row per figure (name, what it counts, unit, how it counts).
std::string FigureTablesMarkdown();

// The table line that declares this figure; none when no table does.
const FigureEntry* FindFigureEntry(std::string_view figure);

}  // namespace scenes
