/*
 * Fills the manager pop-up from table rows and saved values, and runs its fade and level-up
 * animations. A manager is assigned first, through UpdateCardStatus or Init; UpdateLvShow then
 * looks up the rows for the current and next level, writes the texts and buttons, and hands the
 * card and coin amounts to their own helpers. The two row pointers stay in fields, so a click on
 * the auto switch can rewrite the description without a full refresh. Each timer is kept in a
 * member so that a restart can cancel the run before it.
 */
#include "screens/director_puw.h"

#include <algorithm>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/platform/culture.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/director_tables.h"
#include "framework/config/language_text_data.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/string_utility.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/milk/gongchangtong.h"
#include "screens/director_portrait.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetSprite;
using screens::SetText;
using screens::Show;

// The fade starts after 0.1 s and lasts 0.2 s, so the pop-up is opaque about 0.3 s after
// ShowPanel.
constexpr float kFadeDelay = 0.1f;
constexpr float kFadeSeconds = 0.2f;
// Longer than the portrait's tween chain in UpgradeShow, which takes 0.25 + 0.65 + 0.1 + 0.15 =
// 1.15 s.
constexpr float kFxSeconds = 2.1f;
constexpr float kLayoutSeconds = 0.3f;

const LanguageTextData* Keys() {
    return DataMgr::LT();
}

std::string ButtonText(bool hire) {
    const LanguageTextData* keys = Keys();
    if (!keys) return {};
    return LanguageManager::Text(hire ? keys->UIButtonTextData.Button_Unlock
                                      : keys->UIButtonTextData.Button_Upgrade);
}

}  // namespace

// ---- shared with the manager cell ----

std::string DirectorPUW::BuffText(const DirectorUpgradeData* row) {
    if (!row || row->effectValues.empty()) return "0%";
    // The division is done in float to keep the fraction: 1250 becomes 12.5, where an integer
    // division would give 12.
    return eng::FormatFloat(static_cast<float>(row->effectValues.front()) / 100.0f) + "%";
}

std::string DirectorPUW::ShortText(const std::string& text, bool isShort) {
    return isShort ? StringUtility::Replace(kShortTemplate, "@", text) : text;
}

std::string DirectorPUW::EffectText(const DirectorUpgradeData* row) {
    if (!row) return {};
    // The text is translated first, because the "#" to fill in belongs to the translated sentence
    // and not to its key.
    return StringUtility::Replace(LanguageManager::Text(row->GetEffectExplain(0)), "#", BuffText(row));
}

void DirectorPUW::FreshCarAutoStatus() {
    MainMgr* main = MainMgr::Instance();
    shuju* hub = main ? main->data.get() : nullptr;
    if (gongchangtong* trucks = hub ? hub->gct.get() : nullptr) trucks->FreshCarAutoStatus();
}

std::optional<bool> DirectorPUW::FlipMilkCarAuto() {
    // An unlock value that was never stored reads as 0, so the switch counts as locked until
    // UpdateLvShow has written a 1.
    if (DataMgr::GetInt(SaveTags::MilkCarAutoUnlock(), 0, true) != 1) return std::nullopt;
    // A switch never touched reads as 1, so the first flip turns it off: 1 != 1 is false, and 0 is
    // stored.
    const bool on = DataMgr::GetInt(SaveTags::MilkCarAuto(), 1, true) != 1;
    DataMgr::SetInt(SaveTags::MilkCarAuto(), on ? 1 : 0, true);
    // Must follow the write, since the trucks take the new state from the store.
    FreshCarAutoStatus();
    return on;
}

// ---- lifecycle ----

void DirectorPUW::Start() {
    // The listeners hold a Ref and look the pop-up up on each click, so a click after its
    // destruction does nothing.
    eng::Ref<DirectorPUW> self(this);
    if (eng::Button* close = btnClose.get())
        close->onClick.AddListener([self] {
            if (DirectorPUW* owner = self.get()) owner->CloseBtnOnClick();
        });
    if (btnAutoOn) {
        // Both buttons run the same flip: SetAutoButtons shows just one of them at a time, and the
        // stored value decides the direction.
        for (const eng::Ref<eng::Button>* button : {&btnAutoOn, &btnAutoOff})
            if (eng::Button* live = button->get())
                live->onClick.AddListener([self] {
                    if (DirectorPUW* owner = self.get()) owner->AutoBtnOnClick();
                });
    }
}

