/*
 * Gathers the figure tables that the owners declare in their own headers into one constant array
 * and answers questions about it. One function hands out the array, one writes it as Markdown and
 * one searches it for a figure. All work on the same array, so a table added there reaches each of
 * them.
 */
#include "scenes/figure_tables.h"

#include "autoplay/auto_player_figures.h"
#include "economy/wallet_figures.h"
#include "head_factory/brine/brine_figures.h"
#include "head_factory/curd/curd_figures.h"
#include "head_factory/milk/milk_figures.h"
#include "head_factory/orders/orders_figures.h"
#include "head_factory/packing/packing_figures.h"
#include "head_factory/ripening/ripening_figures.h"
#include "meta_screens/event_figures.h"
#include "meta_screens/handbook_figures.h"
#include "meta_screens/leaderboard_figures.h"
#include "meta_screens/order_figures.h"
#include "meta_screens/workshop_figures.h"
#include "new_factory/curd/pressing_figures.h"
#include "new_factory/curd/processing_figures.h"
#include "new_factory/milk/storage_figures.h"
#include "new_factory/packing/packing_line_figures.h"
#include "new_factory/ripening/ripening_hall_figures.h"
#include "publisher/offers/offer_figures.h"

namespace scenes {

namespace {

// The order counts twice: the Markdown follows it, and a search returns the first match it meets.
constexpr FigureTable kTables[] = {
    run_figures::kTable,          wallet_figures::kTable,      milk_figures::kTable,
    curd_figures::kTable,         brine_figures::kTable,       ripening_figures::kTable,
    packing_figures::kTable,      orders_figures::kTable,      order_figures::kTable,
    handbook_figures::kTable,     workshop_figures::kTable,    event_figures::kTable,
    offer_figures::kTable,        auto_player_figures::kTable, storage_figures::kTable,
    processing_figures::kTable,   pressing_figures::kTable,    ripening_hall_figures::kTable,
    packing_line_figures::kTable, leaderboard_figures::kTable,
};

}  // namespace

// The span is a view of the static array, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const FigureTable> FigureTables() {
    return kTables;
}

std::string FigureTablesMarkdown() {
    std::string text;
    for (const FigureTable& table : kTables) {
        // This line break after the previous table's last row makes the blank line that ends that
        // table in Markdown. The text therefore also begins with an empty line.
        text += "\n";
        text += table.owner;
        text += ":\n\n| figure | counts | unit | how |\n|---|---|---|---|\n";
        for (const FigureEntry& entry : table.figures) {
            // The fields go in unescaped, so they must not contain a "|", which would start a new
            // cell.
            text += "| `";
            text += entry.name;
            text += "` | ";
            text += entry.counts;
            text += " | ";
            text += entry.unit;
            text += " | ";
            text += FigureCountName(entry.count);
            text += " |\n";
        }
    }
    return text;
}

// Walks the tables in order and leaves the comparison to the entry's own Matches. The result
// points to the table's entry, so the caller must not delete it and has to check for null.
const FigureEntry* FindFigureEntry(std::string_view figure) {
    for (const FigureTable& table : kTables)
        for (const FigureEntry& entry : table.figures)
            if (entry.Matches(figure)) return &entry;
    return nullptr;
}

}  // namespace scenes
