#include "framework/ledger/figure_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/testing/harness.h"
#include "framework/ledger/ledger_writer.h"

namespace {

using eng::testing::Harness;

std::vector<std::string> Names(const std::vector<Figure>& figures) {
    std::vector<std::string> names;
    for (const Figure& f : figures) names.push_back(f.name);
    return names;
}

std::string LocalIso(eng::DateTime utc) {
    return utc.ToLocalTime().ToString("yyyy-MM-dd'T'HH:mm:ss");
}

class Wallet : public eng::Behaviour {
public:
    double money = 0.0;
};

TEST(FigureBoard, RunFiguresFirstThenTheGamesInTheOrderAddedWhileTheirOwnersLive) {
    Harness h;
    h.LoadScene("PlayScene01");
    Wallet* wallet = h.Add<Wallet>("wallet");
    Wallet* other = h.Add<Wallet>("other");
    FigureBoard& board = FigureBoard::Current();
    board.Add("money", wallet, [wallet] { return FigureValue(wallet->money); });
    board.Add("star", other, [] { return FigureValue(std::int64_t{3}); });
    board.Add("t", wallet, [] { return FigureValue(0.0); });  // one of the run's own: refused
    board.Add("ghost", nullptr, [] { return FigureValue(0.0); });
    wallet->money = 12.5;
    board.Add("money", wallet, [wallet] { return FigureValue(wallet->money * 2); });  // replaced in place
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

    eng::Destroy(wallet->gameObject());
    h.Step();
    EXPECT_EQ(Names(board.Read()).back(), "star") << "a gone owner's figure is left out";
}

TEST(FigureBoard, StatusLineAndJsonLineShowTheSameFigures) {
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

TEST(LedgerWriter, OneLinePerSimulatedMinute) {
    Harness h;
    const std::filesystem::path file = h.dataFolder() / "ledger.jsonl";
    LedgerWriter ledger;
    ASSERT_TRUE(ledger.Open(file));
    for (int i = 0; i < 130 * 60; ++i) {
        h.Step();
        ASSERT_TRUE(ledger.Tick());
    }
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
    EXPECT_FALSE(ledger.Open(h.dataFolder() / "missing" / "ledger.jsonl"));
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "ledger: cannot write"));
    EXPECT_FALSE(ledger.Write({}));
}

}  // namespace
