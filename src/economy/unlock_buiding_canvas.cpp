/*
 * Counts a construction down in steps of about a second and lets an offer or diamonds shorten it.
 * Init has to come first: Update, Online and both click handlers check IsInit, and SetRemaining
 * clamps to the total that Init sets. Every change of the remaining time goes through
 * SetRemaining. Init, Update and Online share m_dAccountedAt and NowSaveTime, which together tell
 * how much real time has not been taken off yet.
 */
#include "economy/unlock_buiding_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/platform/clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "framework/logic/time_stamp.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

namespace {

constexpr std::size_t kFreeOfferIcon = 2;

// The whole text must be one integer: "123" gives 123, while an empty text, "12x" or a number too
// large for 64 bits gives nullopt.
std::optional<std::int64_t> ReadStamp(const std::string& key) {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = eng::PlayerPrefs::GetString(key);
    std::int64_t stamp = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, stamp);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return stamp;
}

// A started minute counts in full: 61 seconds give 2, 60 give 1 and 0 gives 0.
int WholeMinutesUp(float seconds) {
    return eng::TruncToInt(std::ceil(seconds / 60.0f));
}

}  // namespace

std::string UnlockBuidingCanvas::RemainingKey(const std::string& buildingName) {
    return buildingName + "IsUnlocking_TimeStamp" + SaveTags::WordTag();
}

std::string UnlockBuidingCanvas::StampKey(const std::string& buildingName) {
    return buildingName + "IsUnlocking_OfflineTimeStamp" + SaveTags::WordTag();
}

std::int64_t UnlockBuidingCanvas::Now() {
    return TimeStamp::GetTimeStamp(eng::Clock::NowLocal());
}

double UnlockBuidingCanvas::PreciseNow() {
    return static_cast<double>(eng::Clock::NowLocal().Ticks()) /
           static_cast<double>(eng::TimeSpan::TicksPerSecond);
}

// Subscribing this early means a report can arrive before Init, which is why Online can put itself
// off.
void UnlockBuidingCanvas::Awake() {
    if (MainMgr* main = MainMgr::Instance())
        main->OnlineEvent.Add(this, [this](float seconds) { Online(seconds); });
}

void UnlockBuidingCanvas::Start() {
    // The listeners keep a Ref instead of a bare pointer and ask it on each click, so a click that
    // finds no live countdown does nothing.
    const eng::Ref<UnlockBuidingCanvas> self(this);
    if (eng::Button* button = adsBtn.get())
        button->onClick.AddListener([self] {
            if (UnlockBuidingCanvas* live = self.get()) live->ClickAdsBtn();
        });
    if (eng::Button* button = diamondBtn.get())
        button->onClick.AddListener([self] {
            if (UnlockBuidingCanvas* live = self.get()) live->ClickDimondBtn();
        });
}

void UnlockBuidingCanvas::Init(float totalSeconds, float secondsPerReward, int diamondsPerMinute,
                               std::function<void()> finished, const std::string& buildingName) {
    // Set before SetRemaining below, which uses it as the upper bound.
    buidingTime = std::max(0.0f, totalSeconds);
    adsSaveTime = secondsPerReward;
    extrangeRatio = diamondsPerMinute;
    finishedCallBack = std::move(finished);
    unlockBuidingName = buildingName;
    IsInit = true;

    if (eng::Text* text = title.get()) text->SetText(buildingName + " Area");
    if (eng::Text* text = adsText.get())
        text->SetText(CompositeFormat("SKIP {0} MIN", WholeMinutesUp(adsSaveTime)));

    const std::int64_t now = Now();
    // A missing or unreadable stamp counts as now, so no time away is taken off.
    const std::int64_t stamp = ReadStamp(StampKey(buildingName)).value_or(now);
    // A clock set back is no time away.
    Offline_Time = std::max<std::int64_t>(0, now - stamp);
    NowTime = now;
    m_dAccountedAt = PreciseNow();
    NowSaveTime = 0.0f;
    // With 600 seconds saved and 250 away, the countdown resumes at 350. Without a saved value it
    // starts from the full total.
    SetRemaining(DataMgr::GetFloat(RemainingKey(buildingName), buidingTime) -
                 static_cast<float>(Offline_Time));
    UpdateShow();
}

void UnlockBuidingCanvas::Update() {
    if (!IsInit) return;
    NowSaveTime += eng::Time::deltaTime();
    if (NowSaveTime <= 1.0f) return;
    NowSaveTime = 0.0f;
    NowTime = Now();
    m_dAccountedAt = PreciseNow();
    eng::PlayerPrefs::SetString(StampKey(unlockBuidingName), std::to_string(NowTime));
    SetRemaining(timeStamp - 1.0f);
    if (timeStamp <= 0.0f && finishedCallBack) {
        // Called through a local copy, so the function object stays alive even if the callback
        // replaces or clears finishedCallBack.
        std::function<void()> finished = finishedCallBack;
        finished();
    }
    StoreRemaining();
    UpdateShow();
}

