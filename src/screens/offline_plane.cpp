/*
 * Pays the income missed during an absence and tells MainMgr how long it lasted. Two clocks run
 * side by side: NowTime, from which the payable gap is measured, and m_iReportedTime, from which
 * later absences are reported. Start reads both stamps, Update moves them on, and GoneAway and
 * CameBack bracket an absence. A long enough gap clears CanUpdateTime, which freezes NowTime, and
 * leads to ShowPlane; a collect choice then goes through Pay to ClosePlane, which restarts
 * NowTime. While the tutorial runs, Start, Update and CameBack do not open the pop-up.
 */
#include "screens/offline_plane.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/time_stamp.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "screens/shop_plane.h"
#include "screens/shop_types.h"
#include "screens/toast_manager.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;

constexpr int kOfflineMoneyDirector = 205;
constexpr float kFlyIcons = 10.0f;
constexpr float kBaseCapSeconds = 7200.0f;
constexpr const char* kNoDiamonds = "Not Enough Diamond to pay! :(";

int WorldId() {
    const MainMgr* main = MainMgr::Instance();
    return main ? main->worldID : 1;
}

// Gives each world its own stamps: in world 1 the key "a" becomes "a1". Without a MainMgr the keys
// of world 1 are used.
std::string WorldKey(const std::string& key) {
    return key + std::to_string(WorldId());
}

bool TutorialRuns() {
    const MainMgr* main = MainMgr::Instance();
    return main && main->IsHasGuide();
}

// A stored stamp: missing reads as 0; text that is no whole number as well (logged), as if the world had
// never run.
std::int64_t ReadStamp(const std::string& key) {
    const std::string text = eng::PlayerPrefs::GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "12x" parses as 12 but stops before the x, so it counts
    // as missing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        eng::Log::Format(eng::LogLevel::Warning, "OfflinePlane: {} holds no time ({}); it counts as missing",
                         key, text);
        return 0;
    }
    return value;
}

int OfflineMinSec() {
    const GameData* root = DataMgr::gd();
    return root ? root->offlineConfig.OfflineMinSec : 0;
}

void SendDailyReward() {
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) logic->SendEvent(GameEventKey::ShowDailyReward, {});
}

// The first child is what gets shown and hidden. The component's own object is left alone, so
// hiding the pop-up does not stop Update.
eng::GameObject* Root(const eng::Component* owner) {
    const eng::Transform* self = owner->transform();
    return self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
}

}  // namespace

std::int64_t OfflinePlane::Now() {
    return TimeStamp::GetTimeStamp(eng::DateTime::Now());
}

// Stores NowTime as it stands, so callers set it first.
void OfflinePlane::WriteStamp() const {
    eng::PlayerPrefs::SetString(WorldKey(G::OFFLINE_TIMESTAMP_NEW), std::to_string(NowTime));
}

void OfflinePlane::WriteReportStamp() const {
    eng::PlayerPrefs::SetString(WorldKey(G::ONLINE_TIMESTAMP_NEW), std::to_string(m_iReportedTime));
}

// ---- start and the tick ----

