#pragma once
// The base of every moving unit of the New Factory: one speed model, speed-based moves and turns, animator
// shortcuts, the level-up box effect and the emoji bubble.
//
// Effective speeds: move = base x level multiplier x buff (2 while the unit's buff bubble shows, else 1) x
// tap factor (1.5 for 2 s after a tap, else 1); turn = base x level multiplier x buff; animator = 1 x level
// multiplier x buff. The base speeds come from the world's vehicle configuration by speedType (None: the
// unit's own moveSpeed and rotateSpeed). A unit starts with StartInit and gets its speeds with its first
// UpdateSpeed; subclasses compute their level multiplier and call the base UpdateSpeed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace eng

class SpeedBuff;

// Animation state names.
struct AName {
    static inline const std::string Idle = "Idle";
    static inline const std::string Work = "Work";
    static inline const std::string Walk = "Walk";
    static inline const std::string Move = "Move";
    static inline const std::string Stroll = "Stroll";
};

class Actor : public BaseBehavior {
public:
    static constexpr float kTapSpeedUp = 1.5f;
    static constexpr float kTapSpeedUpSeconds = 2.0f;

    eng::Ref<eng::Animator> actorAnima;
    float moveSpeed = 10.0f;
    float rotateSpeed = 200.0f;
    float clickSpeedAdd = 1.0f;
    AStatus curStatus = AStatus::None;
    SpeedType speedType = SpeedType::None;
    float m_fBaseMoveSpeed = 0.0f;
    float m_fBaseRotateSpeed = 0.0f;
    float m_fBaseAnimatorSpeed = 0.0f;
    float m_CurMoveSpeed = 0.0f;
    float m_CurRotateSpeed = 0.0f;
    float m_CurAnimatorSpeed = 0.0f;
    bool m_bIsUnlock = false;
    bool m_bIsInit = false;
    int weight = 0;
    eng::Ref<SpeedBuff> speedBuff;
    bool curbuffStatus = false;
    eng::Ref<eng::Image> emojiImage;
    eng::Ref<eng::GameObject> emoji;
    EmojiType emojiType = EmojiType::normal;
    eng::Ref<eng::Transform> emojiTrans;
    eng::Ref<eng::Transform> trailTrans;

    bool CurBuffStatus() const { return curbuffStatus; }

    // ---- speed and state ----
    virtual void StartInit();
    void SpeedInit(SpeedType type);
    virtual void UpdateSpeed(float speedMul, bool isUpgrade);
    void UpdateSpeedBuff();
    float GetSpeedBuff() const;
    virtual void UpdateTime(float time, bool isUpgrade);
    virtual void UpdateActive(bool isActive, bool isUnlockOperation);
    virtual int GetMsgTag() { return -1; }
    // The tap speed-up: a trail and 1.5 times move speed for 2 s. Each tap has its own trail and timer; the
    // first timer to end resets the factor.
    virtual void SpeedFast();

    // ---- movement (each starts a new tween and stops none; the speed is read when it starts) ----
    void DOMove(eng::Vector3 position, std::function<void()> callback);
    void DORotate(eng::Vector3 angles, std::function<void()> callback);
    void DORotate(eng::Vector3 angles, float speed);
    void DOLookAt(eng::Vector3 target, std::function<void()> callback);
    // Turns about the vertical only: towards the target moved to the unit's own height.
    void DOLookAtXZ(eng::Vector3 target, std::function<void()> callback);

    // ---- animator (nothing without actorAnima) ----
    void PlayAnimation(std::string_view state);
    void PlayAnimationByTrigger(std::string_view trigger);
    void PlayAnimationByInt(std::string_view parameter, int value);

    // ---- effects and the bubble ----
    // A pooled level-up box for 2 s under the unit, at its origin, with that local scale.
    void ShowUpgradeBoxFx(eng::Vector3 localScale);
    void ShowEmoji(EmojiType type);
    void HideEmoji();
    // 2 units above the anchor; moving units call it every frame.
    void SetEmojiPostion();
    void SetEmojiParent();

private:
    void OnSpeedBuff(bool on);
    eng::Vector3 EmojiAnchor() const;
};

// A registry of units that nothing fills; each frame it drops the first vanished entry it finds.
class ActorMgr : public SingletonAutoMono<ActorMgr> {
public:
    std::vector<eng::Ref<Actor>> m_lstActor;

    void AddNewActor(Actor* actor);
    bool IsExist(const Actor* actor) const;
    void Update() override;
};

// A manager figure that only idles (its bubble is the base's emoji).
class SceneDirector : public Actor {
public:
    eng::Ref<eng::GameObject> emojiIcon;
    std::vector<eng::Ref<eng::Transform>> lstMovePoint;
    std::vector<const eng::Sprite*> lstEmojis;

    void Awake() override;
    void OnEnable() override;
    void StartMove() {}
    void StarIdle() {}

private:
    eng::Routine Idle();
};
