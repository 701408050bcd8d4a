/*
 * Runs a countdown of doubled income next to a separate rest for the chest part, and mirrors both
 * into PlayerPrefs. Start loads the stored values, Update counts them down and writes them back,
 * GetReward adds to them and Online takes the time away off. A tap reaches GetReward through
 * ClickToPlayAds and the ad's callback. Awake has to register Online before Start loads anything;
 * since Online reads and writes the stored values as well as the members, it works on either side
 * of Start.
 */
#include "head_factory_screens/shuangbei.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/composite_format.h"
#include "framework/game_constants.h"
#include "framework/game_enums.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory_screens/float_extension.h"

namespace {

// Without a MainMgr the keys are those of world 1. In world 2 the rest is kept under
// "double_diamond_delay2".
std::string WorldSuffix() {
    const MainMgr* main = MainMgr::Instance();
    return std::to_string(main ? main->worldID : 1);
}

void SetText(const eng::Ref<eng::Text>& field, const std::string& text) {
    if (eng::Text* label = field.get()) label->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& field, bool active) {
    if (eng::GameObject* object = field.get()) object->SetActive(active);
}

}  // namespace

std::string shuangbei::TimeKey() const {
    return G::DOUBLETIME + WorldSuffix();
}
std::string shuangbei::CountKey() const {
    return G::DOUBLEDIAMOND + WorldSuffix();
}
std::string shuangbei::DelayKey() const {
    return m_strSaveDelayTag + WorldSuffix();
}

float shuangbei::StoredTime() const {
    const std::string key = TimeKey();
    const std::string text = eng::PlayerPrefs::GetString(key, "0");
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12abc" would pass as 12 without
    // the test of end. It also accepts "inf" and "nan", which would never count down to zero;
    // isfinite turns them away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        eng::Log::Format(eng::LogLevel::Warning, "shuangbei: {} holds no number ({}); it reads as 0", key,
                         text);
        return 0.0f;
    }
    return value;
}

void shuangbei::StoreTime(float seconds) const {
    eng::PlayerPrefs::SetString(TimeKey(), CompositeFormat("{0}", seconds));
}

std::string shuangbei::GetTimeString(float seconds) {
    return FloatExtension::ToTimeFormat(seconds);
}

void shuangbei::ShowMarkers() {
    // Marker i shows once the count reaches i, so a count of 0 shows the first marker and a count
    // of 2 shows three. The list may hold fewer than six entries.
    for (std::size_t i = 0; i < cishu.size() && i < 6; ++i) Show(cishu[i], cishu2 >= static_cast<int>(i));
}

void shuangbei::ShowBadge(bool running) {
    for (std::size_t i = 1; i < shijianTEXT.size() && i <= 2; ++i)
        if (eng::Text* text = shijianTEXT[i].get()) text->gameObject()->SetActive(running);
}

void shuangbei::SetTimeTexts() {
    const std::string text = GetTimeString(time);
    // Writes the pop-up's text and the first badge text; element 2 is only shown or hidden, by
    // ShowBadge.
    for (std::size_t i = 0; i < shijianTEXT.size() && i <= 1; ++i) SetText(shijianTEXT[i], text);
}

void shuangbei::Awake() {
    // At wake, so the time away reported on the first frame is heard.
    if (MainMgr* main = MainMgr::Instance())
        main->OnlineEvent.Add(this, [this](float seconds) { Online(seconds); });
}

void shuangbei::Start() {
    // The scene fills the buttons after the controller's object wakes.
    if (eng::Button* button = showBtn.get()) button->onClick.AddListener([this] { ShowPanel(); });
    if (eng::Button* button = closeBtn.get()) button->onClick.AddListener([this] { ClosePanel(); });
    if (eng::Button* button = adsClickBtn.get()) button->onClick.AddListener([this] { ClickToPlayAds(); });
    if (!shijianTEXT.empty()) SetText(shijianTEXT[0], "00:00");
    SetText(txtDiamond, rewardChest);
    time = StoredTime();
    cishu2 = eng::PlayerPrefs::GetInt(CountKey(), 0);
    ShowMarkers();
    // Any stored remainder resumes the countdown; doubleAdsOpen has to be set here, as Update
    // leaves time alone without it.
    if (time != 0.0f) {
        ShowBadge(true);
        StoreTime(time);
        SetTimeTexts();
        doubleAdsOpen = true;
    } else {
        if (shijianTEXT.size() > 1) SetText(shijianTEXT[1], "");
        ShowBadge(false);
        doubleAdsOpen = false;
    }
    // m_bIsCanGetReward is still false at this point. Update turns it on in the first frame that
    // finds no rest left, so a stored rest keeps the chest part closed after a restart.
    m_fCurDelay = eng::PlayerPrefs::GetFloat(DelayKey(), 0.0f);
}

