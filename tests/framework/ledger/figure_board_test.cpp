/*
 * Tests the path from live game values to written lines. Owners add named readers to the current
 * FigureBoard; a read runs them and returns figures in order, which are then formatted as a status
 * line, a JSON line or a short line held under a size limit. LedgerWriter turns the run's figures
 * into one JSON line per simulated minute and has to be opened before it is ticked once per frame.
 * Most board and ledger tests run inside a Harness, which supplies the scene, the clock, the log
 * and a data folder.
 */
#include "framework/ledger/figure_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/testing/harness.h"
#include "framework/ledger/ledger_writer.h"

namespace {

using eng::testing::Harness;

// Reduces figures to their names, so one comparison checks presence, absence and order together.
std::vector<std::string> Names(const std::vector<Figure>& figures) {
    std::vector<std::string> names;
    for (const Figure& f : figures) names.push_back(f.name);
    return names;
}

// The clock figure is local time without an offset. Expected values go through the same
// conversion, so the tests hold in whatever time zone the machine uses.
std::string LocalIso(eng::DateTime utc) {
    return utc.ToLocalTime().ToString("yyyy-MM-dd'T'HH:mm:ss");
}

class Wallet : public eng::Behaviour {
public:
    double money = 0.0;
};

constexpr FigureEntry kMoney{"money", "money", "money", FigureCount::Now};
constexpr FigureEntry kStar{"star", "star", "level", FigureCount::Now};
constexpr FigureEntry kOwnTime{"t", "a game figure under a run figure's name", "s", FigureCount::Now};
constexpr FigureEntry kGhost{"ghost", "a figure without an owner", "-", FigureCount::Now};
constexpr FigureEntry kLumps{"goods.lumps.<racks>", "lumps by store", "lumps", FigureCount::Now};

TEST(FigureBoard, RunFiguresFirstThenTheGamesInTheOrderAddedWhileTheirOwnersLive) {
    Harness h;
    h.LoadScene("PlayScene01");
    Wallet* wallet = h.Add<Wallet>("wallet");
    Wallet* other = h.Add<Wallet>("other");
    FigureBoard& board = FigureBoard::Current();
    // The reader is a function called at read time, not a value taken now, so money set after this
    // call still shows.
    board.Add(kMoney, wallet, [wallet] { return FigureValue(wallet->money); });
    board.Add(kStar, other, [] { return FigureValue(std::int64_t{3}); });
    board.Add(kOwnTime, wallet, [] { return FigureValue(0.0); });  // one of the run's own: refused
    board.Add(kGhost, nullptr, [] { return FigureValue(0.0); });
    wallet->money = 12.5;
    board.Add(kMoney, wallet, [wallet] { return FigureValue(wallet->money * 2); });  // replaced in place
    // One second is 60 frames, which gives t 1.0 and frame 60 below. Money reads 25 because the
    // replacing reader doubles 12.5, and it keeps its place ahead of star.
    h.StepSeconds(1.0);

    std::vector<Figure> figures = board.Read();
    EXPECT_EQ(Names(figures),
              (std::vector<std::string>{"t", "clock", "scene", "frame", "objects", "money", "star"}));
    EXPECT_EQ(std::get<double>(figures[0].value), 1.0);
    EXPECT_EQ(std::get<std::string>(figures[1].value), LocalIso(eng::Clock::NowUtc()));
    EXPECT_EQ(std::get<std::string>(figures[2].value), "PlayScene01");
    EXPECT_EQ(std::get<std::int64_t>(figures[3].value), 60);
    EXPECT_EQ(std::get<double>(figures[5].value), 25.0);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "\"t\" is one of the run's own figures"));

    // The money reader holds a plain pointer to the wallet. Naming the wallet as owner is what
    // lets the board stop using the reader once the wallet is gone.
    eng::Destroy(wallet->gameObject());
    h.Step();
    EXPECT_EQ(Names(board.Read()).back(), "star") << "a gone owner's figure is left out";
}

