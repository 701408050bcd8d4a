/*
 * Gives units a speed factor from their pickup and passes their own emoji fields to the
 * UnitEffects functions. A tap raises clickSpeedAdd until a timer sets it back.
 */
#include "head_factory/actor_base.h"

#include "engine/core/core.h"
#include "framework/logic/timer.h"
#include "framework/unit_effects.h"
#include "head_factory_screens/shuiji.h"

void ActorBase::Awake() {
    if (!speedBuff) speedBuff = GetComponentInChildren<shuiji>(true);
}

float ActorBase::GetSpeedBuff() const {
    const shuiji* pickup = speedBuff.get();
    return pickup ? pickup->GetSpeedBuff() : 1.0f;
}

eng::Vector3 ActorBase::EmojiAnchor() const {
    const eng::Transform* anchor = emojiTrans.get();
    return (anchor ? anchor : transform())->position();
}

void ActorBase::ShowEmoji(int type) {
    UnitEffects::ShowEmoji(emoji, emojiImage, emojiType, EmojiAnchor(), static_cast<EmojiType>(type));
}

void ActorBase::HideEmoji() {
    UnitEffects::HideEmoji(emoji);
}

void ActorBase::SetEmojiPostion() {
    UnitEffects::PlaceEmoji(emoji, EmojiAnchor());
}

void ActorBase::SpeedFast() {
    const eng::Ref<eng::GameObject> trail = UnitEffects::NewTrail(trailTrans.get());
    clickSpeedAdd = kTapSpeedUp;
    // The timer holds the trail by handle: if the trail was destroyed before, for instance with
    // its parent, the handle reads null and only the factor is reset.
    Timer::DelayTimer(this, kTapSeconds, [this, trail] {
        clickSpeedAdd = 1.0f;
        if (eng::GameObject* copy = trail.get()) eng::Destroy(copy);
    });
}