void OfflinePlane::Start() {
    // The one place the price is set: the label below and the payment in CollectTriple both read
    // DiamondCount.
    DiamondCount = kTripleDiamonds;
    SetText(TripleNeed, CompositeFormat("{0}", DiamondCount));
    if (eng::Button* button = AdsBtn.get()) button->onClick.AddListener([this] { CollectDouble(); });
    if (eng::Button* button = TripleBtn.get()) button->onClick.AddListener([this] { CollectTriple(); });
    if (eng::Button* button = CloseBtn1.get()) button->onClick.AddListener([this] { CollectOnce(); });
    if (eng::Button* button = CloseBtn2.get()) button->onClick.AddListener([this] { CollectOnce(); });

    const std::int64_t now = Now();
    const std::string key = WorldKey(G::OFFLINE_TIMESTAMP_NEW);
    NowTime = ReadStamp(key);
    MainMgr* main = MainMgr::Instance();
    // A first run has no earlier moment to measure from, so it pays nothing and starts the clock
    // at now.
    if (NowTime == 0) {
        NowTime = now;
        if (!TutorialRuns()) WriteStamp();
        CanUpdateTime = true;
    } else {
        // Time away since the world was last seen running; the paying stamp may lie further back (frozen
        // while a gap waited to be paid), and that stretch was reported when it happened.
        std::int64_t seen = NowTime;
        const std::string reportKey = WorldKey(G::ONLINE_TIMESTAMP_NEW);
        if (eng::PlayerPrefs::HasKey(reportKey)) seen = std::max(seen, ReadStamp(reportKey));
        if (main) main->Online(static_cast<float>(now - seen));

        // The payable gap starts at NowTime, not at seen. With a paying stamp of 1000, a report
        // stamp of 5000 and now at 5600, Online gets 600 s while the gap is 4600 s.
        const std::int64_t gap = now - NowTime;
        if (gap < OfflineMinSec()) {
            CanUpdateTime = true;
            if (!TutorialRuns()) {
                NowTime = now;
                WriteStamp();
            }
            SendDailyReward();
        } else {
            Offline_Time = gap;
            // The diamond time receives the gap even under the tutorial, which opens no pop-up for
            // it.
            if (main) main->AddOfflineCreaateDiamondTime(static_cast<float>(Offline_Time));
            if (TutorialRuns()) {
                CanUpdateTime = true;
            } else {
                // Frozen before the one-frame wait, or Update could move NowTime on while the gap
                // is still unpaid.
                CanUpdateTime = false;
                Timer::FrameTimer(this, 1, [this] { ShowPlane(); });
            }
        }
    }
    m_iReportedTime = now;
    WriteReportStamp();
    // Set last, because Update and the focus, pause and quit handlers do nothing until then. A
    // focus loss before this point would otherwise overwrite the report stamp that Start still has
    // to read.
    IsInit = true;
}

void OfflinePlane::Update() {
    // Frames that still run while the app is away must not move m_iReportedTime, as CameBack
    // subtracts it to get the length of the absence.
    if (IsInit && !m_bAway) {
        m_iReportedTime = Now();
        m_fReportSave += eng::Time::deltaTime();
        if (m_fReportSave > 1.0f) {
            m_fReportSave = 0.0f;
            WriteReportStamp();
        }
    }
    // Only the paying clock stops here; the report clock above runs on while the pop-up is open.
    if (!CanUpdateTime) return;
    NowSaveTime += eng::Time::deltaTime();
    if (NowSaveTime <= 1.0f) return;
    NowSaveTime = 0.0f;
    ShowFree();
    const std::int64_t now = Now();
    if (TutorialRuns()) {
        // Under the tutorial the stamp follows the clock whatever the gap, so no payable time
        // builds up.
        NowTime = now;
    } else if (now - NowTime >= OfflineMinSec()) {
        // Away without the app losing focus.
        CanUpdateTime = false;
        Offline_Time = now - NowTime;
        ShowPlane();
        // Returns without writing, so the device keeps the frozen stamp. If the app ends before
        // the player collects, the next start measures the same gap again, and longer.
        return;
    } else {
        NowTime = now;
    }
    WriteStamp();
}

// ---- away and back ----

void OfflinePlane::GoneAway() {
    // One absence can bring both a focus loss and a pause. The flag lets the first of them set the
    // stamp and makes the second do nothing.
    if (!IsInit || m_bAway) return;
    m_bAway = true;
    m_iReportedTime = Now();
    WriteReportStamp();
}

void OfflinePlane::CameBack() {
    if (!IsInit || !m_bAway) return;
    m_bAway = false;
    const std::int64_t now = Now();
    // Taken before m_iReportedTime is moved to now, or the absence would come out as 0.
    const std::int64_t away = now - m_iReportedTime;
    m_iReportedTime = now;
    WriteReportStamp();
    if (TutorialRuns()) return;
    // Measured from NowTime rather than from the absence alone: if a gap is already waiting to be
    // paid, the new absence is added to it, and ShowPlane just refreshes the open pop-up.
    if (now - NowTime >= OfflineMinSec()) {
        CanUpdateTime = false;
        Offline_Time = now - NowTime;
        ShowPlane();
    }
    if (MainMgr* main = MainMgr::Instance()) main->Online(static_cast<float>(away));
}

