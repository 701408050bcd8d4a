/*
 * Runs the real game inside a test harness so that end-to-end tests can play it, measure it and
 * restart it. A Build overload picks the scene, FirstStart seeds the save store, and Start loads
 * the scene, opens a new ledger and lets the game settle. Tests then advance time with RunSeconds
 * and read figures from the live board or from the ledger's file. Restart carries the store's
 * files across a teardown and goes back through Start, not FirstStart, so the saved progress is
 * not seeded over. The game keeps its state in process-wide singletons, which is why Reset runs
 * around each harness's life.
 */
#include "head_factory/head_factory_kit.h"

#include "../screens/event_fixture.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "autoplay/auto_player.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "scenes/scenes.h"

namespace hfkit {

namespace {

constexpr int kNewFactoryWorld = 101;

// The store's file and its write-ahead log: together they hold every committed save.
std::vector<std::string> StoreFiles() {
    const std::string file(eng::PlayerPrefs::kFileName);
    return {file, file + "-wal"};
}

// The target is removed even when the source has no such file. A log left over from an earlier
// copy would otherwise sit beside a store it does not belong to.
void CopyStore(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const std::string& name : StoreFiles()) {
        std::error_code error;
        std::filesystem::remove(to / name, error);
        if (std::filesystem::exists(from / name))
            std::filesystem::copy_file(from / name, to / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace

// Whole numbers are tried first and widened to double, which is exact up to 2^53.
std::optional<double> AsNumber(const FigureValue& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    return std::nullopt;
}

HeadFactoryKit::HeadFactoryKit(KitOptions options) : options_(options) {
    Reset();
    harness_.emplace(options_.frameTime);
    // The kept copy lies beside the data folder, not inside it, so it does not share the fate of
    // the harness's own folder during Restart.
    keep_ = harness_->dataFolder().parent_path() / (harness_->dataFolder().filename().string() + "-kept");
}

// The ledger's file lies in the harness's data folder, so the writer is replaced by an empty one
// before the harness goes. The last Reset leaves no game state for the next kit in the process.
HeadFactoryKit::~HeadFactoryKit() {
    ledger_ = LedgerWriter();
    harness_.reset();
    Reset();
    std::error_code error;
    std::filesystem::remove_all(keep_, error);
}

void HeadFactoryKit::Reset() {
    DataMgr::ResetForTests();
    ResMgr::ClearCache();
    PanelStatus::Reset();
}

MainMgr* HeadFactoryKit::main() const {
    return MainMgr::Instance();
}

shuju* HeadFactoryKit::hub() const {
    return shuju::instance.get();
}

void HeadFactoryKit::Build() {
    wholeScene_ = true;
    stations_.clear();
    FirstStart();
}

// The kind of station builder decides the world: this overload replaces whatever scene the options
// asked for, and World() follows it.
void HeadFactoryKit::Build(std::vector<scenes::HeadFactoryStationBuilder> stations) {
    options_.scene = scenes::kPlayScene01;
    wholeScene_ = false;
    stations_ = std::move(stations);
    FirstStart();
}

void HeadFactoryKit::Build(std::vector<scenes::NewFactoryStationBuilder> stations) {
    options_.scene = scenes::kPlayScene101;
    wholeScene_ = false;
    newStations_ = std::move(stations);
    FirstStart();
}

// Any scene other than the New Factory's counts as world 1.
int HeadFactoryKit::World() const {
    return options_.scene == scenes::kPlayScene101 ? kNewFactoryWorld : 1;
}

std::string BuildingLevelKey(int areaId, int buildingId, int world) {
    return SaveTags::GetBLevelTag(areaId, buildingId, world);
}

std::string UnitLevelKey(int unitId, int dataId, int world) {
    return SaveTags::GetBUnitLevelTag(unitId, dataId, world);
}

std::string UnlockKey(BAreaType area, int buildId, int world) {
    return SaveTags::GetBUnlockTag(area, buildId, world);
}

void HeadFactoryKit::FirstStart() {
    // A visit to the New Factory falls in an event period: outside one its display sends the player home.
    if (World() == kNewFactoryWorld) screens_test::RunTheEvent();
    // The store has to be filled before Start loads the scene, so that the game finds these values
    // when it wakes.
    if (options_.returningPlayer) {
        const std::string world = std::to_string(World());
        eng::PlayerPrefs::SetInt("baocun", 1);
        if (options_.guideFinished) eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        eng::PlayerPrefs::SetFloat(SaveTags::Money(World()), options_.money);
        // Keys and values are parallel arrays matched by position, so each push to one needs a
        // push to the other. For world 101 with the guide finished, keys hold
        // "st_first_load_scene_101" and "st_novice_guide_101", and values hold 1 and 1.
        nlohmann::json ints = {{"keys", {"st_first_load_scene_" + world}}, {"values", {1}}};
        // The New Factory's guide, as seen on the first visit: it holds every pop-up while it runs.
        if (options_.guideFinished && World() == kNewFactoryWorld) {
            ints["keys"].push_back("st_novice_guide_" + world);
            ints["values"].push_back(1);
        }
        for (const auto& [key, value] : options_.storeInts) {
            ints["keys"].push_back(key);
            ints["values"].push_back(value);
        }
        eng::PlayerPrefs::SetString(DataMgr::DATA_INT + world, ints.dump());
    }
    Start();
}

void HeadFactoryKit::Start() {
    ++starts_;
    // Every start seeds the generator again, so a restarted game draws from the beginning of the
    // same sequence.
    eng::Random::InitState(options_.seed);
    if (options_.autoplay) player_ = AutoPlayer::Create();
    scenes::RegisterAll();
    const bool newFactory = World() == kNewFactoryWorld;
    if (!wholeScene_ && newFactory) {
        // The lambda captures its own copy of the list, so the registered scene does not depend on
        // the kit's member. Registering after RegisterAll puts the reduced scene under the name of
        // the whole one.
        const std::vector<scenes::NewFactoryStationBuilder> stations = newStations_;
        eng::SceneManager::Register(options_.scene,
                                    [stations](eng::Scene&) { scenes::BuildNewFactory(stations); });
    } else if (!wholeScene_) {
        const std::vector<scenes::HeadFactoryStationBuilder> stations = stations_;
        eng::SceneManager::Register(options_.scene,
                                    [stations](eng::Scene&) { scenes::BuildHeadFactory(stations); });
    }
    eng::SceneManager::LoadScene(options_.scene);
    // The Head Factory's hub wakes with its scene; the New Factory has none.
    harness_->StepUntil(
        [newFactory] { return MainMgr::Instance() != nullptr && (newFactory || shuju::instance); }, 600);
    // The start's number is part of the name, ledger-1.jsonl and then ledger-2.jsonl, so
    // LedgerLines and Paid cover the current start alone.
    ledgerFile_ = harness_->dataFolder() / ("ledger-" + std::to_string(starts_) + ".jsonl");
    ledger_.Open(ledgerFile_);
    RunSeconds(1.0);
}

void HeadFactoryKit::RunSeconds(double seconds) {
    const double frame = harness_->frameTime();
    // The half frame rounds to the nearest number of frames and absorbs floating-point drift. With
    // a frame of 0.1, 0.26 seconds takes three steps and 0.24 takes two; asking for exactly one
    // frame takes one.
    for (double done = 0.0; done + frame * 0.5 < seconds; done += frame) {
        harness_->Step();
        ledger_.Tick();
    }
}

Counters HeadFactoryKit::Figures() const {
    Counters out;
    for (Figure& figure : FigureBoard::Current().Read())
        out.emplace(std::move(figure.name), std::move(figure.value));
    return out;
}

Counters HeadFactoryKit::Goods() const {
    Counters goods;
    for (auto& [name, value] : Figures())
        if (name.rfind("goods.", 0) == 0) goods.emplace(name, value);
    return goods;
}

// The name comes without its prefix: "milk.tank" looks up "goods.milk.tank". A text figure gives
// nullopt, just as a missing one does.
std::optional<double> HeadFactoryKit::Good(std::string_view name) const {
    const Counters goods = Goods();
    auto it = goods.find("goods." + std::string(name));
    return it == goods.end() ? std::nullopt : AsNumber(it->second);
}

std::optional<double> HeadFactoryKit::Number(std::string_view name) const {
    const Counters figures = Figures();
    auto it = figures.find(std::string(name));
    return it == figures.end() ? std::nullopt : AsNumber(it->second);
}

std::vector<nlohmann::json> HeadFactoryKit::LedgerLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream text(ledgerFile_);
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

double HeadFactoryKit::Paid(std::string_view channel, ResourcesType type) const {
    std::string name = "pay." + std::string(channel) + "." + eng::EnumName(type);
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    double total = 0.0;
    const std::vector<nlohmann::json> lines = LedgerLines();
    for (const nlohmann::json& line : lines)
        if (auto it = line.find(name); it != line.end() && it->is_number()) total += it->get<double>();
    // The figure counts the current minute, which the ledger holds once its line is written.
    if (LedgerWriter::CurrentLine() > static_cast<std::int64_t>(lines.size())) {
        const Counters figures = Figures();
        if (auto it = figures.find(name); it != figures.end()) total += AsNumber(it->second).value_or(0.0);
    }
    return total;
}

Counters HeadFactoryKit::Restart(SaveFirst save, double awaySeconds) {
    if (MainMgr* controller = main(); controller && save == SaveFirst::Yes) controller->SaveNow();
    Counters before = Goods();
    // The copy is taken before anything is torn down, and no frame runs between reading the goods
    // and copying, so both describe the same moment.
    CopyStore(harness_->dataFolder(), keep_);
    const eng::DateTime now(harness_->clock().UtcTicks(), eng::DateTimeKind::Utc);

    // The kill: whatever the old game writes while it ends goes into its own store, which goes with it.
    ledger_ = LedgerWriter();
    harness_.reset();
    Reset();

    harness_.emplace(options_.frameTime);
    harness_->clock().Set(now.AddSeconds(awaySeconds));
    // The new harness comes with its own data folder. The store is closed while its files are
    // replaced and then opened on the kept ones, all before Start lets the game read it.
    eng::PlayerPrefs::Close();
    CopyStore(keep_, harness_->dataFolder());
    eng::PlayerPrefs::Open(harness_->dataFolder() / eng::PlayerPrefs::kFileName);
    Start();
    return before;
}

}  // namespace hfkit
