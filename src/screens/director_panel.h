#pragma once
// The managers screen: every manager of the world in three tabs (Production, Sales, Super) of group cards,
// each card a grid of manager cells, and the detail pop-up (popUpCard) whose upgrade button levels the
// selected manager up with cards and coins. In the Head Factory diamonds stand in for missing cards and
// coins (the not-enough-resources pop-up); in the New Factory the player is sent to the shop instead.
//
// A scene singleton, found also when inactive; its object stays active and panelRoot is what shows. The
// cards are built on the first opening and live with the scene. Other screens open the pop-up alone through
// OpenCardPanel (without the screen and without the shared pop-up flag).
//
// Object names the interface driver can rely on (the scene builder keeps them):
//   Canvas/BtnManagers                                   opens the screen
//   Canvas/DirectorPanel/panelRoot/btnClose   .../panelRoot/btnHireManagers
//   Canvas/DirectorPanel/panelRoot/btnWorkshop   btnSales   btnSuper        the tabs
//   Canvas/DirectorPanel/panelRoot/<tab view>/Viewport/Content/DirectorCard<i>/Grid/ManagerItem<j>
//       <tab view>: srrWorkshopStatus, srrSalesStatus, srrSuperStatus; a tap on a cell opens its pop-up
//   Canvas/DirectorPanel/DirectorPUW/root/btnUpgrade   (see DirectorPUW)

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace eng

struct DirectorUIConfig;
struct ResourcesUsed;
class DirectorCard;
class DirectorPUW;

class DirectorPanel : public SingletonMono<DirectorPanel> {
public:
    static constexpr const char* kSpecialDirectorTip = "Not enough card. You can get it in the activity map";

    // What the upgrade read at the tap, for the completion after a diamond top-up.
    struct UpgradeTap {
        int id = 0;
        int curCard = 0;
        int curNeedCard = 0;
        int curNeedCoin = 0;
        // The coins held, cut to a whole number.
        int curCoin = 0;
    };

    // ---- state ----
    // The manager whose pop-up was opened last; the upgrade works on it. 0 before the first opening.
    int selectedTag = 0;
    std::vector<eng::Ref<DirectorCard>> m_lstCards;
    bool m_bIsInit = false;

    // ---- scene-wired ----
    eng::Ref<eng::GameObject> panelRoot;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnHireManagers;
    // The group card in the scene (hidden once the cards are built) and its template.
    eng::Ref<DirectorCard> cardPrefab;
    eng::Template cardTemplate;
    eng::Ref<DirectorPUW> popUpCard;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::Text> txtDec;
    eng::Ref<eng::Button> btnWorkshop;
    eng::Ref<eng::Button> btnSales;
    eng::Ref<eng::Button> btnSuper;
    eng::Ref<eng::Image> imgHeadWorkshop;
    eng::Ref<eng::Image> imgHeadSales;
    eng::Ref<eng::Image> imgHeadSuper;
    eng::Ref<eng::ScrollRect> srrWorkshopStatus;
    eng::Ref<eng::ScrollRect> srrSalesStatus;
    eng::Ref<eng::ScrollRect> srrSuperStatus;
    eng::Ref<eng::GameObject> normalRedDot;
    eng::Ref<eng::GameObject> salesRedDot;
    eng::Ref<eng::GameObject> superRedDot;
    eng::Ref<eng::Text> txtDiamond;
    eng::Ref<eng::Text> txtCoin;

    void Start() override;

    // Builds the screen on first use, shows it on the Production tab, sets the pop-up flag and locks the
    // camera.
    void ShowPanel();
    void ClosePanel();
    // The detail pop-up of that manager, without the screen.
    void OpenCardPanel(int id);
    // The pop-up's upgrade button: levels the selected manager up, or asks for what is missing.
    void UpgradeDirector();
    void UpdateMsg();
    void UpdateRes();
    void UpdateDirectorStatus();
    // The badge of the managers button: any manager can level up now (also sets the tab badges).
    bool IsCanUpgradeDirector();
    // 1 Production, 2 Sales, 3 Super (any other tag shows the Production texts).
    void UpdateTitleStatus(int tag);
    void OnClickWorkshop();
    void OnClickSales();
    void OnClickSuper();
    void ShowWorkshopMsg() { UpdateTitleStatus(1); }
    void ShowSalesMsg() { UpdateTitleStatus(2); }
    void ShowSuperMsg() { UpdateTitleStatus(3); }
    // Closes the screen and opens the shop at its chests.
    void OnClickHireManagers();

    // 201 to 206 and 1001 to 1006: never offered diamonds.
    static bool IsSpecialDirector(int id);
    // The event managers' tip (201 to 205); empty for every other id.
    static std::string SpecialDirectorTip(int id);
    // The go button for an event manager (201 to 205): the event screen; nothing for the others.
    void SpecialDirectorSkip();

    bool IsShow() const;

private:
    void InitValue();
    void AddCards(const std::vector<DirectorUIConfig>& rows, const eng::Ref<eng::ScrollRect>& view);
    // What a level-up of a manager lacks: cards (of its quality) and whole coins.
    std::vector<ResourcesUsed> Missing(const UpgradeTap& tap) const;
    // The level-up once the pop-up was paid in diamonds.
    void CompleteWithDiamonds(const UpgradeTap& tap);
    // Everything that follows a level-up of `id`.
    void AfterUpgrade(int id);
    // The New Factory's shortfall: the shop instead of diamonds.
    void SendToShop(bool shortOfCards);
};
