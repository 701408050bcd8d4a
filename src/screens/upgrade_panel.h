#pragma once
// The upgrade screen: a tap on a building makes the upgrade controller open it with the building's view model
// and those of its units. It slides up from the bottom with the building row and its info lines, then the
// unit rows (or, on the second tab, the building's manager cards); a locked building shows its unlock card
// instead. Buying a level in a row calls the controller, which saves the level and pushes fresh view models
// back here. During a building level-up the screen slides away and comes back when the show has ended.
//
// A scene singleton, found also when inactive. The screen's object stays active; panelRoot is what shows.
// Rows and cards are made from their templates on demand and kept for the scene's life. The office building
// (81) opens the office panel instead (panelOffice): its fleet rows are the fixed lstOfficeItems, filled on
// each opening; taps on vehicles and mission guides jump to a section of its fleet tab (JumpToDesArea).
//
// Object names the interface driver can rely on (the scene builder keeps them):
//   .../panelRoot/imgBg/BuildingItem/btnUpgrade       the building level
//   .../panelRoot/imgBg/upgradeItems/unitItemsArea/Viewport/Content/UnitItem<i>/btnUpgrade   row i's level
//   .../panelRoot/imgBg/btnClose

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/building_view_msg.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/game_enums.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class Image;
class Material;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace eng

class OfficePanel;
class Timer;
class UIBuildingItem;
class UIManagerItem;
class UIUnitItem;

class UpgradePanel : public SingletonMono<UpgradePanel> {
public:
    static constexpr int kOfficeBuildingId = 81;
    static constexpr float kSlideDistance = 700.0f;
    static constexpr float kSlideInSeconds = 0.22f;
    static constexpr float kSlideOutSeconds = 0.16f;
    static constexpr float kCameraSeconds = 0.3f;
    static constexpr float kClosedCameraSize = 24.0f;
    static constexpr float kUnlockClosedCameraSize = 22.0f;
    static constexpr eng::Vector2 kListWithManagers{710.0f, 381.79f};
    static constexpr eng::Vector2 kListWithoutManagers{710.0f, 413.0f};
    static constexpr float kOfficeScaleSeconds = 0.2f;
    static constexpr float kNevigateSeconds = 0.8f;
    static constexpr float kOfficeGuideDelay = 1.0f;
    // How far below the top of the fleet list a jumped-to section title lands.
    static constexpr float kSectionTitleMargin = 50.0f;

    // ---- scene-wired ----
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<eng::GameObject> panelOffice;
    // The sliding background that carries the whole screen.
    eng::Ref<eng::Transform> imgBg;
    eng::Ref<OfficePanel> officePanel;
    eng::Ref<UIBuildingItem> buildingItem;
    // The first unit row; further rows come from the template, under the same parent.
    eng::Ref<UIUnitItem> unitItem;
    eng::Template unitItemTemplate;
    eng::Ref<UIManagerItem> managerItem;
    eng::Template managerItemTemplate;
    eng::Ref<eng::Button> close_Normoal_Mask;
    eng::Ref<eng::Button> close_Unlock_Mask;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnUnlockClose;
    eng::Ref<eng::Button> btnUpgradePanel;
    eng::Ref<eng::Button> btnManagerPanel;
    eng::Ref<eng::ScrollRect> unitItemsArea;
    eng::Ref<eng::ScrollRect> Facilities_ScrollView;
    eng::Ref<eng::ScrollRect> Tv_ScrollView;
    eng::Ref<eng::GameObject> managerItems;
    eng::Ref<eng::GameObject> upgradeItems;
    eng::Ref<eng::Image> imgUpgradeBg;
    const eng::Sprite* noManagerBg = nullptr;
    const eng::Sprite* hasManagerBg = nullptr;
    // The guide hand that points at a unit row's upgrade button.
    eng::Ref<eng::GameObject> taskGuild;
    eng::Ref<eng::GameObject> unlockRoot;
    eng::Ref<eng::GameObject> buildingUpgradeGuide;
    // Shared by all rows: grey when the action is not possible, flashing when it is.
    std::shared_ptr<eng::Material> materGray;
    std::shared_ptr<eng::Material> materflash;
    eng::Ref<eng::GameObject> unlockPopUp;
    // Told the unlock button of a locked building's card while the novice guide stands at step 2 or 11:
    // the guide's hand points at it.
    OwnedEvent<eng::Transform*> unlockGuideShown;

    // ---- state ----
    MCType curMCType = MCType::None;
    eng::Vector2 guidePos{0.0f, 0.0f};
    // The office section to jump to with the pending guide.
    OfficeItemType selectOfficeItem = OfficeItemType::MilkTruck;
    std::vector<eng::Ref<UIUnitItem>> lstUnitItems;
    std::vector<eng::Ref<UIUnitItem>> lstOfficeItems;
    std::vector<eng::Ref<UIManagerItem>> lstMgrItems;
    std::vector<int> lstManagerId;
    bool m_bIsUpgradePanel = true;
    int m_iCacheCurBuildingID = -1;
    eng::Vector3 startPosition;
    // Where the fleet list's content goes when the office panel's scale-in ends.
    eng::Vector3 TvContntPos;
    // A tap on an unaffordable upgrade button presses that row's free-upgrade button when it shows; set by
    // the A/B switch "lvup_ads".
    bool m_bIsAdsAutoClick = false;
    bool m_bIsAdsStatus = true;
    std::shared_ptr<Timer> delayAdsStatus;