void shuangbei::Update() {
    const float dt = eng::Time::deltaTime();
    if (doubleAdsOpen) {
        time -= dt;
        SaveTime += dt;
        // The store and the texts follow about once a second rather than each frame, so at most
        // about the last second of countdown is lost if the game stops.
        if (SaveTime >= NextSaveTime) {
            SaveTime = 0.0f;
            StoreTime(time);
            SetTimeTexts();
            ShowBadge(true);
        }
        if (time <= 0.0f) {
            // Stores a plain zero, because time has usually gone slightly below it, and Start
            // would take any value other than zero for a running effect.
            eng::PlayerPrefs::SetString(TimeKey(), "0");
            doubleAdsOpen = false;
            if (shijianTEXT.size() > 1) SetText(shijianTEXT[1], "");
            ShowBadge(false);
        }
    }
    // The frame that takes the rest to zero or below still goes through this branch; the next one
    // takes the other branch, which clears the text, stores 0 and opens the chest part. The flag
    // makes that happen once per rest.
    if (m_fCurDelay > 0.0f) {
        m_fCurDelay -= dt;
        SetText(txtDelayTime, GetTimeString(m_fCurDelay));
        eng::PlayerPrefs::SetFloat(DelayKey(), m_fCurDelay);
        Show(countBg, m_bIsCanGetReward);
    } else if (!m_bIsCanGetReward) {
        m_bIsCanGetReward = true;
        m_fCurDelay = 0.0f;
        SetText(txtDelayTime, "");
        eng::PlayerPrefs::SetFloat(DelayKey(), 0.0f);
        Show(countBg, true);
    }
}

void shuangbei::ShowPanel() {
    if (FreeBtn) {
        Show(FreeBtn, true);
        Show(TicketBtn, false);
        Show(AdsBtn, false);
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    PanelStatus::SetIsPopUpShow(true);
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    Show(showPanel, true);
    if (eng::Transform* scaled = root.get()) {
        // A scale tween left from an earlier opening would go on writing the scale against the new
        // one.
        eng::DOKill(scaled);
        scaled->SetLocalScale(eng::Vector3::zero);
        eng::DOScale(scaled, 1.0f, 0.3f);
    }
}

void shuangbei::ClosePanel() {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    Show(showPanel, false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    PanelStatus::SetIsPopUpShow(false);
}

void shuangbei::ClickToPlayAds() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // The ad can end after this object is gone, so the callback holds a Ref and asks it again
    // instead of capturing this.
    eng::Ref<shuangbei> self(this);
    main->PlayRewardAd(
        kPlacement,
        [self] {
            if (shuangbei* offer = self.get()) offer->GetReward();
        },
        true);
}

void shuangbei::GetReward() {
    doubleAdsOpen = true;
    // With 9900 s left, a reward gives 11700, which is cut to 10800.
    time = std::clamp(time + onceDuration, 0.0f, maxDuration);
    StoreTime(time);
    // Rewards during the rest add time but don't count towards the chest. With a count of 2, the
    // next counted reward makes 3, which starts the rest of 28800 s and sets the count back to 0.
    if (m_bIsCanGetReward) cishu2 += 1;
    const bool chest = cishu2 >= rewardAdCount;
    if (chest) {
        m_fCurDelay = m_fMaxDelay;
        eng::PlayerPrefs::SetFloat(DelayKey(), m_fCurDelay);
        m_bIsCanGetReward = false;
        cishu2 = 0;
    }
    eng::PlayerPrefs::SetInt(CountKey(), cishu2);
    ShowMarkers();
    // The rest and the count reach the device with the chest (its grant saves both stores).
    if (chest) ChestCtrl::Instance()->OpenChest(static_cast<int>(ChestType::Rare), {});
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void shuangbei::Online(float offlineSeconds) {
    // The running rest follows the stored one, or the next frame would write the old rest back.
    m_fCurDelay =
        std::clamp(eng::PlayerPrefs::GetFloat(DelayKey(), 0.0f) - offlineSeconds, 0.0f, m_fMaxDelay);
    eng::PlayerPrefs::SetFloat(DelayKey(), m_fCurDelay);
    // Starts from the stored time, since the member still holds its default of 1200 until Start
    // has run. With 3600 s stored and 5400 s away this gives 0, and Update then ends a running
    // effect in its next pass.
    time = std::clamp(StoredTime() - offlineSeconds, 0.0f, maxDuration);
    StoreTime(time);
}