void UnlockBuidingCanvas::Online(float seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds >= 1.0f)) return;
    if (!IsInit) {
        Timer::DelayTimer(this, 1.0f, [this, seconds] { Online(seconds); });
        return;
    }
    // Only the time since the remaining time was last accounted (the start took off the time the game was
    // closed), less the running time the next tick counts; what is left of a frame or so is no time away.
    const double now = PreciseNow();
    // Say the last tick was at 100.0, 0.4 seconds have gathered since and the clock reads 130.4:
    // 30 seconds are unaccounted. A report of 28 then takes off 28, and one of 45 takes off only
    // 30.
    const double unaccounted = now - m_dAccountedAt - static_cast<double>(NowSaveTime);
    // Moves on to 130.0 in that example, so a second report of the same gap finds almost nothing
    // left. The max keeps the mark from moving back when the clock is set back.
    m_dAccountedAt = std::max(m_dAccountedAt, now - static_cast<double>(NowSaveTime));
    if (unaccounted < 1.0) return;
    const float away = std::min(seconds, static_cast<float>(unaccounted));
    SetRemaining(timeStamp - away);
    StoreRemaining();
    UpdateShow();
}

void UnlockBuidingCanvas::ClickAdsBtn() {
    if (!IsInit) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    const eng::Ref<UnlockBuidingCanvas> self(this);
    main->PlayRewardAd(
        CompositeFormat("AD_{0}_SkipTime", unlockBuidingName),
        [self] {
            UnlockBuidingCanvas* live = self.get();
            if (!live) return;
            // A reward larger than the time left is clamped to zero. The building is not called
            // back here; the next tick in Update does that.
            live->SetRemaining(live->timeStamp - live->adsSaveTime);
            live->StoreRemaining();
            live->UpdateShow();
            if (eng::Image* image = live->progressImg.get()) {
                image->SetColor(eng::Color32(153, 255, 119, 255));
                Timer::DelayTimer(live, 0.5f, [self] {
                    if (UnlockBuidingCanvas* later = self.get())
                        if (eng::Image* flash = later->progressImg.get())
                            flash->SetColor(eng::Color32(129, 221, 97, 255));
                });
            }
        },
        false);
}

void UnlockBuidingCanvas::ClickDimondBtn() {
    if (!IsInit) return;
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // Copied first because the callback may remove this countdown while the payment is still
    // running. The lambda below borrows this local by reference, so it must run before PayFor
    // returns.
    std::function<void()> finished = finishedCallBack;
    const std::string name = unlockBuidingName;
    // The diamonds and the finished countdown reach the device together.
    main->PayFor(static_cast<float>(curDimondCount), ResourcesType::Diamond, "unlock " + name,
                 [this, &finished] {
                     // Zero is set and stored before the callback, since the countdown may be gone
                     // afterwards.
                     SetRemaining(0.0f);
                     StoreRemaining();
                     if (finished) finished();
                     return true;
                 });
}

// Each part is rounded down: 3725.9 seconds show as 01:02:05.
std::string UnlockBuidingCanvas::GetTimeStr() const {
    const float left = std::max(0.0f, timeStamp);
    const int hours = eng::TruncToInt(std::floor(left / 3600.0f));
    const int minutes = eng::TruncToInt(std::floor(left / 60.0f)) % 60;
    const int seconds = eng::TruncToInt(std::floor(std::fmod(left, 60.0f)));
    return CompositeFormat("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

// std::clamp would let NaN through, as its comparisons with NaN are false, so NaN becomes zero
// first.
void UnlockBuidingCanvas::SetRemaining(float seconds) {
    timeStamp = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, buidingTime);
}

void UnlockBuidingCanvas::StoreRemaining() {
    DataMgr::SetFloat(RemainingKey(unlockBuidingName), timeStamp);
}

// Also sets the price that ClickDimondBtn charges, so the player pays the amount last worked out
// here. With 150 of 600 seconds left and a rate of 5, the bar stands at 0.75 and the price is 3
// minutes times 5, or 15. A total of zero shows a full bar and avoids dividing by zero.
void UnlockBuidingCanvas::UpdateShow() {
    if (eng::Image* image = progressImg.get())
        image->SetFillAmount(buidingTime > 0.0f ? 1.0f - timeStamp / buidingTime : 1.0f);
    curDimondCount = extrangeRatio * WholeMinutesUp(timeStamp);
    if (eng::Text* text = diamondText.get()) text->SetText(std::to_string(curDimondCount));
    if (eng::Button* button = adsBtn.get()) button->gameObject()->SetActive(timeStamp >= adsSaveTime);
    if (eng::Text* text = timeStampText.get()) text->SetText(GetTimeStr());
    for (std::size_t i = 0; i < lstAdsIcon.size(); ++i)
        if (eng::GameObject* icon = lstAdsIcon[i].get()) icon->SetActive(i == kFreeOfferIcon);
}
