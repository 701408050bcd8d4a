#pragma once
// The detail and upgrade pop-up of one manager: portrait with its rare or epic frame, name, the building it
// serves, level, current and next buff, card progress, coin cost, the upgrade button and, for the storage
// manager (3), the switch that lets the Head Factory milk trucks drive by themselves. The managers screen
// owns one as its popUpCard and binds its upgrade button; the pop-up itself never changes levels or cards.
//
// It sets no shared pop-up flag; it locks the camera when shown and unlocks it on close only while no other
// pop-up holds the flag.
//
// The auto switch lives in the preference store: "st_milk_car_auto_unlock_" + world (1 once manager 3 is
// at level 3, written whenever manager 3 is shown) and "st_milk_car_auto_" + world (1 = on, the default).
//
// Object names the interface driver can rely on (the scene builder keeps them), under the pop-up:
//   root/btnUpgrade   root/btnClose   root/btnAutoOn   root/btnAutoOff

#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class Slider;
class Text;
}  // namespace eng

struct DirectorData;
struct DirectorUpgradeData;
class Timer;

class DirectorPUW : public BaseBehavior {
public:
    // The manager whose level unlocks the milk trucks' auto switch, and that level.
    static constexpr int kAutoDirector = 3;
    static constexpr int kAutoUnlockLevel = 3;
    // A figure the player lacks.
    static inline const std::string kShortTemplate = "<color=#A20606>@</color>";

    // ---- state ----
    int curIDTag = 0;
    bool m_bIsInit = false;
    const DirectorData* m_cCardData = nullptr;
    const DirectorUpgradeData* m_cCardCurLvData = nullptr;
    const DirectorUpgradeData* m_cCardNextLvData = nullptr;

    // ---- scene-wired ----
    eng::Ref<eng::GameObject> cardMask;
    eng::Ref<eng::GameObject> rareCardBgTag;
    eng::Ref<eng::GameObject> epicCardBgTag;
    eng::Ref<eng::GameObject> upgradeFx;
    eng::Ref<eng::GameObject> upgradeFx1;
    // Holds the white flash image (whiteHeadIcon).
    eng::Ref<eng::GameObject> whiteSprite;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::GameObject> maxlv;
    eng::Ref<eng::GameObject> buffValue;
    eng::Ref<eng::CanvasGroup> root;
    eng::Ref<eng::Slider> sdProgress;
    eng::Ref<eng::Button> btnUpgrade;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnAutoOn;
    eng::Ref<eng::Button> btnAutoOff;
    // The cost row.
    eng::Ref<eng::HorizontalLayoutGroup> area;
    eng::Ref<eng::Image> whiteHeadIcon;
    eng::Ref<eng::Image> headIcon;
    eng::Ref<eng::Image> maskHeadIcon;
    eng::Ref<eng::Image> buffIcon;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Text> txtBtnTips;
    eng::Ref<eng::Text> txtCenterBuff;
    eng::Ref<eng::Text> txtCurBuff;
    eng::Ref<eng::Text> txtNextBuff;
    eng::Ref<eng::Text> txtBuffDec;
    eng::Ref<eng::Text> txtLv;
    eng::Ref<eng::Text> txtProgress;
    eng::Ref<eng::Text> txtRareCard;
    eng::Ref<eng::Text> txtEpicCard;
    eng::Ref<eng::Text> txtCoin;
    eng::Ref<eng::Text> txtBuildingName;
    eng::Ref<eng::Text> txtTip;

    void Start() override;
    // Every activation re-reads the level of the manager shown.
    void OnEnable() override;

    // Switches to another manager (nothing for the one shown).
    void UpdateCardStatus(int idTag);
    // Assigns the manager once; later calls do nothing.
    void Init(int curLv, int idTag);
    // Fades the pop-up in and locks the camera.
    void ShowPanel();
    void CloseBtnOnClick();
    // The pop-up's object is active.
    bool IsShow() const;

    // The whole display at the manager service's level of the manager shown.
    void UpdateLvShow();
    // The whole display at `curLv` (owners that keep their own level pass it).
    void UpdateLvShow(int curLv, int idTag);
    void UpdateMaxLv(bool max);
    void UpdateCardShowValue(int cur, int need);
    void UpdateCoinShowValue(float cur, int need);
    void AutoBtnOnClick();
    // The level-up effect: the portrait shrinks, flashes white and bounces back.
    void UpgradeShow();

    // ---- shared with the manager cell ----
    // A level row's buff: its first effect value / 100 as plain decimal text and "%" (2500 gives "25%");
    // "0%" without a row or a value.
    static std::string BuffText(const DirectorUpgradeData* row);
    // `text`, in the shortfall colour when `isShort`.
    static std::string ShortText(const std::string& text, bool isShort);
    // Flips the auto switch when it is unlocked and has the Head Factory trucks re-read it: the new value,
    // or none (nothing changed) while it is locked.
    static std::optional<bool> FlipMilkCarAuto();
    // The Head Factory's milk trucks re-read the auto switch (nothing in the New Factory).
    static void FreshCarAutoStatus();

private:
    void Assign(int idTag, bool showMask);
    void SetAutoButtons(bool on, bool unlocked);
    // The row's first effect text with every "#" replaced by its buff text.
    static std::string EffectText(const DirectorUpgradeData* row);

    std::shared_ptr<Timer> m_fadeDelay;
    std::shared_ptr<Timer> m_fadeTimer;
    std::shared_ptr<Timer> m_fxTimer;
    std::shared_ptr<Timer> m_layoutTimer;
};
