/*
 * Switches an object on or off by comparing a level with its threshold, and builds emoji bubbles
 * by copying a template and filling in the sprite for the emoji type. Neither part polls: a caller
 * passes in each new level or asks for each bubble.
 */
#include "economy/area_scene_components.h"

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"

// With showLevel 3 and Greater, level 3 hides the object and level 4 shows it.
void ActivityByLevel::UpdateActive(int level) {
    bool show = false;
    switch (mathType) {
        case MathType::Equal:
            show = level == showLevel;
            break;
        case MathType::Greater:
            show = level > showLevel;
            break;
        case MathType::Less:
            show = level < showLevel;
            break;
        case MathType::NotEqual:
            show = level != showLevel;
            break;
    }
    gameObject()->SetActive(show);
}

eng::GameObject* EmojiManager::CreateEmojiFrame(eng::Vector3 position, EmojiType type) {
    eng::GameObject* bubble = eng::Instantiate(emojiFrame, emojiFrameParent.get());
    if (!bubble) return nullptr;
    bubble->transform()->SetPosition(position + eng::Vector3::up * 2.0f);
    const auto index = static_cast<std::size_t>(type);
    if (eng::Transform* content = bubble->transform()->Find("content")) {
        if (auto* image = content->gameObject()->GetComponent<eng::Image>()) {
            // A type beyond the list is logged, and the bubble still appears with the template's
            // own image.
            if (index < sprites.size())
                image->SetSprite(sprites[index]);
            else
                eng::Log::Format(eng::LogLevel::Error, "EmojiManager: no sprite for emoji {}",
                                 eng::EnumName(type));
        }
    }
    bubble->SetActive(true);
    return bubble;
}
