#pragma once
// A Head Factory milking stall: one cow. A feeding robot brings grass (Feed); the cow eats over one cycle of
// the farm level's creatMilkTimes; at its end the stall holds creatMilkCounts (raised by manager 201's buff)
// as pending milk, which it pours into its farm's tank in the hub all at once when the tank has room for all
// of it, paying the farm's money per milking. Robots skip a stall whose milk is pending, so a full tank
// stops the feeding.
//
// The pending milk is saved under the stall's own tag (set by the scene, stable across starts).

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

class ProgressTipsCanvas;
class niu;
class niu2;
class shuju;

class channai : public BaseBehavior {
public:
    static constexpr float kAngerSeconds = 30.0f;
    static constexpr int kMilkDirector = 201;

    eng::Ref<::niu> niu1;
    eng::Ref<::niu2> niu2;
    // The cow; robots serve the stall only while it is shown.
    eng::Ref<eng::GameObject> niu;
    eng::Ref<shuju> sj;
    eng::Ref<eng::Animator> an;
    eng::Ref<eng::Animator> an2;
    eng::Ref<eng::GameObject> cao;
    // Fed (grass present), and a robot on its way.
    bool kaiguan = false;
    bool kaiguan2 = false;
    eng::Ref<eng::ParticleSystem> par;
    bool PipelineAnimOpen = false;
    float time = 0.0f;
    // A second-farm stall.
    bool nongchang = false;
    eng::Ref<eng::GameObject> AngerEmoji;
    eng::Ref<eng::GameObject> MaxEmoji;
    eng::Ref<ProgressTipsCanvas> progressTips;
    bool IsShowEmoji = false;
    int m_iCacheMilk = 0;

    // The stall's save tag, one per stall of the scene ("farm1_room2_stall0").
    std::string saveTag;
    // Milk poured into the farm tank since the scene started (the goods balance reads it).
    std::int64_t pouredMilk = 0;

    void Start() override;
    void Update() override;

    void Feed();
    bool IsFullMilk() const { return m_iCacheMilk > 0; }
    void StartAddMilk(int amount);
    void MilkAddCount(int amount, bool second);

    // The index into creatMilkTimes and creatMilkCounts for the farm levels (the second farm's is held to
    // the first farm's level).
    static int LevelIndex(bool secondFarm, int firstFarmLevel, int secondFarmLevel);

private:
    ::shuju* Hub() const;
    void SetAnimators(int value);
    void Save();

    bool m_bLoggedTable = false;
};
