// The scene controller's wallet, star rating and income.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/scene_ui_number.h"
#include "economy/shuju.h"
#include "economy/wallet_figures.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/game_object_pool.h"
#include "framework/ledger/figure_board.h"
#include "framework/ledger/ledger_writer.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory_screens/shuangbei.h"
#include "meta_screens/limited_activity_mgr.h"
#include "new_factory/new_factory_areas.h"
#include "publisher/analytics/sdk_log.h"
#include "screens/home_panel.h"
#include "screens/shop_plane.h"
#include "screens/ui_number.h"
#include "screens/x2_head_ani.h"

namespace {

// Joins prefix and world number without a separator, so world 3 gives the prefix followed by 3.
// Loading, saving and ClearSceneSave must build their keys the same way, or a wipe would miss what
// was saved.
std::string WorldKey(const std::string& prefix, int world) {
    return prefix + std::to_string(world);
}

// A stored wallet amount as a number, whatever type it was written as (an older or edited save may hold an
// int or a text), and its stored text for the log; nullopt when it holds no number.
std::optional<float> StoredAmount(const eng::PreferenceStore::Value& stored, std::string& text) {
    if (const float* real = std::get_if<float>(&stored)) {
        text = fmt::format("{}", *real);
        return *real;
    }
    if (const int* whole = std::get_if<int>(&stored)) {
        text = std::to_string(*whole);
        return static_cast<float>(*whole);
    }
    // With float and int ruled out, text is taken for granted; std::get throws if the variant ever
    // holds a further type.
    text = std::get<std::string>(stored);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so the end position is compared
    // as well: "12.5" gives 12.5, while "12abc" and an empty text give nothing. It does accept
    // "inf" and "nan", which LoadWallet rejects afterwards.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The star rows of the loaded world; null without the world's scene configuration.
const std::vector<GameSceneStarData>* StarRows() {
    const GameData* root = DataMgr::gd();
    if (!root || !root->gameSceneData) return nullptr;
    return &root->gameSceneData->OriginData.gameSceneStarData;
}

}  // namespace

// Looks up a factor by star and stays inside the table. With three entries, star 5 logs an error
// and uses entry 2, and star -1 uses entry 0.
float MainMgr::PerStar(const std::vector<float>& table, int star, const char* name) {
    if (table.empty()) {
        eng::Log::Format(eng::LogLevel::Error, "MainMgr: the table {} is empty; its factor counts as 0",
                         name);
        return 0.0f;
    }
    // The empty table has to be dealt with before this point: last would be -1, and std::clamp is
    // undefined when its upper bound lies below the lower one.
    const int last = static_cast<int>(table.size()) - 1;
    if (star < 0 || star > last) {
        eng::Log::Format(eng::LogLevel::Error,
                         "MainMgr: the table {} has no entry for star {}; entry {} is used", name, star,
                         std::clamp(star, 0, last));
        star = std::clamp(star, 0, last);
    }
    return table[static_cast<std::size_t>(star)];
}

// ---- wallet ----

float* MainMgr::WalletField(ResourcesType type) {
    switch (type) {
        case ResourcesType::Money:
            return &m_fMoney;
        case ResourcesType::Coin:
            return &m_fCoin;
        case ResourcesType::Diamond:
            return &m_fDiamond;
        case ResourcesType::Ticket:
            return &m_fTicket;
        case ResourcesType::Electricity:
            return &m_fElectricity;
        case ResourcesType::Achievement:
            return &m_fAchievement;
        default:
            return nullptr;
    }
}

// Diamond and Ticket keys carry no world number, so those balances are shared by all worlds; the
// others belong to worldID. A type added to WalletField needs a case here too, or WriteWallet
// would store it under an empty key.
std::string MainMgr::WalletKey(ResourcesType type) const {
    switch (type) {
        case ResourcesType::Money:
            return SaveTags::Money(worldID);
        case ResourcesType::Coin:
            return SaveTags::Coin(worldID);
        case ResourcesType::Diamond:
            return SaveTags::Diamond;
        case ResourcesType::Ticket:
            return SaveTags::Ticket;
        case ResourcesType::Electricity:
            return SaveTags::Electricity(worldID);
        case ResourcesType::Achievement:
            return SaveTags::Achievement(worldID);
        default:
            return {};
    }
}

// The missing value is returned only when the key does not exist, and it is not written back. A
// stored value that is unusable gives 0 instead.
float MainMgr::LoadWallet(ResourcesType type, float missing) {
    const std::string key = WalletKey(type);
    const std::optional<eng::PreferenceStore::Value> stored = eng::PlayerPrefs::Find(key);
    if (!stored) return missing;
    std::string text;
    const std::optional<float> amount = StoredAmount(*stored, text);
    if (amount && std::isfinite(*amount) && *amount >= 0.0f) return *amount;
    // NaN would make every price affordable, a negative or endless amount is no wallet: start from 0 and
    // keep what was there.
    const std::string backup = DataMgr::KeepAside(key + DataMgr::kBackupSuffix, text);
    // Replaces the bad value, so the next load finds a plain 0 and does not make another backup.
    // The copy must be taken before this write.
    eng::PlayerPrefs::SetFloat(key, 0.0f);
    eng::Log::Format(eng::LogLevel::Error,
                     "MainMgr: the wallet's \"{}\" holds \"{}\", not a number of 0 or more; it starts at 0 "
                     "and the stored value is kept under \"{}\"",
                     key, text, backup);
    return 0.0f;
}

// Writes the preference only. Callers change the member after a true result, which keeps the
// balance in memory and the stored one equal when a change is refused.
bool MainMgr::WriteWallet(ResourcesType type, float value) {
    // Two finite amounts can still add up to infinity, for example 3e38 plus 3e38 in a float, so
    // the sum is checked here and not just the added amount.
    if (!std::isfinite(value)) {
        eng::Log::Format(eng::LogLevel::Error, "MainMgr: {} would become {}; the change is refused",
                         eng::EnumName(type), value);
        return false;
    }
    eng::PlayerPrefs::SetFloat(WalletKey(type), value);
    return true;
}

// Most of these keys contain worldID, so the world must be set before this runs.
void MainMgr::InitRescoure() {
    m_fMoney = LoadWallet(ResourcesType::Money, 0.0f);
    m_fCoin = LoadWallet(ResourcesType::Coin, 0.0f);
    m_fDiamond = LoadWallet(ResourcesType::Diamond, 0.0f);
    m_fTicket = LoadWallet(ResourcesType::Ticket, 0.0f);
    // A first start begins with full electricity. The capacity is worked out only when the key is
    // absent, because GetMaxElectricity reads the generator rows and logs an error for each one it
    // cannot find.
    const std::string electricity = WalletKey(ResourcesType::Electricity);
    m_fElectricity = LoadWallet(ResourcesType::Electricity,
                                eng::PlayerPrefs::HasKey(electricity) ? 0.0f : GetMaxElectricity());
    m_fAchievement = LoadWallet(ResourcesType::Achievement, 0.0f);
    InitStar();
}

void MainMgr::AddRescoure(float num, ResourcesType type, std::string_view channel) {
    // Also refuses NaN.
    if (!(num > 0.0f)) return;
    // Star has no balance to add to: its sum grows through AddSumOfUpgradeValue. Here the amount
    // is ignored and only the progress event is sent again.
    if (type == ResourcesType::Star) {
        UpdateStarProgress();
    } else if (float* field = WalletField(type)) {
        // A refused write ends the whole call, so no label, ledger entry, mission progress or
        // listener reports income that never arrived.
        if (!WriteWallet(type, *field + num)) return;
        *field += num;
        if (type != ResourcesType::Achievement) ShowUINumber(type, num);
        RecordChange(channel, type, num);
        if (type == ResourcesType::Money) {
            if (MissionMgr* missions = MissionMgr::Instance())
                missions->UpdateMissionProgress(MCType::EarnMoney, num);
            MoneyEarned.Invoke(num);
        }
    }
    UpdateUIMessage();
    UpdateResChangeCallback(type);
}

// Returns how much of num the balance covers, and deducts it only when isUse is set. With 30 held,
// a request for 50 gives 30 and a request for 20 gives 20. A type without a balance gives 0.
float MainMgr::GetRescoures(float num, ResourcesType type, bool isUse) {
    if (num == 0.0f) return 0.0f;
    float* field = WalletField(type);
    if (!field) return 0.0f;
    const float held = *field;
    // Written so that a held NaN covers nothing.
    const float result = !(held > 0.0f) ? 0.0f : std::min(num, held);
    if (isUse) {
        // The result never exceeds the balance, so the new value cannot fall below 0. The member
        // changes only after the write succeeded.
        if (result > 0.0f && WriteWallet(type, held - result)) {
            *field -= result;
            UpdateUIMessage();
        }
        UpdateResChangeCallback(type);
    }
    return result;
}

// Takes what is there, even if that is less than asked, and records the amount covered, not the
// request: 50 asked with 30 held is recorded as -30. Use UseRescoure for a price that must be paid
// in full.
float MainMgr::TakeRescoure(float num, ResourcesType type, std::string_view channel) {
    const float taken = GetRescoures(num, type, true);
    if (taken > 0.0f) RecordChange(channel, type, -taken);
    return taken;
}

namespace {
// The innermost live source. Each source remembers the one before it, so together they form a
// stack.
MainMgr::LedgerSource* g_ledgerSource = nullptr;
}  // namespace

// Makes this source current until it is destroyed. Sources must end in the reverse order of their
// creation, as nested scopes do, or the pointer would return to one that no longer exists.
MainMgr::LedgerSource::LedgerSource(std::string name) : name_(std::move(name)), outer_(g_ledgerSource) {
    g_ledgerSource = this;
}

MainMgr::LedgerSource::~LedgerSource() {
    g_ledgerSource = outer_;
}

// The view points into the source's own name, so it must not be kept beyond that source's
// lifetime. Without a source it is empty.
std::string_view MainMgr::LedgerSource::Current() {
    return g_ledgerSource ? std::string_view(g_ledgerSource->name_) : std::string_view();
}

void MainMgr::RecordChange(std::string_view channel, ResourcesType type, float amount) {
    // A channel given by the caller wins over the surrounding LedgerSource, which only fills in
    // for an empty one.
    if (channel.empty()) channel = LedgerSource::Current();
    if (!ledger.Record(channel, type, amount, LedgerWriter::CurrentLine())) return;
    const WalletLedger::Key key = WalletLedger::KeyOf(channel, type);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the unsigned char parameter.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    // The figure reads the ledger's total for this key and line when it is evaluated, not the
    // amount just recorded. The key is captured by copy because the callback may run after this
    // method has returned.
    FigureBoard::Current().Add(
        wallet_figures::kPaid, {lower(key.first), lower(eng::EnumName(type))}, this,
        [this, key] { return FigureValue(ledger.InLine(key, LedgerWriter::CurrentLine())); });
}

// Registers callbacks, not values: each one reads its member when evaluated and so follows later
// changes. The income figure walks all stations again on every evaluation.
void MainMgr::AddFigures() {
    FigureBoard& board = FigureBoard::Current();
    board.Add(wallet_figures::kMoney, this, [this] { return FigureValue(double{m_fMoney}); });
    board.Add(wallet_figures::kCoins, this, [this] { return FigureValue(double{m_fCoin}); });
    board.Add(wallet_figures::kDiamonds, this, [this] { return FigureValue(double{m_fDiamond}); });
    board.Add(wallet_figures::kStar, this, [this] { return FigureValue(std::int64_t{m_iStar}); });
    board.Add(wallet_figures::kIncome, this,
              [this] { return FigureValue(double{GetIncomeForAllInOneMinute()}); });
}

// Compares the price with the part of it the balance covers. A price of 50 with 30 held fails as
// 50 <= 30, while a price of 20 passes as 20 <= 20. A price of 0 always passes, and nothing is
// deducted.
bool MainMgr::IsEnoughResouce(float num, ResourcesType type) {
    // Written so that a NaN price is never affordable.
    return num <= GetRescoures(num, type, false);
}

// All or nothing: a price that is not fully covered changes nothing and returns false.
bool MainMgr::UseRescoure(float num, ResourcesType type, std::string_view channel) {
    if (!IsEnoughResouce(num, type)) return false;
    TakeRescoure(num, type, channel);
    // Analytics needs an explicit channel. An empty one is still recorded in the ledger under the
    // current LedgerSource, but no message is sent.
    if (!channel.empty()) SDKLog::SendMsgs("UseRescoure", 0, eng::EnumName(type), num, channel);
    return true;
}

// Unlisted types, Achievement and Star included, log an error and return -1, which callers must
// not treat as a balance.
float MainMgr::GetCurResources(ResourcesType type) {
    switch (type) {
        case ResourcesType::Money:
        case ResourcesType::Coin:
        case ResourcesType::Diamond:
        case ResourcesType::Ticket:
        case ResourcesType::Electricity:
            return *WalletField(type);
        default:
            eng::Log::Error(eng::EnumName(type) + " 数据未添加！！！");
            return -1.0f;
    }
}

// Overwrites a value without a ledger entry or change listeners. Electricity is cut to a whole
// number, 12.9 becoming 12, and is the only one stored here; Star and Money change in memory only.
void MainMgr::SetRes(ResourcesType type, float value) {
    if (type == ResourcesType::Star) {
        m_iStar = eng::TruncToInt(value);
    } else if (type == ResourcesType::Electricity) {
        m_fElectricity = static_cast<float>(eng::TruncToInt(value));
        eng::PlayerPrefs::SetFloat(WalletKey(type), m_fElectricity);
    } else if (type == ResourcesType::Money) {
        m_fMoney = value;
    }
    UpdateUIMessage();
}

void MainMgr::SaveRes(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        eng::Log::Format(eng::LogLevel::Error, "MainMgr: {} is not written as {}", key, value);
        return;
    }
    eng::PlayerPrefs::SetFloat(key, value);
}

