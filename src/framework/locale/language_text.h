#pragma once
// The scene components that put translated texts into text fields: a button caption by id, one text by key
// (both refreshed on a language change), and a scene's whole table of keyed texts (translated once, at
// start).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/language_text_data.h"
#include "framework/dairy_enum.h"

namespace eng {
class Text;
}
class TrendsText;

// The caption ids of LanguageText; each names the UIButtonData field of the same name.
#define DAIRY_BUTTON_UI_TEXT(X, E) \
    X(E, Button_None, 0)           \
    X(E, Button_Claim, 1)          \
    X(E, Button_Double, 2)         \
    X(E, Button_Unlock, 3)         \
    X(E, Button_Video, 4)          \
    X(E, Button_Triple, 5)         \
    X(E, Button_NoThanks, 7)       \
    X(E, Button_Max, 8)            \
    X(E, Button_Upgrade, 9)        \
    X(E, Button_GO, 10)            \
    X(E, Button_Free, 11)          \
    X(E, Button_Hire, 12)          \
    X(E, Button_Later, 13)         \
    X(E, Button_RENOVATE, 14)      \
    X(E, Button_BUILD, 15)         \
    X(E, Button_Finish, 16)        \
    X(E, Button_NewCustomer, 17)   \
    X(E, Button_NextTime, 18)      \
    X(E, Button_SUBMIT, 19)        \
    X(E, Button_Accept, 20)        \
    X(E, Button_Refresh, 21)       \
    X(E, Button_Close, 22)         \
    X(E, Button_SPIN, 23)          \
    X(E, Button_Cancel, 24)        \
    X(E, Button_Manager, 25)       \
    X(E, Button_NextLevelNeed, 26) \
    X(E, Button_GetIt, 27)         \
    X(E, Button_Launch, 28)
DAIRY_ENUM(ButtonUIText, int32_t, DAIRY_BUTTON_UI_TEXT);

// The key the id names; an id without a field of its own takes Button_Free.
const std::string& ButtonKeyOf(const UIButtonData& buttons, ButtonUIText id);

class LanguageText : public BaseBehavior {
public:
    eng::Ref<eng::Text> M_Text;
    ButtonUIText Id = ButtonUIText::Button_None;
    std::string NowText;

    // Writes the caption; nothing for Button_None.
    void Refresh();

    void OnEnable() override;
};

class LanguageTypeTextAwake : public BaseBehavior {
public:
    std::string Type;

    void Refresh();

    void Start() override;
};

struct GetText {
    std::string keyString;
    eng::Ref<eng::Text> text;
};

struct GetNoviceGuideText {
    std::string keyString;
    eng::Ref<TrendsText> text;
};

class Language_TextData : public BaseBehavior {
public:
    std::vector<GetText> HandBookTexts, MunicipalTexts, ShopTexts, DoubleIncome, OrderTexts, ManagerTexts,
        WorldChangeTexts;
    std::vector<GetText> UpgradePanel_DairyFarm, UpgradePanel_DairyFarm2, UpgradePanel_Storage,
        UpgradePanel_Processing1, UpgradePanel_Processing2, UpgradePanel_Processing3, UpgradePanel_Soaking,
        UpgradePanel_Soaking2, UpgradePanel_Ripening, UpgradePanel_Packing, UpgradePanel_Tasting,
        UpgradePanel_Vault, UpgradePanel_GeneratorRoom, UpgradePanel_Parking;
    std::vector<GetText> PlaneADSTexts, MoneyADSTexts, TastingUnlockUITexts, SceneTexts, ADS_Customer,
        ADS_Milk, ADS_FlashScale, NoviceGuideTexts, ADS_SpeedUp;
    std::vector<GetText> OfflineTexts, OfficeTexts;
    // The guide's typewriter lines: the key gives the text they type out.
    std::vector<GetNoviceGuideText> NoviceGuideTrendsTexts;

    // The lists the start pass translates, in order; filled at start.
    std::vector<std::vector<GetText>*> TextDate;

    void Start() override;

    // The lists in the order they are translated.
    static const std::vector<std::vector<GetText> Language_TextData::*>& ListOrder();

private:
    bool done_ = false;
};
