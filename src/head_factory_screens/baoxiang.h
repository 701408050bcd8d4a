#pragma once
// The Head Factory's own shop panel for chests and free diamonds: a free chest from a small stock with 5
// minutes between two, a rare chest for 128 diamonds, an epic chest for 318, and 5 free diamonds twice a day
// with 8 hours between uses (15.5 hours after the day's last). The waits count down once a second while the
// scene runs and by the time away at the scene start (GetTime, from the Head Factory's offline earnings,
// which also resets the daily counters). A chest, its price or grant and the counters it changes reach the
// device together.
//
// zhanshi is a card slot of the chest-opening view.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng

class shuju;

class baoxiang : public BaseBehavior {
public:
    static constexpr float kFreeChestWait = 300.0f;
    static constexpr float kDiamondWait = 28800.0f;
    static constexpr float kLastDiamondWait = 55800.0f;
    static constexpr float kRarePrice = 128.0f;
    static constexpr float kEpicPrice = 318.0f;
    static constexpr float kFreeDiamonds = 5.0f;

    int xiangzi = 0;
    int zuanshi = 0;
    float ChesetAdTime = 0.0f;
    float DiamondAdTime = 0.0f;
    float savetime = 0.0f;
    int cishu1 = 0;
    int cishu1MAX = 0;
    bool kaiguan1 = false;
    bool kaixiangyanshi = true;
    float time = 0.0f;
    // The card kind and card the opening view's slots copy; set by the scene.
    int aa = 0;
    int aa2 = 0;

    // ---- scene references ----
    // 0 the shop pop-up (with its pop-up controller), 1 hidden on close, 2 shown when the opening view
    // closes, 3 and 4 shown and hidden when a view is scheduled, 5 the chest-opening view, 6 the free-chest
    // badge, 7 and 8 the rare and epic frames of the view, 9 the free-diamond badge.
    std::vector<eng::Ref<eng::GameObject>> shangchang;
    std::vector<eng::Ref<eng::GameObject>> UI;
    eng::Ref<eng::Transform> quguanggao;
    eng::Ref<eng::Text> xiangziUI;
    eng::Ref<eng::Text> zuanshiUI;
    eng::Ref<eng::Text> ChesetAdTimeText;
    eng::Ref<eng::Text> DiamondAdTimeText;
    eng::Ref<eng::ParticleSystem> PRA;
    eng::Ref<eng::ParticleSystem> PRA2;
    eng::Ref<shuju> sj;

    void Start() override;
    void Update() override;

    void shangdian();
    void OpenShopPanel(float y);
    // Closes the panel, with the pop-up flag cleared and the camera unlocked.
    void guanbi();
    void guanbi2();
    void kaixiang2();
    void kaixiang3();
    void kaixiang4();
    void zuanshiguanggao();
    void kaixiang();
    void kaixiang000();
    void RareChest();
    void EpicChest();
    void kaixiang1() {}
    void qianPRA();
    void zuanshiPRA();
    // The time away at the scene start: both waits shortened by it, at least 0, stored.
    void GetTime(float offlineSeconds);
    static std::string Get_Time(float seconds);
    // True when something is free: a chest in stock with its wait over, or the diamond wait over.
    bool AnythingFree() const;

private:
    void Open(float y);
    void ShowCountdown(const eng::Ref<eng::Text>& text, bool shown);
    void DiamondChest(float price, int limit, int chestType, const char* name);
    void Entry(std::size_t index, bool active);
};

class zhanshi : public BaseBehavior {
public:
    eng::Ref<::baoxiang> baoxiang;
    // 14 card pictures: 0 to 11 the cards, 12 the money face, 13 the card back.
    std::vector<eng::Ref<eng::GameObject>> UI;
    int biaoqian = 0;
    eng::Ref<eng::Text> count_Text;
    int carType = 0;
    int cardID = 0;

    void Update() override;
};
