#pragma once
// The base of every moving worker and vehicle of the Head Factory: the speed factors each unit multiplies
// into its own movement (base speed x GetSpeedBuff x clickSpeedAdd), the emoji bubble over the unit, the
// tap speed-up and the work flag and priority that the milk trucks use to share the farm road.

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

class shuiji;

class ActorBase : public BaseBehavior {
public:
    static constexpr float kTapSpeedUp = 1.5f;
    static constexpr float kTapSeconds = 5.0f;

    // The speed pickup under the unit; taken from the children when the unit wakes unless the scene set it.
    eng::Ref<shuiji> speedBuff;
    // The factor subclasses apply to the unit's animations.
    float animatorSpeed = 1.0f;
    // 1.5 while a tap speed-up runs, else 1.
    float clickSpeedAdd = 1.0f;
    eng::Ref<eng::Image> emojiImage;
    // Made by the first ShowEmoji and only shown and hidden afterwards.
    eng::Ref<eng::GameObject> emoji;
    EmojiType emojiType = EmojiType::normal;
    // The parent of the speed-up's trail.
    eng::Ref<eng::Transform> trailTrans;
    // The bubble's anchor; the unit itself when not set.
    eng::Ref<eng::Transform> emojiTrans;
    // The unit counts as working (the milk trucks keep at most two on the farm leg).
    bool curWorkStatus = false;
    // The unit's order among the milk trucks.
    int m_iPriority = 0;

    void Awake() override;

    // 1 without a pickup, else the pickup's factor.
    float GetSpeedBuff() const;
    void ShowEmoji(int type);
    void ShowEmoji(EmojiType type) { ShowEmoji(static_cast<int>(type)); }
    void HideEmoji();
    // Puts an existing bubble 2 units above the anchor; units that move while it shows call it every frame.
    void SetEmojiPostion();

    // The tap speed-up: a trail and 1.5 times speed for 5 s. Each tap makes its own trail and timer, and the
    // first timer to end sets the factor back, so a second tap within 5 s ends early with the first.
    virtual void SpeedFast();
    virtual void IdleEnd() {}
    virtual void UpdateWorkStatus() {}

    int GetPriority() const { return m_iPriority; }
    void SetPriority(int priority) { m_iPriority = priority; }

private:
    eng::Vector3 EmojiAnchor() const;
};
