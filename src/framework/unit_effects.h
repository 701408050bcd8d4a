#pragma once
// What the moving units of both worlds show over themselves: the emoji bubble and the trail of a tap
// speed-up. Each unit base keeps its own fields and passes them in.

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/game_enums.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

namespace UnitEffects {

// The bubble of that type over the anchor. The first call makes the bubble (2 units above the anchor,
// through the scene's emoji manager) and remembers the type; a hidden bubble is put above the anchor again
// and shown; the picture changes only when the type differs from the one remembered. A bubble already
// showing is not moved.
void ShowEmoji(eng::Ref<eng::GameObject>& emoji, eng::Ref<eng::Image>& emojiImage, EmojiType& emojiType,
               eng::Vector3 anchor, EmojiType type);
// 2 units (world up) above the anchor, when there is a bubble.
void PlaceEmoji(const eng::Ref<eng::GameObject>& emoji, eng::Vector3 anchor);
void HideEmoji(const eng::Ref<eng::GameObject>& emoji);

// A copy of the scene's trail template under `parent`; empty when the scene has none.
eng::Ref<eng::GameObject> NewTrail(eng::Transform* parent);

}  // namespace UnitEffects