void MainMgr::AttachResChangeCallback(ResourcesType type, const eng::Object* owner,
                                      std::function<void()> action) {
    dicResChangeCallback[type].Add(owner, std::move(action));
}

// Uses find, not the index operator, so announcing a type nobody listens to does not create an
// empty entry in the map.
void MainMgr::UpdateResChangeCallback(ResourcesType type) {
    auto it = dicResChangeCallback.find(type);
    if (it != dicResChangeCallback.end()) it->second.Invoke();
}

// The hub, when there is one, gets copies of the balances and the HomePanel is left alone. Call
// this after each change, as the copies do not follow the members by themselves.
void MainMgr::UpdateUIMessage() {
    if (shuju* hub = data.get()) {
        hub->qian = m_fMoney;
        // Money stays a float, while the other balances are rounded to whole numbers for display:
        // 2.6 diamonds appear as 3 although the wallet still holds 2.6.
        hub->zuanshi = eng::Mathf::RoundToInt(m_fDiamond);
        hub->curCoin = eng::Mathf::RoundToInt(m_fCoin);
        hub->curTickets = eng::Mathf::RoundToInt(m_fTicket);
        hub->dian = eng::Mathf::RoundToInt(m_fElectricity);
        // Must come after the assignments above, so that it works with the new figures.
        hub->fukuan();
    } else if (HomePanel* panel = HomePanel::Instance()) {
        panel->UpdatResValue();
    }
    if (ShopPlane* shop = ShopPlane::instance.get()) shop->UpdateResMsg();
}