TEST(FigureBoard, ANamedReadRunsOnlyTheReadersAskedFor) {
    Harness h;
    h.LoadScene("PlayScene01");
    Wallet* wallet = h.Add<Wallet>("wallet");
    FigureBoard& board = FigureBoard::Current();
    int lumpReads = 0;
    // The list fills the bracketed part of the entry's name, so one entry can serve many stores.
    // The counter shows when the reader really runs.
    board.Add(kLumps, {"210401__lump_Racks"}, wallet, [&lumpReads] {
        ++lumpReads;
        return FigureValue(std::int64_t{4});
    });
    board.Add(kMoney, wallet, [wallet] { return FigureValue(wallet->money); });
    board.Add(kLumps, {}, wallet, [] { return FigureValue(std::int64_t{0}); });  // a part missing: refused
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "do not complete \"goods.lumps.<racks>\""));

    // A named read answers in the order asked, money before scene although the full read has scene
    // first, and leaves out names it doesn't know.
    constexpr std::string_view kAsked[] = {"money", "scene", "missing"};
    const std::vector<Figure> figures = board.Read(kAsked);
    EXPECT_EQ(Names(figures), (std::vector<std::string>{"money", "scene"}));
    EXPECT_EQ(lumpReads, 0);
    EXPECT_EQ(Names(board.Read()).back(), "money");
    EXPECT_EQ(lumpReads, 1);
    // Index 5 is the first place after the run's own five figures.
    EXPECT_EQ(Names(board.Read())[5], "goods.lumps.210401__lump_Racks");
}