// Activating the object in ShowPanel leads here, so the manager has to be assigned before the
// panel is shown; without one the refresh returns at once.
void DirectorPUW::OnEnable() {
    UpdateLvShow();
}

bool DirectorPUW::IsShow() const {
    return gameObject()->activeSelf();
}

// ---- which manager ----

void DirectorPUW::Assign(int idTag, bool showMask) {
    m_bIsInit = true;
    curIDTag = idTag;
    // Also sets m_cCardData, whose quality UpdateCardShowValue later uses to pick the card
    // counter.
    screens::ShowPortrait(*this, idTag, showMask);
}

void DirectorPUW::UpdateCardStatus(int idTag) {
    // The flag is tested too because curIDTag starts at 0: without it, a first request for manager
    // 0 would be taken for the one already shown.
    if (m_bIsInit && idTag == curIDTag) return;
    DirectorMgr* directors = DirectorMgr::Instance();
    // Level 0 means not hired yet, which is what the lock mask shows. Without the manager service
    // the mask stays off.
    Assign(idTag, directors && directors->GetDiretorLevel(idTag) == 0);
    SetSprite(whiteHeadIcon, directors ? directors->GetDiretorIconWhiteSprite(idTag) : nullptr);
}

void DirectorPUW::Init(int curLv, int idTag) {
    if (m_bIsInit) return;
    Assign(idTag, curLv == 0);
}

// ---- opening and closing ----

void DirectorPUW::ShowPanel() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    eng::CanvasGroup* group = root.get();
    // Made transparent before the object is activated, so it can't appear at full opacity for a
    // moment before the fade.
    if (group) group->SetAlpha(0.0f);
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    // Both are cancelled because a quick reopening can come during the wait or during the fade
    // that the wait started; a leftover fade would overwrite the alpha just set to 0.
    if (m_fadeDelay) m_fadeDelay->Cancel();
    if (m_fadeTimer) m_fadeTimer->Cancel();
    m_fadeDelay = Timer::DelayTimer(this, kFadeDelay, [this] {
        m_fadeTimer = Timer::ProgressTimer(this, kFadeSeconds, [this](float progress) {
            if (eng::CanvasGroup* fade = root.get()) fade->SetAlpha(progress);
        });
    });
}

void DirectorPUW::CloseBtnOnClick() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    // Over the managers screen the flag is set, and the camera stays locked for the screen.
    if (!PanelStatus::IsPopUpShow())
        if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
    // Only the object is switched off. The assigned manager and its rows stay, so the next opening
    // can show the same manager again.
    gameObject()->SetActive(false);
}

// ---- the display ----

void DirectorPUW::UpdateLvShow() {
    if (!m_bIsInit) return;
    DirectorMgr* directors = DirectorMgr::Instance();
    UpdateLvShow(directors ? directors->GetDiretorLevel(curIDTag) : 0, curIDTag);
}