void MainMgr::ShowUINumber(ResourcesType type, float value) {
    if (data) return;
    eng::GameObject* label = GameObjectPoolMgr::instance()->GetGameObject(G::Res_UI_Number, 2.0f);
    if (!label) return;
    if (auto* number = label->GetComponent<UINumber>())
        number->SetValue("+" + MathUtilLite::FormatNum(value));
    if (HomePanel* panel = HomePanel::Instance())
        label->transform()->SetPosition(panel->GetResUIPosition(type));
}

// Adds up the current level values of two generator units, so 100 and 50 give 150. A unit without
// a level row is logged and counts as 0.
float MainMgr::GetMaxElectricity() {
    float cap = 0.0f;
    for (int unit : {710101, 710201}) {
        if (std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(BAreaType::Generator, unit))
            cap += row->value;
        else
            eng::Log::Format(eng::LogLevel::Error,
                             "MainMgr: no level row of generator unit {}; it adds no electricity", unit);
    }
    return cap;
}

// Deletes stored values only; the balances in memory stay until InitRescoure reads them again.
// Diamonds and tickets are kept, since their keys are shared by all worlds.
void MainMgr::ClearSceneSave(int world) {
    eng::PlayerPrefs::DeleteKey(SaveTags::Money(world));
    eng::PlayerPrefs::DeleteKey(SaveTags::Coin(world));
    eng::PlayerPrefs::DeleteKey(WorldKey(G::OFFLINE_TIMESTAMP_NEW, world));
    eng::PlayerPrefs::DeleteKey(WorldKey(G::ONLINE_TIMESTAMP_NEW, world));
    eng::PlayerPrefs::DeleteKey(WorldKey(G::SUM_OF_UPGRADE_VALUE, world));
    // A wiped world starts again from the first start's electricity and no achievement points.
    eng::PlayerPrefs::DeleteKey(SaveTags::Electricity(world));
    eng::PlayerPrefs::DeleteKey(SaveTags::Achievement(world));
    DataMgr::ClearSceneSave(world);
}

