#include "head_factory_screens/lixian.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/boot/saved_clock.h"
#include "framework/camera/camera_control.h"
#include "framework/composite_format.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/locale/language_manager.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/baoxiang.h"
#include "head_factory_screens/denglu7.h"
#include "head_factory_screens/float_extension.h"
#include "head_factory_screens/guanbi.h"
#include "head_factory_screens/yindao.h"

namespace {

// The offline reward in the ledger.
constexpr const char* kLedgerName = "lixian";

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Whole amounts of a non-negative product: NaN and negatives give 0, the top is held at the int64 range.
std::int64_t WholeAmount(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 9.2e18) return kInt64Max;
    return static_cast<std::int64_t>(value);
}

int CalendarDate(const eng::DateTime& local) {
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

std::int64_t UnixMilliseconds(const eng::DateTime& local) {
    constexpr std::int64_t perMs = eng::TimeSpan::TicksPerMillisecond;
    return (local.ToUniversalTime().Ticks() - eng::DateTime::UnixEpochTicks) / perMs;
}

}  // namespace

std::int64_t lixian::GetTimeStamp() {
    const eng::DateTime now = eng::Clock::NowUtc();
    const std::int64_t ticks = now.Ticks() - eng::DateTime::UnixEpochTicks;
    constexpr std::int64_t perMs = eng::TimeSpan::TicksPerMillisecond;
    // Rounded to the nearest millisecond (ticks are never negative after 1970 in practice).
    return (ticks + perMs / 2) / perMs;
}

std::int64_t lixian::Reward(int seconds, float income, int orderStepSeconds, float orderFactor) {
    const int t = std::clamp(seconds, kMinSeconds, kCapSeconds);
    const std::int64_t base = WholeAmount(static_cast<double>(income * static_cast<float>(t / 60)));
    std::int64_t bonus = 0;
    if (orderStepSeconds > 0) {
        const float steps = std::floor(static_cast<float>(t) / static_cast<float>(orderStepSeconds));
        bonus = WholeAmount(std::floor(static_cast<double>(steps * income * orderFactor)));
    }
    return base > kInt64Max - bonus ? kInt64Max : base + bonus;
}

// ---- the check ----

void lixian::Awake() {
    // Before any part of this start writes a stamp of its own.
    if (std::optional<eng::DateTime> seen = SavedClock::LastSeenRunning())
        m_iSeenAtStart = UnixMilliseconds(*seen);
}

void lixian::Start() {
    // The first check is due at once; running it here puts the card up before other pop-ups' first frame.
    if (time < 1.0f) return;
    jiance(false);
    time = 0.0f;
    WriteStamp();
}

void lixian::Update() {
    time += eng::Time::deltaTime();
    if (time < 1.0f) return;
    jiance(false);
    time = 0.0f;
    WriteStamp();
}

void lixian::OnApplicationPause(bool paused) {
    if (!paused) return;
    eng::Log::Info("进入后台");
    WriteStamp();
}

void lixian::WriteStamp() {
    // Frozen while an offer waits: the absence stays to be paid if the game ends now.
    if (m_bUnclaimed) return;
    // Nor written back before a moment the save has seen: a clock turned back must not open those hours
    // again.
    const std::int64_t now = GetTimeStamp();
    if (const std::optional<std::int64_t> latest = Latest(StoredStamp()); latest && now < *latest) return;
    eng::PlayerPrefs::SetString(G::OFFLINE_TIMESTAMP, std::to_string(now));
}

std::optional<std::int64_t> lixian::Latest(std::optional<std::int64_t> stored) const {
    if (m_iSeenAtStart && (!stored || *m_iSeenAtStart > *stored)) return m_iSeenAtStart;
    return stored;
}

