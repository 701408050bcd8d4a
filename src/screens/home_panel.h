#pragma once
// The New Factory's heads-up display: the five wallet counters (written by the scene controller after every
// wallet change), the shortcuts into the shop, the star bar, the way back to the Head Factory, the battery
// and lazy-truck guides, the anchors rewards fly to, and the pieces hidden while the upgrade screen is up.
// The Head Factory places the counters and the star bar only: there its hub writes the counters.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/game_enums.h"
#include "framework/milk_truck_reports.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"
#include "screens/hide_ui_msg.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class AdsVipVehicle;
class StarProgress;
class UIVIPLabel;

class HomePanel : public SingletonMono<HomePanel> {
public:
    eng::Ref<eng::Button> btnGoHome;
    // The groups around the counters.
    eng::Ref<eng::GameObject> moneyUI;
    eng::Ref<eng::GameObject> diamondUI;
    eng::Ref<eng::GameObject> cointUI;
    eng::Ref<eng::GameObject> ticketUI;
    eng::Ref<eng::GameObject> electricityUI;
    // The counters; also where icons of their currency fly to.
    eng::Ref<eng::Text> txtMoney;
    eng::Ref<eng::Text> txtDiamond;
    eng::Ref<eng::Text> txtCoin;
    eng::Ref<eng::Text> txtTicket;
    eng::Ref<eng::Text> txtElectricity;
    eng::Ref<eng::Button> btnShopDiamond;
    eng::Ref<eng::Button> btnShopCoin;
    eng::Ref<eng::Button> btnPowerGuide;
    eng::Ref<StarProgress> starProgress;
    // Its parent is the group WakeUpBtnShow shows and hides.
    eng::Ref<eng::Button> btnMilkTruckLaziGuide;
    std::vector<HideUIMsg> lstShowHideUI;
    // Each milk truck adds its camera move while it lives (Add with the truck as owner, Remove by the id).
    // The list is the trucks' report, on their floor.
    OwnedEvent<>& WakeUpMilkTruck = MilkTruckReports::WakeUpMilkTruck;
    // Held for the reward offers; the display does nothing with them.
    eng::Ref<UIVIPLabel> vipLabel;
    eng::Ref<AdsVipVehicle> adsVipPanel;

    void Start() override;

    // Binds the buttons; once.
    void InitValue();
    // The wallet's money, diamonds, coins, tickets and electricity in the short number format.
    void UpdatResValue();
    // The counter's place for the five currencies, the star bar's star for Star, the money counter's for
    // anything else.
    eng::Vector3 GetResUIPosition(ResourcesType type) const;
    // Hides (false) or shows (true) every listed piece: by its canvas group's alpha or by its active flag.
    void UpgradeShowOrHideUI(bool show);
    void WakeUpBtnShow(bool value);
    // The shop at that section (a ShopGetType value).
    void ShopBtnOnClick(int shop);
    void GOHomeBtnOnClick();
    // The office panel of the office building (area 8, building 81).
    void OnClickOffice();
    void AddResShow(ResourcesType resources, int num);

private:
    bool m_bInit = false;
};