// ---- star ----

int MainMgr::Star() {
    // While the limit is lifted, a star of 4 or less is raised to 5 without being saved. This
    // getter can therefore notify Star listeners. UpdateStar sets the member before it calls them,
    // so a listener that asks for Star() does not start the raise again.
    if (m_bIsNoStarLimit && m_iStar <= 4) UpdateStar(5, false);
    return m_iStar;
}

void MainMgr::InitStar() {
    m_iSumOfUpgradeValue = eng::PlayerPrefs::GetFloat(WorldKey(G::SUM_OF_UPGRADE_VALUE, worldID), 0.0f);
    m_iStar = DataMgr::GetInt(WorldKey(G::STAR_NUMBER, worldID), 0);
}

// Derives the star from the total upgrade value. With thresholds 0, 100 and 300, a sum of 150
// gives star 1, and a sum of 500 is cut to 300 and gives star 2. A negative value can lower the
// star again.
void MainMgr::AddSumOfUpgradeValue(float value, bool sendProgress) {
    // NaN would pass through std::min below and make std::max return 0, which would wipe the
    // collected sum.
    if (std::isnan(value)) {
        eng::Log::Error("MainMgr: an upgrade value that is not a number is not added to the star sum");
        return;
    }
    m_iSumOfUpgradeValue += value;
    const std::vector<GameSceneStarData>* rows = StarRows();
    if (!rows || rows->empty()) return;
    const float last = rows->back().NeedSumOfValue;
    m_iSumOfUpgradeValue = std::max(0.0f, std::min(m_iSumOfUpgradeValue, last));
    eng::PlayerPrefs::SetFloat(WorldKey(G::SUM_OF_UPGRADE_VALUE, worldID), m_iSumOfUpgradeValue);
    int star = 0;
    // Stops at the first threshold not reached, so the rows must be in ascending order. Row 0 is
    // not compared, because star 0 is the starting point.
    for (std::size_t k = 1; k < rows->size() && m_iSumOfUpgradeValue >= (*rows)[k].NeedSumOfValue; ++k)
        star = static_cast<int>(k);
    // The star is updated before the progress event, which carries the star and the threshold that
    // follows it.
    if (star != m_iStar) UpdateStar(star, true);
    if (sendProgress) UpdateStarProgress();
}

