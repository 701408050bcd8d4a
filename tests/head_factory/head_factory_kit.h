#pragma once
// The simulation kit of both worlds for end-to-end tests: the real scene of the Head Factory ("PlayScene01")
// or the New Factory ("PlayScene101"), or the common parts with only some stations, on a fresh save store,
// simulated minutes at the fixed frame time from one seed, the ledger as `dairy --ledger` writes it, the
// goods counters, and a restart that keeps only what the store held.
//
//   HeadFactoryKit kit;                       // a returning player past the first tutorial, seed 0
//   kit.Build();                              // the whole "PlayScene01"
//   kit.RunMinutes(3);
//   EXPECT_GT(kit.Paid("packing", ResourcesType::Money), 0.0);
//   const Counters before = kit.Restart();    // saved now, killed, started again from the store
//   EXPECT_EQ(kit.Goods(), before);
//
//   HeadFactoryKit newFactory({.scene = "PlayScene101"});
//   newFactory.Build();                       // the whole "PlayScene101"
//
// Goods counters are the run's figures named "goods.<what>" (milk in every tank, lumps and racks, pieces,
// boxes); each station adds its own as it is placed. Payments are the figures "pay.<channel>.<currency>",
// which count the current ledger minute; Paid sums them over the ledger's lines and the minute not yet
// written.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/auto_player.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "framework/game_enums.h"
#include "framework/ledger/figure_board.h"
#include "framework/ledger/ledger_writer.h"
#include "scenes/head_factory_scene.h"
#include "scenes/new_factory_scene.h"

class MainMgr;
class shuju;

namespace hfkit {

using Counters = std::map<std::string, FigureValue>;

enum class SaveFirst { Yes, No };

struct KitOptions {
    // The world: "PlayScene01" or "PlayScene101".
    std::string scene = "PlayScene01";
    std::int32_t seed = 0;
    // A player who finished the first tutorial ("baocun" 1) and has been here before; otherwise every
    // start of the Head Factory restarts the tutorial's quantities. In the New Factory: a player who has
    // been there before (its start money already given).
    bool returningPlayer = true;
    // Such a player also finished the novice guide after the first tutorial ("NoviceGuide" 1) and, in the
    // New Factory, its guide.
    bool guideFinished = true;
    // The wallet of a returning player at the first start.
    float money = 5000.0f;
    // More ints of the world's save store at a returning player's first start (unit and building levels,
    // unlocks), by their save keys: built by SaveTags, as with BuildingLevelKey and its kin below.
    std::map<std::string, int> storeInts{};
    // The patient player (autoplay/auto_player.h) plays from every start.
    bool autoplay = false;
    // The fixed frame time; long runs may take coarser frames.
    double frameTime = eng::Engine::kHeadlessFrameTime;
};

// The save keys for KitOptions::storeInts, as the game builds them for a world (the Head Factory's 1 or the
// New Factory's 101).
std::string BuildingLevelKey(int areaId, int buildingId, int world = 1);
std::string UnitLevelKey(int unitId, int dataId, int world = 1);
std::string UnlockKey(BAreaType area, int buildId, int world = 1);

class HeadFactoryKit {
public:
    explicit HeadFactoryKit(KitOptions options = {});
    ~HeadFactoryKit();
    HeadFactoryKit(const HeadFactoryKit&) = delete;
    HeadFactoryKit& operator=(const HeadFactoryKit&) = delete;

    eng::testing::Harness& harness() { return *harness_; }
    MainMgr* main() const;
    shuju* hub() const;
    // The player of this start, when the options ask for one.
    AutoPlayer* player() const { return player_.get(); }

    // The whole scene of the options' world, or the common parts with only these stations (of the world
    // they belong to); steps until the scene controller runs and the stations have set themselves up (one
    // simulated second).
    void Build();
    void Build(std::vector<scenes::HeadFactoryStationBuilder> stations);
    void Build(std::vector<scenes::NewFactoryStationBuilder> stations);
    // 1 or 101, by the options' scene.
    int World() const;

    // Simulated time at the fixed frame time; the ledger gets a line at every whole minute.
    void RunSeconds(double seconds);
    void RunMinutes(double minutes) { RunSeconds(minutes * 60.0); }

    Counters Figures() const;
    // The figures named "goods.*".
    Counters Goods() const;
    // One goods counter as a number; nullopt when no station reports it.
    std::optional<double> Good(std::string_view name) const;
    // A figure of the board by its full name, as a number.
    std::optional<double> Number(std::string_view name) const;
    // The ledger's lines of this start of the game, as written.
    std::vector<nlohmann::json> LedgerLines() const;
    // Everything a channel gained (positive) or paid (negative) in a currency since this start.
    double Paid(std::string_view channel, ResourcesType type) const;

    // Saves the store as the game does (MainMgr::SaveNow; SaveFirst::No leaves only what has already reached
    // the file), reads the goods counters, then ends the game without any further save (a kill) and starts
    // it again from the store's file on the same clock: a new engine and the same stations. Returns the
    // counters read before the kill. With `awaySeconds` the new start comes that much later (an absence).
    Counters Restart(SaveFirst save = SaveFirst::Yes, double awaySeconds = 0.0);

private:
    void FirstStart();
    void Start();
    void Reset();

    KitOptions options_;
    std::vector<scenes::HeadFactoryStationBuilder> stations_;
    std::vector<scenes::NewFactoryStationBuilder> newStations_;
    bool wholeScene_ = true;
    std::optional<eng::testing::Harness> harness_;
    eng::Ref<AutoPlayer> player_;
    LedgerWriter ledger_;
    std::filesystem::path ledgerFile_;
    std::filesystem::path keep_;
    int starts_ = 0;
};

// A figure as a number (texts are nullopt).
std::optional<double> AsNumber(const FigureValue& value);

}  // namespace hfkit
