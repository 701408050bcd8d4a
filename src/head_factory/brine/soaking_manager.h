#pragma once
// The books of the brine building: it numbers the soaking slots and restores them after a restart, keeps
// the soaked racks on the outfeed conveyor (saved as their count, "soakingMove"), forwards offline time to
// the slots, and checks the racks in circulation 3 s after the start and then every 600 s: the racks the
// press's levels provide against the racks found at every station; a difference is corrected through the
// soaking area's empty-rack shelves.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

namespace eng {
class GameObject;
}

class Timer;
class yanshui1;
class yanshui2;
class yanshuichi;
class zhishiyidong;

class soakingManager : public SingletonMono<soakingManager> {
public:
    static constexpr int kRackMaxCount = 7;
    static constexpr float kFirstCheck = 3.0f;
    static constexpr float kCheckEvery = 600.0f;
    static constexpr float kRetryCheck = 3.0f;

    std::vector<eng::Ref<yanshui1>> soakingArea1;
    std::vector<eng::Ref<zhishiyidong>> soakingArea2;
    eng::Template cheeseRack;
    eng::Ref<yanshui2> soaking2;
    eng::Ref<yanshuichi> soaking;
    // Raised each time the recycler takes a soaked rack off the conveyor; the ripening forklifts listen.
    OwnedEvent<> SeparateRackEvent;
    bool isInit = false;
    int cacheOnlineSecond = 0;
    int m_iCacheCurCompleteCount = 0;
    int m_iMaxCount = kRackMaxCount;
    float m_fAdjustDelay = kFirstCheck;
    std::shared_ptr<Timer> checkTimer;
    int m_iCacheDataAllRacks = 0;
    int m_iCacheActualAllRacks = 0;
    int m_iAdjustRackCount = 0;
    std::string m_strAdjustTips;
    std::string _logStr;
    bool isGMShowRacksData = false;

    void Awake() override;
    void Start() override;

    // Refused (logged) when the conveyor already holds its maximum.
    void AddCompleteRack(eng::GameObject* rack);
    // Unregisters the rack when listed and destroys its object in every case.
    void RemoveComplete(zhishiyidong* rack);
    int CurSoakingRacks() const;
    int CurSoaking2ConveyorBeltCount() const;
    int CurSoakingBeltEmptyRacks() const;
    void Online(float seconds);
    int RackMaxCount() const { return m_iMaxCount; }

    // One check: counts both totals (kept in the two cache fields) and corrects a difference.
    void CheckAndAdjust();
    void CheckSceneCheeseRack();
    void AdjustingCheeseRack(int value);

private:
    void InitSoaking();
    void SaveCount();
};
