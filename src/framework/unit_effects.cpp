/*
 * Shows, moves and hides a unit's emoji bubble and copies the scene's trail. Nothing is kept here:
 * the bubble, its image and its type live in fields the caller passes by reference, and ShowEmoji
 * fills them in. The emoji manager and the trail template are looked up through the scene manager
 * at each call; without a scene no bubble or trail is made.
 */
#include "framework/unit_effects.h"

#include <cstddef>

#include "economy/area_scene_components.h"
#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"

namespace UnitEffects {

namespace {

EmojiManager* Emojis() {
    GameSceneManager* scene = GameSceneManager::Instance();
    return scene ? scene->emojiManager.get() : nullptr;
}

}  // namespace

void ShowEmoji(eng::Ref<eng::GameObject>& emoji, eng::Ref<eng::Image>& emojiImage, EmojiType& emojiType,
               eng::Vector3 anchor, EmojiType type) {
    eng::GameObject* bubble = emoji.get();
    if (!bubble) {
        EmojiManager* emojis = Emojis();
        if (!emojis) return;
        emoji = emojis->CreateEmojiFrame(anchor, type);
        emojiType = type;
        return;
    }
    if (!bubble->activeSelf()) {
        // Moved before it is shown, so that it does not appear at its old place first.
        PlaceEmoji(emoji, anchor);
        bubble->SetActive(true);
    }
    if (type == emojiType) return;
    emojiType = type;
    // Looked up once, under the bubble's first child, then kept in the caller's field.
    if (!emojiImage) {
        eng::Transform* frame =
            bubble->transform()->childCount() > 0 ? bubble->transform()->GetChild(0) : nullptr;
        if (frame) emojiImage = frame->gameObject()->GetComponentInChildren<eng::Image>(true);
    }
    EmojiManager* emojis = Emojis();
    // A negative type becomes a huge index here and fails the range test below.
    const auto index = static_cast<std::size_t>(type);
    if (eng::Image* image = emojiImage.get(); image && emojis && index < emojis->sprites.size())
        image->SetSprite(emojis->sprites[index]);
}

void PlaceEmoji(const eng::Ref<eng::GameObject>& emoji, eng::Vector3 anchor) {
    if (eng::GameObject* bubble = emoji.get())
        bubble->transform()->SetPosition(anchor + eng::Vector3::up * 2.0f);
}

void HideEmoji(const eng::Ref<eng::GameObject>& emoji) {
    if (eng::GameObject* bubble = emoji.get()) bubble->SetActive(false);
}

eng::Ref<eng::GameObject> NewTrail(eng::Transform* parent) {
    GameSceneManager* scene = GameSceneManager::Instance();
    if (!scene || !scene->trailObj) return {};
    return eng::Instantiate(scene->trailObj, parent);
}

}  // namespace UnitEffects