// With save set, a changed star is reported and stored; without it, the star holds in memory only.
// Listeners are called in both cases, even when the star is the same as before.
void MainMgr::UpdateStar(int star, bool save) {
    if (save && star != m_iStar) {
        m_iStar = star;
        SDKLog::SendMsgs("Stars", 0, star);
        DataMgr::SetInt(WorldKey(G::STAR_NUMBER, worldID), star);
    }
    m_iStar = star;
    if (star > 0 && worldID == 1) {
        LimitedActivityMgr* activity =
            LimitedActivityMgr::IsInitialized() ? LimitedActivityMgr::Instance() : nullptr;
        if (activity && activity->NoTime)
            if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
                logic->SendEventNow(GameEventKey::UpdateLimitedActivityTime, {});
    }
    // Comes after the member is set, so listeners read the new star.
    UpdateResChangeCallback(ResourcesType::Star);
}

void MainMgr::UpdateStarProgress() {
    float next = 0.0f;
    if (const std::vector<GameSceneStarData>* rows = StarRows(); rows && !rows->empty()) {
        const int last = static_cast<int>(rows->size()) - 1;
        // At the top star there is no next row, so the index is clamped to the last one: with
        // three rows and star 2, index 3 becomes 2 and the final threshold is sent.
        next = (*rows)[static_cast<std::size_t>(std::clamp(m_iStar + 1, 0, last))].NeedSumOfValue;
    }
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
        logic->SendEvent(GameEventKey::UpdateStarProgress, {m_iSumOfUpgradeValue, next, m_iStar});
}

void MainMgr::UpdateAddStarSum(eng::Vector3 startPosition, float sum) {
    (void)sum;
    AddFLyRescoure(1.0f, 1.0f, startPosition, ResourcesType::Star);
}

// ---- income ----

namespace {

// An area that is absent and empty building references count as 0, so income can be summed while
// parts of a scene do not exist.
float AreaIncome(const BAreaBase* area) {
    float sum = 0.0f;
    if (!area) return sum;
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        if (BuildingBase* station = building.get()) sum += station->GetIcomeOneMin();
    return sum;
}

template <typename Station>
float StationIncome(const eng::Ref<Station>& station) {
    BuildingBase* building = station.get();
    return building ? building->GetIcomeOneMin() : 0.0f;
}

}  // namespace

