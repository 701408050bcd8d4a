#pragma once
// The tasting routes of the Head Factory: per route a queue of points ending at a ticket desk and a seat list
// ending at a chef's seat, with one common exit (entry 8 of route 1's seat list). Each frame it runs the
// ticket and tasting timers of the three desks, opens the gate or seat of a finished one for exactly one
// frame, pays the room's income (5% of the tasting income per ticket, all of it per tasting) and shows the
// desks' emojis. It also holds the car queue, the 18 parking spaces and the car exits.
//
// Switches: in the queue and seat lists an open point (kaiguan true) lets a visitor that has reached it go
// on; in the car queue a point is on while it is free; a parking space is free while its switch is off.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

#include "engine/core/transform.h"

namespace eng {
class Slider;
}  // namespace eng

class pinchang;

// The money burst of a visitor's payment, for 2 s at the position (nothing when the scene has no template).
inline constexpr const char* kMoneyBurstTemplate = "FX/Fx_Exp_Money";
void MoneyBurst(eng::Transform* parent, eng::Vector3 position);

struct weizhikaiguan {
    eng::Ref<eng::Transform> weizhi;
    bool kaiguan = false;
};

using RoutePoints = std::vector<weizhikaiguan>;

// A point's switch; a point past either end reads as closed and ignores a change.
inline bool PointOpen(const RoutePoints& points, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < points.size() &&
           points[static_cast<std::size_t>(index)].kaiguan;
}
inline void SetPoint(RoutePoints& points, int index, bool open) {
    if (index >= 0 && static_cast<std::size_t>(index) < points.size())
        points[static_cast<std::size_t>(index)].kaiguan = open;
}
inline eng::Transform* PointAt(const RoutePoints& points, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return nullptr;
    return points[static_cast<std::size_t>(index)].weizhi.get();
}

class shangdianluxian : public BaseBehavior {
public:
    static constexpr int kRoutes = 3;
    // Entry 8 of route 1's seat list is the common exit.
    static constexpr int kExit = 8;
    // Entry 16 of the car queue is the gate to the parking.
    static constexpr int kCarGate = 16;

    // Queue lists and seat lists of routes 1, 2, 3.
    RoutePoints weizhi;
    RoutePoints weizhib;
    RoutePoints weizhic;
    RoutePoints weizhi2;
    RoutePoints weizhi2b;
    RoutePoints weizhi2c;
    // Ticket and tasting flags and timers of the three desks.
    bool menpiao1 = false;
    bool menpiao2 = false;
    bool menpiao3 = false;
    float time1 = 0.0f;
    float time2 = 0.0f;
    float time3 = 0.0f;
    bool shichi1 = false;
    bool shichi2 = false;
    bool shichi3 = false;
    float chushitime1 = 0.0f;
    float chushitime2 = 0.0f;
    float chushitime3 = 0.0f;
    // Per route: entry 0 the ticket bar, entry 2 the tasting bar.
    std::vector<eng::Ref<eng::Slider>> jindu;
    std::vector<eng::Ref<eng::Slider>> jindu2;
    std::vector<eng::Ref<eng::Slider>> jindu3;
    // The tasting emojis of routes 1, 2, 3.
    eng::Ref<eng::GameObject> biaoqing;
    eng::Ref<eng::GameObject> biaoqing2;
    eng::Ref<eng::GameObject> biaoqing3;
    // Per desk: the idle emoji, the blocked emoji and the idle timer.
    std::vector<eng::Ref<eng::GameObject>> EmojiList;
    std::vector<eng::Ref<eng::GameObject>> Emoji2List;
    std::vector<float> EmojiTime = std::vector<float>(3, 0.0f);
    float ShowEmojiTime = 30.0f;
    // The 18 parking spaces, the car queue and the car exits.
    RoutePoints tingche;
    RoutePoints chepaidui;
    RoutePoints chelikai;
    // Free parking spaces.
    int aa = 0;
    eng::Ref<::pinchang> pinchang;

    void Update() override;

    // Recounts the free parking spaces.
    void jiancha();
    // Pays one ticket (reception) or one tasting at the point.
    void EquipIncome(eng::Transform* point, bool reception);

    // The lists of a route (1..3); route 1's for any other number.
    RoutePoints& Queue(int route);
    RoutePoints& Seats(int route);
    bool& TicketFlag(int route);
    bool& TastingFlag(int route);

private:
    void TicketStep(int route, float dt, int roomLevel);
    void TastingStep(int route, float dt);
};