void OfflinePlane::OnApplicationFocus(bool focused) {
    if (focused)
        CameBack();
    else
        GoneAway();
}

void OfflinePlane::OnApplicationPause(bool paused) {
    if (paused)
        GoneAway();
    else
        CameBack();
}

void OfflinePlane::OnApplicationQuit() {
    // While the app is away GoneAway has already written the stamp. Writing it again here would
    // hide the time since then from the next start.
    if (!IsInit || m_bAway) return;
    m_iReportedTime = Now();
    WriteReportStamp();
}

void OfflinePlane::OnDestroy() {
    // Leaving the world for the other one.
    OnApplicationQuit();
}

// ---- the pop-up ----

float OfflinePlane::ComputeMoney() const {
    MainMgr* main = MainMgr::Instance();
    if (!main) return 0.0f;
    // Whole minutes only: 119 s counts as 1.
    const std::int64_t minutes = std::max<std::int64_t>(0, Offline_Time / 60);
    // The cap is two hours plus the bought or granted extra, in minutes. With no extra it is 120,
    // so an absence of 3 hours (180 minutes) pays 120; with 1800 s extra it is 150.
    const std::int64_t cap =
        eng::TruncToInt64(std::floor((main->Offline_Add_Limit_Second + kBaseCapSeconds) / 60.0f));
    const float counted = static_cast<float>(std::min(minutes, std::max<std::int64_t>(0, cap)));
    const GameData* root = DataMgr::gd();
    const float factor = root && root->gameSceneData
                             ? MainMgr::PerStar(root->gameSceneData->OriginData.Offline_OneMinRewardMul,
                                                main->Star(), "Offline_OneMinRewardMul")
                             : 0.0f;
    const float buff = DirectorMgr::Instance()->GetDirectorBuff(kOfflineMoneyDirector);
    // With a factor of 0.5, an income of 100 a minute, 120 counted minutes and a buff of 0.2 this
    // gives 0.5 * 12000 * 1.2 = 7200. Without scene data the factor, and so the amount, is 0.
    return factor * (main->GetIncomeForAllInOneMinute() * counted) * (1.0f + buff);
}

std::string OfflinePlane::GetTimeStr() const {
    const std::int64_t time = std::max<std::int64_t>(0, Offline_Time);
    // 93784 s gives "26:03:04".
    return CompositeFormat("{0:D2}:{1:D2}:{2:D2}", time / 3600, time / 60 % 60, time % 60);
}

void OfflinePlane::ShowFree() {
    eng::Button* button = AdsBtn.get();
    if (!button) return;
    eng::Transform* face = button->transform();
    for (std::size_t i = 0; i < face->childCount(); ++i) {
        eng::GameObject* child = face->GetChild(i)->gameObject();
        // The children are told apart by object name, so the one called "Free" must keep it; its
        // siblings are hidden.
        child->SetActive(child->name() == "Free");
    }
}

void OfflinePlane::WriteTexts() {
    MainMgr* main = MainMgr::Instance();
    const float extra = main ? main->Offline_Add_Limit_Second : 0.0f;
    // The 2 is kBaseCapSeconds in hours, so the two must change together. An extra of 1800 s shows
    // "2.50 Hours".
    SetText(LimitedHours, CompositeFormat("{0:F2} Hours", extra / 3600.0f + 2.0f));
    SetText(OfflineTime, GetTimeStr());
    // The offline manager's buff counts from the first showing on.
    GetMoney = ComputeMoney();
    SetText(MoneyText, "+" + MathUtilLite::FormatNum(GetMoney));
}

void OfflinePlane::RefreshPlane() {
    WriteTexts();
    // BgUnder is left out because it rests at height 0, not at kShownY.
    for (const eng::Ref<eng::RectTransform>* panel : {&BgAll, &Bg2})
        if (eng::RectTransform* rect = panel->get()) rect->SetAnchoredPosition({0.0f, kShownY});
}

