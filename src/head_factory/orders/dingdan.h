#pragma once
// The Head Factory's order office: its trucks take the boxes of the box store to the two kinds of order of
// the order screen. One truck serves the selected order and two share the fixed order; a carrier per truck
// brings at most two boxes at a time from the store. A full truck drives off, completes its order on the
// screen and pays a small delivery reward. The office relays between the order screen and the trucks and
// keeps the older order display (timers and texts) of the scene.
//
// The trucks drive in when an order is accepted and stand at their bays until they leave; all of this is
// scene state: a new scene starts with the trucks at their bays, and the order screen keeps the progress.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class OfficeItem;
class huoche;
class huocheSel;
class npc7;

class dingdan : public BaseBehavior {
public:
    static constexpr float kOrderReadSeconds = 300.0f;
    static constexpr float kHintSeconds = 30.0f;
    static constexpr float kAcceptWindow = 3.0f;
    static constexpr float kSecondFixedTruckDelay = 3.0f;

    // The older order display: 1 waiting view, 2 and 3 loading view.
    std::vector<eng::Ref<eng::GameObject>> UI;
    std::vector<eng::Ref<eng::Text>> shijianui;
    eng::Ref<eng::Slider> huowu;
    eng::Ref<eng::Slider> huowu2;
    eng::Ref<::huoche> hc;
    eng::Ref<huocheSel> truck2;
    eng::Ref<huocheSel> truck3;
    // Entries 1 and 2: the older truck levels ("huocheLV1", "huocheLV").
    std::vector<int> niuLV = std::vector<int>(3, 0);
    std::vector<int> Price0 = std::vector<int>(3, 0);
    std::vector<eng::Ref<eng::GameObject>> shengjiUI;
    // Truck places of the older level display, and the doors in front of unused bays.
    std::vector<eng::Ref<eng::GameObject>> huoche;
    std::vector<eng::Ref<eng::GameObject>> men;
    // The packing line shows the four and hides the twelve.
    std::vector<eng::Ref<eng::GameObject>> che;
    std::vector<eng::Ref<eng::GameObject>> che2;
    float shuaxin = kOrderReadSeconds;
    float jishi = kOrderReadSeconds;
    float jishi2 = 0.0f;
    // 1 waiting, 2 loading.
    int zhuangtai = 1;
    int qian = 0;
    bool kaiguan = false;
    // Selected orders completed since the scene loaded: the office adds 1 per completion
    // (CountCompletedOrder); the task book's claims set it to 2 or 1.
    float cishu = 0.0f;
    eng::Ref<eng::GameObject> shouzhi;
    bool shoukaiguan = false;
    float shoutime = 0.0f;
    eng::Ref<eng::Text> yindaodingdan1;
    eng::Ref<eng::Text> yindaodingdan2;
    // Rows 0 and 1 of the older office screen.
    std::vector<eng::Ref<OfficeItem>> officeItems;
    // Boxes loaded for the fixed order, shared by both fixed trucks.
    int fixedOrderCheese = 0;
    // Boxes delivered to orders since the world began (saved as "st_sold_cheese_box_" + world).
    long long soldBoxes = 0;

    void Start() override;
    void Update() override;

    // ---- from the order screen ----
    void jiedan(bool accepted, int cheese);
    void UpdateCarGoods(int value);
    void UpdateSelectedData();
    void UpdataFixedOrderTruckData(int max);
    void UpdataFixedOrderTruckMax(int max);
    // `cheese`: the boxes already in a fixed order handed back after a scene load.
    void jiedanFixed(int cheese = 0);
    // ---- from the office screen ----
    void UpdateOfficeUI();
    bool CanUnlock(int index) const {
        (void)index;
        return true;
    }
    const char* GetLevelUpNeedName(int index) const {
        (void)index;
        return "";
    }
    // ---- from the trucks ----
    void CountCompletedOrder() { cishu += 1.0f; }
    void wancheng();
    void CompleteFixedOrder();
    void cheshuju();
    int GetCheeseValue(int cheese);
    // Counts boxes a truck took in; saved at once, with the order progress they made.
    void CountSold(int boxes);
    // Boxes the fixed-order carriers hold now, other than `except`'s.
    int FixedBoxesInHands(const npc7* except) const;
    // ---- scene buttons ----
    void wancheng2();
    void dakai();
    void jiemian();
    void guanshou();
    void AddFixedOrderCheese(int count);

private:
    void SetText(int index, const std::string& text);
    void WriteTimes(int index, float seconds);
};
