/*
 * Implements three small views that the handbook panel fills and drives. A grid entry restores its
 * owned and read state from the preferences in UpdateView, and both a restored and a newly won
 * entry go through Get, which makes the panel rebuild its owned lists. A milestone marker only
 * displays the state it is told. A tip grows in, waits, destroys itself and then asks the panel
 * for the next one; a tap hands it to the panel early.
 */
#include "meta_screens/hand_book_items.h"

#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/locale/language_manager.h"
#include "framework/math_util_lite.h"
#include "meta_screens/hand_book_panel.h"
#include "screens/icons.h"
#include "screens/widget_shows.h"

namespace {

using screens::SetText;
using screens::Show;

std::string Translate(const std::string& key) {
    return LanguageManager::Text(key);
}

bool IsCurrency(ResourcesType type) {
    return type == ResourcesType::Money || type == ResourcesType::Coin || type == ResourcesType::Diamond;
}

bool IsChest(ResourcesType type) {
    return type == ResourcesType::FreeChest || type == ResourcesType::RareChest ||
           type == ResourcesType::EpicChest;
}

}  // namespace

// ---- entry view ----

void HandBookItem::Start() {
    eng::Ref<HandBookItem> self(this);
    if (eng::Button* button = IntroductionBtn.get())
        button->onClick.AddListener([self] {
            HandBookItem* item = self.get();
            HandBookPanel* panel = HandBookPanel::Instance();
            if (item && panel) panel->ShowInformation(item);
        });
}

// Built from the object's name, so the object must have its final name before UpdateView reads the
// key. An entry named "X7" uses "X7Tag".
std::string HandBookItem::TagKey() const {
    return gameObject()->name() + "Tag";
}

void HandBookItem::UpdateView(int tagID, const std::string& icon, const std::string& name,
                              const std::string& condition, const std::string& conditionValue, int Order,
                              const std::string& explain, int type, bool native) {
    order = Order;
    NameLanguageId = name;
    NowCondition = condition;
    NowConditionValue = conditionValue;
    Explain = explain;
    SaveName = icon;
    m_TagID = tagID;
    infoType = type;
    unlockname = Translate(name);
    // A customer's locked look is a black silhouette.
    if (!native)
        if (eng::Image* mask = MaskImg.get()) mask->SetColor(eng::Color(0.0f, 0.0f, 0.0f, 1.0f));
    if (!native) ShowCondition();
    // Entries filled with native set are not registered here, so their texts keep the language
    // they were filled in.
    if (!native)
        if (LanguageManager* language = LanguageManager::Instance()) {
            eng::Ref<HandBookItem> self(this);
            language->AddReloadAction(
                [self] {
                    if (HandBookItem* item = self.get()) item->ReloadLanguage();
                },
                this);
        }
    // Loaded before Get can run, because Get decides on the new-entry marker through IsUnread,
    // which tests this flag.
    hasBeenWatch = eng::PlayerPrefs::GetInt(TagKey(), 0) != 0;
    // The key is built from the icon name, and the panel's initGet reads the same key to sort
    // entries into owned and not owned.
    if (eng::PlayerPrefs::GetInt("HandBook_" + SaveName, 0) == 1) {
        Get();
        return;
    }
    SetText(NameText, lockname);
    Show(MaskImg, true);
    // While locked the button does not react, so the description cannot be opened; Get turns it on
    // again.
    if (eng::Button* button = IntroductionBtn.get()) button->SetInteractable(false);
}

// A star condition of 5 reads "x5" beside the star icon. Other conditions read as the translated
// condition, the translated level label and the number.
void HandBookItem::ShowCondition() {
    const bool star = NowCondition == "Star";
    Show(StarIcon, star);
    if (star) {
        SetText(ConditionText, "x" + NowConditionValue);
        return;
    }
    std::string text = Translate(NowCondition);
    // Traditional Chinese sets the level label without a blank.
    const LanguageManager* language =
        LanguageManager::IsInitialized() ? LanguageManager::Instance() : nullptr;
    if (!language || language->NowLanguageType != eng::SystemLanguage::ChineseTraditional) text += " ";
    SetText(ConditionText, text + Translate("Text_lv") + NowConditionValue);
}