TEST(FigureEntry, PartsInAngleBracketsAreFilledInAndMatched) {
    const FigureEntry pay{"pay.<channel>.<currency>", "", "", FigureCount::PerMinute};
    const FigureEntry vat{"goods.milk.vat<line>", "", "", FigureCount::Now};
    EXPECT_EQ(pay.Named({"farm1", "money"}), "pay.farm1.money");
    EXPECT_EQ(vat.Named({"2"}), "goods.milk.vat2");
    EXPECT_EQ(kMoney.Named(), "money");
    // Too few parts, an empty part and too many parts all give no name, so a half-filled name
    // never reaches the board.
    EXPECT_EQ(pay.Named({"farm1"}), std::nullopt);
    EXPECT_EQ(pay.Named({"", "money"}), std::nullopt);
    EXPECT_EQ(kMoney.Named({"x"}), std::nullopt);

    // Matching is the reverse of filling in: the fixed text has to agree and each bracket needs at
    // least one character, so vat1 fits but vat alone does not.
    const struct {
        const FigureEntry& entry;
        std::string_view name;
        bool matches;
    } cases[] = {
        {pay, "pay.farm1.money", true},
        {pay, "pay.unit_upgrade.electricity", true},
        {pay, "pay..money", false},
        {pay, "pay.farm1.", false},
        {pay, "pay.farm1", false},
        {vat, "goods.milk.vat1", true},
        {vat, "goods.milk.vat", false},
        {kMoney, "money", true},
        {kMoney, "money2", false},
        {kLumps, "goods.lumps.press1", true},
        {kLumps, "goods.racks.press1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.entry.Matches(c.name), c.matches) << c.entry.name << " / " << c.name;
}

TEST(FigureBoard, StatusLineAndJsonLineShowTheSameFigures) {
    // The last value is not a number, which JSON can't express: it becomes null there and a dash
    // in the status line. Whole doubles keep their .0 in JSON, which tells them from integers, and
    // large ones are written without an exponent.
    const std::vector<Figure> figures{{"t", 60.0},
                                      {"scene", std::string("Play \"01\"")},
                                      {"frame", std::int64_t{3600}},
                                      {"money", 0.1},
                                      {"coins", 12500000.0},
                                      {"income", std::nan("")}};
    EXPECT_EQ(FigureBoard::StatusLine(figures),
              "t 60 | scene Play \"01\" | frame 3600 | money 0.1 | coins 12500000 | income -");
    EXPECT_EQ(
        FigureBoard::JsonLine(figures),
        R"({"t":60.0,"scene":"Play \"01\"","frame":3600,"money":0.1,"coins":12500000.0,"income":null})");
}

TEST(FigureBoard, TheShortLineKeepsItsFiguresAndShortensTheDecisionToStayUnderTheLimit) {
    // The short line renames some figures (goods.boxes.store to boxes), shortens amounts (12500 to
    // 12.5K), rounds the income and leaves out an event of 0. The order here matters, as the last
    // check compares it with the list the line asks for.
    std::vector<Figure> figures{{"t", 60.0},
                                {"clock", std::string("2026-01-05T09:01:00")},
                                {"scene", std::string("PlayScene01")},
                                {"money", 12500.0},
                                {"coins", 6.0},
                                {"diamonds", 10.0},
                                {"star", std::int64_t{2}},
                                {"income", 126.16},
                                {"goods.boxes.store", std::int64_t{4}},
                                {"flow.boxes.sold", std::int64_t{17}},
                                {"orders", std::int64_t{3}},
                                {"event", 0.0},
                                {"autoplay.last", std::string("lv 110401")}};
    EXPECT_EQ(FigureBoard::ShortStatusLine(figures),
              "t 60 | clock 2026-01-05T09:01:00 | scene PlayScene01 | money 12.5K | coins 6 | diamonds 10 | "
              "star 2 | income/min 126 | boxes 4 | sold 17 | orders 3 | lv 110401");
    // The event's money shows once there is some, and the decision makes room for it.
    figures[figures.size() - 2].value = 1500.0;
    EXPECT_TRUE(FigureBoard::ShortStatusLine(figures).ends_with("| orders 3 | event 1.5K"));
    // Back to 0, so that the event takes no room from the long decisions tried next.
    figures[figures.size() - 2].value = 0.0;

    figures.back().value = std::string(200, 'x');
    std::string line = FigureBoard::ShortStatusLine(figures);
    EXPECT_LT(line.size(), FigureBoard::kShortLineLimit);
    EXPECT_TRUE(line.ends_with("xx...")) << line;
    // A cut never splits a character of a Chinese text.
    std::string chinese = "refused " + std::string(60, 'y');
    // Each of these characters takes three bytes in UTF-8, so a cut by bytes alone could land
    // inside one.
    for (int i = 0; i < 40; ++i) chinese += "\xE5\x8A\xA0";
    figures.back().value = chinese;
    line = FigureBoard::ShortStatusLine(figures);
    EXPECT_LT(line.size(), FigureBoard::kShortLineLimit);
    ASSERT_TRUE(line.ends_with("...")) << line;
    const std::string kept = line.substr(0, line.size() - 3);
    // Counts the bytes kept after the last y. Six would be two whole characters; seven would mean
    // a third one was split.
    const std::size_t tail = kept.size() - kept.rfind('y') - 1;
    EXPECT_EQ(tail % 3, 0u) << "whole characters only: " << line;

    // The short line's own figures are the ones it asks the board for.
    std::vector<std::string> asked;
    for (std::string_view name : FigureBoard::ShortLineFigures()) asked.emplace_back(name);
    EXPECT_EQ(asked, Names(figures));
}

TEST(LedgerWriter, AFramesChangesFallInTheLineItsFrameCloses) {
    constexpr double kFrame = 1.0 / 60.0;
    const struct {
        double frameEnd;
        double frameTime;
        std::int64_t line;
    } cases[] = {
        {0.0, 0.0, 1},  // before the first frame
        {kFrame, kFrame, 1},
        {60.0, kFrame, 1},         // reaches the minute: its line is written after it
        {60.0 - 1e-9, kFrame, 1},  // a sum of frame times a hair short
        {60.0 + 1e-9, kFrame, 1},  // or a hair over
        {60.0 + kFrame, kFrame, 2},
        {60.2, 0.5, 1},  // a long frame that crosses the minute still closes it
        {180.0, kFrame, 3},
        {1e300, kFrame, 1'000'000'000'000'001},  // held, not wrapped
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedgerWriter::LineOf(c.frameEnd, c.frameTime), c.line) << c.frameEnd;
}

TEST(LedgerWriter, OneLinePerSimulatedMinute) {
    Harness h;
    const std::filesystem::path file = h.dataFolder() / "ledger.jsonl";
    LedgerWriter ledger;
    ASSERT_TRUE(ledger.Open(file));
    // 130 seconds at 60 frames each complete two minutes; the last ten seconds write nothing. Tick
    // follows each Step so that it sees the finished frame.
    for (int i = 0; i < 130 * 60; ++i) {
        h.Step();
        ASSERT_TRUE(ledger.Tick());
    }
    // The ledger is still open here, so both lines must already have reached the file.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["t"], 60.0);
    EXPECT_EQ(lines[1]["t"], 120.0);
    EXPECT_EQ(lines[1]["frame"], 7200);
    const eng::DateTime start(2024, 1, 1, 12, 0, 0, eng::DateTimeKind::Utc);
    EXPECT_EQ(lines[0]["clock"], LocalIso(start.AddSeconds(60))) << "the harness clock moves with the frames";
}

TEST(LedgerWriter, AFileThatCannotBeWrittenIsReported) {
    Harness h;
    LedgerWriter ledger;
    // Open does not create the absent folder; it returns false and logs. A later Write returns
    // false too, so the caller can tell that nothing was saved.
    EXPECT_FALSE(ledger.Open(h.dataFolder() / "missing" / "ledger.jsonl"));
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "ledger: cannot write"));
    EXPECT_FALSE(ledger.Write({}));
}

}  // namespace