void OfflinePlane::ShowPlane() {
    // The pop-up flag is shared with other screens and is also set by this one, so IsShowPlane
    // tells an own showing from a foreign one. While another screen holds it, the call is repeated
    // every kRetrySeconds, with one timer at a time.
    if (PanelStatus::IsPopUpShow() && !IsShowPlane) {
        if (!m_retry || !m_retry->IsAccuming())
            m_retry = Timer::DelayTimer(this, kRetrySeconds, [this] { ShowPlane(); });
        return;
    }
    if (!IsShowPlane) {
        MainMgr* main = MainMgr::Instance();
        PanelStatus::SetIsPopUpShow(true);
        IsShowPlane = true;
        if (main) main->CameraCtrl(false);
        if (eng::GameObject* root = Root(this)) root->SetActive(true);
        transform()->SetAsLastSibling();
        for (const eng::Ref<eng::RectTransform>* panel : {&BgAll, &Bg2, &BgUnder}) {
            eng::RectTransform* rect = panel->get();
            if (!rect) continue;
            // A slide left over from an earlier showing would pull against the new one.
            eng::DOKill(rect);
            rect->SetAnchoredPosition({0.0f, kHiddenY});
            eng::DOAnchorPos(rect, {0.0f, panel == &BgUnder ? 0.0f : kShownY}, kSlideSeconds);
        }
        // Window_3 stays visible only in world 101.
        if (eng::RectTransform* frame = Bg2.get(); frame && (!main || main->worldID != 101))
            if (eng::Transform* window = frame->Find("Window_3")) window->gameObject()->SetActive(false);
    }
    // Also when it is open already (the app came back): the gap from the frozen stamp.
    WriteTexts();
    ShowFree();
}

void OfflinePlane::ClosePlane() {
    IsShowPlane = false;
    CanUpdateTime = true;
    // The clock restarts at now before the stamp is written, so the gap just settled is not
    // measured again.
    NowTime = Now();
    WriteStamp();
    if (eng::GameObject* root = Root(this)) root->SetActive(false);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    PanelStatus::SetIsPopUpShow(false);
    SendDailyReward();
}

// ---- collecting ----

void OfflinePlane::Pay(float amount) {
    MainMgr* main = MainMgr::Instance();
    if (main) {
        const eng::Button* from = AdsBtn.get();
        main->AddFLyRescoure(amount, kFlyIcons, from ? from->transform()->position() : eng::Vector3::zero,
                             ResourcesType::Money);
    }
    // Closing clears IsShowPlane, which the collect methods test, so a second press pays nothing.
    ClosePlane();
    // The money and the new stamp reach the device together.
    if (main) main->SaveNow();
}

void OfflinePlane::CollectOnce() {
    if (!IsShowPlane) return;
    Pay(GetMoney);
}

void OfflinePlane::CollectDouble() {
    if (!IsShowPlane) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    eng::Ref<OfflinePlane> self(this);
    main->PlayRewardAd(
        "离线双倍",
        [self] {
            OfflinePlane* plane = self.get();
            // The reward may arrive after the pop-up was closed or destroyed, hence the second
            // test. GetMoney is read here and not before the ad, so a refresh during the ad
            // counts.
            if (plane && plane->IsShowPlane) plane->Pay(2.0f * plane->GetMoney);
        },
        true);
}

void OfflinePlane::CollectTriple() {
    if (!IsShowPlane) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // Fixed before the payment, so the callback pays what was on show when the button was pressed:
    // 200 on show gives 600.
    const float amount = 3.0f * GetMoney;
    const bool paid = main->PayFor(DiamondCount, ResourcesType::Diamond, "offline_triple", [this, amount] {
        Pay(amount);
        return true;
    });
    // A refused payment leaves the pop-up open, so the gap can still be collected another way
    // after the visit to the shop.
    if (paid) return;
    ToastManager::Show(kNoDiamonds, 1.0f, ResourcesType::None);
    // After a frame's time: the shop at its diamonds.
    Timer::DelayTimer(this, eng::Time::deltaTime(), [] {
        if (ShopPlane* shop = ShopPlane::instance.get())
            shop->JumpToShopPlane(ShopGetType::Diamona, ShopManagerType::None, 0);
    });
}
