#pragma once
// The visitor spawner of the Head Factory: once the tasting room is open it sends a car every 4 to 10 s (the
// parking's space level shortens the interval) while at most 10 cars are on their way in, and it keeps the
// visitor looks and which of them have come, shared with the handbook.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/singletons.h"

class shangdianluxian;
class tingche;

// A visitor look to make, and whether it is new to the spawner.
struct VisitorLook {
    eng::Template look;
    bool isNewVisitor = false;
};

class shengcheng : public SingletonMono<shengcheng> {
public:
    static constexpr int kMaxCarsOnTheWay = 10;

    eng::Ref<shangdianluxian> weizhi;
    eng::Template che;
    float time = 0.0f;
    // Seconds until the next car.
    int aa = 1;
    eng::Ref<::tingche> tc;
    eng::Ref<eng::GameObject> busPrefab;
    std::vector<eng::Template> variant;
    std::vector<bool> variantCame;
    int unlockTasteArea = 0;
    // Cars sent whose passengers have not yet got out.
    int NowNumber = 0;

    void Start() override;
    void Update() override;

    // A look chosen uniformly at random; an empty one when there is none.
    eng::Template GetVisitors();
    // The first look that has not come yet (now marked as come and new); else the fallback.
    VisitorLook GetVisitor(const eng::Template& fallback);
    void InitVisitor(const std::vector<eng::Template>& looks);
    // Index in variant, or its count when absent.
    int CheckOldVisitor(const eng::Template& look) const;
    void AddNewVisitorModel(const eng::Template& look);
    void Bus_Enter();
    // The next interval for a parking of that space level: 4 up to 10 - level, never below 4.
    static int NextInterval(int spaceLevel);
};
