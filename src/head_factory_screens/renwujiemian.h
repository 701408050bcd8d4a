#pragma once
// The Head Factory task book: 30 pages of three tasks. Each task watches one live value of a station, the
// order office, the vault or the data hub (its measure); a finished task pays the page's money once, and a
// page whose three rewards were taken pays 10 diamonds (and, once, a second 10) and turns. Page 31 is the
// finished book.
//
// Every payout is checked here (the goal met, not yet taken, the page still open), so a second tap, a
// replayed button or a reload never pays twice; each payout and the flag that records it reach the device
// in one save. Saved: "renwu0" (page), "renwu1".."renwu3" (rows taken), "renwuDouble" (the page's second
// 10 diamonds taken).
//
// The measures are read through the hub's station references; a station that is not in the scene reads 0.

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class CameraControl;
class CameraRover;
class shuju;
class shexian;

// One row of the book: interface parts only.
class renwu : public BaseBehavior {
public:
    eng::Ref<eng::Text> renwu1;
    eng::Ref<eng::Text> jindu01;
    eng::Ref<eng::Text> jindu02;
    eng::Ref<eng::Slider> jindu;
    eng::Ref<eng::Text> qian;
    // Shown while the task is not finished, and until its reward is taken.
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::GameObject> wancheng;
};

class renwujiemian : public BaseBehavior {
public:
    static constexpr int kPages = 30;
    static constexpr int kRows = 3;
    static constexpr int kPageDiamonds = 10;
    static inline const std::string kPageKey = "renwu0";
    static inline const std::string kDoubleKey = "renwuDouble";
    // "renwu1".."renwu3".
    static std::string RowKey(int row);

    // What a task watches.
    enum class Measure {
        Cows,
        RobotSpeed,
        Robots,
        Milking,
        PressEquipment,
        PressSpeed,
        Press2,
        ForkTrucks,
        BrineEquipment,
        BrineSpeed,
        Brine2,
        RipeningCount,
        RipeningSpeed,
        Forklifts,
        ForkliftSpeed,
        TankCapacity,
        MilkTruckSpeed,
        DeliveryTrucks,
        Orders,
        PackingEquipment,
        Vault,
        VaultTips,
        Alternator,
        Batteries,
        TastingUnlocked,
        TastingEnvironment,
        TastingSpeed,
        ParkingSpaces,
        ParkingCharge,
        DairyFarm2,
        Earned,
    };
    enum class Goal { AtLeast, Above0, Flag };
    // What a taken task keeps doing until the page turns.
    enum class OnClaim { None, Earned, Orders2, Orders1 };
    struct Task {
        const char* caption;
        const char* target;
        Goal goal;
        int number;
        Measure measure;
        int jump;
        OnClaim onClaim;
    };
    // Task (page, row), page 1..30 and row 1..3.
    static const Task& TaskOf(int page, int row);
    // Money per task of the page (1..30); 0 outside.
    static int PageMoney(int page);

    // ---- scene objects ----
    eng::Ref<eng::GameObject> UI1;
    eng::Ref<eng::GameObject> UI2;
    eng::Ref<eng::GameObject> manji;
    eng::Ref<eng::GameObject> ui1;
    eng::Ref<eng::GameObject> ui2;
    eng::Ref<eng::GameObject> renwuwc;
    eng::Ref<eng::GameObject> dingdanDK;
    std::array<eng::Ref<::renwu>, 3> renwu;
    eng::Ref<::shuju> sj;
    eng::Ref<CameraRover> cr;
    eng::Ref<CameraControl> cc;
    eng::Ref<::shexian> sx;

    // ---- state ----
    int renwuye = 0;
    int renwuye1 = 0;
    int renwuye2 = 0;
    int renwuye3 = 0;
    // The page's second 10 diamonds were taken.
    int renwuDouble = 0;
    int qian = 0;
    int weizhi1 = 0;
    int weizhi2 = 0;
    int weizhi3 = 6;

    void Start() override { zhixing(); }
    void Update() override { renwuwancheng(); }

    // Reads the saved page and rows (a first start opens page 1 and saves it).
    void zhixing();
    // Row n's reward, when its task is finished and the reward not yet taken.
    void wancheng1() { Claim(1); }
    void wancheng2() { Claim(2); }
    void wancheng3() { Claim(3); }
    // The page's 10 diamonds and the turn, once all three rewards were taken.
    void zuanshi();
    // The second 10 diamonds of a page whose three rewards were taken, once per page.
    void zuanshi2();
    void tiaozhuan1() { Jump(weizhi1); }
    void tiaozhuan2() { Jump(weizhi2); }
    void tiaozhuan3() { Jump(weizhi3); }
    // The frame refresh, at once.
    void renwuwancheng();

    // The measure's value now (0 for a station missing from the scene).
    float Read(Measure measure) const;
    bool IsMet(const Task& task) const;
    // The row's claimed flag (1..3).
    int Claimed(int row) const;
    bool PageComplete() const { return renwuye1 == 1 && renwuye2 == 1 && renwuye3 == 1; }

private:
    void Claim(int row);
    void RefreshTask(int row, const Task& task);
    void ApplyClaimEffect(const Task& task);
    void Jump(int code);
    int& ClaimedRef(int row);
    void SetRowControls(bool shown);
};
