#pragma once
// The Head Factory data hub: one per Head Factory scene, and its presence marks world 1. The stations of
// world 1 find each other here (the reference fields, filled as each station is placed), share the milk
// tanks and the counters the stations fill and drain, and show the wallet on the Head Factory's older
// counters through display mirrors.
//
// The mirrors (qian, zuanshi, curCoin, curTickets, dian) are written by MainMgr::UpdateUIMessage after every
// wallet change, which then calls fukuan to refresh the counters. Every grant and payment goes through the
// wallet of MainMgr; the hub's AddMoney, UseMoney, UseCoin and UseTickts are thin doors to it.
//
// The hub must wake before the scene controller (which takes shuju::instance when it wakes) or be set as
// MainMgr::data by the scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/building_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class Button;
class Material;
class Text;
class Transform;
}  // namespace eng

class BuildingBase;
class MilkTruck_Full;
class StarProgress;
class dingdan;
class fadianji;
class fenggan;
class gongchangtong;
class jinku;
class liushuixianUI;
class moju;
class niu;
class niu2;
class pinchang;
class shengchengqian;
class shengxing;
class shexian;
class tingche;
class xiangzi;
class yanshuichi;

class shuju : public BaseBehavior {
public:
    static inline eng::Ref<shuju> instance;

    static constexpr int kFirstPlayMoney = 200;
    // The pointer held this long is a long press.
    static constexpr float kLongPress = 0.5f;
    // At most one upgrade-by-offer prompt per this many seconds.
    static constexpr float kOfferWindow = 20.0f;

    // ---- counters, in the order the scene knows them ----
    // Money earned since the scene started (increases of the money mirror seen by fukuan); the older task
    // book reads it and sets it back.
    float qianjia = 0.0f;
    // Money spent in total; saved truncated as the preference int "xingxing".
    float qianjian = 0.0f;
    // The money mirror as seen by the previous fukuan.
    float qian1 = 0.0f;
    // Wallet mirrors: money as it is; the others rounded half to even.
    float qian = 0.0f;
    int zuanshi = 0;
    int dian = 0;
    // Electricity capacity (generator units 710101 + 710201), written by the generator room.
    int dian2 = 0;
    int curTickets = 0;
    int curCoin = 0;
    // Milk in the tanks of Dairy Farm 1 and 2 and the factory storage tank, and their capacities.
    int naitong1 = 0;
    int naitong1max = 500;
    int naitong2 = 0;
    int naitong2max = 500;
    // Load and capacity of the full milk truck offer.
    int che3 = 0;
    int che3Max = 0;
    int GCtong1 = 0;
    int GCtong1max = 2000;
    // Milk being stirred in the three vats and their capacities.
    float GCjiaoban1 = 0.0f;
    float GCjiaoban2 = 0.0f;
    float GCjiaoban3 = 0.0f;
    float GCjiaobanmax1 = 160.0f;
    float GCjiaobanmax2 = 160.0f;
    float GCjiaobanmax3 = 160.0f;
    // Curd lumps waiting at the three press lines.
    float moju = 0.0f;
    float moju2 = 0.0f;
    float moju3 = 0.0f;
    // Filled places of the rack shelf.
    float huojia1 = 0.0f;

    // ---- the Head Factory's older counters ----
    eng::Ref<eng::Text> qianUI;
    eng::Ref<eng::Text> zuanshiUI;
    eng::Ref<eng::Text> dianUI;
    eng::Ref<eng::Text> CoinUI;
    eng::Ref<eng::Text> TicketsUI;
    eng::Ref<eng::Text> txtAchievement;

    // ---- the scene's parts and stations ----
    eng::Ref<::shengchengqian> shengchengqian;
    eng::Ref<::shengxing> shengxing;
    eng::Ref<::niu> niu;
    eng::Ref<::niu2> niu2;
    eng::Ref<MilkTruck_Full> milkCar;
    eng::Ref<gongchangtong> gct;
    eng::Ref<::moju> muju;
    eng::Ref<yanshuichi> yanshui;
    eng::Ref<fenggan> fg;
    eng::Ref<liushuixianUI> lsx;
    eng::Ref<::dingdan> dingdan;
    eng::Ref<::pinchang> pinchang;
    eng::Ref<::jinku> jinku;
    eng::Ref<tingche> tc;
    eng::Ref<fadianji> fd;