float MainMgr::GetIncomeForAllInOneMinute() {
    float sum = 0.0f;
    // With the hub, the stations come from its own fields and only ripening from an area. The
    // early return keeps the area sums below from being added on top.
    if (shuju* hub = data.get()) {
        sum += StationIncome(hub->niu);
        sum += StationIncome(hub->niu2);
        sum += StationIncome(hub->muju);
        sum += StationIncome(hub->yanshui);
        sum += AreaIncome(GetBArea<RipeningArea>(BAreaType::Ripening));
        sum += StationIncome(hub->lsx);
        sum += StationIncome(hub->pinchang);
        sum += StationIncome(hub->tc);
        return sum;
    }
    sum += AreaIncome(GetBArea<DairyFarmArea>(BAreaType::Dairy));
    sum += AreaIncome(GetBArea<MilkProcessingArea>(BAreaType::Processing));
    sum += AreaIncome(GetBArea<FinishingDieArea>(BAreaType::FinishingDie));
    sum += AreaIncome(GetBArea<CheesePackingArea>(BAreaType::Packing));
    sum += AreaIncome(GetBArea<RipeningArea>(BAreaType::Ripening));
    sum += AreaIncome(GetBArea<TastingArea>(BAreaType::Tasting));
    sum += AreaIncome(GetBArea<ParkingArea>(BAreaType::Parking));
    return sum;
}

float MainMgr::GetVipCash() {
    const GameData* root = DataMgr::gd();
    if (!root || !root->gameSceneData) return 0.0f;
    const std::vector<float>& factors =
        root->gameSceneData->OriginData.gameSceneOfflineData.AdMoney_RewardFactor_Airplane;
    return GetIncomeForAllInOneMinute() * PerStar(factors, Star(), "AdMoney_RewardFactor_Airplane");
}

// Scales one minute's income by the star's factor and by count, so 200 with a factor of 0.5 and a
// count of 3 gives 300.
float MainMgr::GetCheeseValue(int count) {
    const GameData* root = DataMgr::gd();
    if (!root || !root->gameSceneData) return 0.0f;
    const std::vector<float>& factors = root->gameSceneData->OriginData.Order_OneMinRewardMul;
    return GetIncomeForAllInOneMinute() * PerStar(factors, Star(), "Order_OneMinRewardMul") *
           static_cast<float>(count);
}

// Without the effect object the answer is false and amounts stay single. Each such call logs a
// warning.
bool MainMgr::doubleAdsEffect() {
    shuangbei* effect = doubleAds.get();
    if (!effect) {
        eng::Log::Warning("Don't Set DoubleAds.Please Check it");
        return false;
    }
    return effect->doubleAdsOpen;
}

void MainMgr::AddSceneRescoure(eng::Vector3 position, ResourcesType type, float amount,
                               std::string_view channel) {
    // Doubling comes first, so the wallet, the ledger and the label all use the same amount: 50
    // becomes 100 everywhere.
    if (doubleAdsEffect()) amount *= 2.0f;
    AddRescoure(amount, type, channel);
    ShowX2Ani(position);
    eng::GameObject* label = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Scene_UI_Number, 3.5f);
    // The amount is already in the wallet here, so a missing label costs only the display.
    if (!label) return;
    label->transform()->SetPosition(position);
    if (auto* number = label->GetComponent<SceneUINumber>())
        number->SetValue("+" + MathUtilLite::FormatNum(amount), type);
}

void MainMgr::ShowX2Ani(eng::Vector3 position) {
    if (!doubleAdsEffect()) return;
    eng::GameObject* mark = GameObjectPoolMgr::instance()->GetGameObject(G::Res_Fx_X2Ani, 2.0f);
    if (!mark) return;
    eng::Transform* place = mark->transform();
    // Turns the mark's forward axis against the camera's viewing direction. Without a main camera
    // the mark keeps the rotation it came with.
    if (eng::Camera* camera = eng::Camera::main()) {
        const eng::Vector3 forward = camera->transform()->forward();
        place->SetRotation(eng::Quaternion::LookRotation(-forward));
    }
    // A pooled mark may still carry the scale of its last use, so it is reset before the animation
    // starts.
    place->SetLocalScale(eng::Vector3::one);
    // Sits 0.1 below the given position, which is where AddSceneRescoure puts its number label.
    place->SetPosition(position - eng::Vector3::up * 0.1f);
    if (auto* rise = mark->GetComponent<X2HeadAni>()) rise->Anishowimg();
}
