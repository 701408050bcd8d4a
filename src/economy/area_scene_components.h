#pragma once
// Small scene components that sit beside the areas: the building tag that taps read, the switch that shows
// an object only at some levels, and the emoji-bubble factory.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"
#include "framework/dairy_enum.h"
#include "framework/game_enums.h"

namespace eng {
class Sprite;
class Transform;
}  // namespace eng

// On a tappable collider tagged "BuildingArea" or "BuildingUnlock": the building a tap opens.
class BuildingTag : public BaseBehavior {
public:
    BAreaType areaType = BAreaType::Default;
    int buildingId = 0;
};

#define DAIRY_MATH_TYPE(X, E) \
    X(E, Equal, 0)            \
    X(E, Greater, 1)          \
    X(E, Less, 2)             \
    X(E, NotEqual, 3)
DAIRY_ENUM(MathType, int32_t, DAIRY_MATH_TYPE);

// Shows its own object only while a level compares with showLevel as mathType says.
class ActivityByLevel : public BaseBehavior {
public:
    int showLevel = 1;
    MathType mathType = MathType::Equal;

    void UpdateActive(int level);
};

// Marks an emoji bubble.
class Emoji : public BaseBehavior {};

// Makes the emoji bubbles of moving units from one template.
class EmojiManager : public BaseBehavior {
public:
    // Indexed by EmojiType.
    std::vector<const eng::Sprite*> sprites;
    std::vector<const eng::Sprite*> backgroundSprites;
    // The bubble; copies are made under emojiFrameParent. Its child "content" shows the sprite.
    eng::Template emojiFrame;
    eng::Ref<eng::Transform> emojiFrameParent;

    // A new active bubble 2 units above the position; the caller owns and removes it. Null (logged) without
    // a template.
    eng::GameObject* CreateEmojiFrame(eng::Vector3 position, EmojiType type);
};
