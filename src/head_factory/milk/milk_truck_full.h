#pragma once
// The Head Factory's reward milk truck: when the milk offer's reward takes effect it drives in along its
// enter path, pours the hub's che3 (3600) into the factory tank at 500 a second while the tank has room,
// backs out 15 units, turns and leaves along its exit path, then tells the offer (UIAct). Its load lives in
// the hub and is not saved: a scene change ends the visit.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "head_factory/c_path.h"

namespace eng {
class Animator;
class Renderer;
class Text;
}  // namespace eng

class gongchangtong;

class MilkTruck_Full : public BaseBehavior {
public:
    static constexpr int kLoad = 3600;
    static constexpr float kPourRate = 500.0f;

    eng::Ref<CPath> enterPath;
    eng::Ref<CPath> exitPath;
    std::vector<eng::Ref<eng::Text>> carTextInfos;
    std::function<void()> act;
    MovePath movePath;
    eng::Ref<gongchangtong> cowBarrel;
    eng::Ref<eng::Animator> milk;
    bool Finish = true;
    std::function<void()> UIAct;
    eng::Vector3 StartPos;
    eng::Ref<eng::Renderer> MilkLiquid;
    eng::Ref<eng::Renderer> MilkEnergy;
    float m_fCacheAddMilk = 0.0f;

    // Milk poured into the factory tank since the scene started (the goods balance reads it).
    std::int64_t pouredMilk = 0;

    void Start() override;
    void Update() override;

    void CarStartMove();
    void CarEndMove();
    void SetTextInfo(int curMilkLeft, int maxMilkCap);

private:
    void Move();
    void stuffing();
    void DrivePath(CPath* path);
    void ShowLoad();
    void RedrawFill();
};