std::optional<std::int64_t> lixian::StoredStamp() {
    timestampStr = eng::PlayerPrefs::GetString(G::OFFLINE_TIMESTAMP, "");
    if (timestampStr.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = timestampStr.data() + timestampStr.size();
    const auto [at, error] = std::from_chars(timestampStr.data(), end, value);
    if (error != std::errc() || at != end) {
        eng::Log::Format(eng::LogLevel::Warning, "lixian: {} holds no time ({}); it counts as missing",
                         G::OFFLINE_TIMESTAMP, timestampStr);
        return std::nullopt;
    }
    return value;
}

void lixian::DailyReset() {
    ri = eng::PlayerPrefs::GetInt(G::xiangzi, 0);
    jinri = CalendarDate(eng::Clock::NowLocal());
    if (ri == jinri) return;
    eng::PlayerPrefs::SetInt(G::xiangzi, jinri);
    eng::PlayerPrefs::SetInt(G::zuanshiguanggao, kFreeDiamondUses);
    const int chests = eng::PlayerPrefs::GetInt(G::xiangzia, 0);
    baoxiang* panel = bx.get();
    if (panel) {
        panel->xiangzi = chests;
        panel->zuanshi = kFreeDiamondUses;
    }
    if (chests == 5) {
        eng::PlayerPrefs::SetFloat(G::CHESET_AD_TIME, 0.0f);
        if (panel) panel->ChesetAdTime = 0.0f;
    }
    eng::PlayerPrefs::SetInt(G::tian2, 0);
}

void lixian::jiance(bool IsInit) {
    (void)IsInit;
    DailyReset();
    // While an offer stands the stamp is frozen; the time since is not a new absence.
    if (m_bUnclaimed) {
        if (!Shown() && !PanelStatus::IsPopUpShow()) OpenPopUp();
        return;
    }

    curTimeStamp = GetTimeStamp();
    // A first run has no stamp: nothing was missed. A clock behind the latest moment the save records has
    // not been away at all: it measures how far behind it is.
    const std::optional<std::int64_t> stored = StoredStamp();
    const std::int64_t latest = stored ? *Latest(stored) : 0;
    const std::int64_t away =
        !stored ? 0 : (curTimeStamp - (curTimeStamp < latest ? latest : *stored)) / 1000;
    offlineSeconds = static_cast<int>(
        std::clamp<std::int64_t>(away, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    eng::PlayerPrefs::SetInt(G::OFFLINE, offlineSeconds);
    if (m_bFirstCheck) {
        m_bFirstCheck = false;
        if (baoxiang* panel = bx.get()) panel->GetTime(static_cast<float>(std::max(0, offlineSeconds)));
    }

    baocun1 = eng::PlayerPrefs::GetInt(yindao::kFinishedKey, 0);
    if (eng::GameObject* choice = Double_Free.get()) choice->SetActive(true);
    if (eng::GameObject* choice = Double_Ticket.get()) choice->SetActive(false);
    if (eng::GameObject* choice = Double_Ads.get()) choice->SetActive(false);
    if (baocun1 != 1 || offlineSeconds < kMinSeconds) return;
    Offer();
}

bool lixian::Shown() const {
    const eng::GameObject* root = UI.get();
    return root && root->activeSelf();
}

void lixian::Offer() {
    MainMgr* main = MainMgr::Instance();
    const float income = main ? main->GetIncomeForAllInOneMinute() : 0.0f;
    const GameData* root = DataMgr::gd();
    int step = 0;
    float factor = 0.0f;
    if (root && root->gameSceneData) {
        step = root->gameSceneData->OriginData.gameSceneOfflineData.Order_GetOneRewardSecond;
        factor = root->gameSceneData->OriginData.gameSceneOfflineData.Order_RewardFactor;
    }
    if (step <= 0) eng::Log::Warning("lixian: Order_GetOneRewardSecond is not positive; no order bonus");
    qian = Reward(offlineSeconds, income, step, factor);
    m_bUnclaimed = true;
    // Two pop-ups at once would each clear the other's flag and camera lock when it closes.
    if (!PanelStatus::IsPopUpShow()) OpenPopUp();
}

void lixian::OpenPopUp() {
    std::string cap = LanguageManager::Text("OfflineTime_Text");
    std::replace(cap.begin(), cap.end(), '#', '2');
    if (eng::Text* text = limitTime.get()) text->SetText(cap);
    if (eng::GameObject* root = UI.get()) root->SetActive(true);
    PanelStatus::SetIsPopUpShow(true);
    const int s = offlineSeconds;
    if (eng::Text* text = shijian.get()) text->SetText(FloatExtension::ToTimeFormat(std::int64_t{s}));
    if (CameraControl* control = cam.get()) {
        control->isCameraCtrl = false;
        control->tingzhi();
    }
    if (eng::Text* text = jiage.get())
        text->SetText(qian >= 10000 ? MathUtilLite::FormatNum(static_cast<float>(qian))
                                    : std::to_string(qian));
}

// ---- collecting ----

void lixian::Pay(float icons) {
    m_bUnclaimed = false;
    MainMgr* main = MainMgr::Instance();
    if (main) {
        const eng::Text* from = jiage.get();
        MainMgr::LedgerSource source(kLedgerName);
        main->AddFLyRescoure(static_cast<float>(qian), icons,
                             from ? from->transform()->position() : eng::Vector3::zero, ResourcesType::Money);
    }
    // The money and the stamp that ends the absence reach the device together.
    WriteStamp();
    if (main) main->SaveNow();
}

void lixian::jiaqian() {
    if (!m_bUnclaimed) return;
    Pay(20.0f);
    if (eng::ParticleSystem* fx = PRA.get()) fx->Play();
    if (guanbi* popUp = gb.get()) popUp->guanbi1();
    if (denglu7* login = denglu.get()) login->qitian();
}

void lixian::jiaqian0() {
    if (!m_bUnclaimed) return;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
    if (eng::ParticleSystem* fx = PRA.get()) fx->Play();
    Pay(10.0f);
    if (denglu7* login = denglu.get()) login->qitian();
}

void lixian::jiaqian1zuan() {
    MainMgr* main = MainMgr::Instance();
    if (!m_bUnclaimed || !main || !main->IsEnoughResouce(kDoubleDiamonds, ResourcesType::Diamond)) return;
    const std::int64_t doubled = qian > kInt64Max / 2 ? kInt64Max : 2 * qian;
    MainMgr::LedgerSource source(kLedgerName);
    // The diamonds, the doubled money and the new stamp reach the device together.
    const bool paid = main->PayFor(kDoubleDiamonds, ResourcesType::Diamond, {}, [this, doubled] {
        m_bUnclaimed = false;
        if (eng::ParticleSystem* fx = PRA.get()) fx->Play();
        if (shuju* hub = sj.get())
            hub->AddMoney(doubled, "未知");
        else if (MainMgr* world = MainMgr::Instance())
            world->AddRescoure(static_cast<float>(doubled), ResourcesType::Money);
        WriteStamp();
        return true;
    });
    if (!paid) return;
    if (guanbi* popUp = gb.get()) popUp->guanbi1();
    if (denglu7* login = denglu.get()) login->qitian();
}
