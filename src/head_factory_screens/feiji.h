#pragma once
// The Head Factory's visiting airplane. After every 10 s of quiet a plane comes; 7 s into the visit a
// manager walks up to it and a sign offers a number of minutes of the factory's income; the offer stands
// until 127 s, then the manager walks off and the plane leaves. Tapping the plane (the camera rover ends its
// move with feijiui1) opens the offer pop-up; the reward (feijiui2) pays the amount the sign showed, once;
// declining (feijilikai) sends the manager off at once. Both give the pop-up flag and the camera back.
//
// Visits run while openVipAds is set: read once from "baocun" = 1 when the plane starts; the first
// tutorial's hand-over sets it directly, so a player who just finished the tutorial gets visits in that
// scene too.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class ParticleSystem;
class Slider;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace eng
class CameraControl;

class feiji : public BaseBehavior {
public:
    static constexpr float kQuiet = 10.0f;
    static constexpr float kArrival = 7.0f;
    static constexpr float kDeparture = 127.0f;
    static constexpr float kTurn = 0.1f;
    static constexpr float kWalk = 2.0f;
    static constexpr float kEffectSeconds = 5.0f;
    static constexpr float kRewardIcons = 10.0f;

    bool openVipAds = false;
    // A visit is under way (false: the quiet phase).
    bool kaiguan = false;
    float time = 0.0f;
    // The arrival and the departure of this visit are still to run.
    bool iscountinue = true;
    bool iscountinue1 = true;
    float AdMoney_RewardFactor_Airplane = 1.0f;
    // The money offered, fixed at the arrival; 0 once paid or expired.
    float qiana = 0.0f;

    eng::Ref<eng::Animator> an;
    eng::Ref<eng::Animator> mana;
    eng::Ref<eng::GameObject> manager;
    // 0 the spot by the plane, 1 the spot the manager walks off to.
    std::vector<eng::Ref<eng::Transform>> tar;
    eng::Ref<eng::GameObject> emoji;
    // 0 shown when he leaves unrewarded, 1 after a reward.
    std::vector<const eng::Sprite*> sprites;
    eng::Ref<eng::GameObject> UI;
    eng::Ref<eng::Text> qian;
    eng::Ref<eng::GameObject> UI2;
    eng::Ref<eng::Slider> shijian;
    eng::Ref<eng::GameObject> FX;
    eng::Ref<eng::ParticleSystem> PRA;
    eng::Ref<CameraControl> cam;

    void Start() override;
    void Update() override;

    // Opens the offer pop-up.
    void feijiui1();
    // Pays the offer (after the reward gate), once per opened offer.
    void feijiui2();
    // Declines the offer.
    void feijilikai();

    // The offer pop-up is open and its reward not yet taken.
    bool OfferOpen() const { return m_bOfferOpen; }

private:
    void Arrive();
    eng::Routine WalkIn();
    eng::Routine WalkOff(int mood, bool rewarded);
    void Bubble(int mood);
    void PlaneState(int state);
    // Hides the pop-up and gives back the shared flag and the camera it took.
    void ClosePopUp();
    void Depart();

    bool m_bOfferOpen = false;
};
