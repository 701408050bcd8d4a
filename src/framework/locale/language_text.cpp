/*
 * Puts translated text into the scene's text components. LanguageText gets its key from a button
 * id and LanguageTypeTextAwake from its own Type field; both fill their text at once and then
 * register Refresh with the LanguageManager, which runs it again when the language changes.
 * Language_TextData instead walks its lists of key and text pairs a single time, in Start.
 */
#include "framework/locale/language_text.h"

#include "engine/ui/text.h"
#include "framework/locale/language_manager.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/trends_text.h"

// Returns a reference into b, so the result must not outlive it.
const std::string& ButtonKeyOf(const UIButtonData& b, ButtonUIText id) {
    switch (id) {
        case ButtonUIText::Button_Claim:
            return b.Button_Claim;
        case ButtonUIText::Button_Double:
            return b.Button_Double;
        case ButtonUIText::Button_Unlock:
            return b.Button_Unlock;
        case ButtonUIText::Button_Video:
            return b.Button_Video;
        case ButtonUIText::Button_Triple:
            return b.Button_Triple;
        case ButtonUIText::Button_NoThanks:
            return b.Button_NoThanks;
        case ButtonUIText::Button_Max:
            return b.Button_Max;
        case ButtonUIText::Button_Upgrade:
            return b.Button_Upgrade;
        case ButtonUIText::Button_GO:
            return b.Button_GO;
        case ButtonUIText::Button_Free:
            return b.Button_Free;
        case ButtonUIText::Button_Hire:
            return b.Button_Hire;
        case ButtonUIText::Button_Later:
            return b.Button_Later;
        case ButtonUIText::Button_RENOVATE:
            return b.Button_RENOVATE;
        case ButtonUIText::Button_BUILD:
            return b.Button_BUILD;
        case ButtonUIText::Button_Finish:
            return b.Button_Finish;
        case ButtonUIText::Button_NewCustomer:
            return b.Button_NewCustomer;
        case ButtonUIText::Button_NextTime:
            return b.Button_NextTime;
        case ButtonUIText::Button_SUBMIT:
            return b.Button_SUBMIT;
        case ButtonUIText::Button_Accept:
            return b.Button_Accept;
        case ButtonUIText::Button_Refresh:
            return b.Button_Refresh;
        case ButtonUIText::Button_Close:
            return b.Button_Close;
        case ButtonUIText::Button_SPIN:
            return b.Button_SPIN;
        case ButtonUIText::Button_Cancel:
            return b.Button_Cancel;
        case ButtonUIText::Button_Manager:
            return b.Button_Manager;
        case ButtonUIText::Button_NextLevelNeed:
            return b.Button_NextLevelNeed;
        case ButtonUIText::Button_GetIt:
            return b.Button_GetIt;
        case ButtonUIText::Button_Launch:
            return b.Button_Launch;
        // Ids without a case, Button_None among them, get the key of Button_Free.
        // LanguageText::Refresh turns Button_None away before calling this.
        default:
            return b.Button_Free;
    }
}

void LanguageText::OnEnable() {
    Refresh();
    // Passing this as the owner lets the manager drop the action once the component is destroyed;
    // the lambda's captured pointer would dangle otherwise.
    if (LanguageManager* mgr = LanguageManager::Instance()) mgr->AddReloadAction([this] { Refresh(); }, this);
}

void LanguageText::Refresh() {
    // An assigned M_Text wins; otherwise the text on the component's own object is used.
    eng::Text* text = M_Text ? M_Text.get() : GetComponent<eng::Text>();
    if (!text || Id == ButtonUIText::Button_None) return;
    LanguageTextData* keys = DataMgr::LT();
    LanguageManager* mgr = LanguageManager::Instance();
    // Without the key table or the manager, the text keeps its present wording.
    if (!keys || !mgr) return;
    text->SetText(mgr->GetNewLanguage(ButtonKeyOf(keys->UIButtonTextData, Id)));
}

void LanguageTypeTextAwake::Start() {
    Refresh();
    if (LanguageManager* mgr = LanguageManager::Instance()) mgr->AddReloadAction([this] { Refresh(); }, this);
}

void LanguageTypeTextAwake::Refresh() {
    eng::Text* text = GetComponent<eng::Text>();
    LanguageManager* mgr = LanguageManager::Instance();
    if (text && mgr) text->SetText(mgr->GetNewLanguage(Type));
}

// Member pointers name the lists without tying them to an object, so one static table serves every
// instance. Start translates only the lists named here, so a new list must be added or its texts
// stay as the scene has them.
const std::vector<std::vector<GetText> Language_TextData::*>& Language_TextData::ListOrder() {
    using T = Language_TextData;
    static const std::vector<std::vector<GetText> T::*> order = {
        &T::HandBookTexts,
        &T::MunicipalTexts,
        &T::ShopTexts,
        &T::DoubleIncome,
        &T::OrderTexts,
        &T::ManagerTexts,
        &T::WorldChangeTexts,
        &T::UpgradePanel_DairyFarm,
        &T::UpgradePanel_DairyFarm2,
        &T::UpgradePanel_Storage,
        &T::UpgradePanel_Processing1,
        &T::UpgradePanel_Processing2,
        &T::UpgradePanel_Processing3,
        &T::UpgradePanel_Soaking,
        &T::UpgradePanel_Soaking2,
        &T::UpgradePanel_Ripening,
        &T::UpgradePanel_Packing,
        &T::UpgradePanel_Tasting,
        &T::UpgradePanel_Vault,
        &T::UpgradePanel_GeneratorRoom,
        &T::UpgradePanel_Parking,
        &T::PlaneADSTexts,
        &T::MoneyADSTexts,
        &T::TastingUnlockUITexts,
        &T::SceneTexts,
        &T::ADS_Customer,
        &T::ADS_Milk,
        &T::ADS_FlashScale,
        &T::NoviceGuideTexts,
        &T::ADS_SpeedUp,
        // Translated too, so that a text placed there is never left in the scene's own wording.
        &T::OfflineTexts,
        &T::OfficeTexts,
    };
    return order;
}

void Language_TextData::Start() {
    if (done_) return;
    // Set before the manager is fetched, so the lists are walked at most once per object.
    done_ = true;
    LanguageManager* mgr = LanguageManager::Instance();
    if (!mgr) return;
    TextDate.clear();
    // These are addresses of this object's own vectors, so they hold only while the object stays
    // where it is.
    for (auto list : ListOrder()) TextDate.push_back(&(this->*list));
    for (std::vector<GetText>* list : TextDate)
        for (GetText& entry : *list)
            if (!entry.keyString.empty() && entry.text)
                entry.text->SetText(mgr->GetNewLanguage(entry.keyString));
    // Guide lines are stored in m_Text instead of going through SetText as the lists above do.
    // Entries lacking a key or a target are skipped.
    for (GetNoviceGuideText& entry : NoviceGuideTrendsTexts)
        if (!entry.keyString.empty() && entry.text) entry.text->m_Text = mgr->GetNewLanguage(entry.keyString);
}