    // ---- long press, offer window, speed ----
    // The primary pointer has been held for at least 0.5 s.
    bool liandian = false;
    float liandiantime = 0.0f;
    // The grey and the lit look of upgrade rows.
    std::shared_ptr<eng::Material> hui;
    std::shared_ptr<eng::Material> liang;
    // An upgrade-by-offer prompt may show: set every 20 s, cleared by the prompt.
    bool guanggaokaiguan = false;
    float time = 0.0f;
    // Production speed factor: 1, or 2 while the speed-up runs.
    int speed = 1;

    // ---- buildings, panels and the rest ----
    // Every building under it is collected at start.
    eng::Ref<eng::Transform> Scene;
    std::vector<eng::Ref<BuildingBase>> buildingList;
    // The building panel open now.
    eng::Ref<eng::GameObject> NowBuildingUI;
    eng::Ref<::shexian> shexian;
    eng::Ref<xiangzi> storageBox;
    eng::Ref<StarProgress> starProgress;
    // Developer switch: upgrade strips ignore their star requirements.
    bool GMStartLimit = false;
    // When lvup_ads is 1, the upgrade-by-offer prompt and the upgrade buttons' prompt open only from batch
    // mission group lvup_ads_task on.
    int lvup_ads = 0;
    int lvup_ads_task = 0;
    // The idle-milk-truck button (its parent is what shows and hides), the truck that went idle last (1, 2
    // or 3; 0 none) and the idle reports since the button last hid.
    eng::Ref<eng::Button> MilkIdleButton;
    int idleCarTag = 0;
    int idleCarCount = 0;
    // The older per-building level table; nothing fills it.
    BuildingData buildingData;

    // ---- lifecycle ----
    // Registers the hub, unless a live one is registered already (then this one removes itself).
    void Awake() override;
    // Init, the building list, the idle button.
    void Start() override;
    void Update() override;

    void Init();
    void GetAllBuildingBase();

    // ---- tanks ----
    // Tank 2 when `second`, else tank 1; the result is held in [0, capacity] and saved at once.
    void MilkAdd(int amount, bool second);
    // As MilkAdd, then the full-tank markers of both farms and both farm tank displays.
    void MilkReduce(int amount, bool second);

    // ---- wallet mirrors and counters ----
    // Counts the change of the money mirror since the last call as earned or spent, then redraws the
    // counters.
    void fukuan();
    // Money to the wallet (the channel is not passed on) and a money number. 64 bits: an offline reward of a
    // large income, doubled, passes the int range.
    void AddMoney(std::int64_t amount, std::string_view channel);
    void UseMoney(int amount);
    // False when the coin mirror lacks the count or the wallet refuses.
    bool UseCoin(int count, std::string_view channel);
    // One ticket; false when there is none or the payment failed.
    bool UseTickts(std::string_view channel);
    bool IsUseAdTickes(std::string_view channel);
    bool HaveTickes() const { return curTickets > 0; }
    // The mirror only; the wallet is not changed.
    void AddTickts(int count, std::string_view channel);
    void AddCoin(int count, std::string_view channel);
    // Where flying resource icons head for in the Head Factory.
    eng::Vector3 GetResUIPosition(ResourcesType type) const;
    int UpdateDian2();
    bool JudageTaskCanLook();
    // Empty when the older table has no such building.
    std::vector<BuildingLevelData> GetBuildingData(const std::string& name) const;
    // The shop screen's four counters; tries again every 0.5 s until the screen exists.
    void UpdateShopPlaneUI();
    // Below 10000 the plain number; up to 1000000 thousands with "#0.0" and "K"; above that millions and "M".
    static std::string TransformationCompany(float m);

    // ---- milk truck idling and camera shortcuts ----
    void MilkCarStartIdle(int carTag);
    void MilkCarEndIdle();
    void GoToTong();
    void GotoLookMilkCar1();
    void GotoLookMilkCar2();
    void GotoLookMilkCar3();
    void GotoLookMilkCars();
    void GoToPower();
    void GoToWorkshop();
    void SetGMStartLimit();
    void dashaoa();

    // ---- fixed money rewards (channel "未知") ----
    // Order trucks leaving or completing.
    void jiaqianjiqi();
    void jiaqianchache();
    void huoche();
    // Developer: a large sum of every currency.
    void jiaqian();

private:
    // qian1 starts at the wallet, so the money held before the scene is never counted as earned.
    void SeedMoneyMirror();
    // Base x (1 + the shop's income managers), doubled while double income runs, truncated.
    static int FixedReward(int base);
    void LookAt(float z);
    void SaveTank(bool second);

    bool m_bMoneyMirrorSeeded = false;
};
