#pragma once
// The order screen's third card: the food workshop buys its cheese from the factory. The workshop screen
// hands it an order while its cheese store has room; once accepted, one box leaves the Head Factory's box
// store every 1.5 s until the order is full, then the whole amount enters the workshop's cheese store and
// a 20 s pause follows (not kept across a scene load). No carrier fills it.
//
// Boxes come only from the Head Factory's box store: in a world without it an accepted order waits and
// counts nothing. The world store keeps "sd_workshop_order", "sd_workshop_order_accept", "sd_need_cheese"
// and "sd_cur_cheese", so a reload resumes from the boxes already sent.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class Timer;

class OrderWorkshopCard : public BaseBehavior {
public:
    static constexpr float kTickSeconds = 1.5f;
    static constexpr float kPauseSeconds = 20.0f;

    // ---- state ----
    int m_iCurNeedCheese = 0;
    int m_iCurOrderValue = 0;
    bool m_bIsHasOrder = false;
    bool m_bIsAccept = false;
    bool m_bIsOrderCD = false;
    bool m_bIsInitValue = false;
    std::shared_ptr<Timer> orderTimer;
    std::string m_strAcceptTag = "sd_workshop_order_accept";
    std::string m_strNeedCheeseTag = "sd_need_cheese";
    std::string m_strCurCheeseTag = "sd_cur_cheese";
    std::string m_strOrderTag = "sd_workshop_order";
    // Since the scene started: boxes taken from the box store, and cheese handed to the workshop.
    std::int64_t boxesTaken = 0;
    std::int64_t cheeseDelivered = 0;

    // ---- scene-wired ----
    eng::Ref<eng::Text> txtOrderNeed;
    eng::Ref<eng::Button> btnAccept;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::Text> txtOrderValue;
    eng::Ref<eng::Text> txtProgressValue;
    eng::Ref<eng::Image> imgProgress;

    void InitValue();
    bool IsCanSetOrder() const;
    void SetNewOrder(int needCheese);
    void AcceptBtnOnClick();
    bool IsHasOrder() const { return m_bIsHasOrder; }
    bool IsAccept() const { return m_bIsAccept; }
    // One delivery tick.
    void AutoOrder();

private:
    void OrderComplete();
    void OrderStatus();
    void AcceptStatus();
    void UpdateOrderProgress();

    bool m_bWired = false;
};