    bool AdsBtnAutoClick() const { return m_bIsAdsAutoClick; }
    void SetAdsBtnAutoClick(bool value) { m_bIsAdsAutoClick = value; }
    // The free-upgrade offer may show.
    bool IsCanAdsUpgrade() const { return m_bIsAdsStatus; }
    // The building screen shows (not slid away, not closed).
    bool IsShow() const;

    void Start() override;

    // ---- the controller's side ----
    void ShowPanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units);
    void ShowOfficePanel(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units);
    void UpdatePanelMsgs(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units);
    void UpdateSignleMsg(const UnitViewMsg& unit, float progress, bool isOffice);
    void UpdateUnitChangeInfos();
    // Slides the open screen away, then runs the callback (the building's level-up show). On a closed
    // screen the callback runs at once: the station must get its new level either way.
    void UpgradeEffect(std::function<void()> callback);
    void RecoverUpgradePanel();

    // ---- buttons, guides and the rest ----
    void ClosePanel();
    void SetGuideInfo(MCType type, float x, float y);
    void ShowTaskGuild(MCType type, bool isOffice);
    void HideTaskGuide();
    void UnitItemMaxLv();
    void LookAdsOver();
    void UpdateManager(int directorId);
    void CloseUnlockPanel();
    void CloseUnlockPanel(BAreaType area, int buildingId);
    void ShowBuildingUnlockPanel(BAreaType area, int buildingId);
    // The milk the New Factory's milk-processing building of that index needs, as text; empty without one.
    std::string GetNeedMilk(int index);
    void StartBuildingUpgradeAni(eng::Transform* building);
    void ClosePanelShowBuilding(std::function<void()> callback);

    void UpdateManagerStatus(bool hasManager);
    void ShowUpgradeTab();
    void ShowManagerTab();

    // ---- the office panel ----
    void UpdateOfficeMsgs(const BuildingViewMsg& building, const std::vector<UnitViewMsg>& units);
    // With a pending guide: the fleet tab, the jump to its section, and 1 s later the hand on its row.
    void officeTaskGuide();
    // Opens the office first when needOpen (unless the novice guide runs); one frame later the fleet tab
    // and the scroll to the type's section.
    void JumpToDesArea(OfficeItemType type, bool needOpen);
    void JumpToDesArea(int itemType, bool needOpen) {
        JumpToDesArea(static_cast<OfficeItemType>(itemType), needOpen);
    }
    // The section of the last jump asked for (an OfficeItemType); -1 before any.
    int officeSection = -1;
    // Scrolls the fleet list in 0.8 s so that the item comes where the viewport's pivot is; an axis whose
    // content does not exceed the viewport keeps its position, and a panel scaled to nothing is not
    // measured (its scale-in ends at TvContntPos).
    void Nevigate(eng::Transform* item);
    // The normalized scroll position that brings the item (in the list's space) to the viewport's pivot:
    // per axis clamp01(now - (viewport - item) / (content - viewport size)), the current one on an axis
    // with nothing hidden.
    static eng::Vector2 NevigateTarget(eng::Vector2 now, eng::Vector3 item, eng::Vector3 viewport,
                                       eng::Vector2 contentSize, eng::Vector2 viewportSize);
    static eng::Vector3 ConvertLocalPosToWorldPos(const eng::Transform* target);
    // The office panel's open button: the office, unless the novice guide runs.
    void OnClickOffice();
    void OnDisplayOfficeSelect(int tab);
    void CloseOfficePanel();
    // For the next office opening.
    void SetGuideInfo(MCType type, OfficeItemType item);

    // The time line's seconds for a unit at the value v of its level: Processing 54 / (max(v, 100) / 100),
    // Packing 16 / (v / 100), FinishingDie 54 / (v / 100); other units show their value. A value of 0 or
    // less (no speed at all) shows the base duration instead of dividing by it.
    static float TimeLineSeconds(int unitDataId, float value);

private:
    static void PlayShow();
    static void PlayClose();
    void ShowLockedCard(const BuildingViewMsg& building);
    // Moves imgBg down by kSlideDistance, then hides the screen and runs `done`.
    void SlideAway(std::function<void()> done);
    void SlideIn(std::function<void()> done);
    // A slide interrupted by the next one still hands the station its level-up.
    void RunPendingEffect();
    void TweenCameraSize(float size);
    eng::Routine BuildingUpgradeAni(eng::Ref<eng::Transform> building);

    std::function<void()> m_pendingEffect;
};
