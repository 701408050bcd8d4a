// Every figure of a run is declared once in its owner's table, and the README lists the tables as they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/ledger/figure_board.h"
#include "head_factory/head_factory_kit.h"
#include "scenes/figure_tables.h"

namespace {

// Holds the figure tables against the README's generated list, against their own naming rules and
// against the figures that simulated runs produce. The comparison with runs goes both ways: a
// figure from a run needs a table entry, and an entry with a fixed name has to turn up in at least
// one run. These two markers delimit the README part that is compared.
constexpr std::string_view kBegin = "<!-- figures: generated from the figure tables -->";
constexpr std::string_view kEnd = "<!-- /figures -->";

TEST(FigureTables, TheReadmeListsEveryTableAsItIs) {
    std::ifstream file(std::filesystem::path(DAIRY_SOURCE_RESOURCES).parent_path() / "README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::size_t begin = readme.find(kBegin);
    const std::size_t end = readme.find(kEnd);
    // Both markers must be found before the slice below, whose offsets would be meaningless with
    // npos.
    ASSERT_NE(begin, std::string::npos) << "README.md has no list of figures";
    ASSERT_NE(end, std::string::npos);
    // Starts directly after the first marker and ends directly before the second, so line breaks
    // next to the markers count in the comparison too.
    const std::string listed = readme.substr(begin + kBegin.size(), end - begin - kBegin.size());
    EXPECT_EQ(listed, scenes::FigureTablesMarkdown() + "\n")
        << "write the figures' list of README.md anew, between the two markers, as:\n"
        << scenes::FigureTablesMarkdown();
}

TEST(FigureTables, EachFigureIsDeclaredOnceAndTheShortLineReadsDeclaredOnes) {
    std::set<std::string_view> names;
    for (const FigureTable& table : scenes::FigureTables())
        for (const FigureEntry& entry : table.figures) {
            // The set spans all tables, so insert also reports a name that two different owners
            // declare.
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is declared twice";
            EXPECT_FALSE(entry.counts.empty()) << entry.name;
            EXPECT_FALSE(entry.unit.empty()) << entry.name;
            // A goods. or pay. name passes in any table, and so does a name without a dot. Another
            // dotted prefix passes only in the run's own table or as autoplay.
            const bool scheme = entry.name.starts_with("goods.") || entry.name.starts_with("flow.") ||
                                entry.name.starts_with("pay.") || entry.name.starts_with("check.");
            // The run, the wallet and the patient player keep their own short names.
            const bool own = table.owner == run_figures::kTable.owner ||
                             entry.name.find('.') == std::string::npos || entry.name.starts_with("autoplay.");
            EXPECT_TRUE(scheme || own) << entry.name << " follows none of the naming schemes";
        }
    for (std::string_view name : FigureBoard::ShortLineFigures())
        EXPECT_NE(scenes::FindFigureEntry(name), nullptr) << name;
}

TEST(FigureTables, EveryFigureOfAWholeRunIsInATable) {
    std::set<std::string> used;
    int pay = 0;
    // Each world's stations add their own figures.
    for (const char* scene : {"PlayScene01", "PlayScene101"}) {
        SCOPED_TRACE(scene);
        hfkit::KitOptions options;
        options.scene = scene;
        options.autoplay = true;
        options.money = 1e6f;
        hfkit::HeadFactoryKit kit(options);
        kit.Build();
        kit.RunMinutes(2.0);
        for (const auto& [name, value] : kit.Figures()) {
            const FigureEntry* entry = scenes::FindFigureEntry(name);
            EXPECT_NE(entry, nullptr) << name << " is in no owner's table";
            // Collects the declared name, which can differ from the run's name when the entry
            // holds a placeholder.
            if (entry) used.emplace(entry->name);
            if (name.starts_with("pay.")) ++pay;
        }
    }
    // Counted over both scenes, so at least three payment figures must appear; otherwise the runs
    // would say little about pay. names.
    EXPECT_GT(pay, 2);
    // The stations' fixed names are all there from the start.
    for (const FigureTable& table : scenes::FigureTables()) {
        for (const FigureEntry& entry : table.figures) {
            // A name containing < is a pattern for many figures and is skipped. Fixed names need
            // to appear in only one of the two worlds.
            if (entry.name.find('<') == std::string_view::npos) {
                EXPECT_TRUE(used.contains(std::string(entry.name)))
                    << entry.name << " is declared but no run has it";
            }
        }
    }
}

}  // namespace