void DirectorPUW::UpdateLvShow(int curLv, int idTag) {
    // Assigns the portrait only when none is set. Later calls with another idTag change the texts
    // but not the portrait or curIDTag, so switch managers through UpdateCardStatus first.
    if (!m_bIsInit) Init(curLv, idTag);
    DirectorMgr* directors = DirectorMgr::Instance();
    const DirectorData* data = directors ? directors->GetDirectorData(idTag) : nullptr;

    SetText(txtBtnTips, ButtonText(curLv < 1));
    SetText(txtLv, "lv." + std::to_string(curLv));
    // Starts from the layout with current and next buff side by side; the branch without a next
    // row swaps it for the single centred buff.
    Show(txtCenterBuff, false);
    Show(buffValue, true);

    m_cCardCurLvData = data ? data->GetUpgradeData(curLv) : nullptr;
    m_cCardNextLvData = data ? data->GetUpgradeData(curLv + 1) : nullptr;

    if (const LanguageTextData* keys = Keys())
        SetText(txtTip, LanguageManager::Text(keys->uITextData.Manager_RareText));
    // Names and buildings are language keys in the tables.
    SetText(txtBuildingName,
            data ? LanguageManager::Text(StringUtility::Replace(data->dec, " ", "")) : std::string());
    SetText(txtName, data ? LanguageManager::Text(data->name) : std::string());

    // These starting values stand when the current level has no row: hiring then takes unlockCount
    // cards and no coins.
    int cardNeed = data ? data->unlockCount : 0;
    int coinNeed = 0;
    SetText(txtCurBuff, "0%");
    std::string iconName;
    std::string description;

    if (const DirectorUpgradeData* next = m_cCardNextLvData) {
        UpdateMaxLv(false);
        SetText(txtNextBuff, BuffText(next));
        description = EffectText(next);
        iconName = next->GetEffectIconName(0);
    } else {
        // No next row is treated as the top level, which also covers a manager without table data.
        Show(buffValue, false);
        Show(txtCenterBuff, true);
        UpdateMaxLv(true);
    }
    // Runs after the next row's block on purpose: where both rows exist, the current one
    // overwrites the description and icon. The next row's text is therefore seen only when the
    // current level has no row.
    if (const DirectorUpgradeData* current = m_cCardCurLvData) {
        coinNeed = current->needCoin;
        cardNeed = current->needExp;
        description = EffectText(current);
        SetText(txtCurBuff, BuffText(current));
        SetText(txtCenterBuff, BuffText(current));
        iconName = current->GetEffectIconName(0);
    }
    if (eng::Image* icon = buffIcon.get())
        icon->SetSprite(directors ? directors->GetBuffIconSprite(iconName) : nullptr);
    // Hidden for every manager first, so the switch doesn't linger after moving from the auto
    // manager to another one.
    Show(btnAutoOn, false);
    Show(btnAutoOff, false);

    if (idTag == kAutoDirector) {
        const bool unlocked = curLv >= kAutoUnlockLevel;
        // The unlock state is derived from the level on each refresh and stored before the trucks
        // re-read it. At level 2 it stores 0, shows the off button and appends "need of level 3";
        // at level 3 it stores 1 and appends ON or OFF.
        DataMgr::SetInt(SaveTags::MilkCarAutoUnlock(), unlocked ? 1 : 0, true);
        FreshCarAutoStatus();
        const bool on = DataMgr::GetInt(SaveTags::MilkCarAuto(), 1, true) == 1;
        SetAutoButtons(on, unlocked);
        if (curLv < kAutoUnlockLevel)
            description += "need of level " + std::to_string(kAutoUnlockLevel);
        else
            description += on ? "ON" : "OFF";
    }
    SetText(txtBuffDec, description);
    // Set again on each refresh, because hiring raises the level from 0 while the same manager
    // stays assigned.
    Show(cardMask, curLv == 0);

    MainMgr* main = MainMgr::Instance();
    UpdateCardShowValue(directors ? directors->GetDiretorCardCount(idTag) : 0, cardNeed);
    UpdateCoinShowValue(main ? main->Coin() : 0.0f, coinNeed);
}

void DirectorPUW::SetAutoButtons(bool on, bool unlocked) {
    // The two conditions are exact opposites, so one button is always chosen. While locked, the
    // off button shows even if the stored switch is on.
    Show(btnAutoOn, unlocked && on);
    Show(btnAutoOff, !unlocked || !on);
}

void DirectorPUW::UpdateMaxLv(bool max) {
    Show(progress, !max);
    Show(btnUpgrade, !max);
    Show(maxlv, max);
}