// Serves both loading and a new unlock, so it must stay harmless when repeated for an entry that
// is already owned.
void HandBookItem::Get() {
    SetText(NameText, unlockname);
    Show(MaskImg, false);
    if (eng::Button* button = IntroductionBtn.get()) button->SetInteractable(true);
    // Set before the marker line below, since IsUnread is false for an entry that is not unlocked.
    isUnlock = true;
    Show(lightObj, IsUnread());
    // Written before initGet, which rebuilds the owned lists from these preferences and would
    // otherwise miss this entry.
    eng::PlayerPrefs::SetInt("HandBook_" + SaveName, 1);
    if (HandBookPanel* panel = HandBookPanel::Instance()) panel->initGet();
}

void HandBookItem::ReloadLanguage() {
    unlockname = Translate(NameLanguageId);
    if (isUnlock) SetText(NameText, unlockname);
    if (infoType == 0) ShowCondition();
}

void HandBookItem::MarkRead() {
    hasBeenWatch = true;
    eng::PlayerPrefs::SetInt(TagKey(), 1);
    Show(lightObj, false);
}

// ---- milestone marker ----

void HandBookRewardTip::InitValue(int id, float targetCount, ResourcesType type, float value, int reward) {
    missionId = id;
    rewardType = type;
    rewardValue = value;
    rewardId = reward;
    SetText(countText, MathUtilLite::FormatNum(targetCount));
    // Both frames are hidden first, so a reward that is neither currency nor chest ends with no
    // frame and no value text set here.
    screens::Show(resourceTip, false);
    screens::Show(chestTip, false);
    if (Icons* icons = iconSprites.get()) icons->ShowIcon(type);
    if (IsCurrency(type) || IsChest(type)) {
        SetText(rewardValueText, "+" + MathUtilLite::FormatNum(value));
        screens::Show(IsChest(type) ? chestTip : resourceTip, true);
    }
}

void HandBookRewardTip::Marks(bool claimable, bool claimed) {
    eng::Transform* marks = completeStatus.get();
    if (!marks) return;
    if (marks->childCount() > 0) marks->GetChild(0)->gameObject()->SetActive(claimable);
    if (marks->childCount() > 1) marks->GetChild(1)->gameObject()->SetActive(claimed);
}

void HandBookRewardTip::Show() {
    // Keeps the claimed mark of a marker that was claimed before; just the claimable mark is taken
    // away.
    Marks(false, isHasGotReward);
    isCanGetReward = false;
}

void HandBookRewardTip::FinishNotGetReward() {
    Marks(true, false);
    isCanGetReward = true;
}

void HandBookRewardTip::FinishiGetReward() {
    Marks(false, true);
    isCanGetReward = false;
    isHasGotReward = true;
}

// ---- new-entry tip ----

void TipItem::Start() {
    eng::Ref<TipItem> self(this);
    if (eng::Button* button = Btn.get())
        button->onClick.AddListener([self] {
            if (TipItem* tip = self.get()) tip->btnClick();
        });
}

void TipItem::UpdateView(int type, int id) {
    btntype = type;
    ID = id;
    const Collectionmsg* row = HandBookPanel::Row(type, id);
    SetText(NameText, row ? Translate(row->Name) : std::string());
    // Starts at zero size so that Ani can grow it to 1.
    transform()->SetLocalScale(eng::Vector3::zero);
}

void TipItem::Ani() {
    // Stays set until the tip is destroyed; the panel tests it so that Ani is not started twice.
    isPlaying = true;
    eng::DOScale(transform(), 1.0f, kGrowSeconds).SetEase(eng::Ease::InOutBack);
    eng::Ref<TipItem> self(this);
    // The lambda captures nothing and gets its values as parameters, which are copied into the
    // coroutine. Captures would die with the temporary lambda while the routine still waits. The
    // wait starts together with the growth: with 5 s and a growth of 1 s, the tip is at full size
    // for about 4 s.
    StartCoroutine([](eng::Ref<TipItem> tip, float wait) -> eng::Routine {
        co_await eng::WaitSeconds(wait);
        // A tapped tip is already gone and out of the queue; going on would make RemoveTip drop a
        // different tip.
        if (!tip) co_return;
        eng::Destroy(tip->gameObject());
        if (HandBookPanel* panel = HandBookPanel::Instance()) panel->RemoveTip();
    }(self, waittime));
}

void TipItem::btnClick() {
    if (HandBookPanel* panel = HandBookPanel::Instance()) panel->OpenTip(this);
}