void DirectorPUW::UpdateCardShowValue(int cur, int need) {
    const DQuality quality = m_cCardData ? m_cCardData->quality : DQuality::None;
    // Only the owned figure is coloured, and only when short: 3 of 10 marks the 3, while 10 of 10
    // stays plain.
    const std::string count = ShortText(std::to_string(cur), cur < need) + "/" + std::to_string(need);
    Show(txtRareCard, quality == DQuality::Rare);
    Show(txtEpicCard, quality == DQuality::Epic);
    SetText(txtRareCard, count);
    SetText(txtEpicCard, count);
    SetText(txtProgress, std::to_string(cur) + "/" + std::to_string(need));
    // Nothing left to collect (a need of 0) is a full bar.
    const float fill = need > 0 ? static_cast<float>(cur) / static_cast<float>(need) : 1.0f;
    // Owning more than needed is normal, so the ratio is capped: 15 of 10 gives 1.5 and shows as a
    // full bar.
    if (eng::Slider* slider = sdProgress.get()) slider->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

void DirectorPUW::UpdateCoinShowValue(float cur, int need) {
    Show(txtCoin, need > 0);
    SetText(txtCoin, ShortText(MathUtilLite::FormatNum(cur), cur < static_cast<float>(need)) + "/" +
                         MathUtilLite::FormatNum(need));
    // The cost row lays itself out again after the text change; it ends as it began.
    eng::HorizontalLayoutGroup* row = area.get();
    if (!row) return;
    if (m_layoutTimer) m_layoutTimer->Cancel();
    const bool expand = row->childForceExpandHeight();
    // Held as a Ref because the row may be destroyed before the timer ends.
    eng::Ref<eng::HorizontalLayoutGroup> layout(row);
    m_layoutTimer = Timer::ProgressTimer(this, kLayoutSeconds, [layout, expand](float progress) {
        eng::HorizontalLayoutGroup* live = layout.get();
        if (!live) return;
        // Every tick before the end flips the flag to prompt a new layout; the tick at progress 1
        // writes the saved value, so the number of ticks doesn't matter.
        live->SetChildForceExpandHeight(progress >= 1.0f ? expand : !live->childForceExpandHeight());
    });
}

void DirectorPUW::AutoBtnOnClick() {
    const std::optional<bool> on = FlipMilkCarAuto();
    if (!on) return;
    // FlipMilkCarAuto returns a value only when the switch is unlocked, hence the fixed true.
    SetAutoButtons(*on, true);
    // At the top level there is no next row: the text is the current row's, as the display shows it.
    const DirectorUpgradeData* row = m_cCardNextLvData ? m_cCardNextLvData : m_cCardCurLvData;
    SetText(txtBuffDec, EffectText(row) + (*on ? "ON" : "OFF"));
}

// ---- the level-up effect ----

void DirectorPUW::UpgradeShow() {
    eng::Image* head = headIcon.get();
    eng::Image* flash = whiteHeadIcon.get();
    Show(upgradeFx, true);
    Show(upgradeFx1, true);
    // A second level-up within 2.1 s restarts the wait; otherwise the first timer would hide the
    // new effect early.
    if (m_fxTimer) m_fxTimer->Cancel();
    m_fxTimer = Timer::DelayTimer(this, kFxSeconds, [this] {
        Show(upgradeFx, false);
        Show(upgradeFx1, false);
    });
    if (!head || !flash) return;
    eng::Transform* face = head->transform();
    // Stops tweens left from an earlier level-up, which would pull scale and opacity against the
    // new ones.
    eng::DOKill(face);
    eng::DOKill(flash);
    eng::Ref<eng::Transform> headRef(face);
    eng::Ref<eng::Image> flashRef(flash);
    eng::DOScale(face, 0.7f, 0.25f).SetEase(eng::Ease::Linear);
    // Each step starts from the completion of one tween of the step before. The callbacks hold
    // Refs and end the chain if the head or the flash is gone.
    eng::DOFade(flash, 1.0f, 0.25f).SetEase(eng::Ease::Linear).OnComplete([headRef, flashRef] {
        eng::Transform* h = headRef.get();
        eng::Image* f = flashRef.get();
        if (!h || !f) return;
        eng::DOFade(f, 0.3f, 0.5f).SetEase(eng::Ease::Linear);
        // The scale carries the chain on because, at 0.65 s, it outlasts the 0.5 s fade beside it.
        eng::DOScale(h, 1.0f, 0.65f).SetEase(eng::Ease::Linear).OnComplete([headRef, flashRef] {
            eng::Transform* h2 = headRef.get();
            eng::Image* f2 = flashRef.get();
            if (!h2 || !f2) return;
            eng::DOScale(h2, 1.3f, 0.25f).SetEase(eng::Ease::Linear);
            eng::DOFade(f2, 1.0f, 0.1f).SetEase(eng::Ease::Linear).OnComplete([headRef, flashRef] {
                eng::Transform* h3 = headRef.get();
                eng::Image* f3 = flashRef.get();
                if (!h3 || !f3) return;
                eng::DOFade(f3, 0.0f, 0.15f);
                eng::DOScale(h3, 1.0f, 0.15f);
            });
        });
    });
}
